/*
 * Drives a unit's SkillDeck through battle start, draw, cast, discard and battle end, and checks
 * which pile holds which skill along the way. DeckTest spawns the unit in a CastWorld from
 * "library|skill" keys; its skills then move between base_deck, job_deck, hand and
 * job_discard_pile. Chance comes from the shared battle stream in RNGGlob, so one test replays
 * that stream and others set the extra-base chance to a sure outcome. Tests that need a special
 * skill def alter the shared one before spawning the unit and restore it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/core/log.h"
#include "main/passive/passive_manager.h"
#include "main/rng/rng_glob.h"
#include "main/skill/skill_library.h"
#include "tests/skill/cast_world.h"
#include "tests/skill/dev_checks.h"

namespace quib {
namespace {

using test::CastWorld;

// Keeps the order of the pile, so comparing the result also checks the order of the cards. Two
// copies of one skill look alike here; tests that care about the instance compare Skill pointers
// instead.
std::vector<std::string> names(const std::vector<Skill*>& pile) {
    std::vector<std::string> out;
    for (const Skill* skill : pile) out.push_back(skill->skill_name);
    return out;
}

class DeckTest : public ::testing::Test {
protected:
    UnitRoot* unit_with(const std::vector<std::string>& keys) {
        return world.spawn("Bandito", UnitTeam::PARTY, 0, {0, 0, 0}, keys);
    }
    // Returns a reference to the live stream, so set_state on it changes what the deck would draw
    // next.
    eng::RandomNumberGenerator& battle_stream() { return RNGGlob::get().rng(RNGGlob::Category::BATTLE); }

    CastWorld world;
};

TEST_F(DeckTest, TheFirstHandIsTheBaseSkillAndTheShuffledJobDecksFrontTwoWithOneDrawPerJobSlot) {
    UnitRoot* unit = unit_with({"base|pierce", "bandit|backstab", "bandit|pounce", "bandit|fox_fang"});
    SkillDeck* deck = unit->get_skill_deck();
    ASSERT_EQ(names(deck->skill_list),
              (std::vector<std::string>{"pierce", "backstab", "pounce", "fox_fang"}));

    // The state is taken on both sides of the deal so that the replay below can prove the deal
    // used up exactly one shuffle of three cards and nothing else.
    const uint64_t before = battle_stream().get_state();
    deck->on_battle_started();
    const uint64_t after_deal = battle_stream().get_state();
    deck->draw_skills_and_set_priority();

    // The same draws by hand: the one-card base deck needs none, the job deck is shuffled, then one
    // real per open job slot.
    battle_stream().set_state(before);
    // Holds indexes into jobs, in deck order. If the shuffle gave {2, 0, 1}, the hand would be
    // pierce, fox_fang, backstab, with pounce left in job_deck and fox_fang as the priority skill.
    std::vector<int> order{0, 1, 2};
    RNGGlob::get().shuffle(order, RNGGlob::Category::BATTLE);
    EXPECT_EQ(battle_stream().get_state(), after_deal);
    RNGGlob::get().randf(RNGGlob::Category::BATTLE);
    RNGGlob::get().randf(RNGGlob::Category::BATTLE);
    const std::vector<std::string> jobs{"backstab", "pounce", "fox_fang"};
    EXPECT_EQ(names(deck->hand), (std::vector<std::string>{"pierce", jobs[order[0]], jobs[order[1]]}));
    EXPECT_EQ(names(deck->job_deck), (std::vector<std::string>{jobs[order[2]]}));
    ASSERT_NE(deck->priority_skill, nullptr);
    EXPECT_EQ(deck->priority_skill->skill_name, jobs[order[0]]);
    // The only base card is already in the hand, so no extra one can take a job slot, and a draw
    // without an extra base skill raises the counter from 0 to 1.
    EXPECT_EQ(deck->turns_since_extra_base, 1);
    deck->draw_skills_and_set_priority();
    EXPECT_EQ(deck->hand.size(), 3u) << "a full hand draws nothing more";
}

TEST_F(DeckTest, ACastJobSkillStaysInTheHandThroughTheDiscardAndHoldsASlot) {
    UnitRoot* unit = unit_with({"base|pierce", "bandit|backstab", "bandit|pounce", "bandit|fox_fang"});
    SkillDeck* deck = unit->get_skill_deck();
    deck->on_battle_started();
    deck->draw_skills_and_set_priority();
    Skill* cast = deck->priority_skill;
    // The hand is ordered base, job, job and the first job skill has priority, so index 2 is the
    // job skill that is not cast.
    Skill* other = deck->hand[2];
    int casts = 0;
    // Counts only signals that carry the cast skill, so a signal for another skill would leave the
    // count at 0.
    deck->skill_cast.connect([&](Skill* s) { casts += s == cast; });
    deck->cast_skill(cast);
    EXPECT_EQ(casts, 1);
    EXPECT_EQ(deck->active_skill, cast);
    EXPECT_EQ(deck->priority_skill, nullptr);

    int discards = 0;
    deck->hand_discarded.connect([&] { ++discards; });
    deck->discard_hand();
    // The discard splits the hand three ways: the cast skill is cooling down and stays, the base
    // skill returns to its deck, and the uncast job skill goes to the discard pile.
    EXPECT_EQ(deck->hand, (std::vector<Skill*>{cast}));
    EXPECT_EQ(names(deck->base_deck), (std::vector<std::string>{"pierce"}));
    EXPECT_EQ(deck->job_discard_pile, (std::vector<Skill*>{other}));
    EXPECT_EQ(discards, 1);

    deck->draw_skills_and_set_priority();
    EXPECT_EQ(deck->hand.size(), 3u) << "the cooling skill and the base skill leave one job slot";
    // The kept skill moves up to the front because the other two left the hand, and new cards are
    // added behind it.
    EXPECT_EQ(deck->hand[0], cast);
    EXPECT_NE(deck->priority_skill, cast) << "it is still cooling down";
    EXPECT_FALSE(deck->priority_skill->is_base_skill()) << "the newly drawn job skill wins";
}

TEST_F(DeckTest, AnEmptyJobDeckTakesBackTheDiscardsAndWithNoneLeftTheHandFillsWithBaseSkills) {
    UnitRoot* unit = unit_with({"base|pierce", "base|punch", "base|stab", "base|smash", "bandit|backstab"});
    SkillDeck* deck = unit->get_skill_deck();
    deck->on_battle_started();
    // A chance of -1 without a ramp can never succeed, so no extra base skill can take the job
    // slot that backstab must fill. It has to be set before the draw, which is when the chance
    // counts.
    deck->extra_base_chance_start = -1.0;
    deck->extra_base_chance_ramp = 0.0;
    int cleared = 0;
    deck->discard_pile_cleared.connect([&] { ++cleared; });
    deck->draw_skills_and_set_priority();
    // One base, the only job skill, then an empty job deck and pile: bases up to three in all.
    ASSERT_EQ(deck->hand.size(), 3u);
    EXPECT_EQ(deck->hand[1]->skill_name, "backstab");
    EXPECT_TRUE(deck->hand[2]->is_base_skill());
    deck->discard_hand();
    EXPECT_EQ(names(deck->job_discard_pile), (std::vector<std::string>{"backstab"}));
    deck->draw_skills_and_set_priority();
    // The counter has run since before the first draw, so a total of 1 also shows that the first
    // draw, with nothing in the pile to take back, sent no signal.
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(deck->job_discard_pile.empty());
    EXPECT_EQ(deck->hand[1]->skill_name, "backstab");
}

TEST_F(DeckTest, AnExtraBaseSkillInAJobSlotOutranksTheRegularBaseSkill) {
    UnitRoot* unit = unit_with({"base|pierce", "base|punch", "bandit|backstab", "bandit|pounce"});
    SkillDeck* deck = unit->get_skill_deck();
    deck->on_battle_started();
    deck->extra_base_chance_start = -1.0;
    deck->extra_base_chance_ramp = 0.0;
    deck->draw_skills_and_set_priority();
    // The loop walks the hand itself, so it depends on cast_skill leaving that vector's size
    // alone; adding or removing a card during the cast would invalidate the iteration.
    for (Skill* skill : deck->hand) {
        if (!skill->is_base_skill()) deck->cast_skill(skill);
    }
    deck->discard_hand();
    // Both job skills cool down in the hand; make one leave so a slot opens for a sure extra draw.
    deck->hand.pop_back();
    // One cooling job skill remains and holds a job slot. The regular base skill comes next and
    // the sure extra one takes the last slot, which makes three cards and uses both base skills of
    // the unit.
    deck->extra_base_chance_start = 1.0;
    deck->draw_skills_and_set_priority();
    ASSERT_EQ(deck->hand.size(), 3u);
    // An extra base draw sets the counter back to 0.
    EXPECT_EQ(deck->turns_since_extra_base, 0);
    // The extra skill is drawn last, so it sits at the back of the hand.
    EXPECT_EQ(deck->priority_skill, deck->hand.back()) << "the extra base skill, weight 0, beats -1";
    EXPECT_TRUE(deck->priority_skill->is_base_skill());
}

TEST_F(DeckTest, AUnitWithoutBaseSkillsMayBeGivenItsLastSkillOnCooldown) {
    UnitRoot* unit = unit_with({"bandit|backstab"});
    SkillDeck* deck = unit->get_skill_deck();
    deck->on_battle_started();
    deck->draw_skills_and_set_priority();
    deck->cast_skill(deck->priority_skill);
    deck->discard_hand();
    // The cast skill stayed in the hand through the discard and there is no other card to draw.
    // Priority then falls to it although it is cooling down, where a unit with a usable skill
    // would pass it over.
    deck->draw_skills_and_set_priority();
    ASSERT_EQ(deck->hand.size(), 1u);
    EXPECT_EQ(deck->priority_skill, deck->hand.back());
    EXPECT_GT(deck->priority_skill->cooldown_current, 0.0);
}

TEST_F(DeckTest, TheBattlesEndResetsCooldownsAndEmptiesEveryPile) {
    UnitRoot* unit = unit_with({"base|pierce", "bandit|backstab", "bandit|pounce"});
    SkillDeck* deck = unit->get_skill_deck();
    deck->on_battle_started();
    deck->draw_skills_and_set_priority();
    // The cast gives one skill a running cooldown and makes it active, so the checks after the
    // battle's end have something to see reset.
    deck->cast_skill(deck->priority_skill);
    deck->on_battle_ended();
    // The skill_list itself outlives the battle; only the piles are emptied.
    for (Skill* skill : deck->skill_list) EXPECT_DOUBLE_EQ(skill->cooldown_current, 0.0);
    EXPECT_TRUE(deck->hand.empty() && deck->base_deck.empty() && deck->job_deck.empty() &&
                deck->job_discard_pile.empty());
    EXPECT_EQ(deck->active_skill, nullptr);
    EXPECT_EQ(deck->turns_since_extra_base, 0);
}

// Grants the RANGED passive to a packaged skill for the length of a test.
class GrantedPassive {
public:
    // Changes the def that SkillGlob shares, so the object must exist before the unit is spawned
    // for the unit to receive the passive.
    GrantedPassive() : def_(SkillGlob::get().find_skill_def(SkillGlob::BaseSkillIndex, "pierce")) {
        def_->granted_passives.push_back("RANGED");
    }
    // Removes the last entry, which is the one added above as long as nothing else appends to the
    // list in between.
    ~GrantedPassive() { def_->granted_passives.pop_back(); }

private:
    SkillDefPtr def_;
};

TEST_F(DeckTest, SkillPassivesStayWhileAnyCopyOfTheSkillRemains) {
    GrantedPassive granted;
    UnitRoot* unit = unit_with({"base|pierce"});
    PassiveManager* passives = unit->passive_manager.get();
    ASSERT_TRUE(passives->has_passive("RANGED"));
    // The source is made of the library index and the skill name, 6 and pierce. It names the skill
    // and not the copy, which is why a second copy below still leaves one source.
    EXPECT_EQ(passives->get_passive("RANGED")->sources, (std::vector<std::string>{"skill_6_pierce"}));
    unit->unit_data->add_skill_key("base|pierce");
    EXPECT_EQ(unit->get_skill_deck()->skill_list.size(), 2u);
    EXPECT_EQ(passives->get_passive("RANGED")->sources.size(), 1u);
    // The copies go from two to one here and the passive stays; the next removal takes the last
    // copy and the passive with it.
    unit->unit_data->remove_skill_key("base|pierce");
    EXPECT_TRUE(passives->has_passive("RANGED"));
    unit->unit_data->remove_skill_key("base|pierce");
    EXPECT_FALSE(passives->has_passive("RANGED"));
    EXPECT_TRUE(unit->get_skill_deck()->skill_list.empty());
}

// Counts the Skill nodes still attached to the deck, including replaced ones that skill_list no
// longer holds, and passes over children of other types.
int skill_children(const SkillDeck& deck) {
    int count = 0;
    for (int i = 0; i < deck.get_child_count(); ++i)
        if (dynamic_cast<Skill*>(deck.get_child(i))) ++count;
    return count;
}

TEST_F(DeckTest, RebuiltDecksFreeTheInstancesTheyReplacedOnceNoBattleHoldsThem) {
    UnitRoot* unit = unit_with({"base|pierce", "bandit|backstab", "bandit|pounce"});
    SkillDeck* deck = unit->get_skill_deck();
    // Three keys and five more make eight skills. The children are counted after world.step(), and
    // any instance left over from an earlier rebuild would push the count above eight.
    for (int i = 0; i < 5; ++i) unit->unit_data->add_skill_key("bandit|pounce");
    world.step();
    EXPECT_EQ(deck->skill_list.size(), 8u);
    EXPECT_EQ(skill_children(*deck), 8);

    // Mid-battle the dealt hand keeps playing with its instances until the battle ends.
    deck->on_battle_started();
    deck->draw_skills_and_set_priority();
    // Copies the names as strings, so the comparison after the rebuild does not rest on the old
    // list of pointers.
    const std::vector<std::string> dealt = names(deck->hand);
    unit->unit_data->remove_skill_key("bandit|pounce");
    world.step();
    EXPECT_EQ(names(deck->hand), dealt);
    deck->cast_skill(deck->priority_skill);
    deck->discard_hand();
    // The deck now has seven skills, but the instances in play from before the removal are still
    // attached. They go once the battle has ended and the world has stepped, which brings the
    // count to exactly 7.
    EXPECT_GT(skill_children(*deck), 7);
    deck->on_battle_ended();
    world.step();
    EXPECT_EQ(skill_children(*deck), 7);
}

TEST_F(DeckTest, ASkillNoLibraryHoldsIsSkippedWithAWarningByTheDeckAndTheRecord) {
    // Both recorders must be in place before the spawn, since the warning about the unknown key is
    // logged while the deck is built.
    RecordDevChecks checks;
    eng::LogCapture log;
    UnitRoot* unit = unit_with({"base|pierce", "base|fireball"});
    EXPECT_EQ(names(unit->get_skill_deck()->skill_list), (std::vector<std::string>{"pierce"}));
    EXPECT_TRUE(log.contains("base|fireball", eng::LogLevel::WARNING));

    // A saved skill map goes from key to number of copies, so backstab with 1 gives one list
    // entry, while moonwalk gives none despite its 2.
    eng::Dictionary saved;
    saved.set("bandit|backstab", int64_t{1});
    saved.set("bandit|moonwalk", int64_t{2});
    UnitData record;
    record.set_skill_map_dict(saved);
    EXPECT_EQ(record.get_skill_list(), (std::vector<std::string>{"bandit|backstab"}));
    EXPECT_TRUE(log.contains("bandit|moonwalk", eng::LogLevel::WARNING));
    // An unknown key counts as bad data: it is logged as a warning and must not trip a developer
    // check.
    EXPECT_TRUE(checks.failures.empty());
}

// A damaged library may give a base skill a cooldown or deal a passive skill into a job deck: each
// plays safely with a line, in every build.
TEST_F(DeckTest, ABaseSkillWithACooldownOrAPassiveJobSkillPlaysSafelyWithALine) {
    SkillDefPtr pierce = SkillGlob::get().get_skill_def(SkillGlob::BaseSkillIndex, "pierce");
    SkillDefPtr backstab = SkillGlob::get().get_skill_def_from_key("bandit|backstab");
    ASSERT_TRUE(pierce && backstab);
    // The old values are kept because SkillGlob hands these same defs to other tests; they are
    // written back at the end.
    const double pierce_cooldown = pierce->cooldown;
    const SkillCast backstab_cast = backstab->cast_type;
    pierce->cooldown = 3.0;
    backstab->cast_type = SkillCast::PASSIVE;
    RecordDevChecks checks;
    eng::LogCapture log;

    UnitRoot* unit = unit_with({"base|pierce", "bandit|backstab"});
    SkillDeck* deck = unit->get_skill_deck();
    ASSERT_EQ(names(deck->skill_list), (std::vector<std::string>{"pierce", "backstab"}));
    // The def still says 3.0, but the instance built from it gets a maximum of 0, so the base
    // skill never cools down.
    EXPECT_EQ(deck->skill_list[0]->cooldown_max, 0.0);
    EXPECT_TRUE(log.contains("base skill pierce has a cooldown", eng::LogLevel::WARNING));
    deck->on_battle_started();
    deck->draw_skills_and_set_priority();
    // The passive skill is dealt like any job skill and takes up a place in the hand; it is only
    // the choice of priority that skips it.
    ASSERT_EQ(deck->hand.size(), 2u);
    ASSERT_NE(deck->priority_skill, nullptr);
    EXPECT_EQ(deck->priority_skill->skill_name, "pierce") << "the passive skill is never chosen to cast";
    Skill* passive = deck->skill_list[1];
    // Called directly because the deck would not choose this skill itself. The cast must stop
    // before the cooldown starts, so cooldown_current stays 0.
    passive->cast();
    EXPECT_TRUE(
        log.contains("backstab is a passive skill; passive skills are never cast", eng::LogLevel::ERROR));
    EXPECT_EQ(passive->cooldown_current, 0.0) << "nothing of the cast happened";
    EXPECT_TRUE(checks.failures.empty());

    pierce->cooldown = pierce_cooldown;
    backstab->cast_type = backstab_cast;
}

}  // namespace
}  // namespace quib
