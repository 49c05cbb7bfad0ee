/*
 * Drives the player's targeting through clicks, deaths, input actions and direct calls, and checks
 * the player's enemy and ally targets and the guest's own pair. initialize_for_battle registers
 * the units and picks the first targets. From then on a click or a cycle step moves a target, and
 * the death of the targeted foe hands its place to the topmost living one. The change signals
 * write to a shared log, which a test clears before the part it wants to read. shutdown empties
 * the targets, takes off the outlines and drops the network connection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "main/effect/effect.h"
#include "main/input_map.h"
#include "main/net/net_glob.h"
#include "main/targeting/player_targeting_system.h"
#include "main/unit/unit_skeleton.h"
#include "tests/battle/battle_world.h"

namespace quib {
namespace {

// Two heroes and three foes at different heights, with a targeting system that the battle node
// owns. Smaller y is higher, so Ranger (100) stands above Bandito (300), and the foes run
// Spikeclops (50), Beaker (200), Ripper (400).
class PlayerTargetingTest : public ::testing::Test {
protected:
    PlayerTargetingTest() {
        targeting = static_cast<PlayerTargetingSystem*>(
            world.battle->add_child(std::make_unique<PlayerTargetingSystem>()));
        hero_low = world.spawn("Bandito", UnitTeam::PARTY, {0, 300}, UnitType::HERO);
        hero_high = world.spawn("Ranger", UnitTeam::PARTY, {0, 100}, UnitType::HERO);
        foe_mid = world.spawn("Beaker", UnitTeam::FOE, {500, 200});
        foe_top = world.spawn("Spikeclops", UnitTeam::FOE, {500, 50});
        foe_low = world.spawn("Ripper", UnitTeam::FOE, {500, 400});
        targeting->enemy_target_changed.connect([this](UnitRoot* now, UnitRoot* old) {
            changes.push_back("enemy " + name(now) + " <- " + name(old));
        });
        targeting->ally_target_changed.connect([this](UnitRoot* now, UnitRoot* old) {
            changes.push_back("ally " + name(now) + " <- " + name(old));
        });
    }
    // A slot may be empty on either side of a change, so null has a name of its own.
    static std::string name(UnitRoot* unit) { return unit ? unit->get_unit_info()->display_name : "none"; }
    // Neither list is in top-to-bottom order, so a topmost first target must come from the
    // positions and not from the place in the list. Tests call this themselves because some need
    // to act before any unit is registered.
    void start() { targeting->initialize_for_battle({hero_low, hero_high}, {foe_mid, foe_top, foe_low}); }

    test::BattleWorld world;
    PlayerTargetingSystem* targeting = nullptr;
    UnitRoot* hero_low = nullptr;
    UnitRoot* hero_high = nullptr;
    UnitRoot* foe_mid = nullptr;
    UnitRoot* foe_top = nullptr;
    UnitRoot* foe_low = nullptr;
    std::vector<std::string> changes;
};

TEST_F(PlayerTargetingTest, ABattleStartsOnTheTopmostUnitsAndEnablesTheirClickAreas) {
    start();
    EXPECT_EQ(targeting->enemy_target(), foe_top);
    EXPECT_EQ(targeting->ally_target(), hero_high);
    // The guest's enemy slot starts on the same unit as the player's, before any message from the
    // guest.
    EXPECT_EQ(targeting->guest_enemy_target.get(), foe_top);
    EXPECT_EQ(changes, (std::vector<std::string>{"enemy Spikeclops <- none", "ally Ranger <- none"}));
    for (UnitRoot* unit : {hero_low, hero_high, foe_mid, foe_top, foe_low}) {
        EXPECT_TRUE(unit->unit_clickable.get()->is_enabled());
    }
    EXPECT_TRUE(NetGlob::get().guest_battle_target_received.is_connected(
        targeting, &PlayerTargetingSystem::on_guest_battle_target_received));
}

TEST_F(PlayerTargetingTest, ClicksDeathsAndTheCycleKeysMoveTheSlots) {
    start();
    changes.clear();
    foe_low->unit_clickable.get()->clicked.emit(foe_low);
    hero_low->unit_clickable.get()->clicked.emit(hero_low);
    // Setting the target that already stands must emit no signal, so the list below has one enemy
    // entry and not two.
    targeting->set_enemy_target(foe_low);  // same value: nothing
    EXPECT_EQ(changes, (std::vector<std::string>{"enemy Ripper <- Spikeclops", "ally Bandito <- Ranger"}));

    changes.clear();
    test::BattleWorld::kill(foe_low);
    EXPECT_EQ(targeting->enemy_target(), foe_top) << "the topmost living foe takes a dead target's place";
    foe_low->unit_clickable.get()->clicked.emit(foe_low);
    EXPECT_EQ(targeting->enemy_target(), foe_top) << "a click on a dead unit does nothing";

    // Cycling walks the living foes top to bottom and wraps: Spikeclops, Beaker.
    targeting->cycle_active_slot(1);
    EXPECT_EQ(targeting->enemy_target(), foe_mid);
    targeting->cycle_active_slot(1);
    EXPECT_EQ(targeting->enemy_target(), foe_top);
    targeting->cycle_active_slot(-1);
    EXPECT_EQ(targeting->enemy_target(), foe_mid);
    // The last click was on a hero, yet the steps above moved the enemy target: clicks leave the
    // active slot alone, and the toggle is what switches it to the allies.
    targeting->toggle_active_slot();
    targeting->cycle_active_slot(1);
    EXPECT_EQ(targeting->ally_target(), hero_high) << "Bandito is below Ranger, and the cycle wraps";
}

// Reads one colour of the outline a unit wears. A missing material, a missing parameter or one
// that is no colour gives transparent black, so a unit without an outline fails the comparison
// instead of crashing the test.
eng::Color outline_color(UnitRoot* unit, const char* stop) {
    const auto& material = unit->get_skeleton()->normal_material;
    const eng::ShaderParam* param = material ? material->get_shader_parameter(stop) : nullptr;
    const eng::Color* color = param ? std::get_if<eng::Color>(param) : nullptr;
    return color ? *color : eng::Color(0, 0, 0, 0);
}

TEST_F(PlayerTargetingTest, TheTwoTargetsWearTheirSlotsOutlineAndOnlyThey) {
    start();
    EXPECT_EQ(outline_color(foe_top, "color_warm"), PlayerTargetingSystem::EnemyColorWarm);
    EXPECT_EQ(outline_color(foe_top, "color_cool"), PlayerTargetingSystem::EnemyColorCool);
    EXPECT_EQ(outline_color(hero_high, "color_hot"), PlayerTargetingSystem::AllyColorHot);
    // A unit that is no target has no material at all, rather than one with neutral colours.
    EXPECT_EQ(foe_mid->get_skeleton()->normal_material, nullptr);
    targeting->cycle_active_slot(1);
    EXPECT_EQ(foe_top->get_skeleton()->normal_material, nullptr) << "the old target loses its outline";
    EXPECT_EQ(outline_color(foe_mid, "color_warm"), PlayerTargetingSystem::EnemyColorWarm);
    targeting->shutdown();
    for (UnitRoot* unit : {hero_low, hero_high, foe_mid, foe_top, foe_low}) {
        EXPECT_EQ(unit->get_skeleton()->normal_material, nullptr);
    }
}

TEST_F(PlayerTargetingTest, TheTargetKeysCycleEachTeamTopToBottomSkippingTheDead) {
    install_game_input_map();
    // The keys act only while the battle is active, and this fixture starts no real battle, so the
    // flag is set by hand.
    world.battle->is_active = true;
    start();
    UnitRoot* late = world.spawn("Latecomer", UnitTeam::FOE, {500, 300});
    // Latecomer stands at y 300, so it belongs between Beaker and Ripper in the cycle although it
    // was registered last.
    targeting->register_late_unit(late);
    EXPECT_EQ(targeting->enemy_target(), foe_top) << "a joining foe changes no target";
    test::BattleWorld::kill(foe_mid);
    // Press and release go together, so that the next press of the same action counts as a new
    // one.
    auto press = [this](const char* action) {
        eng::Input::get().inject_action(world.tree, action, true);
        eng::Input::get().inject_action(world.tree, action, false);
    };
    std::vector<std::string> seen;
    auto note = [&] {
        seen.push_back(name(targeting->enemy_target()) + "/" + name(targeting->ally_target()));
    };
    press("target_cycle_next");  // Spikeclops -> Latecomer (Beaker is dead)
    note();
    press("target_cycle_next");  // -> Ripper
    note();
    press("target_cycle_next");  // wraps -> Spikeclops
    note();
    press("target_cycle_prev");  // wraps back -> Ripper
    note();
    press("target_toggle_team");
    press("target_cycle_prev");  // Ranger -> Bandito
    note();
    press("target_toggle_team");
    press("target_cycle_prev");  // -> Latecomer
    note();
    // Living foes from the top are Spikeclops, Latecomer, Ripper. The half of each entry whose
    // slot is not active must stay as it was: Ranger through the first four, Ripper while the
    // allies are cycled.
    EXPECT_EQ(seen, (std::vector<std::string>{"Latecomer/Ranger", "Ripper/Ranger", "Spikeclops/Ranger",
                                              "Ripper/Ranger", "Ripper/Bandito", "Latecomer/Bandito"}));
    late->unit_clickable.get()->clicked.emit(late);
    EXPECT_EQ(targeting->enemy_target(), late);

    // No battle running: the keys are left alone.
    world.battle->is_active = false;
    press("target_cycle_next");
    EXPECT_EQ(targeting->enemy_target(), late);
}

TEST_F(PlayerTargetingTest, WithNoTargetEitherDirectionPicksTheTopmost) {
    for (int direction : {1, -1}) {
        // Nothing is registered before start(), so a step in either direction finds no candidate
        // and leaves the slot empty.
        targeting->set_enemy_target(nullptr);
        targeting->cycle_active_slot(direction);
        EXPECT_EQ(targeting->enemy_target(), nullptr) << "nobody registered yet";
    }
    start();
    for (int direction : {1, -1}) {
        // Emptied again in each round, because the round before has filled the slot. Backwards
        // also gives the topmost foe, not the lowest as a wrap would.
        targeting->set_enemy_target(nullptr);
        targeting->cycle_active_slot(direction);
        EXPECT_EQ(targeting->enemy_target(), foe_top);
    }
    // The target is Spikeclops here. Beaker's death changes nothing, Spikeclops's passes the slot
    // to Ripper, and Ripper's leaves nobody to take it.
    for (UnitRoot* foe : {foe_mid, foe_top, foe_low}) test::BattleWorld::kill(foe);
    EXPECT_EQ(targeting->enemy_target(), nullptr) << "the last foe's death empties the slot";
}

TEST_F(PlayerTargetingTest, HitmasksGiveTheStandingTargetOfTheCastersPlayer) {
    start();
    // The caster's owner decides whose targets are used: Bandito now casts at the guest's, Ranger
    // still at the player's.
    hero_low->unit_data->owner_player_id = NetGlob::PLAYER_GUEST;
    // The message carries just an instance id. The unit's team picks the guest's slot, so Ripper
    // becomes the enemy target and Bandito the ally target.
    targeting->on_guest_battle_target_received(static_cast<int64_t>(foe_low->get_instance_id()));
    targeting->on_guest_battle_target_received(static_cast<int64_t>(hero_low->get_instance_id()));
    targeting->on_guest_battle_target_received(987654321);  // no such unit: ignored

    struct Case {
        Hitmask hitmask;
        UnitRoot* caster;
        UnitRoot* expected;
    };
    // Masks for one unit and for many both give the standing target of their side. The friend
    // masks give the ally target even when it is the caster, as with OTHER_FRIEND cast by Ranger.
    const Case cases[] = {
        {Hitmask::SELF, hero_high, hero_high},         {Hitmask::ENEMY, hero_high, foe_top},
        {Hitmask::ALL_ENEMIES, hero_high, foe_top},    {Hitmask::FRIEND, hero_high, hero_high},
        {Hitmask::OTHER_FRIEND, hero_high, hero_high}, {Hitmask::ENEMY, hero_low, foe_low},
        {Hitmask::ALL_FRIENDS, hero_low, hero_low},    {Hitmask::OTHER_FRIENDS, hero_low, hero_low},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(enum_name(c.hitmask)) + " by " + name(c.caster));
        EXPECT_EQ(targeting->get_target_for_hitmask(c.hitmask, c.caster), c.expected);
    }

    // The guest's target dies: it follows the player's new target of that side.
    test::BattleWorld::kill(foe_low);
    EXPECT_EQ(targeting->get_target_for_hitmask(Hitmask::ENEMY, hero_low), foe_top);

    targeting->shutdown();
    EXPECT_EQ(targeting->enemy_target(), nullptr);
    EXPECT_EQ(targeting->get_target_for_hitmask(Hitmask::ENEMY, hero_low), nullptr);
    // The signal belongs to NetGlob and not to the targeting system, so shutdown has to take the
    // handler off itself.
    EXPECT_FALSE(NetGlob::get().guest_battle_target_received.is_connected(
        targeting, &PlayerTargetingSystem::on_guest_battle_target_received));
}

}  // namespace
}  // namespace quib
