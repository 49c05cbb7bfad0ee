/*
 * Wraps a reward in a new party rewards screen that the caller owns, while the screen refers to
 * the reward only weakly.
 */
#include "main/rewards/rewards_glob.h"

#include "main/rewards/party_rewards.h"

namespace quib {

RewardsGlob& RewardsGlob::get() {
    static RewardsGlob glob;
    return glob;
}

std::unique_ptr<RewardsScreen> RewardsGlob::make_party_rewards(Reward& reward) const {
    auto screen = std::make_unique<PartyRewards>();
    screen->reward = eng::WeakRef<Reward>(&reward);
    return screen;
}

}  // namespace quib
