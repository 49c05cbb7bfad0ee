#pragma once

#include <memory>

#include "engine/core/task.h"

namespace quib {

class Reward;

// Who holds the pending reward that a successful day adds to and then opens; the chief system fills
// it in, so the act need not know the chief.
class RewardKeeper {
public:
    virtual ~RewardKeeper() = default;
    virtual void register_reward(std::unique_ptr<Reward> new_reward) = 0;
    virtual eng::Task<void> activate_reward() = 0;
};

}  // namespace quib
