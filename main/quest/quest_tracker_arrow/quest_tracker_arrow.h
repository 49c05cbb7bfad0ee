#pragma once

#include <optional>
#include <string>

#include "engine/anim/skeletal_sprite.h"
#include "engine/core/math.h"

namespace quib {

// Points the way to the tracked quest's place: a marker on the spot while it is on screen, an arrow
// clinging to the screen's edge and turned toward it while it is off screen. It lives on the map's
// interface layer, which follows the camera, so its position is in world coordinates.
class QuestTrackerArrow : public eng::SkeletalSprite {
public:
    static constexpr const char* ScenePath = "main/quest/quest_tracker_arrow/quest_tracker_arrow";
    static constexpr const char* FigurePath = "data/figures/ui/quest_tracker_arrow.figure.json";
    static constexpr int DrawOrder = 100;
    // After the camera's own physics step.
    static constexpr int ProcessPriority = 200;

    std::string arrow_anim_name = "arrow_idle";
    std::string marker_anim_name = "marker_idle";
    std::string arrow_to_marker_anim = "arrow_to_marker";
    std::string marker_to_arrow_anim = "marker_to_arrow";
    double mix_duration = 0.05;
    double edge_inset = 64.0;
    double smoothing_rate = 14.0;
    double fade_rate = 10.0;

    QuestTrackerArrow();
    std::string get_class_name() const override { return "QuestTrackerArrow"; }

    // A battle hides the arrow at once; after it the arrow fades back in on its own.
    void set_battle_active(bool active);
    bool is_battle_active() const { return battle_active_; }
    // One physics frame toward `target` (a world position), seen through the world-to-screen transform
    // on a screen of `screen_size`.
    void step_toward(std::optional<eng::Vector2> target, double dt, const eng::Transform2D& world_to_screen,
                     eng::Vector2 screen_size);

    double current_alpha() const { return alpha_; }
    bool is_on_screen() const { return on_screen_; }
    const std::string& current_form() const { return form_; }
    // The screen point moved onto the edge of the rectangle, along the line from its centre.
    static eng::Vector2 clamp_to_rect_edge(eng::Vector2 point, const eng::Rect2& rect);

protected:
    void _enter_tree() override;
    void _physics_process(double delta) override;

private:
    void change_form(const std::string& idle);

    bool battle_active_ = false;
    double alpha_ = 0.0;
    double target_alpha_ = 0.0;
    bool placed_ = false;
    bool on_screen_ = false;
    double aim_angle_ = 0.0;
    std::string form_;
};

}  // namespace quib
