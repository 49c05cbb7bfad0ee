/*
 * Follows an encounter from its request through the fight to the reward, along with the cases of a
 * mounted hero and of an encounter without foes. The fixture builds a map with one encounter, its
 * two positions and its camera, then fields two heroes and two foes. Battles here are ended by
 * marking the foes dead and emitting their died signals, not by fighting. A requested battle
 * starts a frame later, so the tests keep the request and step the world before looking at the
 * result.
 */
#include <gtest/gtest.h>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "main/battle/heat_tracker.h"
#include "main/foe/foe_glob.h"
#include "main/party/party_glob.h"
#include "main/party/reward.h"
#include "main/unit/mount/mount_config.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_mount.h"
#include "main/zone/camera_glob.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/quib_camera_2d.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

class EncounterTest : public ::testing::Test {
protected:
    EncounterTest() {
        world.start_act();
        auto owned = ZoneGlob::create_map(Zone::IMPERIUM_PRISON, "yard");
        map = owned.get();
        encounter = map->create_child<EncounterMapNode>();
        encounter->party_position = eng::WeakRef<BattlePosition>(encounter->create_child<BattlePosition>());
        encounter->foe_position = eng::WeakRef<BattlePosition>(encounter->create_child<BattlePosition>());
        camera = encounter->create_child<QuibCamera2D>();
        camera->set_priority(CameraGlob::PRIORITY_MAP);
        encounter->camera = eng::WeakRef<QuibCamera2D>(camera);
        // Entered under id 0, which a request without an argument resolves to when it is the only
        // encounter.
        map->encounters[0] = eng::WeakRef<eng::Node>(encounter);
        world.zone->map = world.zone->map_canvas->add_child(std::move(owned));
        // Units are fielded after the map has joined the zone's canvas, because foe() adds its
        // unit to the map and registers it with the world.
        heroes = {world.spawn_hero(1, 60, 60), world.spawn_hero(2, 60, 60)};
        for (int i = 0; i < 2; ++i) foes.push_back(foe(0));
    }
    ~EncounterTest() override { world.zone->map = nullptr; }

    // Makes a foe and registers it under encounter_id, which is how a request finds whom to fight.
    // Level 3 and rank LESSER are the values the expected experience is worked out from.
    UnitRoot* foe(int encounter_id) {
        auto data = std::make_shared<UnitData>();
        data->unit_type = UnitType::FOE;
        data->team = UnitTeam::FOE;
        data->level = 3;
        data->rank = UnitRank::LESSER;
        data->current_health = data->max_health = 40;
        auto root = UnitGlob::assemble_unit(data, std::make_unique<UnitSkeleton>(), "Foe", UnitTeam::FOE);
        auto* unit = static_cast<UnitRoot*>(map->add_child(std::move(root)));
        world.foes->register_foe(unit, encounter_id);
        return unit;
    }

    eng::LogCapture log;
    ServiceWorld world;
    Map* map = nullptr;
    EncounterMapNode* encounter = nullptr;
    QuibCamera2D* camera = nullptr;
    std::vector<UnitRoot*> heroes;
    std::vector<UnitRoot*> foes;
};

