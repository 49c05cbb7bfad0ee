/*
 * Runs a tween as a list of steps, each a group of tweeners that advance together. Builder calls
 * append to the steps, while Tween::step starts the current group, offers each unfinished tweener
 * the same remaining time and carries what is left into the next group, so step borders lose no
 * time. Tweener callbacks and signal handlers may call back into the tween, so valid_ is read
 * again after them. Once valid_ is false it stays false; restart works only before that.
 */
#include "engine/core/tween.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace eng {

namespace {

// Durations are compared with this tolerance because summed frame times rarely hit them exactly:
// ten deltas of 0.1 add up to slightly less than 1.0 and would otherwise cost one more frame.
constexpr double TIME_EPSILON = 1e-9;

// Each curve maps [0, 1] to progress with f(0) = 0 and f(1) = 1, easing in (slow start).
double ease_in(TransitionType trans, double t) {
    switch (trans) {
        case TransitionType::LINEAR: return t;
        case TransitionType::SINE: return 1.0 - std::cos(t * PI / 2.0);
        case TransitionType::QUAD: return t * t;
        case TransitionType::CUBIC: return t * t * t;
        case TransitionType::QUART: return t * t * t * t;
        case TransitionType::QUINT: return t * t * t * t * t;
        case TransitionType::EXPO:
            // At t = 0 the power is still 2^-10, about 0.00098, so the small linear term pulls the
            // start towards zero and vanishes at t = 1.
            return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0)) - 0.001 * (1.0 - t);
        case TransitionType::CIRC: return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
        case TransitionType::BACK: {
            constexpr double s = 1.70158;
            // Dips below zero before rising: t = 0.5 gives about -0.088, so the driven value first
            // moves away from its target.
            return t * t * ((s + 1.0) * t - s);
        }
        case TransitionType::ELASTIC: {
            if (t <= 0.0 || t >= 1.0) return t <= 0.0 ? 0.0 : 1.0;
            constexpr double p = 0.3;
            double u = t - 1.0;
            return -std::pow(2.0, 10.0 * u) * std::sin((u - p / 4.0) * TAU / p);
        }
        case TransitionType::BOUNCE: {
            // Written as the "out" bounce on mirrored time. The parabolas meet at height 1: u =
            // 1/2.75 gives 7.5625 / 7.5625 = 1.
            double u = 1.0 - t;
            double out;
            if (u < 1.0 / 2.75) {
                out = 7.5625 * u * u;
            } else if (u < 2.0 / 2.75) {
                u -= 1.5 / 2.75;
                out = 7.5625 * u * u + 0.75;
            } else if (u < 2.5 / 2.75) {
                u -= 2.25 / 2.75;
                out = 7.5625 * u * u + 0.9375;
            } else {
                u -= 2.625 / 2.75;
                out = 7.5625 * u * u + 0.984375;
            }
            return 1.0 - out;
        }
        case TransitionType::SPRING: {
            // A spring overshoots at the end; its "in" form mirrors the natural "out" motion.
            double u = 1.0 - t;
            double out = (std::sin(u * PI * (0.2 + 2.5 * u * u * u)) * std::pow(1.0 - u, 2.2) + u) *
                         (1.0 + (1.2 * (1.0 - u)));
            return 1.0 - out;
        }
    }
    return t;
}

}  // namespace

// The other modes are built from ease_in by mirroring and halving. With QUAD at t = 0.25, IN_OUT
// gives 0.5² * 0.5 = 0.125 and OUT_IN gives (1 - 0.5²) * 0.5 = 0.375. Times outside the range are
// pinned to 0 or 1 first.
double ease_progress(TransitionType trans, EaseType ease, double t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    switch (ease) {
        case EaseType::IN: return ease_in(trans, t);
        case EaseType::OUT: return 1.0 - ease_in(trans, 1.0 - t);
        case EaseType::IN_OUT:
            return t < 0.5 ? ease_in(trans, t * 2.0) * 0.5 : 1.0 - ease_in(trans, (1.0 - t) * 2.0) * 0.5;
        case EaseType::OUT_IN:
            return t < 0.5 ? (1.0 - ease_in(trans, 1.0 - t * 2.0)) * 0.5
                           : 0.5 + ease_in(trans, t * 2.0 - 1.0) * 0.5;
    }
    return t;
}

void Tweener::start() {
    elapsed_ = 0.0;
    finished_ = false;
}

bool IntervalTweener::step(double& delta) {
    if (finished_) return false;
    elapsed_ += delta;
    if (elapsed_ + TIME_EPSILON >= duration_) {
        finished_ = true;
        delta = elapsed_ > duration_ ? elapsed_ - duration_ : 0.0;
        return false;
    }
    delta = 0.0;
    return true;
}

CallbackTweener::CallbackTweener(Object* target, std::function<void()> fn) : fn_(std::move(fn)) {
    if (target) {
        target_ = target->life_ref();
        // Tells "no target given", where the function may run, from "target freed", where it must
        // not.
        has_target_ = true;
    }
}

bool CallbackTweener::step(double& delta) {
    if (finished_) return false;
    elapsed_ += delta;
    if (elapsed_ + TIME_EPSILON < delay_) {
        delta = 0.0;
        return true;
    }
    // Marked finished and the leftover stored before the call, so a nested step from inside the
    // function cannot run it twice.
    finished_ = true;
    delta = elapsed_ > delay_ ? elapsed_ - delay_ : 0.0;
    if (fn_ && (!has_target_ || target_.get())) fn_();
    return false;
}

Tween::~Tween() = default;

IntervalTweener& Tween::tween_interval(double seconds) {
    return add(std::make_unique<IntervalTweener>(seconds));
}

