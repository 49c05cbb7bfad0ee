#include "main/act/act_tracker.h"

#include <algorithm>

#include "main/act/act_glob.h"

namespace quib {

void ActTracker::add_fatigue(int delta) {
    fatigue = std::clamp(fatigue + delta, 0, FatigueMax);
    ActGlob::get().fatigue_changed.emit(fatigue, FatigueMax);
}

}  // namespace quib
