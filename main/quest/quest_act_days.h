#pragma once

namespace quib {

// The act tracker's day counts; both 0 while no act is tracked.
struct ActDays {
    int day = 0;
    int total_days = 0;
};
ActDays current_act_days();

}  // namespace quib
