#pragma once

#include "engine/core/node.h"

namespace eng {

// A countdown node. It counts game time (scaled) on frames or physics ticks and pauses with its
// process mode like any node.
class Timer : public Node {
public:
    enum class ProcessCallback { IDLE, PHYSICS };

    Timer();
    std::string get_class_name() const override { return "Timer"; }
    static const ClassInfo& static_class_info();

    void set_wait_time(double seconds);
    double get_wait_time() const { return wait_time_; }
    void set_one_shot(bool on) { one_shot_ = on; }
    bool is_one_shot() const { return one_shot_; }
    // Starts on entering the tree.
    void set_autostart(bool on) { autostart_ = on; }
    bool has_autostart() const { return autostart_; }
    void set_timer_process_callback(ProcessCallback cb);
    ProcessCallback get_timer_process_callback() const { return callback_; }

    // A positive `seconds` replaces the wait time first.
    void start(double seconds = -1.0);
    void stop();
    void set_paused(bool paused) { paused_ = paused; }
    bool is_paused() const { return paused_; }
    bool is_stopped() const { return stopped_; }
    double get_time_left() const { return stopped_ ? 0.0 : time_left_; }

    Signal<> timeout;

protected:
    void _ready() override;
    void _internal_process(double delta) override;
    void _internal_physics_process(double delta) override;

private:
    void tick(double delta);
    void update_processing();

    double wait_time_ = 1.0;
    double time_left_ = 0.0;
    ProcessCallback callback_ = ProcessCallback::IDLE;
    bool one_shot_ = false;
    bool autostart_ = false;
    bool paused_ = false;
    bool stopped_ = true;
};

}  // namespace eng
