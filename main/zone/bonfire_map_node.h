#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "main/unit/unit_enums.h"

namespace eng {
class PointLight2D;
class Tween;
}  // namespace eng

namespace quib {

class OnOffArea;
class QuibCamera2D;

// A map's rest point. Standing at it plays the rest cinematic (a close camera and letterbox bars);
// using it opens pending rewards, makes it the party's respawn point and opens the bonfire menu.
// The zone system places the party round it, and arrivals from one map may be taken in here.
class BonfireMapNode : public eng::Node2D {
public:
    static constexpr const char* SpawnPointName = "BonfireSpawnPoint";
    static constexpr const char* AreaName = "OnOffArea";
    static constexpr const char* RestCameraName = "RestCamera";
    static constexpr const char* LightName = "FireLight";
    static constexpr const char* MenuScene = "main/menu/bonfire/bonfire_menu";
    static constexpr const char* MissingIdWarning = "bonfire_id must be set (unique per map).";
    // How far the fire light dims, and the seconds of each half of its flicker.
    static constexpr double EAmount = 0.3;
    static constexpr double ETime = 2.5;
    static const eng::ClassInfo& static_class_info();

    BonfireMapNode() { set_name("BonfireMapNode"); }
    std::string get_class_name() const override { return "BonfireMapNode"; }

    std::string bonfire_id;
    UnitFacing facing = UnitFacing::DOWN;
    // A party arriving from this map is placed here instead of at a spawn point.
    std::string from_map_interceptor;
    eng::Vector2 rest_zoom{1.6, 1.6};
    double rest_tween_duration = 1.2;
    double rest_letterbox_height_pct = 0.1;
    int rest_camera_priority = 20;

    eng::Signal<> rest_started;
    eng::Signal<> rest_ended;

    // The spawn point child's global position, else the bonfire's own.
    eng::Vector2 get_spawn_position() const;
    OnOffArea* on_off_area() const;
    QuibCamera2D* rest_camera() const;
    eng::PointLight2D* light() const;
    bool is_resting() const;
    // What the scene editor warns about.
    std::vector<std::string> get_configuration_warnings() const;

protected:
    void _enter_tree() override;
    void _ready() override;

private:
    void on_map_terrain_ready();
    void start_rest();
    void end_rest();
    void start_flicker();
    // The rewards, the respawn point, the menu and both saves, one use at a time.
    eng::Task<void> interact();
    eng::Task<void> await_menu_closing();
    void save_point();

    bool started_once_ = false;
    int saved_camera_priority_ = 0;
    double flicker_energy_ = 0.0;
    std::shared_ptr<eng::Tween> flicker_;
    eng::Signal<> menu_closed_;
};

}  // namespace quib
