/*
 * Counts a wait down by the idle or physics delta and emits timeout when it runs out, then stops
 * or begins another period; while stopped, both kinds of processing are off.
 */
#include "engine/core/timer.h"

namespace eng {

namespace {
constexpr double TIME_EPSILON = 1e-9;
}

Timer::Timer() { set_name("Timer"); }

void Timer::set_wait_time(double seconds) { wait_time_ = seconds > 0.0 ? seconds : 0.0; }

void Timer::set_timer_process_callback(ProcessCallback cb) {
    callback_ = cb;
    update_processing();
}

void Timer::update_processing() {
    set_internal_process(!stopped_ && callback_ == ProcessCallback::IDLE);
    set_internal_physics_process(!stopped_ && callback_ == ProcessCallback::PHYSICS);
}

void Timer::start(double seconds) {
    // Zero or less keeps the current wait; a positive value also sets later periods.
    if (seconds > 0.0) wait_time_ = seconds;
    time_left_ = wait_time_;
    stopped_ = false;
    update_processing();
}

void Timer::stop() {
    stopped_ = true;
    update_processing();
}

void Timer::_ready() {
    if (autostart_ && stopped_) start();
}

void Timer::_internal_process(double delta) {
    if (callback_ == ProcessCallback::IDLE) tick(delta);
}

void Timer::_internal_physics_process(double delta) {
    if (callback_ == ProcessCallback::PHYSICS) tick(delta);
}

void Timer::tick(double delta) {
    if (stopped_ || paused_) return;
    time_left_ -= delta;
    if (time_left_ > TIME_EPSILON) return;
    if (one_shot_) {
        time_left_ = 0.0;
        stop();
    } else {
        // Carries the overshoot over: wait 1.0 with -0.25 left gives 0.75.
        time_left_ += wait_time_;
        // Periods missed in a long tick are dropped, so each tick emits at most once.
        if (time_left_ <= TIME_EPSILON) time_left_ = wait_time_;
    }
    // Emitted last, so a handler's start() or stop() isn't overwritten.
    timeout.emit();
}

}  // namespace eng
