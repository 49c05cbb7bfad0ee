#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"

namespace eng {

class Node;
class SceneTree;
class Tween;

enum class TransitionType {
    LINEAR,
    SINE,
    QUAD,
    CUBIC,
    QUART,
    QUINT,
    EXPO,
    CIRC,
    BACK,
    ELASTIC,
    BOUNCE,
    SPRING
};
enum class EaseType { IN, OUT, IN_OUT, OUT_IN };
enum class TweenProcessMode { IDLE, PHYSICS };
// BOUND follows the bound node (or the tree's pause without one); STOP pauses with the tree;
// PROCESS runs while paused.
enum class TweenPauseMode { BOUND, STOP, PROCESS };

// Progress along [0, 1] for t in [0, 1]: 0 at the start and 1 at the end for every curve.
double ease_progress(TransitionType trans, EaseType ease, double t);

// One animated piece of a tween step.
class Tweener {
public:
    virtual ~Tweener() = default;
    // Called when its step begins (again on every loop).
    virtual void start();
    // Advances by `delta`; false once finished, `delta` then holds the time left over.
    virtual bool step(double& delta) = 0;
    bool is_finished() const { return finished_; }

protected:
    double elapsed_ = 0.0;
    double delay_ = 0.0;
    bool finished_ = false;
};

// Shared by property and method tweeners: a value driven from a start to an end.
template <class V>
class ValueTweener : public Tweener {
public:
    bool step(double& delta) override;

protected:
    void apply(double t_since_delay);
    virtual void set_value(const V& v) = 0;
    virtual bool target_alive() const { return true; }

    V initial_{};
    V final_{};
    double duration_ = 0.0;
    TransitionType trans_ = TransitionType::LINEAR;
    EaseType ease_ = EaseType::IN_OUT;
};

// Drives a property through its setter; starts from the getter's value unless `from` is given.
template <class V>
class PropertyTweener : public ValueTweener<V> {
public:
    PropertyTweener(Object* target, std::function<V()> getter, std::function<void(const V&)> setter, V to,
                    double duration, TransitionType trans, EaseType ease);

    PropertyTweener& from(V value) {
        from_ = value;
        return *this;
    }
    PropertyTweener& from_current() {
        from_.reset();
        return *this;
    }
    // The end value is added to the start value.
    PropertyTweener& as_relative() {
        relative_ = true;
        return *this;
    }
    PropertyTweener& set_trans(TransitionType t) {
        this->trans_ = t;
        return *this;
    }
    PropertyTweener& set_ease(EaseType e) {
        this->ease_ = e;
        return *this;
    }
    PropertyTweener& set_delay(double d) {
        this->delay_ = d;
        return *this;
    }
    // A new end and length, taken up when its tween starts (again, after Tween::restart).
    PropertyTweener& retarget(V to, double duration) {
        to_ = to;
        this->duration_ = duration;
        return *this;
    }

    void start() override;

private:
    void set_value(const V& v) override {
        if (setter_) setter_(v);
    }
    bool target_alive() const override { return !has_target_ || target_.get() != nullptr; }

    detail::LifeRef target_;
    std::function<V()> getter_;
    std::function<void(const V&)> setter_;
    std::optional<V> from_;
    V to_{};
    bool relative_ = false;
    bool has_target_ = false;
};

// Calls a function with the interpolated value.
template <class V>
class MethodTweener : public ValueTweener<V> {
public:
    MethodTweener(Object* target, std::function<void(const V&)> fn, V from, V to, double duration,
                  TransitionType trans, EaseType ease);
    MethodTweener& set_trans(TransitionType t) {
        this->trans_ = t;
        return *this;
    }
    MethodTweener& set_ease(EaseType e) {
        this->ease_ = e;
        return *this;
    }
    MethodTweener& set_delay(double d) {
        this->delay_ = d;
        return *this;
    }

private:
    void set_value(const V& v) override {
        if (fn_) fn_(v);
    }
    bool target_alive() const override { return !has_target_ || target_.get() != nullptr; }