CallbackTweener& Tween::tween_callback(std::function<void()> fn, Object* target) {
    return add(std::make_unique<CallbackTweener>(target, std::move(fn)));
}

void Tween::append(std::unique_ptr<Tweener> w) {
    ENG_DEV_CHECK(valid_, "tween_property: the tween is no longer valid");
    // chain() wins over parallel(), and both requests are used up by this one tweener. The first
    // tweener opens a step whatever was asked.
    bool same_step = !steps_.empty() && !chain_next_ && (parallel_next_ || default_parallel_);
    parallel_next_ = false;
    chain_next_ = false;
    if (!same_step) steps_.emplace_back();
    bool joins_running_step = started_ && same_step && steps_.size() - 1 == current_;
    steps_.back().push_back(std::move(w));
    // start_step has already run for this step, so a late tweener must be started here or a
    // property tweener would never read its start value.
    if (joins_running_step) steps_.back().back()->start();
}

Tween& Tween::set_parallel(bool on) {
    default_parallel_ = on;
    return *this;
}

Tween& Tween::parallel() {
    parallel_next_ = true;
    return *this;
}

Tween& Tween::chain() {
    chain_next_ = true;
    return *this;
}

Tween& Tween::set_loops(int loops) {
    loops_ = loops < 0 ? 0 : loops;
    return *this;
}

// -1 stands for endless; with three loops set and one done it returns 2.
int Tween::get_loops_left() const { return loops_ == 0 ? -1 : loops_ - loops_done_; }

Tween& Tween::set_trans(TransitionType t) {
    trans_ = t;
    return *this;
}

Tween& Tween::set_ease(EaseType e) {
    ease_ = e;
    return *this;
}

Tween& Tween::set_process_mode(TweenProcessMode mode) {
    process_mode_ = mode;
    return *this;
}

Tween& Tween::set_pause_mode(TweenPauseMode mode) {
    pause_mode_ = mode;
    return *this;
}

Tween& Tween::set_ignore_time_scale(bool on) {
    ignore_time_scale_ = on;
    return *this;
}

Tween& Tween::set_speed_scale(double speed) {
    speed_ = speed;
    return *this;
}

Tween& Tween::bind_node(Node* node) {
    bound_node_ = node;
    // Remembers that a node was given, so that step can tell a freed node from none. Passing null
    // unbinds.
    bound_ = node != nullptr;
    return *this;
}

void Tween::kill() {
    if (!valid_) return;
    valid_ = false;
    running_ = false;
    tree_ = nullptr;
    // Nothing will ever finish; tasks waiting on it end as cancelled.
    finished.cancel_waiters();
}

bool Tween::restart() {
    if (!valid_) return false;
    // Makes the next step call start_step(0) again, which resets the first group. A paused tween
    // also resumes.
    started_ = false;
    running_ = true;
    current_ = 0;
    loops_done_ = 0;
    total_elapsed_ = 0.0;
    if (tree_) tree_->stamp_birth(*this);
    return true;
}

void Tween::pause() { running_ = false; }

void Tween::play() { running_ = true; }

bool Tween::should_process(bool tree_paused) const {
    if (!valid_ || !running_) return false;
    switch (pause_mode_) {
        case TweenPauseMode::PROCESS: return true;
        case TweenPauseMode::STOP: return !tree_paused;
        case TweenPauseMode::BOUND: {
            if (!bound_) return !tree_paused;
            Node* n = bound_node_.get();
            // A freed node's tween must still be stepped once so that it dies.
            return !n || n->can_process();
        }
    }
    return true;
}

void Tween::start_step(size_t index) {
    for (auto& w : steps_[index]) w->start();
}

bool Tween::step(double delta) {
    if (!valid_) return false;
    if (bound_ && !bound_node_.get()) {
        kill();
        return false;
    }
    // A paused tween reports true because it is still alive and must not be dropped.
    if (!running_) return true;
    if (!started_) {
        if (steps_.empty()) {
            log_warning("[Tween] a tween with nothing to do was started; it ends at once");
            kill();
            return false;
        }
        started_ = true;
        current_ = 0;
        start_step(0);
    }
    double rem = delta * speed_;
    total_elapsed_ += rem;
    double loop_time = 0.0;
    while (valid_ && running_) {
        bool active = false;
        double leftover = rem;
        // Indexed, with the size read on each pass, because a callback may append to this very
        // step and grow the vector.
        for (size_t i = 0; i < steps_[current_].size(); ++i) {
            Tweener& w = *steps_[current_][i];
            if (w.is_finished()) continue;
            double d = rem;
            if (w.step(d)) {
                active = true;
            } else {
                // The longest tweener decides when the step ends: lengths 0.2 and 0.5 with 0.6
                // offered leave 0.4 and 0.1, so 0.1 moves on.
                leftover = std::min(leftover, d);
            }
            if (!valid_) return false;
        }
        if (active) return true;
        loop_time += rem - leftover;
        rem = leftover;
        int finished_step = static_cast<int>(current_);
        // Moved on before the signal, so a step appended by a handler after the last one is found
        // by the size test below.
        ++current_;
        step_finished.emit(finished_step);
        if (!valid_) return false;
        if (current_ < steps_.size()) {
            start_step(current_);
            continue;
        }
        ++loops_done_;
        if (loops_ != 0 && loops_done_ >= loops_) {
            // Cleared before the signal, so handlers already see a finished tween and restart()
            // refuses.
            valid_ = false;
            running_ = false;
            finished.emit();
            return false;
        }
        loop_finished.emit(loops_done_);
        if (!valid_) return false;
        current_ = 0;
        start_step(0);
        // An endless loop of instant steps runs once a frame instead of forever.
        if (loop_time <= TIME_EPSILON) return true;
        loop_time = 0.0;
    }
    return valid_;
}

}  // namespace eng
