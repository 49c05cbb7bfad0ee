#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/tween.h"

namespace eng {

class InputEvent;

// A one-shot timer of the scene tree; awaitable (`co_await tree.create_timer(0.5)`).
class SceneTreeTimer : public Object {
public:
    std::string get_class_name() const override { return "SceneTreeTimer"; }
    double get_time_left() const { return time_left_; }
    void set_time_left(double t) { time_left_ = t; }

    Signal<> timeout;

private:
    friend class SceneTree;
    double time_left_ = 0.0;
    bool process_always_ = true;
    bool in_physics_ = false;
    bool ignore_time_scale_ = false;
};

inline SignalAwaiter<> operator co_await(const std::shared_ptr<SceneTreeTimer>& timer) {
    return timer->timeout.operator co_await();
}

// Runs the frame. Headless: tests call step(dt); the windowed game does the same from its main loop.
//
// One step, in order: queued input events, then the frame update (next-frame waits, nodes' _process,
// tree timers and tweens, scaled by the time scale), then as many physics ticks as the real step time
// covers at the tick rate (next-physics-frame waits, _physics_process, physics timers and tweens,
// each with the fixed tick length PHYSICS_DELTA), then deferred calls (first in first out), then
// queued frees, then the draw hook.
class SceneTree : public Object {
public:
    enum class ClockMode {
        // The real-time clock advances by each step's unscaled delta (tests, headless runs).
        STEPPED,
        // The real-time clock is the machine's monotonic clock (the windowed game).
        REAL,
    };

    SceneTree();
    ~SceneTree() override;
    std::string get_class_name() const override { return "SceneTree"; }

    // The tree signals and tasks reach (the most recent one alive).
    static SceneTree* current();

    Node* get_root() const { return root_.get(); }
    Node* get_current_scene() const { return current_scene_.get(); }
    void set_current_scene(Node* scene) { current_scene_ = scene; }
    // Frees the current scene at the end of the frame and adds `scene` under the root as the new one.
    Node* change_scene_to_node(std::unique_ptr<Node> scene);

    // One frame of `delta` real seconds.
    void step(double delta);

    // Time.
    void set_time_scale(double scale);
    double get_time_scale() const { return time_scale_; }
    // Every physics tick advances game time by this, whatever the tick rate and time scale.
    static constexpr double PHYSICS_DELTA = 1.0 / 60.0;
    // Ticks per real second, 6 to 900 (60 by default). The game speed control sets it to 60 times
    // the time scale, so physics keeps pace with the scaled frame time at a fixed tick length.
    void set_physics_ticks_per_second(int ticks);
    int get_physics_ticks_per_second() const { return physics_ticks_; }
    double get_physics_delta() const { return PHYSICS_DELTA; }
    // Ticks beyond this in one frame are dropped, so a slow frame cannot snowball. The figure holds
    // at 60 ticks a second and grows in proportion with faster tick rates.
    void set_max_physics_steps_per_frame(int steps);
    int get_max_physics_steps_per_frame() const { return max_physics_steps_; }
    // Game time since the tree started (scaled, stops while paused).
    double get_process_time() const { return process_time_; }
    double get_physics_time() const { return physics_time_; }
    bool is_in_physics_frame() const { return in_physics_; }

    void set_clock_mode(ClockMode mode);
    ClockMode get_clock_mode() const { return clock_mode_; }
    // Real-time clock: unaffected by the time scale and by pause.
    uint64_t get_ticks_msec() const;
    uint64_t get_ticks_usec() const;
    // Seconds since 1970 from the system clock.
    static double get_unix_time();
    uint64_t get_frames_drawn() const { return frames_; }
    uint64_t get_process_frames() const { return frames_; }
    uint64_t get_physics_frames() const { return physics_frames_; }
    // Frames per second over the last real second.
    double get_frames_per_second() const { return fps_; }

    // Pause.
    void set_pause(bool paused);
    bool is_paused() const { return paused_; }

    // Deferred calls, first in first out; dropped when the receiver died first.
    void call_deferred(Object* receiver, std::function<void()> fn);
    void call_deferred(std::function<void()> fn);

    // A one-shot timer counting game time. process_always: runs while paused; process_in_physics:
    // counts on physics ticks; ignore_time_scale: counts real step time.
    std::shared_ptr<SceneTreeTimer> create_timer(double seconds, bool process_always = true,
                                                 bool process_in_physics = false,
                                                 bool ignore_time_scale = false);
    // A tween not bound to a node.
    std::shared_ptr<Tween> create_tween();
    // Every tween still running.
    std::vector<std::shared_ptr<Tween>> get_processed_tweens() const;

    // Groups, in tree order.
    std::vector<Node*> get_nodes_in_group(std::string_view group) const;
    Node* get_first_node_in_group(std::string_view group) const;
    bool has_group(std::string_view group) const;
    void call_group(std::string_view group, const std::function<void(Node&)>& fn);
    size_t get_node_count() const { return node_count_; }