    detail::LifeRef target_;
    std::function<void(const V&)> fn_;
    bool has_target_ = false;
};

class IntervalTweener : public Tweener {
public:
    explicit IntervalTweener(double duration) : duration_(duration) {}
    bool step(double& delta) override;

private:
    double duration_;
};

class CallbackTweener : public Tweener {
public:
    CallbackTweener(Object* target, std::function<void()> fn);
    CallbackTweener& set_delay(double d) {
        delay_ = d;
        return *this;
    }
    bool step(double& delta) override;

private:
    detail::LifeRef target_;
    std::function<void()> fn_;
    bool has_target_ = false;
};

// A sequence of steps run one after another; tweeners added in parallel share a step. Created by
// SceneTree::create_tween or Node::create_tween; it starts on the next frame and becomes invalid once
// finished or killed. Awaitable: `co_await tween` resumes when it finishes (a killed tween cancels
// the tasks waiting on it).
class Tween : public Object {
public:
    Tween() = default;
    ~Tween() override;
    std::string get_class_name() const override { return "Tween"; }

    // Tweening a property through getter and setter functions. `target` (optional) ends the tweener
    // quietly once freed.
    template <class V>
    PropertyTweener<V>& tween_property(Object* target, std::function<V()> getter,
                                       std::function<void(const V&)> setter, V to, double duration) {
        return add(std::make_unique<PropertyTweener<V>>(target, std::move(getter), std::move(setter), to,
                                                        duration, trans_, ease_));
    }
    // tween_property(node, &Node2D::get_position, &Node2D::set_position, Vector2{10, 0}, 0.5)
    template <class T, class G, class S, class V>
    requires std::is_member_function_pointer_v<G> && std::is_member_function_pointer_v<S> PropertyTweener<V>
    &tween_property(T* target, G getter, S setter, V to, double duration) {
        return tween_property<V>(
            detail::as_object(target), [target, getter]() -> V { return (target->*getter)(); },
            [target, setter](const V& v) { (target->*setter)(v); }, to, duration);
    }
    IntervalTweener& tween_interval(double seconds);
    CallbackTweener& tween_callback(std::function<void()> fn, Object* target = nullptr);
    template <class V>
    MethodTweener<V>& tween_method(std::function<void(const V&)> fn, V from, V to, double duration,
                                   Object* target = nullptr) {
        return add(
            std::make_unique<MethodTweener<V>>(target, std::move(fn), from, to, duration, trans_, ease_));
    }

    // Order: tweeners run one after another unless parallel.
    Tween& set_parallel(bool on = true);
    // The next tweener runs alongside the previous one.
    Tween& parallel();
    // The next tweener starts a new step, even when parallel is set.
    Tween& chain();
    // 0 loops forever.
    Tween& set_loops(int loops = 0);
    int get_loops_left() const;
    // Defaults for the tweeners added after.
    Tween& set_trans(TransitionType t);
    Tween& set_ease(EaseType e);
    Tween& set_process_mode(TweenProcessMode mode);
    TweenProcessMode get_process_mode() const { return process_mode_; }
    Tween& set_pause_mode(TweenPauseMode mode);
    TweenPauseMode get_pause_mode() const { return pause_mode_; }
    Tween& set_ignore_time_scale(bool on = true);
    bool is_ignoring_time_scale() const { return ignore_time_scale_; }
    Tween& set_speed_scale(double speed);
    Tween& bind_node(Node* node);

    void kill();
    // Starts over from the first step as if just made, its property tweeners reading their start
    // values afresh: a bar chasing a changing value keeps one tween. False once the tween is
    // finished or killed (make a new one then).
    bool restart();
    void pause();
    void play();
    bool is_running() const { return valid_ && running_; }
    bool is_valid() const { return valid_; }
    double get_total_elapsed_time() const { return total_elapsed_; }

