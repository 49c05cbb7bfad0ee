#pragma once

#include <string>

#include "engine/core/class_info.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/variant.h"

namespace quib {

class ZoneData;

// A map's story logic. Subclasses override the four steps; the base connects them while it is in the
// tree, so the map-ready step runs once per load, after the units are placed.
class MapScript : public eng::Node {
public:
    // The current zone's notebook, taken when ready.
    ZoneData* zone_data = nullptr;

    // True while the current map's notebook does not hold `key`.
    bool first_visit(const std::string& key) const;
    void mark_visited(const std::string& key, const eng::Variant& value = true);
    // Crossfades to the track with the audio facade's defaults.
    void play_music(const std::string& track);
    eng::Task<void> await_long_ready();
    // The act system's act number from 1; 0 without one.
    static int current_act_id();
    int current_zone_step() const;

protected:
    virtual void _on_map_ready() {}
    virtual void _on_battle_victory() {}
    virtual void _on_quest_completed(const eng::StringName& quest_id) { (void)quest_id; }
    virtual void _on_zone_step_changed(int from_step, int to_step) {
        (void)from_step;
        (void)to_step;
    }

    void _ready() override;
    void _exit_tree() override;

private:
    static eng::Signal<const eng::StringName&>* quest_completed_signal();
};

// Keeps its children only in one act: elsewhere it frees them and itself before the map scans them.
class ActFork : public MapScript {
public:
    static const eng::ClassInfo& static_class_info();
    int match_act_id = 1;

protected:
    void _enter_tree() override;
};

// Keeps its children only in one step of the zone.
class StepFork : public MapScript {
public:
    static const eng::ClassInfo& static_class_info();
    int match_zone_step = 0;

protected:
    void _enter_tree() override;
};

// Groups map nodes under the map-script hooks, with no behaviour of its own.
class MapSection : public MapScript {};

}  // namespace quib
