/*
 * Checks the passive registry and the manager that holds passives for a unit, first with a manager
 * on its own and then with one wired into a small scene tree. The manager keeps a passive for as
 * long as at least one source string holds it. It signals the first add and the last removal, and
 * it combines the effects of whatever it holds into bonuses. Held passives also carry state, such
 * as the once-per-cast stagger, which is spent on use and restored when casting ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "main/passive/passive_glob.h"
#include "main/passive/passive_manager.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {
namespace {

TEST(PassiveRegistry, HoldsThreePassivesInOrderWithTextsFromTheirConstants) {
    auto& glob = PassiveGlob::get();
    // The vectors compare element by element, so registering the same three ids in another order
    // fails here too.
    EXPECT_EQ(glob.all_ids(), (std::vector<std::string>{"RANGED", "PRECISE", "STEADY"}));
    struct Case {
        const char* id;
        const char* name;
        const char* text;
        PassiveDef::Category category;
        double weight;
    };
    const Case cases[] = {
        {"RANGED", "Ranged", "+450 cast range.", PassiveDef::Category::OFFENSIVE, 4.0},
        {"PRECISE", "Precise", "Adds 0.30 stagger damage to the first hit each cast.",
         PassiveDef::Category::OFFENSIVE, 3.0},
        {"STEADY", "Steady", "Reduces incoming overcast by 0.5s.", PassiveDef::Category::DEFENSIVE, 2.0},
    };
    for (const Case& c : cases) {
        auto def = glob.get_def(c.id);
        // Stops the test on a missing definition, because the lines below read through it.
        ASSERT_TRUE(def) << c.id;
        EXPECT_EQ(def->display_name, c.name);
        EXPECT_EQ(def->description, c.text);
        EXPECT_EQ(def->category, c.category);
        EXPECT_DOUBLE_EQ(def->balance_weight, c.weight);
        // Checked fatally first, since the next line calls it and expects it to produce something.
        ASSERT_TRUE(def->passive_script);
        EXPECT_TRUE(def->passive_script());
    }
}

TEST(PassiveRegistry, AnUnknownIdWarnsOnlyWhenFetched) {
    eng::LogCapture log;
    EXPECT_FALSE(PassiveGlob::get().has_def("LUCKY"));
    // Counted between the two lookups, so the warning found below can only come from get_def.
    EXPECT_EQ(log.count(eng::LogLevel::WARNING), 0u);
    EXPECT_FALSE(PassiveGlob::get().get_def("LUCKY"));
    EXPECT_TRUE(log.contains("PassiveGlob: unknown passive id LUCKY", eng::LogLevel::WARNING));
}

class PassiveManagerTest : public ::testing::Test {
protected:
    // Runs once all three members exist, so the handlers can push into the lists. Every test gets
    // a new fixture and starts with both lists empty.
    PassiveManagerTest() {
        manager.passive_added.connect([this](const std::string& id) { added.push_back(id); });
        manager.passive_removed.connect([this](const std::string& id) { removed.push_back(id); });
    }

    // Has no unit root and no tree, so the tests drive it by direct calls, including the end of a
    // cast.
    PassiveManager manager;
    std::vector<std::string> added;
    std::vector<std::string> removed;
};

TEST_F(PassiveManagerTest, APassiveStaysWhileAnySourceHoldsIt) {
    // The source key is built from the number and the skill id, so the same skill id under another
    // number counts as another source.
    const std::string skill = PassiveManager::skill_source(6, "pierce");
    EXPECT_EQ(skill, "skill_6_pierce");
    manager.add_passive("RANGED", PassiveManager::LevelSource);
    manager.add_passive("RANGED", skill);
    EXPECT_EQ(added, (std::vector<std::string>{"RANGED"})) << "a second source adds no passive";
    // 150 stands in for a base range: 150 + 450 = 600, which also shows that two sources give the
    // bonus once, not twice.
    EXPECT_DOUBLE_EQ(150.0 + manager.get_cast_range_bonus(), 600.0);

    manager.remove_passive_source("RANGED", PassiveManager::LevelSource);
    EXPECT_TRUE(manager.has_passive("RANGED"));
    EXPECT_TRUE(removed.empty());

    manager.remove_passive_source("RANGED", skill);
    EXPECT_FALSE(manager.has_passive("RANGED"));
    EXPECT_EQ(removed, (std::vector<std::string>{"RANGED"}));
    EXPECT_DOUBLE_EQ(150.0 + manager.get_cast_range_bonus(), 150.0);
}

TEST_F(PassiveManagerTest, TheSameSourceTwiceCountsOnce) {
    manager.add_passive("STEADY", "skill_1_brace");
    manager.add_passive("STEADY", "skill_1_brace");
    // Sources behave as a set. Were the second add counted, the single removal below would leave
    // one source behind and the passive would stay held.
    EXPECT_EQ(manager.get_passive("STEADY")->sources.size(), 1u);
    manager.remove_passive_source("STEADY", "skill_1_brace");
    EXPECT_FALSE(manager.has_passive("STEADY"));
}

TEST_F(PassiveManagerTest, UnknownIdsAndUnheldSourcesChangeNothing) {
    eng::LogCapture log;
    manager.add_passive("LUCKY", PassiveManager::LevelSource);
    // PRECISE is not held yet, so this removal has nothing to act on and must not signal.
    manager.remove_passive_source("PRECISE", PassiveManager::LevelSource);
    manager.add_passive("PRECISE", PassiveManager::LevelSource);
    // Here the passive is held, but by another source, so it must stay.
    manager.remove_passive_source("PRECISE", "skill_0_backstab");
    EXPECT_EQ(manager.get_passive_ids(), (std::vector<std::string>{"PRECISE"}));
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(log.contains("unknown passive id LUCKY", eng::LogLevel::WARNING));
}

TEST_F(PassiveManagerTest, SteadySoftensEveryOvercastTheUnitReceives) {
    EXPECT_DOUBLE_EQ(manager.apply_overcast_resistance(2.0), 2.0) << "no passive, no change";
    manager.add_persistent_passives({"STEADY"});
    EXPECT_EQ(manager.get_passive("STEADY")->sources, (std::vector<std::string>{"persistent"}));
    // The result is floored at zero: 2.0 - 0.5 = 1.5, while 0.4 - 0.5 would be negative and gives
    // 0.0.
    const std::pair<double, double> cases[] = {{0.4, 0.0}, {2.0, 1.5}, {0.5, 0.0}, {0.0, 0.0}};
    for (auto [in, out] : cases) EXPECT_DOUBLE_EQ(manager.apply_overcast_resistance(in), out) << in;
}

TEST_F(PassiveManagerTest, PreciseAddsStaggerToTheFirstDamagedTargetOfEachCast) {
    manager.add_passive("PRECISE", PassiveManager::LevelSource);
    // Asking for the bonus also spends it, so the calls depend on their order: the first gets 0.3
    // and later ones get 0.0 until casting ends.
    EXPECT_DOUBLE_EQ(manager.collect_stagger_bonus(nullptr, nullptr), 0.3);
    EXPECT_DOUBLE_EQ(manager.collect_stagger_bonus(nullptr, nullptr), 0.0);
    EXPECT_DOUBLE_EQ(manager.collect_stagger_bonus(nullptr, nullptr), 0.0);
    manager.on_casting_exited();
    EXPECT_DOUBLE_EQ(manager.collect_stagger_bonus(nullptr, nullptr), 0.3);
}

TEST_F(PassiveManagerTest, PreciseKeepsItsFlagWhileOneOfTwoSourcesRemains) {
    manager.add_passive("PRECISE", PassiveManager::LevelSource);
    manager.add_passive("PRECISE", "skill_0_backstab");
    EXPECT_DOUBLE_EQ(manager.collect_stagger_bonus(nullptr, nullptr), 0.3);
    manager.remove_passive_source("PRECISE", "skill_0_backstab");
    // A passive rebuilt when its sources change would come back unspent and give 0.3 again.
    EXPECT_DOUBLE_EQ(manager.collect_stagger_bonus(nullptr, nullptr), 0.0)
        << "the same instance, still spent";
}

TEST_F(PassiveManagerTest, BonusesAreSummedOverEveryHeldPassive) {
    for (const char* id : {"RANGED", "PRECISE", "STEADY"})
        manager.add_passive(id, PassiveManager::PersistentSource);
    EXPECT_DOUBLE_EQ(manager.get_cast_range_bonus(), 450.0);
    EXPECT_EQ(manager.get_resist_bonus(), 0);
    // None of the three passives grants resistance or a stat, so these sums must stay at zero.
    for (auto stat : {UnitStat::STRENGTH, UnitStat::AGILITY, UnitStat::CUNNING})
        EXPECT_EQ(manager.get_stat_bonus(stat), 0);
    EXPECT_EQ(manager.get_passive_ids(), (std::vector<std::string>{"RANGED", "PRECISE", "STEADY"}));
    EXPECT_EQ(added, (std::vector<std::string>{"RANGED", "PRECISE", "STEADY"}));
}

}  // namespace
}  // namespace quib

namespace quib {
namespace {

// A unit hub with just the parts the passives read: its record and its battle state.
struct PassiveUnit {
    // Fills in the record and links the parts before the root joins the tree, so the manager can
    // find both once it is running. The raw pointer to the root is taken before ownership moves
    // into the tree.
    explicit PassiveUnit(std::vector<std::string> record_passives) {
        auto owned = std::make_unique<UnitRoot>();
        root = owned.get();
        root->unit_data = std::make_shared<UnitData>();
        root->unit_data->passives = std::move(record_passives);
        info = root->create_child<UnitInfo>();
        info->unit_root = root;
        root->unit_info = info;
        manager = root->create_child<PassiveManager>();
        manager->set_unit_root(root);
        root->passive_manager = manager;
        tree.get_root()->add_child(std::move(owned));
        tree.step(1.0 / 60);
    }

    // Owns the nodes that the three pointers below refer to, so those are valid only while the
    // tree lives and the node has not been freed.
    eng::SceneTree tree;
    UnitRoot* root = nullptr;
    UnitInfo* info = nullptr;
    PassiveManager* manager = nullptr;
};

TEST(PassiveManagerInTheTree, TheRecordsPassivesArePersistentFromTheStart) {
    PassiveUnit unit({"STEADY", "PRECISE"});
    EXPECT_EQ(unit.manager->get_passive_ids(), (std::vector<std::string>{"STEADY", "PRECISE"}));
    EXPECT_EQ(unit.manager->get_passive("STEADY")->sources, (std::vector<std::string>{"persistent"}));
    // The passive instance is given the unit that set_unit_root named.
    EXPECT_EQ(unit.manager->get_passive("STEADY")->unit_root, unit.root);
    EXPECT_DOUBLE_EQ(unit.manager->apply_overcast_resistance(2.0), 1.5);
}

TEST(PassiveManagerInTheTree, LeavingTheCastingStateRearmsPrecise) {
    PassiveUnit unit({"PRECISE"});
    EXPECT_DOUBLE_EQ(unit.manager->collect_stagger_bonus(nullptr, nullptr), 0.3);
    EXPECT_DOUBLE_EQ(unit.manager->collect_stagger_bonus(nullptr, nullptr), 0.0);
    // The test never calls on_casting_exited itself; the unit info's signal must reach the manager
    // for the bonus to return.
    unit.info->emit_casting_exited();
    EXPECT_DOUBLE_EQ(unit.manager->collect_stagger_bonus(nullptr, nullptr), 0.3);
}

}  // namespace
}  // namespace quib
