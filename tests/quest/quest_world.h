#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "main/game_types.h"
#include "main/quest/quest_defs.h"
#include "main/quest/quest_glob.h"
#include "main/quest/quest_system.h"
#include "tests/chief/service_world.h"

namespace quib::test {

// The quest signals in the order they came, each as one line ("acquired prison_break").
class QuestSignalLog {
public:
    QuestSignalLog();
    ~QuestSignalLog();
    std::vector<std::string> lines;
    void clear() { lines.clear(); }

private:
    eng::Object owner_;
};

// The game's types, registered before any system enters the tree (the quest system reads the map
// scenes as it enters).
struct GameTypesRegistered {
    GameTypesRegistered() { register_game_types(); }
};

// A headless root scene with the quest system, standing on a map of the prison.
class QuestWorld : private GameTypesRegistered, public ServiceWorld {
public:
    explicit QuestWorld(const std::string& map_name = "imperium_cell");

    // A map under the zone system with nothing on it yet; `place_units` announces it live.
    Map* map = nullptr;
    void place_units() { ZoneGlob::get().map_units_placed.emit(); }
    // The led hero standing at a world position.
    UnitRoot* lead_hero_at(eng::Vector2 at);
};

// A target on a map of the prison.
std::shared_ptr<ObjectiveTarget> prison_target(const std::string& map_name);
std::shared_ptr<QuestObjective> objective(const char* id, QuestObjective::Kind kind,
                                          std::shared_ptr<ObjectiveTarget> target = nullptr);
// Enters a quest of these objectives into the catalogue under that id.
std::shared_ptr<QuestDef> register_quest(const char* id,
                                         std::vector<std::shared_ptr<QuestObjective>> objectives,
                                         QuestDef::XpReward xp = QuestDef::XpReward::NONE);

}  // namespace quib::test