    // Advances the tween; false once it is finished or dead. The tree calls it.
    bool step(double delta);
    // Whether the tree should advance it now (bound node alive and processing, pause mode).
    bool should_process(bool tree_paused) const;
    bool has_bound_node() const { return bound_; }

    SignalAwaiter<> operator co_await() { return finished.operator co_await(); }

    Signal<> finished;
    Signal<int> step_finished;
    Signal<int> loop_finished;

private:
    template <class W>
    W& add(std::unique_ptr<W> w) {
        W& ref = *w;
        append(std::move(w));
        return ref;
    }
    void append(std::unique_ptr<Tweener> w);
    void start_step(size_t index);

    std::vector<std::vector<std::unique_ptr<Tweener>>> steps_;
    WeakRef<Node> bound_node_;
    size_t current_ = 0;
    int loops_ = 1;
    int loops_done_ = 0;
    double speed_ = 1.0;
    double total_elapsed_ = 0.0;
    TransitionType trans_ = TransitionType::LINEAR;
    EaseType ease_ = EaseType::IN_OUT;
    TweenProcessMode process_mode_ = TweenProcessMode::IDLE;
    TweenPauseMode pause_mode_ = TweenPauseMode::BOUND;
    bool default_parallel_ = false;
    bool parallel_next_ = false;
    bool chain_next_ = false;
    bool started_ = false;
    bool running_ = true;
    bool valid_ = true;
    bool bound_ = false;
    bool ignore_time_scale_ = false;
    // The tree frame and physics tick this tween was created in (0 outside a step): it first
    // advances on the frame or tick after.
    friend class SceneTree;
    uint64_t born_frame_ = 0;
    uint64_t born_tick_ = 0;
    // The tree that steps it; it kills its tweens when it goes, so a valid tween's tree is alive.
    SceneTree* tree_ = nullptr;
};

inline SignalAwaiter<> operator co_await(const std::shared_ptr<Tween>& tween) {
    return tween->finished.operator co_await();
}

// ---- template implementation ----

template <class V>
bool ValueTweener<V>::step(double& delta) {
    if (finished_) return false;
    if (!target_alive()) {
        finished_ = true;
        return false;
    }
    elapsed_ += delta;
    double t = elapsed_ - delay_;
    if (t < 0.0) {
        delta = 0.0;
        return true;
    }
    if (t + 1e-9 >= duration_) {
        set_value(final_);
        finished_ = true;
        delta = t > duration_ ? t - duration_ : 0.0;
        return false;
    }
    apply(t);
    delta = 0.0;
    return true;
}

template <class V>
void ValueTweener<V>::apply(double t) {
    double p = ease_progress(trans_, ease_, duration_ > 0.0 ? t / duration_ : 1.0);
    set_value(initial_ + (final_ - initial_) * p);
}

template <class V>
PropertyTweener<V>::PropertyTweener(Object* target, std::function<V()> getter,
                                    std::function<void(const V&)> setter, V to, double duration,
                                    TransitionType trans, EaseType ease)
    : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {
    if (target) {
        target_ = target->life_ref();
        has_target_ = true;
    }
    this->duration_ = duration;
    this->trans_ = trans;
    this->ease_ = ease;
}

template <class V>
void PropertyTweener<V>::start() {
    Tweener::start();
    if (!this->target_alive()) return;
    if (from_) {
        this->initial_ = *from_;
    } else if (getter_) {
        this->initial_ = getter_();
    }
    this->final_ = relative_ ? this->initial_ + to_ : to_;
}

template <class V>
MethodTweener<V>::MethodTweener(Object* target, std::function<void(const V&)> fn, V from, V to,
                                double duration, TransitionType trans, EaseType ease)
    : fn_(std::move(fn)) {
    if (target) {
        target_ = target->life_ref();
        has_target_ = true;
    }
    this->initial_ = from;
    this->final_ = to;
    this->duration_ = duration;
    this->trans_ = trans;
    this->ease_ = ease;
}

}  // namespace eng
