/*
 * Follows experience from slain foes to the chief: foes are registered under an encounter, the
 * encounter is made active, and a victory adds up the bounties of that encounter into the chief's
 * pending reward. The same world then wins a battle with no registered foes and finally removes a
 * foe, so the later checks depend on the state left by the earlier ones.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "main/foe/foe_glob.h"
#include "main/party/reward.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

// Puts a foe with 40 health into the scene but registers it with no encounter; the caller does
// that.
UnitRoot* foe(ServiceWorld& world, int level, UnitRank rank) {
    auto data = std::make_shared<UnitData>();
    data->unit_type = UnitType::FOE;
    data->team = UnitTeam::FOE;
    data->level = level;
    data->rank = rank;
    data->current_health = data->max_health = 40;
    auto root = UnitGlob::assemble_unit(data, std::make_unique<UnitSkeleton>(), "Foe", UnitTeam::FOE);
    return static_cast<UnitRoot*>(world.main->add_child(std::move(root)));
}

TEST(VictoryBounty, TheWonEncountersFoesPayTheirExperienceToTheChief) {
    ServiceWorld world;
    eng::LogCapture log;
    UnitRoot* a = foe(world, 4, UnitRank::TRAINED);
    UnitRoot* b = foe(world, 3, UnitRank::LESSER);
    // Registered under encounter 5, so its level 9 boss bounty must not reach the total for
    // encounter 3.
    UnitRoot* elsewhere = foe(world, 9, UnitRank::BOSS);
    world.foes->register_foe(a, 3);
    world.foes->register_foe(b, 3);
    world.foes->register_foe(elsewhere, 5);
    EXPECT_EQ(FoeGlob::get().get_active_foes_for(3), (std::vector<UnitRoot*>{a, b}));
    EXPECT_EQ(FoeGlob::get().get_all_active_foes().size(), 3u);
    const int expected = BalanceGlob::get().calculate_xp_bounty(4, UnitRank::TRAINED) +
                         BalanceGlob::get().calculate_xp_bounty(3, UnitRank::LESSER);
    world.battle->battle_foes = {eng::WeakRef<UnitRoot>(a), eng::WeakRef<UnitRoot>(b)};
    BattleGlob::get().set_active_encounter_id(3);
    // Starts at -1, a value no victory here yields, so a listener that never ran cannot pass for
    // one that read a real total.
    int seen_by_popup = -1;
    auto c = BattleGlob::get().after_battle_victorious.connect(
        [&] { seen_by_popup = world.foes->last_battle_xp; });
    world.finish_battle(true);
    BattleGlob::get().after_battle_victorious.disconnect(c);
    EXPECT_EQ(world.foes->last_battle_xp, expected);
    EXPECT_EQ(seen_by_popup, expected) << "the chief's popup reads this victory's experience";
    EXPECT_EQ(world.foes->foes_slain, 2);
    ASSERT_NE(world.chief->current_reward.get(), nullptr);
    EXPECT_EQ(world.chief->current_reward->xp, expected);

    // A battle whose encounter has no foes registered pays nothing.
    BattleGlob::get().set_active_encounter_id(8);
    world.finish_battle(true);
    EXPECT_EQ(world.foes->last_battle_xp, 0);
    // The empty victory resets last_battle_xp to 0 but leaves the reward already pending as it
    // was.
    EXPECT_EQ(world.chief->current_reward->xp, expected);

    // Taken before the removal, because b itself dangles once the step has destroyed the foe.
    eng::WeakRef<UnitRoot> removed(b);
    FoeGlob::get().remove_foe(b, 3);
    world.step(0.016);
    EXPECT_EQ(FoeGlob::get().get_active_foes_for(3), std::vector<UnitRoot*>{a});
    EXPECT_FALSE(removed) << "a removed foe is destroyed";
}

}  // namespace
}  // namespace quib::test
