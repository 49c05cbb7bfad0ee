#include <gtest/gtest.h>

#include "main/chief/chief_glob.h"
#include "main/chief/chief_tokens.h"
#include "main/party/reward.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

class PendingRewardTest : public ::testing::Test {
protected:
    ServiceWorld world;
    ChiefSystem& chief = *world.chief;
};

TEST_F(PendingRewardTest, ARewardWonBeforeAQuitIsPendingAgainAfterTheLoad) {
    auto won = std::make_unique<Reward>();
    won->add_xp(75);
    won->add_token(static_cast<int>(ChiefTokens::Type::ECON), 2);
    // A gadget no chief knows (a file from a later version) is left out on the way back.
    won->add_gadget(99);
    ChiefGlob::get().register_reward(std::move(won));
    chief.save_from_system();
    // Quitting to the slot-select screen resets the chief; the next session loads the file.
    chief.reset_active_system_vars();
    world.step(0.016);
    ASSERT_FALSE(chief.current_reward);
    chief.load_from_save();

    Reward* pending = chief.current_reward.get();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->get_parent(), &chief);
    EXPECT_EQ(pending->xp, 75);
    ASSERT_EQ(pending->token_grants.size(), 1u);
    EXPECT_EQ(pending->token_grants[0].amount, 2);
    EXPECT_TRUE(pending->gadgets.empty());
    EXPECT_EQ(pending->enabled_types,
              (std::vector<Reward::Type>{Reward::Type::XP, Reward::Type::TOKEN, Reward::Type::GADGET}));

    // Once taken, the next save holds none.
    pending->queue_free();
    chief.current_reward.reset();
    world.step(0.016);
    chief.save_from_system();
    ChiefGlob::get().register_reward(std::make_unique<Reward>());
    chief.load_from_save();
    world.step(0.016);
    EXPECT_FALSE(chief.current_reward) << "the file held none, so none is pending";
}

}  // namespace
}  // namespace quib::test
