#pragma once

#include <string>
#include <vector>

#include "engine/anim/skeletal_sprite.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace eng {
class NavigationLink2D;
class NavigationRegion2D;
}  // namespace eng

namespace quib {

class OnOffArea;

// A door in a map's walls that swings open when someone steps up to it and shuts when they have
// gone. Locked, it stays shut and bars the party's navigation through it, while foes and other
// characters may still path through; the zone data keeps its lock (and, for gates that stay open,
// whether it is open) between visits.
class MapGate : public eng::SkeletalSprite {
    ENG_CLASS_STATIC(MapGate)
public:
    static constexpr const char* AreaName = "OnOffArea";
    static constexpr const char* MissingIdWarning = "gate_id must be set (unique per map).";

    MapGate();
    std::string get_class_name() const override { return "MapGate"; }

    std::string gate_id;
    // Closes when the area empties; its open state is then never saved.
    bool auto_close = true;
    bool starts_locked = false;
    eng::WeakRef<eng::NavigationRegion2D> nav_region;
    eng::WeakRef<eng::NavigationLink2D> nav_link;
    // Runs from closed (its start) to open (its end).
    std::string open_anim = "open";

    eng::Signal<> opening_started;
    eng::Signal<> opening_finished;
    eng::Signal<> closing_started;
    eng::Signal<> closing_finished;
    eng::Signal<bool> locked_changed;

    bool is_opened() const { return opened_; }
    bool is_locked() const { return locked_; }
    void open();
    void close();
    void lock();
    // Leaves the gate closed until someone steps up to it again.
    void unlock();

    // How far the open animation stands, in seconds from closed.
    double progress() const { return progress_; }
    double animation_length() const { return length_; }
    OnOffArea* area() const;
    // What the scene editor warns about.
    std::vector<std::string> get_configuration_warnings() const;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void on_map_terrain_ready();
    void load_state();
    void save_state();
    void apply_navigation_layers();
    void show_progress();
    void on_presence_entered();
    void on_presence_exited();

    bool opened_ = false;
    bool locked_ = false;
    double length_ = 0.0;
    double progress_ = 0.0;
    int direction_ = 0;
};

}  // namespace quib
