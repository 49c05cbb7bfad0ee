/*
 * Checks quest records, their trip through a save, and the resolving of an objective's target to a
 * point on the map. Definitions go into the one QuestGlob, and loading drops a quest whose
 * definition is not there, so the file tests register their quests before load_from_save. Those
 * tests fill `acquired` directly, save, load and compare order, state or the logged warning. The
 * anchor test builds a map by hand and asks the resolver about it with differing fields set.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "main/game_types.h"
#include "main/props/task_prop.h"
#include "main/quest/quest_anchor_resolver.h"
#include "main/quest/quest_defs.h"
#include "main/quest/quest_glob.h"
#include "main/quest/quest_system.h"
#include "main/zone/map/map_nodes.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

// The first objective keeps its default kind, which the record test expects to be spatial, and the
// second is MANUAL. The average reward is what that test reads back as 150 XP.
std::shared_ptr<QuestDef> two_step_quest() {
    auto def = std::make_shared<QuestDef>();
    def->quest_id = eng::StringName("find_the_key");
    for (const char* id : {"reach_gate", "open_gate"}) {
        auto objective = std::make_shared<QuestObjective>();
        objective->objective_id = eng::StringName(id);
        def->objectives.push_back(objective);
    }
    def->objectives[1]->kind = QuestObjective::Kind::MANUAL;
    def->xp_reward = QuestDef::XpReward::AVERAGE;
    return def;
}

TEST(QuestRecord, WalksItsObjectivesAndKeepsItsDictionaryForm) {
    register_game_types();
    QuestGlob::get().register_quest_def(two_step_quest());
    Quest quest;
    quest.def_id = eng::StringName("find_the_key");
    ASSERT_NE(quest.current_objective(), nullptr);
    EXPECT_TRUE(quest.current_objective()->is_spatial());
    // Index 2 is one past the last of the two objectives, and standing there is what makes a quest
    // complete: no objective is current any more.
    quest.current_objective_index = 2;
    EXPECT_EQ(quest.current_objective(), nullptr);
    EXPECT_TRUE(quest.is_complete());
    EXPECT_EQ(quest.get_def()->get_xp_amount(), 150);
    Quest unknown;
    unknown.def_id = eng::StringName("no_such_quest");
    // Against a two-step definition an index of 5 would lie past the end, so this shows that the
    // missing definition decides the answer and not the index.
    unknown.current_objective_index = 5;
    EXPECT_FALSE(unknown.is_complete()) << "a record without its definition is never complete";

    // Comparing the two dictionaries cannot reveal a field that to_dict itself leaves out, so the
    // counter is also read back from the restored record. A counter that was never set reads as 0.
    quest.set_counter(eng::StringName("open_gate"), 3);
    quest.acquired_total_day = 4;
    quest.is_pinned = true;
    std::shared_ptr<Quest> back = Quest::from_dict(quest.to_dict());
    EXPECT_EQ(back->to_dict(), quest.to_dict());
    EXPECT_EQ(back->get_counter(eng::StringName("open_gate")), 3);
    EXPECT_EQ(back->get_counter(eng::StringName("other")), 0);

    // Here `state` and the pin are absent and `counters` is a number instead of a dictionary.
    // Loading has to fall back to 0, false and no counters rather than fail.
    std::shared_ptr<Quest> sparse = Quest::from_dict(eng::Dictionary{{"def_id", "x"}, {"counters", 7}});
    EXPECT_EQ(sparse->state, 0);
    EXPECT_TRUE(sparse->counters.empty());
    EXPECT_FALSE(sparse->is_pinned);
}

TEST(QuestFiles, AcquiredQuestsComeBackInTheirOrder) {
    register_game_types();
    ServiceWorld world;
    // The ids are deliberately not in alphabetical order: a load that sorted them would put
    // "first" at index 0 and fail the check below.
    for (const char* id : {"second", "first"}) {
        auto def = std::make_shared<QuestDef>();
        def->quest_id = eng::StringName(id);
        QuestGlob::get().register_quest_def(def);
    }
    for (const char* id : {"second", "first"}) {
        auto quest = std::make_shared<Quest>();
        quest->def_id = eng::StringName(id);
        quest->state = 1;
        world.quests->acquired.emplace_back(quest->def_id, quest);
    }
    world.quests->tracked_quest_id = eng::StringName("first");
    world.quests->save_from_system();
    // This empties the list in memory, so the quests found after load_from_save can only have come
    // from what was saved.
    world.quests->initialize_from_party_select();
    EXPECT_TRUE(world.quests->acquired.empty());
    world.quests->load_from_save();
    ASSERT_EQ(world.quests->acquired.size(), 2u);
    EXPECT_EQ(world.quests->acquired[0].first.str(), "second");
    EXPECT_EQ(world.quests->get_quest(eng::StringName("first"))->state, 1);
    EXPECT_EQ(world.quests->tracked_quest_id.str(), "first");
}

// A quest written twice comes back once, as its later record, in the place of the first.
TEST(QuestFiles, AQuestWrittenTwiceComesBackAsItsLaterRecord) {
    register_game_types();
    ServiceWorld world;
    for (const char* id : {"first", "second"}) {
        auto def = std::make_shared<QuestDef>();
        def->quest_id = eng::StringName(id);
        QuestGlob::get().register_quest_def(def);
    }
    // `acquired` is a list of pairs and accepts the same id twice. The states 0, 1 and 2 tell the
    // records apart: "first" has to come back with 2, ahead of "second".
    for (auto [id, state] : {std::pair{"first", 0}, std::pair{"second", 1}, std::pair{"first", 2}}) {
        auto quest = std::make_shared<Quest>();
        quest->def_id = eng::StringName(id);
        quest->state = state;
        world.quests->acquired.emplace_back(quest->def_id, quest);
    }
    world.quests->save_from_system();
    world.quests->load_from_save();
    ASSERT_EQ(world.quests->acquired.size(), 2u);
    EXPECT_EQ(world.quests->acquired[0].first.str(), "first");
    EXPECT_EQ(world.quests->acquired[0].second->state, 2);
    EXPECT_EQ(world.quests->acquired[1].first.str(), "second");
}

// A damaged quest file of thousands of unknown or repeated quests keeps only known ones, up to the cap.
TEST(QuestFiles, UnknownQuestsAndQuestsPastTheCapAreDroppedWithALine) {
    register_game_types();
    ServiceWorld world;
    QuestGlob::get().register_quest_def(two_step_quest());
    // The expected warning below spells this cap out as 1024, so changing the constant means
    // changing that text as well.
    const size_t cap = QuestSystem::MaxAcquiredQuests;
    // Ten definitions more than the cap, so each entry of the second case is a known quest and
    // only the cap can drop it.
    for (size_t i = 0; i < cap + 10; ++i) {
        auto def = std::make_shared<QuestDef>();
        def->quest_id = eng::StringName(eng::strf("known_%zu", i));
        QuestGlob::get().register_quest_def(def);
    }
    // One damaged save: `entries` records with ids from `id_of` follow a single known quest,
    // `kept` is how many remain after loading, and `line` is a part of the warning.
    struct Case {
        const char* what;
        std::function<std::string(size_t)> id_of;
        size_t entries;
        size_t kept;
        const char* line;
    };
    // The leading known quest counts too. The first case keeps 0 of 2,000 strangers plus that one,
    // so 1. The second holds 1 + 1024 + 10 = 1035 known quests, of which 1024 stay and 11 are
    // reported.
    const Case cases[] = {
        {"2,000 unknown quests", [](size_t i) { return eng::strf("stranger_%zu", i); }, 2000, 1,
         "names 2000 quest(s) the game does not know"},
        {"more known quests than a save holds", [](size_t i) { return eng::strf("known_%zu", i); }, cap + 10,
         cap, "holds 11 quest(s) past the 1024 a save may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.quests->acquired.clear();
        world.quests->acquired.emplace_back(eng::StringName("find_the_key"), std::make_shared<Quest>());
        world.quests->acquired.back().second->def_id = eng::StringName("find_the_key");
        for (size_t i = 0; i < c.entries; ++i) {
            auto quest = std::make_shared<Quest>();
            quest->def_id = eng::StringName(c.id_of(i));
            world.quests->acquired.emplace_back(quest->def_id, quest);
        }
        world.quests->save_from_system();
        // Capturing starts after the save, so the warning has to come from the load.
        eng::LogCapture log;
        world.quests->load_from_save();
        EXPECT_EQ(world.quests->acquired.size(), c.kept);
        EXPECT_EQ(world.quests->acquired[0].first.str(), "find_the_key");
        EXPECT_TRUE(log.contains(c.line, eng::LogLevel::WARNING));
    }
}

// Each anchor stands at its own x, so the answer tells which one was found: 10 the bonfire, 20 the
// spawn point, 30 the map space, 40 the task prop, 50 the encounter.
TEST(QuestAnchors, TheFirstAnchorFoundOnTheCurrentMapWins) {
    ServiceWorld world;
    world.zone->current_zone = Zone::IMPERIUM_PRISON;
    world.zone->current_map = "yard";
    auto owned = ZoneGlob::create_map(Zone::IMPERIUM_PRISON, "yard");
    // The raw pointer stays valid when `owned` is moved into the canvas below, which then owns the
    // map.
    Map* map = owned.get();
    auto* fire = map->create_child<BonfireMapNode>();
    fire->bonfire_id = "camp";
    fire->set_position({10, 0});
    auto* spawn = map->create_child<SpawnPoint>();
    spawn->set_position({20, 0});
    // A map space directly under the map sits at its origin; this one stands in a wing of it.
    auto* wing = map->create_child<eng::Node2D>();
    wing->set_position({30, 0});
    auto* space = wing->create_child<MapSpace>();
    space->set_name("Courtyard");
    auto* prop = map->create_child<TaskProp>();
    prop->task_id = eng::StringName("sweep");
    prop->set_position({40, 0});
    auto* encounter = map->create_child<eng::Node2D>();
    encounter->set_position({50, 0});
    // The encounter node carries no id of its own; this key is what ties it to a target's
    // encounter_id.
    map->encounters[256] = eng::WeakRef<eng::Node>(encounter);
    map->task_props.emplace_back(prop);
    world.zone->map = world.zone->map_canvas->add_child(std::move(owned));

    // Resolves a target on the yard with just the fields the caller fills in, so a check can set
    // one anchor alone or two to see which goes first.
    const auto at = [](auto fill) {
        ObjectiveTarget t;
        t.zone = Zone::IMPERIUM_PRISON;
        t.map_name = "yard";
        fill(t);
        return QuestAnchorResolver::resolve(&t);
    };
    // Both anchors exist here, and the encounter at 50 is preferred to the bonfire at 10.
    EXPECT_EQ(at([](ObjectiveTarget& t) {
                  t.encounter_id = 256;
                  t.bonfire_id = "camp";
              }),
              eng::Vector2(50, 0));
    EXPECT_EQ(at([](ObjectiveTarget& t) {
                  t.encounter_id = 7;
                  t.bonfire_id = "camp";
              }),
              eng::Vector2(10, 0))
        << "an anchor that finds nothing falls through";
    EXPECT_EQ(at([](ObjectiveTarget& t) { t.task_prop_id = eng::StringName("sweep"); }), eng::Vector2(40, 0));
    // No spawn point was set up for "anywhere", yet the only one on the map still answers.
    EXPECT_EQ(at([](ObjectiveTarget& t) { t.spawn_point_last_map = "anywhere"; }), eng::Vector2(20, 0));
    // The space has no offset of its own, so the 30 comes from its wing: the position is taken
    // through the parents and not relative to the nearest one.
    EXPECT_EQ(at([](ObjectiveTarget& t) { t.map_space_name = eng::StringName("Courtyard"); }),
              eng::Vector2(30, 0));
    EXPECT_EQ(at([](ObjectiveTarget& t) { t.raw_position = {5, 6}; }), eng::Vector2(5, 6));
    // With no anchor and no raw position the result is empty, which a caller can tell apart from
    // the point (0, 0).
    EXPECT_FALSE(at([](ObjectiveTarget&) {}));
    EXPECT_FALSE(at([](ObjectiveTarget& t) {
        t.map_name = "cell";
        t.raw_position = {5, 6};
    })) << "another map";
    // The canvas owns the map, so the zone system lets go of it here while it still exists, before
    // the world is torn down.
    world.zone->map = nullptr;
}

}  // namespace
}  // namespace quib::test
