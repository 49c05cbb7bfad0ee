/*
 * Drives the rewards screen as a player would. A test fills the pending reward, opens its screen
 * on a small field party, presses buttons by emitting their signals, and steps frames so that
 * fills and tweens can run. It then reads the page's widgets and the state that the pages changed,
 * such as hero records, tokens and loadouts. Pages that wait for a choice or an animation keep the
 * accept button disabled until then. Rewards have to be added before the screen opens, and the
 * last page needs time to shrink away after it is accepted.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/box_container.h"
#include "main/balance/balance_glob.h"
#include "main/chief/chief_gadget.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_system.h"
#include "main/chief/chief_tokens.h"
#include "main/merc/merc_glob.h"
#include "main/party/party_system.h"
#include "main/rewards/hero_xp_progress.h"
#include "main/rewards/party_rewards.h"
#include "main/rewards/reward_grants.h"
#include "main/rewards/reward_selections.h"
#include "main/rewards/rewards_glob.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/widget/on_off_indicator/on_off_ui_indicator.h"
#include "main/unit/unit_data.h"
#include "tests/party/field_party.h"

namespace quib::test {
namespace {

using Type = Reward::Type;

// A field party whose rewards open on a plain holder in place of the menu layer.
class RewardsScreenTest : public ::testing::Test {
protected:
    explicit RewardsScreenTest(std::vector<JobGlob::Job> jobs = {JobGlob::Job::BANDIT, JobGlob::Job::MONK})
        : party(jobs) {
        // The party member is already built here, so its world can supply the system whose hooks
        // are replaced.
        PartySystem* system = party.world.party;
        system->rewards_hooks.make_screen = [](Reward& r) {
            return RewardsGlob::get().make_party_rewards(r);
        };
        // The menu arrives owned by the caller and is moved under main, which keeps it in the
        // tree. Counting openings and closings lets a test see that each screen went away.
        system->rewards_hooks.add_custom_menu = [this](std::unique_ptr<eng::Node> menu,
                                                       eng::Signal<>& closed) {
            ++menus_opened;
            closed.connect(
                party.world.main, [this] { ++menus_closed; }, eng::ConnectFlags::ONE_SHOT);
            party.world.main->add_child(std::move(menu));
        };
    }

    // Registers an empty reward when none is waiting, so repeated calls before opening add to the
    // same one. The last line relies on register_reward having set current_reward.
    Reward& pending() {
        if (!party.world.chief->current_reward) ChiefGlob::get().register_reward(std::make_unique<Reward>());
        return *party.world.chief->current_reward.get();
    }
    // Opens the pending reward's screen and steps through its grow-in.
    PartyRewards* open() {
        // The task is kept in the fixture so that it outlives this call and a test can later ask
        // whether the reward has run to its end.
        activation = ChiefGlob::get().activate_reward();
        // The extra 0.05 seconds are three frames at 60 a second, which carries the step past the
        // end of the tween.
        step_seconds(PartyRewards::TweenInDuration + 0.05);
        return screen();
    }
    // Looked up again on each call, and null once no rewards screen is active. Pointers kept from
    // open() should not be used after the screen has closed.
    PartyRewards* screen() const {
        return dynamic_cast<PartyRewards*>(PartyGlob::get().active_party_rewards());
    }
    // Rounds to the nearest frame: 0.1 seconds is 6 frames, and a product that lands just under 6
    // still gives 6 instead of being cut to 5.
    void step_seconds(double seconds) { party.step(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Takes a position in the party, not a hero id. The record is the shared one, so levels and
    // experience written through it are what the screen reads.
    std::shared_ptr<UnitData> record(size_t hero) const {
        return HeroGlob::get().get_hero_data_by_id(party.ids[hero]);
    }
    // Looks only at direct children of the page holder. Widgets queued for deletion are passed
    // over because those of the page just left can still be in the tree, and front() might
    // otherwise return one of them.
    template <class T>
    static std::vector<T*> page_widgets(PartyRewards& s) {
        std::vector<T*> found;
        for (eng::Node* child : s.rewards_holder()->get_children())
            if (auto* w = dynamic_cast<T*>(child); w && !w->is_queued_for_deletion()) found.push_back(w);
        return found;
    }
    // The skills are drawn at random, so a test has to read their names from the page instead of
    // expecting fixed ones.
    static std::vector<std::unique_ptr<eng::Node>> base_skills(int count) {
        std::vector<std::unique_ptr<eng::Node>> out;
        for (int i = 0; i < count; ++i)
            out.push_back(SkillGlob::get().random_skill_from(SkillGlob::BaseSkillIndex));
        return out;
    }
    // Presses the accept button and steps one frame.
    void accept() {
        // Emitting the signal does not ask whether the button is disabled, so tests check that
        // separately before they accept.
        screen()->accept_button()->pressed.emit();
        party.step();
    }
    // Accepts the last page and lets the screen shrink away.
    void accept_last() {
        accept();
        step_seconds(PartyRewards::TweenInDuration + 0.05);
    }

    // Declared before activation, so the party is destroyed after the task that runs on its world.
    FieldParty party;
    eng::Task<void> activation;
    int menus_opened = 0;
    int menus_closed = 0;
};

// One row of the fill test. Both heroes start at level 21, and levels_gained counts from there.
struct FillCase {
    const char* name;
    int start_xp;
    int reward;
    int levels_gained;
    int xp_after;
    // Seconds of filling after the fade-in, the sum of every fill's time.
    double fill_seconds;
};

TEST_F(RewardsScreenTest, ExperienceBarsFillALevelAtATimeWithTheirTimings) {
    // A whole bar of 150 takes 1.8 seconds. From 100, the missing 50 take a third of that, 0.6;
    // the 25 left over would take 0.3 at that pace, but the row allots 0.5. In the last row 400
    // pays for two bars of 150 and leaves 100, which fills in 1.2.
    const FillCase cases[] = {
        {"75 onto 100 of 150", 100, 75, 1, 25, 0.6 + 0.5},
        {"50 onto 100 of 150 ends at 0 of the next", 100, 50, 1, 0, 0.6},
        {"400 onto 0: two full fills then 100", 0, 400, 2, 100, 1.8 + 1.8 + 1.2},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The records are set again for each row because the row before has raised them.
        for (size_t h = 0; h < 2; ++h) {
            // No level reward owed at 22 or 23.
            record(h)->level = 21;
            record(h)->xp = c.start_xp;
        }
        pending().add_xp(c.reward);
        PartyRewards* s = open();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->reward_label()->get_text(),
                  "Experience Gained: [font_size='52']" + std::to_string(c.reward) + "[/font_size]!");
        std::vector<HeroXpProgress*> bars = page_widgets<HeroXpProgress>(*s);
        ASSERT_EQ(bars.size(), 2u) << "one bar per hero on the map";
        EXPECT_TRUE(s->accept_button()->is_disabled());
        // Stops 0.1 seconds before the expected end, and the next step goes 0.1 past it, so the
        // fill has to finish inside that window.
        step_seconds(HeroXpProgress::FadeInTime + c.fill_seconds - 0.1);
        EXPECT_FALSE(bars[0]->is_complete()) << "still filling";
        step_seconds(0.2);
        EXPECT_TRUE(bars[0]->is_complete());
        EXPECT_FALSE(s->accept_button()->is_disabled()) << "every bar done: the button is free";
        EXPECT_EQ(record(0)->level, 21 + c.levels_gained);
        EXPECT_EQ(record(0)->xp, c.xp_after);
        EXPECT_EQ(record(1)->level, 21 + c.levels_gained);
        EXPECT_EQ(s->accept_button()->get_button_text(), "CLOSE");
        accept_last();
        EXPECT_TRUE(activation.is_done());
        EXPECT_EQ(screen(), nullptr);
    }
    // All three rows ran on one fixture, each with a menu of its own.
    EXPECT_EQ(menus_opened, 3);
    EXPECT_EQ(menus_closed, 3);
}

TEST_F(RewardsScreenTest, AHeroAtTheCapCompletesAtOnceAndGainsNothing) {
    record(0)->level = BalanceGlob::MaxLevel;
    // With 30 more this would pass the 150 that a level such as 21 needs, so a gain that ignored
    // the cap would show.
    record(0)->xp = 140;
    record(1)->level = 21;
    pending().add_xp(30);
    PartyRewards* s = open();
    ASSERT_NE(s, nullptr);
    step_seconds(HeroXpProgress::FadeInTime + 0.05);
    std::vector<HeroXpProgress*> bars = page_widgets<HeroXpProgress>(*s);
    EXPECT_TRUE(bars[0]->is_complete()) << "no fill at the cap";
    EXPECT_EQ(record(0)->level, BalanceGlob::MaxLevel);
    EXPECT_EQ(record(0)->xp, 140);
    // The other hero's 30 still need time to fill, and the accept button waits for both bars.
    step_seconds(0.6);
    EXPECT_TRUE(bars[1]->is_complete());
    EXPECT_FALSE(s->accept_button()->is_disabled());
    EXPECT_EQ(s->total_pages, 1) << "nothing injected for the capped hero";
}

TEST_F(RewardsScreenTest, LevelsReachedOnTheBarsAddTheirPagesAtTheEnd) {
    // Both at 4 reach 5 (a passive each); the first goes on to 6 (a skill).
    record(0)->level = 4;
    record(1)->level = 4;
    pending().add_xp(150);
    // A second grant, even of 0, joins the first on one page: the label below still counts a
    // single page.
    pending().add_xp(0);
    PartyRewards* s = open();
    EXPECT_EQ(s->progress_label()->get_text(), "1 / 1");
    EXPECT_EQ(s->accept_button()->get_button_text(), "CLOSE");
    step_seconds(HeroXpProgress::FadeInTime + 1.8 + 0.1);
    EXPECT_EQ(record(0)->level, 5);
    // The pages are added when the bars reach the new level, not when the screen opens: one
    // experience page and two passive pages make three.
    EXPECT_EQ(s->total_pages, 3) << "a passive page per hero";
    EXPECT_EQ(s->progress_label()->get_text(), "1 / 3");
    EXPECT_EQ(s->accept_button()->get_button_text(), "NEXT") << "CLOSE turns back";
    accept();
    EXPECT_EQ(s->reward_label()->get_text(), "Select a Passive!");
    EXPECT_EQ(s->progress_label()->get_text(), "2 / 3");
}

TEST_F(RewardsScreenTest, SkillPageTakesTheSkillSelectedLastAtAcceptance) {
    pending().add_skill_batch(party.ids[0], base_skills(3));
    PartyRewards* s = open();
    EXPECT_EQ(s->reward_label()->get_text(), "Select a Skill!");
    HeroSkillSelection* sel = page_widgets<HeroSkillSelection>(*s).front();
    EXPECT_EQ(sel->index_label()->get_text(), "1/3");
    // The first of three skills has nothing before it, so the focus starts on the next button.
    EXPECT_TRUE(sel->prev_button()->is_disabled());
    EXPECT_TRUE(sel->next_button()->has_focus());
    EXPECT_TRUE(s->accept_button()->is_disabled());
    // The first selection lifts the page's hold on the accept button. Browsing afterwards changes
    // the skill on show but not the selection.
    sel->select_button()->pressed.emit();
    EXPECT_TRUE(sel->on_off_indicator()->get_is_active());
    EXPECT_FALSE(s->accept_button()->is_disabled());
    sel->next_button()->pressed.emit();
    sel->next_button()->pressed.emit();
    EXPECT_EQ(sel->index_label()->get_text(), "3/3");
    EXPECT_FALSE(sel->on_off_indicator()->get_is_active()) << "the lamp marks the selected skill only";
    EXPECT_TRUE(sel->next_button()->is_disabled());
    sel->select_button()->pressed.emit();
    EXPECT_EQ(s->blockers, 0) << "a second selection releases nothing further";
    // Two presses of next lead to index 2, which is then selected in place of index 0. The name is
    // read now, while the page still holds its skills.
    const std::string chosen = sel->skills[2].get()->skill_name;
    auto copies = [this](const std::string& name) {
        int n = 0;
        // Keys need only contain the name, so the counts of all matching keys are added up.
        // Comparing before and after allows for copies the hero already had.
        for (const auto& [key, count] : record(0)->skill_map)
            if (key.find(name) != std::string::npos) n += count;
        return n;
    };
    const int before = copies(chosen);
    accept_last();
    EXPECT_EQ(copies(chosen), before + 1);
}

TEST_F(RewardsScreenTest, ASinglePassiveCompletesAFrameLaterWithoutButtons) {
    pending().add_passive(party.ids[1], "STEADY");
    PartyRewards* s = open();
    PassiveSelection* sel = page_widgets<PassiveSelection>(*s).front();
    EXPECT_TRUE(sel->buttons().empty());
    // Nothing was pressed: with a single passive on offer the page picks it by itself.
    EXPECT_EQ(sel->picked_index, 0);
    EXPECT_FALSE(s->accept_button()->is_disabled());
    EXPECT_EQ(s->progress_label()->get_text(), "1 / 1");
    accept_last();
    EXPECT_TRUE(record(1)->has_passive_id("STEADY"));
}

TEST_F(RewardsScreenTest, ChoosingAnAlternativeAddsItsPagesAndFreesTheOther) {
    auto first = std::make_unique<Reward>();
    first->add_xp(10);
    auto second = std::make_unique<Reward>();
    second->add_token(static_cast<int>(ChiefTokens::Type::FAME), 2);
    second->add_chief_card("smite");
    // Watches the first alternative after its ownership moves into the pending reward, to tell
    // when it is freed.
    eng::WeakRef<Reward> first_ref(first.get());
    // Has to come before the moves below, which leave second null.
    EXPECT_EQ(ChoiceSelectionButton::pages_text(*second), "Token\nChief Card");
    pending().add_choice(std::move(first));
    pending().add_choice(std::move(second));
    PartyRewards* s = open();
    EXPECT_EQ(s->reward_label()->get_text(), "Choose a Reward!");
    EXPECT_EQ(s->accept_button()->get_button_text(), "NEXT") << "a choice page never closes the screen";
    ChoiceSelection* sel = page_widgets<ChoiceSelection>(*s).front();
    ASSERT_EQ(sel->buttons().size(), 2u);
    sel->buttons()[0]->pick_button()->pressed.emit();
    // The later pick replaces the earlier one, so the lamp moves to the second button.
    sel->buttons()[1]->pick_button()->pressed.emit();
    EXPECT_FALSE(sel->buttons()[0]->on_off_indicator()->get_is_active());
    EXPECT_TRUE(sel->buttons()[1]->on_off_indicator()->get_is_active());
    accept();
    EXPECT_FALSE(first_ref) << "the alternative not taken is freed";
    // The choice page stays in the count and the chosen alternative adds its token and chief card
    // pages, 1 + 2 = 3. The experience page of the other one is never added.
    EXPECT_EQ(s->total_pages, 3);
    EXPECT_EQ(s->reward_label()->get_text(), "Tokens Earned!") << "in the alternative's own order";
    EXPECT_EQ(s->progress_label()->get_text(), "2 / 3");
}

TEST_F(RewardsScreenTest, GrantPagesGiveWhatTheyShow) {
    ChiefSystem& chief = *party.world.chief;
    const size_t cards_before = chief.loadout.size();
    const int fame_before = chief.tokens_tracker->get_count(ChiefTokens::Type::FAME);
    // These seven grants make five pages, since the two cards share one and the two kinds of token
    // share another. The pages are accepted below in this order.
    pending().add_chief_card("smite");
    pending().add_chief_card("smite");
    pending().add_gadget(ChiefGadget::MEDS);
    pending().add_token(static_cast<int>(ChiefTokens::Type::FAME), 2);
    pending().add_token(static_cast<int>(ChiefTokens::Type::GEAR), 1);
    pending().add_mercenary(static_cast<int>(MercGlob::Merc::SELLSWORD));
    pending().add_companion("tiger_placeholder");
    const size_t loadout_before = party.world.party->loadout.size();
    PartyRewards* s = open();

    EXPECT_EQ(s->reward_label()->get_text(), "Earned A Chief Card!");
    ChiefCardSelection* cards = page_widgets<ChiefCardSelection>(*s).front();
    EXPECT_TRUE(s->accept_button()->is_disabled());
    cards->press_card(1);
    // Both cards have the same name, so the size of the loadout has to tell that the second press
    // added nothing.
    cards->press_card(0);
    EXPECT_FALSE(s->accept_button()->is_disabled());
    accept();
    EXPECT_EQ(chief.loadout.size(), cards_before + 1) << "the pressed card, once";

    EXPECT_EQ(s->reward_label()->get_text(), "Earned A Gadget!");
    party.step();
    EXPECT_EQ(page_widgets<PartyRewardGadget>(*s).front()->equipped_type, ChiefGadget::MEDS)
        << "one gadget is equipped a frame after the page shows";
    EXPECT_FALSE(s->accept_button()->is_disabled());
    accept();

    EXPECT_EQ(s->reward_label()->get_text(), "Tokens Earned!");
    // The tokens are already counted while the page shows, before it is accepted; the mercenary
    // below joins only on accepting.
    EXPECT_EQ(chief.tokens_tracker->get_count(ChiefTokens::Type::FAME), fame_before + 2);
    EXPECT_FALSE(s->accept_button()->is_disabled()) << "grants alone complete the page at once";
    accept();

    EXPECT_EQ(s->reward_label()->get_text(), "Mercenary Available!");
    EXPECT_EQ(s->accept_button()->get_button_text(), "HIRE");
    EXPECT_TRUE(s->accept_button()->has_focus());
    accept();
    EXPECT_EQ(party.world.party->loadout.size(), loadout_before + 1) << "the mercenary is hired";

    EXPECT_EQ(s->reward_label()->get_text(), "Companion Unlocked!");
    EXPECT_EQ(s->accept_button()->get_button_text(), "CONFIRM");
    accept_last();
    EXPECT_EQ(record(0)->companion_id, "tiger_placeholder") << "the first hero without one takes it";
    EXPECT_TRUE(activation.is_done());
}

TEST_F(RewardsScreenTest, OneGadgetIsTakenFromSeveralAndATokenOptionCompletesItsPage) {
    ChiefSystem& chief = *party.world.chief;
    pending().add_gadget(ChiefGadget::MEDS);
    pending().add_gadget(ChiefGadget::POISON);
    pending().add_token_option(static_cast<int>(ChiefTokens::Type::ECON), 3);
    pending().add_token_option(static_cast<int>(ChiefTokens::Type::HERO), 1);
    PartyRewards* s = open();
    PartyRewardGadget* gadgets = page_widgets<PartyRewardGadget>(*s).front();
    ASSERT_EQ(gadgets->options().size(), 2u);
    EXPECT_EQ(gadgets->options()[1]->gadget_label()->get_text(), "Poison");
    EXPECT_TRUE(s->accept_button()->is_disabled()) << "waits for a click among several";
    // Emitting selected with a gadget type stands in for a click on that option. The first one
    // settles the page, and the later one leaves the equipped gadget as it is.
    gadgets->options()[1]->selected.emit(ChiefGadget::POISON);
    gadgets->options()[0]->selected.emit(ChiefGadget::MEDS);
    const std::vector<int> slots = ChiefGlob::get().get_active_gadgets();
    EXPECT_EQ(std::count(slots.begin(), slots.end(), ChiefGadget::MEDS), 0) << "a second click takes nothing";
    EXPECT_EQ(gadgets->equipped_type, ChiefGadget::POISON);
    accept();

    // Read after the gadget page is accepted and before a token option is pressed, so the
    // difference below comes from that press alone.
    const int econ = chief.tokens_tracker->get_count(ChiefTokens::Type::ECON);
    TokenReward* tokens = page_widgets<TokenReward>(*s).front();
    EXPECT_TRUE(s->accept_button()->is_disabled());
    tokens->options()[0]->pick_button()->pressed.emit();
    tokens->options()[1]->pick_button()->pressed.emit();
    EXPECT_EQ(chief.tokens_tracker->get_count(ChiefTokens::Type::ECON), econ + 3);
    // Compared with 0 and not with an earlier count, so this relies on the party starting without
    // HERO tokens.
    EXPECT_EQ(chief.tokens_tracker->get_count(ChiefTokens::Type::HERO), 0) << "one option only";
    EXPECT_FALSE(s->accept_button()->is_disabled());
}

// Adds nothing to the fixture; it gives the test a suite name of its own with the same setup.
class MercenaryRewardsTest : public RewardsScreenTest {};

TEST_F(MercenaryRewardsTest, AMercenaryInThePartySitsTheExperiencePageOut) {
    const int merc = MercGlob::get().hire_merc(MercGlob::Merc::SELLSWORD);
    party.map->add_unit_to_map(party.world.party->spawn_hero_to_map(merc, {450, 260}));
    // The spawned unit gets a frame to settle before it is looked up by id.
    party.step();
    ASSERT_NE(PartyGlob::get().get_hero_root_from_id(merc), nullptr);
    // Two heroes and the mercenary make three units on the map, yet the page below shows two bars.
    ASSERT_EQ(party.units().size(), 3u);
    pending().add_xp(20);
    // Has to exist before the screen opens, as the message about the mercenary is logged while the
    // page is built.
    eng::LogCapture log;
    PartyRewards* s = open();
    EXPECT_EQ(page_widgets<HeroXpProgress>(*s).size(), 2u);
    EXPECT_TRUE(log.contains("takes no experience"));
    step_seconds(HeroXpProgress::FadeInTime + 0.6);
    accept_last();
    EXPECT_TRUE(activation.is_done());
}

}  // namespace
}  // namespace quib::test
