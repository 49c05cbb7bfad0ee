#include "main/ui/transition.h"

#include "main/glob.h"

namespace quib {

void Transition::_ready() {
    set_name(is_short ? "ShortTransition" : "Transition");
    run();
}

eng::Task<void> Transition::run() {
    if (!is_short) {
        co_await Glob::new_timer_timeout(*this, TweenTime);
        transition_darkening_complete.emit();
    }
    co_await Glob::new_timer_timeout(*this, SwitchWaitTime);
    co_await Glob::new_timer_timeout(*this, TweenTime);
    queue_free();
}

void SaveIndicator::_ready() {
    set_name("SaveIndicator");
    run();
}

eng::Task<void> SaveIndicator::run() {
    co_await Glob::new_timer_timeout(*this, FadeInTime + HoldTime + FadeOutTime);
    queue_free();
}

}  // namespace quib
