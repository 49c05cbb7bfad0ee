#pragma once

#include <functional>
#include <memory>

#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace quib {

class Reward;

// The full-screen panel on which the party takes a pending reward. The screen itself is built above
// the party; the party knows it by this face, to open it and to hand it further rewards.
class RewardsScreen : public eng::Control {
public:
    eng::Signal<> rewards_accepted;
    // Adds the reward's pages at the end of the queue; the reward is merged and freed.
    virtual void inject_reward(Reward& reward) = 0;
};

// How the party reaches the rewards screen and the menu layer above it; the root scene fills them in.
struct RewardsScreenHooks {
    std::function<std::unique_ptr<RewardsScreen>(Reward&)> make_screen;
    std::function<void(std::unique_ptr<eng::Node>, eng::Signal<>&)> add_custom_menu;
};

}  // namespace quib
