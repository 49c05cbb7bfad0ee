#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace quib {

class ActTracker;
class EncounterMapNode;

// Puts the act's encounters on a map while it loads: the encounter nodes get their identifiers when
// the terrain is ready, and each encounter's foes of the day stand on the map once the heroes are
// placed, alive with the health a lost battle left them, or lying where they fell when won today.
class ActMapLoader : public eng::Node {
    ENG_CLASS_STATIC(ActMapLoader)
public:
    static constexpr double FoeCircleRadius = 100.0;

    ActMapLoader();

    eng::WeakRef<ActTracker> tracker;

    // Suspended: rolls or replays the encounter's foes and stands them on the map.
    eng::Task<void> spawn_enemies_for(int extended_id, bool spawn_dead = false);

protected:
    void _enter_tree() override;
    void _ready() override;
    // Gives the map's encounter nodes their identifiers; the base registers none.
    virtual void _register_encounter_nodes() {}
    // Writes the identifier into the node and enters it in the map's encounters.
    static void register_encounter(EncounterMapNode* node, int extended_id);

private:
    void spawn_all();
    std::vector<eng::Task<void>> spawning_;
};

// The prison's maps: one list of encounter nodes per difficulty beat; an entry's index is its local
// identifier, and an empty entry still takes its index.
class ImperiumPrisonLoader : public ActMapLoader {
    ENG_CLASS_STATIC(ImperiumPrisonLoader)
public:
    std::vector<eng::WeakRef<EncounterMapNode>> d_1_encounters;
    std::vector<eng::WeakRef<EncounterMapNode>> d_2_encounters;
    std::vector<eng::WeakRef<EncounterMapNode>> d_3_encounters;

protected:
    void _ready() override;
    void _register_encounter_nodes() override;

private:
    // The nodes' paths as a scene file names them, resolved when the loader is ready.
    std::array<std::vector<std::string>, 3> paths_;
};

}  // namespace quib