    // Input: stage 1 `_input` on nodes (last and deepest first), stage 2 the interface hook, stage 3
    // `_unhandled_input` in the same order. set_input_as_handled() stops the event.
    void push_input(std::shared_ptr<InputEvent> event);
    // Queued events are dispatched at the start of the next step.
    void queue_input(std::shared_ptr<InputEvent> event);
    void set_input_as_handled() { input_handled_ = true; }
    bool is_input_handled() const { return input_handled_; }
    // The interface's stage (engine/ui installs it).
    std::function<void(InputEvent&)> ui_input_hook;
    // Called at the end of each step to draw the frame (engine/render installs it).
    std::function<void()> draw_hook;

    void quit(int exit_code = 0);
    bool is_quit_requested() const { return quitting_; }
    int get_exit_code() const { return exit_code_; }

    Signal<Node*> node_added;
    Signal<Node*> node_removed;
    Signal<> process_frame;
    Signal<> physics_frame;
    Signal<> quit_requested;

    // Internal.
    detail::FrameWaitList& frame_waits(bool physics) { return physics ? physics_waits_ : frame_waits_; }
    void queue_deferred(detail::LifeRef receiver, std::function<void()> fn);
    void queue_free_node(Node* node);
    // A node's processing switches changed, or it entered or left: the passes' lists follow.
    void update_processing(Node* node);
    // Nodes moved among their siblings: the passes' lists are put back in tree order.
    void processing_order_changed();

private:
    friend class Node;
    friend class Tween;
    struct Deferred {
        detail::LifeRef receiver;
        bool bound = false;
        std::function<void()> fn;
    };

    void dispatch_input(InputEvent& event);
    template <bool Physics>
    void run_nodes(double delta);
    void run_timers(double scaled, double unscaled, bool physics);
    void run_tweens(double scaled, double unscaled, bool physics);
    // A tween made (or started over) now first advances on the next frame or tick.
    void stamp_birth(Tween& tween) const;
    void flush_deferred();
    void flush_frees();
    // The nodes a frame or physics pass may call, kept as they change, so a pass visits them
    // alone rather than the whole tree. `order` holds them in tree order: members that join wait in
    // `joined` and are placed by search, members that leave leave holes; a reordering of the tree
    // marks it `dirty`, to be rebuilt whole.
    struct ProcessList {
        std::vector<Node*> nodes;
        std::vector<Node*> order;
        std::vector<Node*> joined;
        size_t holes = 0;
        bool dirty = false;
        // `order` by priority (tree order among equals) with the priorities it was sorted by, kept
        // while neither the order nor a priority changes.
        std::vector<Node*> by_priority;
        std::vector<int> sorted_priorities;
        uint64_t generation = 1, sorted_generation = 0;
    };
    static constexpr size_t MaxJoinedBeforeRebuild = 256;
    static bool comes_before(const Node* a, const Node* b);
    void refresh_order(ProcessList& list, int pass);
    void rebuild_order(ProcessList& list, int pass);
    void place_joined(ProcessList& list);
    void place_in_passes(Node* node, bool leaving);
    void register_node(Node* node);
    void unregister_node(Node* node);
    void group_add(Node* node, const std::string& group);
    void group_remove(Node* node, const std::string& group);

    std::unique_ptr<Node> root_;
    WeakRef<Node> current_scene_;
    detail::FrameWaitList frame_waits_;
    detail::FrameWaitList physics_waits_;
    std::deque<Deferred> deferred_;
    std::vector<WeakRef<Node>> free_queue_;
    std::vector<std::shared_ptr<SceneTreeTimer>> timers_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<InputEvent>> input_queue_;
    std::unordered_map<std::string, std::vector<Node*>> groups_;
    ProcessList process_lists_[2];
    // The nodes each running pass is about to call (nested passes stack). A node that leaves the
    // tree meanwhile is struck from them, so a pass never calls a gone node and checks no lives.
    std::vector<std::vector<Node*>*> running_passes_;
    std::vector<std::vector<Node*>> spare_pass_lists_;
    double time_scale_ = 1.0;
    double physics_accum_ = 0.0;
    double process_time_ = 0.0;
    double physics_time_ = 0.0;
    double fps_ = 0.0;
    double fps_window_ = 0.0;
    uint64_t fps_frames_ = 0;
    uint64_t stepped_usec_ = 0;
    uint64_t real_start_usec_ = 0;
    uint64_t frames_ = 0;
    uint64_t physics_frames_ = 0;
    size_t node_count_ = 0;
    int physics_ticks_ = 60;
    int max_physics_steps_ = 8;
    int exit_code_ = 0;
    ClockMode clock_mode_ = ClockMode::STEPPED;
    bool paused_ = false;
    bool stepping_ = false;
    bool in_physics_ = false;
    bool input_handled_ = false;
    bool quitting_ = false;
};

}  // namespace eng
