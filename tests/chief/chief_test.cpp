/*
 * These tests check the chief's rules and stored state: renown, rewards, gadget rows, card piles,
 * energy, tokens and saving. They mostly call the chief system or its global facade directly and
 * then read the fields, with few widgets involved. The facade outlives each test's world, so a
 * handler connected to its signals has to be disconnected before the locals it captures are gone.
 * Handlers on the chief itself are tied to a node of the world. Several tests run a table of cases
 * on one world and therefore reset the shared state at the start or end of each round.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/canvas_layer.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "main/battle/battle_fatigue_popup/battle_fatigue_popup.h"
#include "main/chief/chief_card.h"
#include "main/chief/chief_gadget.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_tokens.h"
#include "main/party/party_select_selection.h"
#include "main/party/reward.h"
#include "main/save/save_glob.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

// The world comes first because the chief reference is bound from it. The facade is a process-wide
// object that works on the current world's chief.
class ChiefTest : public ::testing::Test {
protected:
    ServiceWorld world;
    ChiefSystem& chief = *world.chief;
    ChiefGlob& glob = ChiefGlob::get();
};

// A freed card shows up as "<freed>", so a stale reference gives a readable mismatch instead of a
// crash.
std::vector<std::string> names(const std::vector<eng::WeakRef<ChiefCard>>& pile) {
    std::vector<std::string> out;
    for (const auto& ref : pile) out.push_back(ref ? ref->card_name() : "<freed>");
    return out;
}

TEST_F(ChiefTest, RenownIsCappedAndSpendingNeverGoesBelowZero) {
    int announced = 0;
    // The facade outlives this test's scene, so the counter is unhooked before it goes.
    const eng::Connection counting = glob.renown_updated.connect([&] { ++announced; });
    chief.renown = 90;
    // 90 plus 15 would be 105, so the gain is cut to the cap of 100.
    chief.gain_renown(ChiefSystem::RenownPerBattle);
    EXPECT_EQ(glob.get_renown(), 100);
    // One more than the balance: the spend is refused as a whole and nothing is taken.
    EXPECT_FALSE(glob.spend_renown(101));
    EXPECT_EQ(glob.get_renown(), 100);
    EXPECT_FALSE(glob.spend_renown(-50)) << "a negative spend would raise renown past its cap";
    EXPECT_TRUE(glob.spend_renown(40));
    EXPECT_EQ(glob.get_renown(), 60);
    chief.renown = 100;
    // Raises only the cap. The renown already held stays at 100 and is not topped up.
    glob.increase_max_renown(50);
    EXPECT_EQ(glob.get_renown(), 100);
    EXPECT_EQ(glob.get_max_renown(), 150);
    // Gain, spend and cap each announce; the refused spend does not.
    EXPECT_EQ(announced, 3);
    glob.renown_updated.disconnect(counting);
}

TEST_F(ChiefTest, AWonBattleGivesRenownAndOpensTheFatiguePopupOnlyWhenFatigued) {
    struct Case {
        const char* name;
        int renown_before;
        int fatigue_before;
        int renown_after;
        bool fatigue_popup;
    };
    // Renown grows by 15 up to 100: 0 gives 15, while 90 and 100 both end at 100. The popup
    // depends on the fatigue after the battle, so a party at 9 gets it although it began the
    // battle below the mark.
    const Case cases[] = {
        {"fresh", 0, 0, 15, false},
        {"near the cap", 90, 0, 100, false},
        {"already fatigued", 100, 10, 100, true},
        // The victory's own fatigue (added on battle_ended) tips the party over.
        {"fatigued by this battle", 0, 9, 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActTracker* tracker = world.start_act();
        tracker->fatigue = c.fatigue_before;
        chief.renown = c.renown_before;
        // Removes a popup left by the case before, which would otherwise be mistaken for this
        // one's.
        Glob::free_children(*world.zone->map_overlay_canvas);
        world.step(0.016);
        world.finish_battle(true);
        EXPECT_EQ(chief.renown, c.renown_after);
        EXPECT_EQ(world.zone->map_overlay_canvas->first_child_of<BattleFatiguePopup>() != nullptr,
                  c.fatigue_popup);
    }
}

TEST_F(ChiefTest, RewardsWaitAsOnePendingBundleUntilActivated) {
    auto first = std::make_unique<Reward>();
    first->add_xp(40);
    glob.register_reward(std::move(first));
    // Kept as a plain pointer so that the test can tell merging from replacing: after the second
    // registration it must be the same object.
    Reward* pending = chief.current_reward.get();
    ASSERT_NE(pending, nullptr);
    auto second = std::make_unique<Reward>();
    second->add_xp(35);
    second->add_token(static_cast<int>(ChiefTokens::Type::ECON), 2);
    glob.register_reward(std::move(second));
    // Two victories before a map change leave one reward paying both bounties.
    EXPECT_EQ(chief.current_reward.get(), pending);
    EXPECT_EQ(pending->xp, 75);
    EXPECT_EQ(pending->token_grants.size(), 1u);

    eng::LogCapture log;
    // Activation runs over frames. The handle is kept while the world steps, and only then is it
    // checked for completion.
    auto activation = glob.activate_reward();
    world.step(0.016);
    EXPECT_TRUE(activation.is_done());
    EXPECT_FALSE(chief.current_reward);
    // With nothing pending, activation returns at once.
    EXPECT_TRUE(glob.activate_reward().is_done());
}

TEST_F(ChiefTest, TheDevelopersTestRewardOffersAChoiceBesideExperienceAndTokens) {
    // Called without a reward, this registers a built-in test bundle.
    glob.register_reward();
    Reward* reward = chief.current_reward.get();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->xp, 75);
    // Choices are rewards nested inside the outer one: the first offers experience and the second
    // offers tokens. The outer reward's own experience and tokens are separate from them.
    ASSERT_EQ(reward->choices.size(), 2u);
    EXPECT_EQ(reward->choices[0]->xp, 75);
    ASSERT_EQ(reward->choices[1]->token_grants.size(), 1u);
    EXPECT_EQ(reward->choices[1]->token_grants[0].amount, 2);
    ASSERT_EQ(reward->token_grants.size(), 1u);
    EXPECT_EQ(reward->token_grants[0].token_type, static_cast<int>(ChiefTokens::Type::ECON));
    EXPECT_EQ(reward->token_grants[0].amount, 7);
}

TEST_F(ChiefTest, APassiveChoiceNeedsAHeroOnTheMap) {
    {
        // The capture lives in its own block so that it ends before the successful half of the
        // test begins its own.
        eng::LogCapture log;
        glob.debug_grant_passive_choice();
        EXPECT_TRUE(log.contains("debug_grant_passive_choice: no active heroes"));
        EXPECT_FALSE(chief.current_reward);
    }
    // The first argument is the unit's id, which comes back as the batch's unit_id below.
    world.spawn_hero(4, 50, 50);
    eng::LogCapture log;
    // A small reward is registered first, so the passive batch must be added to it and not open a
    // second bundle.
    auto keep = std::make_unique<Reward>();
    keep->add_xp(1);
    // A reward already pending keeps the batch until its screen shows it.
    glob.register_reward(std::move(keep));
    Reward* pending = chief.current_reward.get();
    glob.debug_grant_passive_choice();
    ASSERT_EQ(pending->passive_batches.size(), 1u);
    EXPECT_EQ(pending->passive_batches[0].unit_id, 4);
    EXPECT_EQ(pending->passive_batches[0].passive_options,
              (std::vector<std::string>{"RANGED", "PRECISE", "STEADY"}));
}

TEST_F(ChiefTest, UsingAGadgetClosesUpItsRow) {
    // The slots_reported list holds the slots that the signal should name, in order, while the row
    // closes up.
    struct Case {
        const char* name;
        std::vector<int> row;
        int active;
        std::vector<int> after;
        std::vector<int> slots_reported;
        int active_after;
    };
    using G = ChiefGadget;
    // In the full row, using slot 1 moves the gadgets of slots 2 and 3 down by one, so slots 1, 2
    // and 3 all change and slot 1 stays active because it is filled again. When the last gadget is
    // used nothing moves, and the active slot falls back to 0. The fairy is not used up, so its
    // row stays as it was.
    const Case cases[] = {
        {"middle of a full row",
         {G::POISON, G::MEDS, G::POISON, G::FAIRY},
         1,
         {G::POISON, G::POISON, G::FAIRY, -1},
         {1, 2, 3},
         1},
        {"last gadget of the row", {G::POISON, G::MEDS, -1, -1}, 1, {G::POISON, -1, -1, -1}, {}, 0},
        {"a persistent gadget stays", {G::FAIRY, -1, -1, -1}, 0, {G::FAIRY, -1, -1, -1}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Decides which row the gadget key works on: the battle row while a battle is active, the
        // field row otherwise.
        world.battle->is_active = true;
        chief.battle_gadgets = c.row;
        chief.active_battle_slot = c.active;
        std::vector<int> reported;
        chief.gadget_slot_updated.connect(world.main, [&](bool battle, int slot) {
            EXPECT_TRUE(battle);
            reported.push_back(slot);
        });
        eng::LogCapture log;
        chief.on_gadget_input();
        // The handler holds a reference to this round's list. Left connected, it would write to a
        // dead vector in the next round.
        chief.gadget_slot_updated.disconnect_all(world.main);
        EXPECT_EQ(chief.battle_gadgets, c.after);
        EXPECT_EQ(reported, c.slots_reported);
        EXPECT_EQ(chief.active_battle_slot, c.active_after);
        world.battle->is_active = false;
    }
}

TEST_F(ChiefTest, EquippingFindsTheFirstFreeSlotOfTheGadgetsOwnRow) {
    chief.battle_gadgets = {ChiefGadget::POISON, -1, -1, -1};
    // Goes into slot 1, the first empty one of the battle row. The snack belongs to the field, so
    // it lands in slot 0 of the other row.
    glob.equip_gadget(ChiefGadget::MEDS);
    glob.equip_gadget(ChiefGadget::SNACK);
    EXPECT_EQ(chief.battle_gadgets, (std::vector<int>{ChiefGadget::POISON, ChiefGadget::MEDS, -1, -1}));
    EXPECT_EQ(chief.field_gadgets, (std::vector<int>{ChiefGadget::SNACK, -1, -1, -1}));
    // Equipping over a gadget keeps the displaced one in the library.
    glob.equip_gadget_to_slot(ChiefGadget::FAIRY, 0);
    EXPECT_EQ(chief.battle_gadgets[0], ChiefGadget::FAIRY);
    EXPECT_EQ(chief.gadget_library, std::vector<int>{ChiefGadget::POISON});
}

TEST_F(ChiefTest, TheSnackNeedsFatigueAndEatsFourOfIt) {
    world.spawn_hero(1, 50, 50);
    ActTracker* tracker = world.start_act();
    chief.field_gadgets = {ChiefGadget::SNACK, -1, -1, -1};
    // No battle is active, so this uses the field row. A gadget that cannot act is not used up.
    chief.on_gadget_input();
    EXPECT_EQ(chief.field_gadgets[0], ChiefGadget::SNACK) << "no fatigue: the snack stays";
    tracker->fatigue = 6;
    // Now the snack has something to work on: 6 less 4 leaves 2, and its slot becomes empty.
    chief.on_gadget_input();
    EXPECT_EQ(tracker->fatigue, 2);
    EXPECT_EQ(chief.field_gadgets[0], -1);
}

TEST_F(ChiefTest, AFullBarDealsAHandOrWaitsForTheCardInHand) {
    chief.set_chief_type(ChiefGlob::ChiefType::GHOSTLY_GAMBLER);
    chief.build_deck();
    int maxed = 0;
    chief.energy_maxed.connect(world.main, [&] { ++maxed; });
    // The 10 above the maximum are not carried over; the bar restarts at 0. Three of the gambler's
    // six cards go to the hand and three stay in the deck.
    chief.set_energy_to(ChiefSystem::MaxEnergy + 10.0);
    EXPECT_EQ(chief.energy, 0.0);
    EXPECT_EQ(maxed, 1);
    ASSERT_EQ(chief.hand.size(), 3u);
    EXPECT_EQ(chief.deck.size(), 3u);

    // A full bar while cards are in hand waits for the play, which then deals at once.
    chief.set_energy_to(ChiefSystem::MaxEnergy);
    EXPECT_TRUE(chief.draw_queued);
    EXPECT_EQ(chief.energy, ChiefSystem::MaxEnergy);
    // The played card and the names of the others are noted first, because playing empties this
    // hand and the queued draw fills it again in the same call.
    ChiefCard* played = chief.hand[1].get();
    const std::vector<std::string> rest{chief.hand[0]->card_name(), chief.hand[2]->card_name()};
    eng::LogCapture log;
    chief.on_card_input(played);
    EXPECT_EQ(maxed, 2);
    EXPECT_FALSE(chief.draw_queued);
    // The unplayed cards are discarded first, in hand order, and the played one after them.
    std::vector<std::string> expected_discard = rest;
    expected_discard.push_back(played->card_name());
    EXPECT_EQ(names(chief.discard), expected_discard);
    EXPECT_EQ(chief.hand.size(), 3u);
    EXPECT_TRUE(chief.exhaust.empty());
}

TEST_F(ChiefTest, TheBarFillsFiveAPerSecondOfUnpausedBattle) {
    chief.set_chief_type(ChiefGlob::ChiefType::GHOSTLY_GAMBLER);
    // Sets the bar to its starting 25. Three frames of one second then add 5 each, making 40.
    chief.on_battle_started();
    EXPECT_EQ(chief.energy, 25.0);
    world.step(1.0, 3);
    EXPECT_EQ(chief.energy, 40.0);
    BattleGlob::get().system()->is_battle_paused = true;
    world.step(1.0, 3);
    EXPECT_EQ(chief.energy, 40.0);
    BattleGlob::get().system()->is_battle_paused = false;
    // One step a frame however long the frame: nothing is lost, nothing doubles up.
    world.step(5.0);
    EXPECT_EQ(chief.energy, 45.0);
    // The long frame gave one gain of 5 and left time over. That leftover pays for the next gain
    // in this very short frame, which fills the bar and deals.
    world.step(0.016);
    EXPECT_EQ(chief.energy, 0.0) << "the bar filled and dealt";
    EXPECT_EQ(chief.hand.size(), 3u);
    chief.on_battle_ended();
}

TEST_F(ChiefTest, ANewRunStartsFromTheChiefsCardsWithTheFairyAndSavesThem) {
    // Renown and poison stand for an earlier run's leftovers, which must not reach the new one.
    chief.renown = 30;
    chief.battle_gadgets = {ChiefGadget::POISON, -1, -1, -1};
    chief.reset_active_system_vars();
    // A default selection gives the gambler. Initializing also writes the save file, which is
    // checked below.
    chief.initialize_from_party_select(PartySelectSelection{});
    EXPECT_EQ(chief.renown, 0);
    EXPECT_EQ(chief.chief_level, 1);
    EXPECT_EQ(chief.battle_gadgets, (std::vector<int>{ChiefGadget::FAIRY, -1, -1, -1}));
    EXPECT_EQ(chief.field_gadgets, ChiefGadget::make_empty_slots());
    EXPECT_EQ(chief.save_loadout, ChiefGlob::chief_starting_cards(ChiefGlob::ChiefType::GHOSTLY_GAMBLER));
    for (int type = 0; type < ChiefTokens::TypeCount; ++type)
        EXPECT_EQ(glob.token_tracker()->get_count(static_cast<ChiefTokens::Type>(type)), 0);
    EXPECT_TRUE(eng::file_exists(SaveGlob::get().get_active_slot_file("chief.quibsave")));

    glob.token_tracker()->alter_token_count(ChiefTokens::Type::GEAR, 3);
    chief.renown = 42;
    chief.set_chief_type(ChiefGlob::ChiefType::OLD_RED);
    // Saved while the changed values are still in memory. The reset after it wipes them, so
    // whatever is read back after loading must come from the file.
    chief.save_from_system();
    chief.reset_active_system_vars();
    EXPECT_TRUE(chief.loadout.empty());
    chief.load_from_save();
    EXPECT_EQ(chief.renown, 42);
    EXPECT_EQ(chief.chief_type, ChiefGlob::ChiefType::OLD_RED);
    EXPECT_EQ(glob.token_tracker()->get_count(ChiefTokens::Type::GEAR), 3);
    EXPECT_EQ(chief.battle_gadgets[0], ChiefGadget::FAIRY);
    EXPECT_EQ(names(chief.loadout), ChiefGlob::chief_starting_cards(ChiefGlob::ChiefType::OLD_RED));
}

TEST(ChiefTokens, CountsStartAtZeroAndASpendBeyondTheCountIsRefused) {
    ChiefTokens tokens;
    int announced = 0;
    // This tracker is a local object, yet its changes are announced through the shared facade, so
    // the handler is disconnected again at the end.
    auto c = ChiefGlob::get().token_count_updated.connect([&] { ++announced; });
    EXPECT_EQ(tokens.get_count(ChiefTokens::Type::HERO), 0);
    EXPECT_TRUE(tokens.alter_token_count(ChiefTokens::Type::HERO, 2));
    {
        eng::LogCapture log;
        // Taking 5 from 2 is refused whole instead of stopping at zero: the count stays 2 and no
        // change is announced.
        EXPECT_FALSE(tokens.alter_token_count(ChiefTokens::Type::HERO, -5));
        EXPECT_TRUE(log.contains("refused"));
    }
    EXPECT_EQ(tokens.get_count(ChiefTokens::Type::HERO), 2);
    // Spending exactly what is there is allowed.
    EXPECT_TRUE(tokens.alter_token_count(ChiefTokens::Type::HERO, -2));
    EXPECT_EQ(tokens.get_count(ChiefTokens::Type::HERO), 0);
    // Only the two accepted changes count.
    EXPECT_EQ(announced, 2);
    ChiefGlob::get().token_count_updated.disconnect(c);
    // An unknown type yields a fixed text. STREQ compares the characters, not the pointers.
    EXPECT_STREQ(ChiefTokens::get_description(7), "ERROR: TOKEN TYPE NOT FOUND");
}

}  // namespace
}  // namespace quib::test
