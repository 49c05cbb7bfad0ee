/*
 * Copies the tracker's day counts into a plain struct, so callers don't need the act headers.
 */
#include "main/quest/quest_act_days.h"

#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"

namespace quib {

ActDays current_act_days() {
    const ActTracker* tracker = ActGlob::get().get_tracker();
    return tracker ? ActDays{tracker->day, tracker->total_days} : ActDays{};
}

}  // namespace quib
