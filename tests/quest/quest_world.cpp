/*
 * Gives quest tests a recorder that turns QuestGlob's signals into text lines, a world standing on
 * a bare prison map, and builders for targets, objectives and definitions. A target goes into an
 * objective, objectives go into a registered quest, and what then happens to it can be read from
 * the recorder. Signals and definitions both pass through the one QuestGlob, so the recorder and
 * the world need no link to each other.
 */
#include "tests/quest/quest_world.h"

#include "engine/core/canvas_layer.h"
#include "main/unit/unit_body.h"
#include "main/zone/map/map.h"

namespace quib::test {

namespace {
// An empty id becomes "-", so a line keeps its number of words: going from "a" to no tracked quest
// reads "tracked - a".
std::string name_of(const eng::StringName& id) { return id.empty() ? std::string("-") : id.str(); }
}  // namespace

// The handlers capture `this` and are connected under `owner_`, a member, so both the target of
// the lines and the owner of the connections last exactly as long as the log.
QuestSignalLog::QuestSignalLog() {
    QuestGlob& q = QuestGlob::get();
    // Makes the handler for signals that carry a single id. It keeps `what` as a pointer, so the
    // text has to outlive the connection, as a string literal does.
    const auto on = [this](const char* what) {
        return [this, what](const eng::StringName& id) {
            lines.push_back(std::string(what) + " " + name_of(id));
        };
    };
    q.quest_acquired.connect(&owner_, on("acquired"));
    q.quest_activated.connect(&owner_, on("activated"));
    q.quest_deactivated.connect(&owner_, on("deactivated"));
    q.quest_completed.connect(&owner_, on("completed"));
    q.quest_failed.connect(&owner_, on("failed"));
    q.daily_rolled.connect(&owner_, on("daily_rolled"));
    q.daily_cleared.connect(&owner_, on("daily_cleared"));
    q.objective_completed.connect(&owner_,
                                  [this](const eng::StringName& id, const eng::StringName& objective) {
                                      lines.push_back("objective " + name_of(id) + " " + name_of(objective));
                                  });
    q.counter_incremented.connect(&owner_, [this](const eng::StringName& id, const eng::StringName& objective,
                                                  int value) {
        lines.push_back("counter " + name_of(id) + " " + name_of(objective) + " " + std::to_string(value));
    });
    q.tracked_quest_changed.connect(&owner_, [this](const eng::StringName& now, const eng::StringName& old) {
        lines.push_back("tracked " + name_of(now) + " " + name_of(old));
    });
    q.arrow_target_changed.connect(&owner_, [this] { lines.push_back("arrow"); });
}

QuestSignalLog::~QuestSignalLog() = default;

QuestWorld::QuestWorld(const std::string& map_name) {
    zone->current_zone = Zone::IMPERIUM_PRISON;
    zone->current_map = map_name;
    // A bare Map instead of the scene ZoneGlob would create, so a test adds just the nodes it
    // needs. The canvas owns it after add_child; `map` and the zone system refer to that same
    // node.
    auto made = std::make_unique<Map>();
    made->set_name(map_name);
    map = static_cast<Map*>(zone->map_canvas->add_child(std::move(made)));
    zone->map = map;
}

UnitRoot* QuestWorld::lead_hero_at(eng::Vector2 at) {
    // The number passed is one more than the loadout's size: 1 for an empty party, 3 when two
    // heroes are already in it.
    UnitRoot* hero = spawn_hero(int(party->loadout.size()) + 1, 10, 10);
    party->active_hero_root = eng::WeakRef<UnitRoot>(hero);
    // The position goes to the unit's body and not to its root, which is the node returned.
    hero->get_unit_body()->set_global_position(at);
    return hero;
}

std::shared_ptr<ObjectiveTarget> prison_target(const std::string& map_name) {
    auto target = std::make_shared<ObjectiveTarget>();
    target->zone = Zone::IMPERIUM_PRISON;
    target->map_name = map_name;
    return target;
}

std::shared_ptr<QuestObjective> objective(const char* id, QuestObjective::Kind kind,
                                          std::shared_ptr<ObjectiveTarget> target) {
    auto made = std::make_shared<QuestObjective>();
    made->objective_id = eng::StringName(id);
    made->kind = kind;
    made->target = std::move(target);
    return made;
}

// The returned definition is the one handed to the catalogue, so a caller can go on adjusting it,
// for instance to replace the display name, which is otherwise "Quest " and the id.
std::shared_ptr<QuestDef> register_quest(const char* id,
                                         std::vector<std::shared_ptr<QuestObjective>> objectives,
                                         QuestDef::XpReward xp) {
    auto def = std::make_shared<QuestDef>();
    def->quest_id = eng::StringName(id);
    def->display_name = std::string("Quest ") + id;
    def->objectives = std::move(objectives);
    def->xp_reward = xp;
    QuestGlob::get().register_quest_def(def);
    return def;
}

}  // namespace quib::test
