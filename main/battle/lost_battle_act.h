#pragma once

#include <string_view>

#include "engine/core/task.h"

namespace quib {

// What the lost-battle pop-ups ask of the current act: whether its outposts are open to fall back to,
// and ending the day early for a worn-out party. The act system fills it in, so the battle need not
// know the acts.
class LostBattleAct {
public:
    // The name the act system stands under in the root scene, where the pop-ups look for it.
    static constexpr std::string_view NodeName = "ActSystem";

    virtual ~LostBattleAct() = default;
    // False without a current act.
    virtual bool lost_battle_outposts_unlocked() const = 0;
    // Ends at once without a current act.
    virtual eng::Task<void> lost_battle_end_day_early() = 0;
};

}  // namespace quib
