#include "main/party/reward.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

namespace quib::test {
namespace {

using Type = Reward::Type;

class RewardTest : public ::testing::Test {
protected:
    Reward* make() { return tree.get_root()->create_child<Reward>(); }
    static std::vector<std::unique_ptr<eng::Node>> skills(std::initializer_list<const char*> skill_names) {
        std::vector<std::unique_ptr<eng::Node>> out;
        for (const char* n : skill_names) out.push_back(std::make_unique<eng::Node>(n));
        return out;
    }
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
    EXPECT_EQ(r.enabled_types, (std::vector<Type>{Type::TOKEN, Type::XP, Type::SKILL, Type::SKILL,
                                                  Type::PASSIVE, Type::PASSIVE, Type::GADGET}));
    EXPECT_EQ(r.get_children().size(), 4u) << "the skill instances are the reward's children";

    // Opening sorts the pages once: experience first.
    eng::LogCapture log;
    auto opened = r.activate_and_await_accepted();
    EXPECT_EQ(r.enabled_types.front(), Type::XP);
    EXPECT_EQ(r.enabled_types[1], Type::SKILL);
    EXPECT_EQ(r.enabled_types.back(), Type::TOKEN);
    EXPECT_EQ(drain(r).size(), 7u);
    EXPECT_TRUE(r.all_rewards_popped());
    EXPECT_FALSE(r.get_next_reward_type());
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
    Reward* option_ptr = option.get();
    other->add_choice(std::move(option));
    eng::WeakRef<Reward> other_ref(other);

    pending.merge_with(*other);
    tree.step(0.016);
    EXPECT_FALSE(other_ref) << "the merged-away reward is freed";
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

}  // namespace
}  // namespace quib::test
