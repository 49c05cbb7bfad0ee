#pragma once

#include <memory>

#include "main/glob.h"

namespace quib {

class Reward;
class RewardsScreen;

// Builds the screens on which the party takes its rewards.
class RewardsGlob {
public:
    static RewardsGlob& get();

    // A new rewards screen showing the reward, not yet in the tree.
    std::unique_ptr<RewardsScreen> make_party_rewards(Reward& reward) const;

private:
    RewardsGlob() = default;
};

}  // namespace quib
