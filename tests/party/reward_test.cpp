/*
 * Fills rewards with winnings, opens, merges, saves and reloads them, and checks the queue of
 * pages against the contents behind it. Adding something stores it and queues a page of its type,
 * either one for each batch or one shared by the whole kind. Pages are taken one by one, while the
 * contents stay until they are popped or paid out separately. Skills and alternative rewards are
 * nodes, so they become children of the reward that holds them and must change parent when it is
 * merged. Experience is kept as a total and a paid part, so the same points are not paid twice.
 */
#include "main/party/reward.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "main/job/job_glob.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"

namespace quib::test {
namespace {

using Type = Reward::Type;

// Rewards from make() belong to the tree's root, so tests hold plain pointers or references to
// them.
class RewardTest : public ::testing::Test {
protected:
    Reward* make() { return tree.get_root()->create_child<Reward>(); }
    // Plain named nodes are enough where a test only follows ownership and order; the save test
    // needs real skills.
    static std::vector<std::unique_ptr<eng::Node>> skills(std::initializer_list<const char*> skill_names) {
        std::vector<std::unique_ptr<eng::Node>> out;
        for (const char* n : skill_names) out.push_back(std::make_unique<eng::Node>(n));
        return out;
    }
    // Each call takes one page off the queue, so draining uses the pages up. An empty optional
    // ends the loop.
    static std::vector<Type> drain(Reward& r) {
        std::vector<Type> pages;
        while (auto t = r.get_next_reward_type()) pages.push_back(*t);
        return pages;
    }
    eng::SceneTree tree;
};

TEST_F(RewardTest, EachBatchGetsAPageAndOtherKindsShareOne) {
    Reward& r = *make();
    r.add_token(0, 2);
    r.add_xp(75);
    r.add_xp(50);
    r.add_token_option(1, 3);
    r.add_skill_batch(1, skills({"a", "b", "c"}));
    r.add_skill_batch(2, skills({"d"}));
    r.add_passive_batch(1, {"RANGED"});
    r.add_passive(2, "STEADY");
    r.add_gadget(3);
    r.add_gadget(5);
    EXPECT_EQ(r.xp, 125);
    // Nine additions after the first token grant give only seven pages: both token calls share
    // one, as do both experience calls and both gadgets, while two skill batches and two passive
    // additions get a page each.
    EXPECT_EQ(r.enabled_types, (std::vector<Type>{Type::TOKEN, Type::XP, Type::SKILL, Type::SKILL,
                                                  Type::PASSIVE, Type::PASSIVE, Type::GADGET}));
    // Three skills and one more make four children; the other winnings are plain data and add
    // none.
    EXPECT_EQ(r.get_children().size(), 4u) << "the skill instances are the reward's children";

    // Opening sorts the pages once: experience first.
    eng::LogCapture log;
    // Until now the pages stood in the order they were added, tokens first. Opening moves
    // experience to the front and tokens to the end.
    auto opened = r.activate_and_await_accepted();
    EXPECT_EQ(r.enabled_types.front(), Type::XP);
    EXPECT_EQ(r.enabled_types[1], Type::SKILL);
    EXPECT_EQ(r.enabled_types.back(), Type::TOKEN);
    EXPECT_EQ(drain(r).size(), 7u);
    EXPECT_TRUE(r.all_rewards_popped());
    EXPECT_FALSE(r.get_next_reward_type());
    // Taking the seven pages did not touch the batches. They leave their own queue in the order
    // they were added, unit 1 and then unit 2, and the third pop finds nothing.
    ASSERT_TRUE(r.pop_next_skill_batch());
    EXPECT_EQ(r.pop_next_skill_batch()->unit_id, 2);
    EXPECT_FALSE(r.pop_next_skill_batch());
}

TEST_F(RewardTest, MergingMovesEverythingAcrossAndFreesTheOther) {
    Reward& pending = *make();
    pending.add_xp(40);
    Reward* other = make();
    other->add_xp(35);
    other->add_skill_batch(7, skills({"x", "y"}));
    other->add_chief_card("smite");
    other->add_mercenary(0);
    other->add_companion("tiger_placeholder");
    auto option = std::make_unique<Reward>();
    option->add_xp(10);
    // The plain pointer outlives the move into the reward, so the test can tell that the same
    // object, not a copy, arrives in the survivor.
    Reward* option_ptr = option.get();
    other->add_choice(std::move(option));
    eng::WeakRef<Reward> other_ref(other);

    pending.merge_with(*other);
    // The merged reward is looked for only after a frame has run, so code that merges must not
    // rely on it from then on.
    tree.step(0.016);
    EXPECT_FALSE(other_ref) << "the merged-away reward is freed";
    // The totals add up, 40 and 35 to 75, but both rewards had an experience page and only one
    // remains.
    EXPECT_EQ(pending.xp, 75);
    EXPECT_EQ(pending.enabled_types, (std::vector<Type>{Type::XP, Type::SKILL, Type::CHIEF_CARD,
                                                        Type::MERCENARY, Type::COMPANION, Type::CHOICE}));
    ASSERT_EQ(pending.skill_batches.size(), 1u);
    ASSERT_EQ(pending.skill_batches[0].skills.size(), 2u);
    // The instances and the option live on in the surviving reward.
    EXPECT_EQ(pending.skill_batches[0].skills[0]->get_name(), "x");
    EXPECT_EQ(pending.skill_batches[0].skills[0]->get_parent(), &pending);
    ASSERT_EQ(pending.choices.size(), 1u);
    EXPECT_EQ(pending.choices[0].get(), option_ptr);
    EXPECT_EQ(option_ptr->get_parent(), &pending);
    EXPECT_EQ(pending.chief_card_names, std::vector<std::string>{"smite"});
}

TEST_F(RewardTest, AnAlternativeTakenAfterTheExperiencePagePaysOnlyItsOwnExperience) {
    Reward& open = *make();
    open.add_xp(75);
    auto option = std::make_unique<Reward>();
    option->add_xp(75);
    open.add_choice(std::move(option));
    // The page has to be taken off the queue first; otherwise the merge would find it waiting and
    // have no reason to queue another.
    ASSERT_EQ(open.get_next_reward_type(), Type::XP);
    // Returns the total less what was paid and marks the rest as paid, here 75 less 0.
    EXPECT_EQ(open.take_unpaid_xp(), 75);
    ASSERT_EQ(open.get_next_reward_type(), Type::CHOICE);

    // The player picks the alternative: it merges into the open reward and queues a new page.
    Reward* picked = open.choices[0].get();
    // The picked reward is one of the open reward's own choices, so the merge takes from a child
    // of the reward it fills.
    open.merge_with(*picked);
    EXPECT_EQ(open.xp, 150) << "one total holds both";
    EXPECT_EQ(open.get_next_reward_type(), Type::XP);
    // The total is now 150 with 75 already paid, which leaves 75; asking again leaves 0.
    EXPECT_EQ(open.take_unpaid_xp(), 75) << "the first 75 were paid already";
    EXPECT_EQ(open.take_unpaid_xp(), 0);
}

TEST_F(RewardTest, ASavedRewardReadsBackWithEveryPageAndItsSkills) {
    const int bandit = static_cast<int>(JobGlob::Job::BANDIT);
    Reward& r = *make();
    r.add_xp(90);
    r.add_token(1, 2);
    r.add_token_option(0, 4);
    std::vector<std::unique_ptr<eng::Node>> offered;
    // A real skill is needed here, because a saved skill is found again by its job and name when
    // the reward is read back.
    offered.push_back(SkillGlob::get().get_skill(bandit, "backstab"));
    r.add_skill_batch(3, std::move(offered));
    r.add_passive_batch(3, {"RANGED", "STEADY"});
    r.add_gadget(2);
    r.add_mercenary(0);
    r.add_companion("tiger");
    r.add_chief_card("smite");
    auto option = std::make_unique<Reward>();
    option->add_token(2, 7);
    r.add_choice(std::move(option));
    // Part of the experience is paid before saving. The paid part has to be saved with the total,
    // so that 90 less 40 leaves 50 after the reload and not the full 90.
    r.xp_paid = 40;

    std::unique_ptr<Reward> back = Reward::from_save(r.to_save());
    EXPECT_EQ(back->enabled_types, r.enabled_types);
    EXPECT_EQ(back->xp, 90);
    EXPECT_EQ(back->take_unpaid_xp(), 50);
    ASSERT_EQ(back->skill_batches.size(), 1u);
    EXPECT_EQ(back->skill_batches[0].unit_id, 3);
    ASSERT_EQ(back->skill_batches[0].skills.size(), 1u);
    // The cast proves that a real skill was built again and not just a node with its name.
    auto* skill = dynamic_cast<Skill*>(back->skill_batches[0].skills[0].get());
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->skill_name, "backstab");
    EXPECT_EQ(skill->get_parent(), back.get());
    ASSERT_EQ(back->passive_batches.size(), 1u);
    EXPECT_EQ(back->passive_batches[0].passive_options, (std::vector<std::string>{"RANGED", "STEADY"}));
    ASSERT_EQ(back->token_grants.size(), 1u);
    EXPECT_EQ(back->token_grants[0].amount, 2);
    ASSERT_EQ(back->token_options.size(), 1u);
    EXPECT_EQ(back->token_options[0].token_type, 0);
    EXPECT_EQ(back->gadgets, std::vector<int>{2});
    EXPECT_EQ(back->mercenaries, std::vector<int>{0});
    EXPECT_EQ(back->companions, std::vector<std::string>{"tiger"});
    EXPECT_EQ(back->chief_card_names, std::vector<std::string>{"smite"});
    ASSERT_EQ(back->choices.size(), 1u);
    // Ownership is rebuilt as well: the loaded choice is a child of the loaded reward, like the
    // skill above, and carries its own token grant.
    EXPECT_EQ(back->choices[0]->get_parent(), back.get());
    EXPECT_EQ(back->choices[0]->token_grants[0].amount, 7);
}

TEST_F(RewardTest, DamagedSavedRewardsKeepWhatIsSound) {
    eng::LogCapture log;
    // Each entry is damaged in its own way. Page 42 matches no type and is dropped, while 0 and 5
    // come back as experience and tokens in their saved order.
    std::unique_ptr<Reward> r = Reward::from_save(eng::Dictionary{
        {"pages", eng::Array{0, 42, 5}},
        {"xp", 60},
        {"xp_paid", 500},
        {"skill_batches",
         eng::Array{eng::Dictionary{{"unit_id", 1}, {"skills", eng::Array{"0:no_such_skill"}}}}},
        {"token_grants", eng::Array{"not a grant", eng::Dictionary{{"token_type", 1}, {"amount", 3}}}},
        {"gadgets", "not a list"},
    });
    EXPECT_EQ(r->enabled_types, (std::vector<Type>{Type::XP, Type::TOKEN}));
    // The paid amount of 500 is held to the 60 that were won. Without that limit the rest would be
    // 60 less 500, a negative payment.
    EXPECT_EQ(r->take_unpaid_xp(), 0) << "never more paid than was won";
    ASSERT_EQ(r->skill_batches.size(), 1u);
    // The unknown skill is left out but its batch stays, so code that shows a batch must cope with
    // an empty one.
    EXPECT_TRUE(r->skill_batches[0].skills.empty());
    // Lists are read entry by entry, so the text is skipped and the valid grant after it survives.
    // A field that is no list at all, like the gadgets, reads as empty.
    ASSERT_EQ(r->token_grants.size(), 1u);
    EXPECT_EQ(r->token_grants[0].token_type, 1);
    EXPECT_TRUE(r->gadgets.empty());
    EXPECT_TRUE(log.contains("[Reward]"));
}

}  // namespace
}  // namespace quib::test