TEST_F(EncounterTest, AnEncounterIsFoughtFromItsRequestToTheRewardOfItsVictory) {
    BattleGlob& glob = BattleGlob::get();
    int started = 0;
    // The lambda holds a reference to the local counter, while the glob outlives this test. The
    // connection is therefore cut at the end.
    auto c = glob.battle_started.connect([&] { ++started; });
    auto request = glob.encounter_request();
    EXPECT_EQ(glob.active_encounter_id(), 0) << "the map's only encounter";
    EXPECT_EQ(started, 0) << "the start waits one frame";
    world.step(0.016);
    ASSERT_TRUE(request.is_done());
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(glob.is_active());
    EXPECT_EQ(world.battle->battle_party_heroes.size(), 2u);
    EXPECT_EQ(world.battle->battle_foes.size(), 2u);
    EXPECT_EQ(CameraGlob::get().current_camera(), camera);
    EXPECT_EQ(camera->priority(), CameraGlob::PRIORITY_BATTLE);
    ASSERT_NE(glob.get_heat_tracker(), nullptr);
    EXPECT_TRUE(glob.get_heat_tracker()->is_registered(foes[0]));
    EXPECT_NE(glob.get_player_targeting(), nullptr);
    EXPECT_EQ(PartyGlob::get().get_active_hero_root(), nullptr) << "no hero is led during a battle";

    // A second encounter joins the running battle and becomes the active one.
    UnitRoot* late = foe(1);
    // Joining a running battle needs no frame: the request is done on return, the late foe is
    // counted at once and battle_started is not emitted again.
    auto join = glob.encounter_request(1);
    EXPECT_TRUE(join.is_done());
    EXPECT_EQ(glob.active_encounter_id(), 1);
    EXPECT_EQ(world.battle->battle_foes.size(), 3u);
    EXPECT_EQ(started, 1);

    // The battle ends inside the last died signal, so the checks below follow without a step.
    // Setting is_dead first matters, since listeners count the living.
    for (UnitRoot* f : {foes[0], foes[1], late}) {
        f->get_unit_info()->is_dead = true;
        f->get_unit_info()->died.emit();
    }
    EXPECT_FALSE(glob.is_active());
    EXPECT_EQ(glob.active_encounter_id(), -1);
    EXPECT_EQ(camera->priority(), CameraGlob::PRIORITY_MAP) << "the camera's priority comes back";
    ASSERT_NE(world.chief->current_reward.get(), nullptr);
    // Two foes of encounter 0 and the one from encounter 1 make three equal bounties.
    EXPECT_EQ(world.chief->current_reward->xp,
              3 * BalanceGlob::get().calculate_xp_bounty(3, UnitRank::LESSER))
        << "the first encounter's foes pay with the one that joined";
    EXPECT_EQ(ActGlob::get().get_tracker()->fatigue, 1);
    glob.battle_started.disconnect(c);
}

TEST_F(EncounterTest, AMountedHeroFightsOnFootAndCunningScalesKnockbackOnlyInBattle) {
    UnitRoot* rider = heroes[0];
    rider->get_unit_info()->base_stats[static_cast<int>(UnitStat::CUNNING)] = 10;
    rider->unit_mount->mount(MountConfig::skateboard());
    ASSERT_TRUE(rider->unit_mount->is_mounted);
    // Read while the rider is mounted, so it holds the speed on the board. The last check needs it
    // to be above the 1.0 the rider ends with.
    const double walking_scalar = rider->get_unit_body()->speed_scalar;

    auto request = BattleGlob::get().encounter_request();
    world.step(0.016);
    ASSERT_TRUE(BattleGlob::get().is_active());
    EXPECT_FALSE(rider->unit_mount->is_mounted) << "a hero is dismounted when the battle starts";
    // Ten points of cunning add ten times the per-point share to 1.0. The other hero, given no
    // cunning here, stays at exactly 1.0, and the rider returns to it when the battle ends.
    EXPECT_DOUBLE_EQ(rider->get_unit_body()->knockback_scalar, 1.0 + UnitBody::CunningKnockbackPerPoint * 10);
    EXPECT_DOUBLE_EQ(heroes[1]->get_unit_body()->knockback_scalar, 1.0);

    for (UnitRoot* f : foes) {
        f->get_unit_info()->is_dead = true;
        f->get_unit_info()->died.emit();
    }
    ASSERT_FALSE(BattleGlob::get().is_active());
    EXPECT_DOUBLE_EQ(rider->get_unit_body()->knockback_scalar, 1.0);
    EXPECT_DOUBLE_EQ(rider->get_unit_body()->speed_scalar, 1.0);
    EXPECT_LT(rider->get_unit_body()->speed_scalar, walking_scalar)
        << "the board's speed stays off after the battle";
}

TEST_F(EncounterTest, AnEncounterWithoutFoesStartsNothing) {
    // No foe is registered under id 7. The step is there so that a start delayed by a frame would
    // be noticed.
    auto request = BattleGlob::get().encounter_request(7);
    world.step(0.016);
    EXPECT_FALSE(BattleGlob::get().is_active());
    EXPECT_EQ(BattleGlob::get().active_encounter_id(), -1);
    EXPECT_TRUE(log.contains("encounter_request(7): the encounter has no foes"));
}

}  // namespace
}  // namespace quib::test
