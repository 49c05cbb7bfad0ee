/*
 * Runs a tree of nodes frame by frame. step() delivers queued input, then resumes waiting tasks
 * and runs nodes, timers and tweens for the idle pass, repeats that sequence for as many physics
 * ticks as are due, and ends with deferred calls and frees. Registration keeps the groups and one
 * process list per pass up to date, while the order of a list is repaired only when its pass
 * begins. Callbacks may add, move or free nodes at any moment, so the walks work on copies and
 * check entries before using them.
 */
#include "engine/core/scene_tree.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"

namespace eng {

namespace {

SceneTree* g_current = nullptr;
// Every live tree in the order made; the current one is the most recent still alive, whatever
// order trees are destroyed in.
std::vector<SceneTree*>& live_trees() {
    static std::vector<SceneTree*> trees;
    return trees;
}

// A timer or tween counts as done within this much of its end, so whole-frame steps land exactly.
constexpr double TIME_EPSILON = 1e-9;
// A deferred call that keeps queueing itself must not hang the frame.
constexpr size_t MAX_DEFERRED_PER_FRAME = 100000;

uint64_t steady_usec() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// Pairs a node with its liveness record, so a list collected before callbacks run can tell whether
// the pointer still holds. Check life before touching node.
struct ProcItem {
    Node* node;
    detail::LifeRef life;
    int priority;
};

bool mode_runs(Node::ProcessMode mode, bool paused) {
    switch (mode) {
        case Node::ProcessMode::DISABLED: return false;
        case Node::ProcessMode::ALWAYS: return true;
        case Node::ProcessMode::WHEN_PAUSED: return paused;
        // Any mode not named above runs only while the tree is not paused.
        default: return !paused;
    }
}

int depth_of(const Node* n) {
    int depth = 0;
    for (n = n->get_parent(); n; n = n->get_parent()) ++depth;
    return depth;
}

}  // namespace

// Tree order: a parent before its children, siblings by their index.
bool SceneTree::comes_before(const Node* a, const Node* b) {
    // std::sort and std::upper_bound need a strict order, in which a node does not come before
    // itself.
    if (a == b) return false;
    const int depth_a = depth_of(a), depth_b = depth_of(b);
    const Node* x = a;
    const Node* y = b;
    // At most one of these two loops does anything: it lifts the deeper node to the other's level.
    // With a at depth 3 and b at depth 1, x climbs two parents and y stays.
    for (int d = depth_a; d > depth_b; --d) x = x->get_parent();
    for (int d = depth_b; d > depth_a; --d) y = y->get_parent();
    // One holds the other: the holder comes first.
    if (x == y) return depth_a < depth_b;
    // Climbs both sides in step until they are siblings, whose indices then decide.
    while (x->get_parent() != y->get_parent()) {
        x = x->get_parent();
        y = y->get_parent();
    }
    return x->get_index() < y->get_index();
}

namespace {

// Puts `nodes` (of one tree) in tree order: by each one's path of child indices from the root. The
// paths share one list kept between calls, as the order is rebuilt whenever the tree is reordered.
void sort_by_tree_position(std::vector<Node*>& nodes) {
    // Holds an offset into paths and not a pointer, because paths may reallocate while it is being
    // filled.
    struct Key {
        uint32_t begin, size;
        Node* node;
    };
    thread_local std::vector<int> paths;
    thread_local std::vector<Key> keys;
    paths.clear();
    keys.clear();
    for (Node* n : nodes) {
        const size_t begin = paths.size();
        for (const Node* p = n; p; p = p->get_parent()) paths.push_back(p->get_index());
        // The climb lists indices from node to root, and comparison needs them from the root.
        // Child 2 of the root's child 0 ends in 0, 2; its parent's path is a prefix of that, and a
        // prefix sorts first, which puts parents before children.
        std::reverse(paths.begin() + static_cast<std::ptrdiff_t>(begin), paths.end());
        keys.push_back({static_cast<uint32_t>(begin), static_cast<uint32_t>(paths.size() - begin), n});
    }
    // Taken only after the last push, when the buffer no longer moves.
    const int* at = paths.data();
    std::sort(keys.begin(), keys.end(), [at](const Key& a, const Key& b) {
        return std::lexicographical_compare(at + a.begin, at + a.begin + a.size, at + b.begin,
                                            at + b.begin + b.size);
    });
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i] = keys[i].node;
}

// A list of the tree's nodes reused from frame to frame: a large tree's list would otherwise be
// mapped and unmapped by the allocator every frame. A nested walk takes a fresh list.
class ItemList {
public:
    // Swapping leaves the pool empty, which is why a nested list starts with a buffer of its own.
    ItemList() { items.swap(pool()); }
    ~ItemList() {
        // Clearing first releases the life references; after that the larger of the two buffers is
        // kept.
        items.clear();
        if (items.capacity() > pool().capacity()) items.swap(pool());
    }
    ItemList(const ItemList&) = delete;
    std::vector<ProcItem> items;

private:
    static std::vector<ProcItem>& pool() {
        static std::vector<ProcItem> p;
        return p;
    }
};

}  // namespace

namespace detail {

// An owner that is not a node, or is a node outside any tree, falls back to the current tree. The
// result is null when there is no tree at all.
FrameWaitList* current_frame_waits(bool physics, const Object* owner) {
    // A node's task waits for its own tree's frames: another tree made later never steps it.
    if (const Node* node = owner ? owner->as_node() : nullptr; node && node->get_tree())
        return &node->get_tree()->frame_waits(physics);
    return g_current ? &g_current->frame_waits(physics) : nullptr;
}

}  // namespace detail

SceneTree::SceneTree() {
    live_trees().push_back(this);
    // Set before the root enters, so code run by entering or readying already finds this tree as
    // the current one.
    g_current = this;
    real_start_usec_ = steady_usec();
    root_ = std::make_unique<Node>("root");
    root_->propagate_enter(this);
    root_->propagate_ready();
}

SceneTree::~SceneTree() {
    if (root_) {
        // The nodes go first, while the groups, process lists, timers and queues that their exit
        // may touch are still in place.
        root_->propagate_exit();
        root_->propagate_after_exit();
        root_->prepare_free();
        root_.reset();
    }
    frame_waits_.cancel_all();
    physics_waits_.cancel_all();
    // Waiting tasks may hold these alive; end their waits with the tree.
    for (auto& t : timers_) t->timeout.cancel_waiters();
    for (auto& t : tweens_) t->kill();
    timers_.clear();
    tweens_.clear();
    deferred_.clear();
    free_queue_.clear();
    auto& live = live_trees();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    g_current = live.empty() ? nullptr : live.back();
}

SceneTree* SceneTree::current() { return g_current; }

Node* SceneTree::change_scene_to_node(std::unique_ptr<Node> scene) {
    // The old scene is queued and not freed on the spot, so a callback inside it may change scenes
    // and still return into a live node. Until the queue is flushed, both scenes hang under the
    // root.
    if (Node* old = current_scene_.get()) old->queue_free();
    Node* added = root_->add_child(std::move(scene));
    current_scene_ = added;
    return added;
}

// Zero is allowed and stops scaled time; a negative scale is treated as zero.
void SceneTree::set_time_scale(double scale) { time_scale_ = scale < 0.0 ? 0.0 : scale; }

void SceneTree::set_physics_ticks_per_second(int ticks) { physics_ticks_ = std::clamp(ticks, 6, 900); }

void SceneTree::set_max_physics_steps_per_frame(int steps) { max_physics_steps_ = std::max(1, steps); }

void SceneTree::set_clock_mode(ClockMode mode) {
    if (mode == clock_mode_) return;
    // Keep the clock continuous across the switch.
    uint64_t now = get_ticks_usec();
    clock_mode_ = mode;
    if (mode == ClockMode::REAL) {
        // Places the start so that the next reading is again now: at 5000000 microseconds the
        // start lies five seconds back. If now exceeds the steady clock, the unsigned wrap here is
        // cancelled by the subtraction in get_ticks_usec().
        real_start_usec_ = steady_usec() - now;
    } else {
        stepped_usec_ = now;
    }
}

uint64_t SceneTree::get_ticks_usec() const {
    return clock_mode_ == ClockMode::REAL ? steady_usec() - real_start_usec_ : stepped_usec_;
}

uint64_t SceneTree::get_ticks_msec() const { return get_ticks_usec() / 1000; }

double SceneTree::get_unix_time() {
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

void SceneTree::set_pause(bool paused) { paused_ = paused; }

void SceneTree::call_deferred(Object* receiver, std::function<void()> fn) {
    queue_deferred(receiver ? receiver->life_ref() : detail::LifeRef(), std::move(fn));
}

void SceneTree::call_deferred(std::function<void()> fn) { queue_deferred(detail::LifeRef(), std::move(fn)); }

void SceneTree::queue_deferred(detail::LifeRef receiver, std::function<void()> fn) {
    Deferred d;
    // Read before the move below empties receiver. The flag separates a call made without a
    // receiver, which still runs, from one whose receiver has died, which flush_deferred() drops.
    d.bound = !receiver.empty();
    d.receiver = std::move(receiver);
    d.fn = std::move(fn);
    deferred_.push_back(std::move(d));
}

void SceneTree::queue_free_node(Node* node) { free_queue_.emplace_back(node); }

// The tree holds one reference until the timer fires. An idle timer made in a node's process
// callback is already counted down later in that same frame, as run_timers() comes after
// run_nodes().
std::shared_ptr<SceneTreeTimer> SceneTree::create_timer(double seconds, bool process_always,
                                                        bool process_in_physics, bool ignore_time_scale) {
    auto t = std::make_shared<SceneTreeTimer>();
    t->time_left_ = seconds;
    t->process_always_ = process_always;
    t->in_physics_ = process_in_physics;
    t->ignore_time_scale_ = ignore_time_scale;
    timers_.push_back(t);
    return t;
}

std::shared_ptr<Tween> SceneTree::create_tween() {
    auto t = std::make_shared<Tween>();
    t->tree_ = this;
    stamp_birth(*t);
    tweens_.push_back(t);
    return t;
}

// Records the frame or tick a tween was made in, so that run_tweens() leaves it alone until the
// next one. Outside a step the stamp is zero, which does not match the counters step() has raised
// by the time it is compared.
void SceneTree::stamp_birth(Tween& tween) const {
    tween.born_frame_ = stepping_ ? frames_ : 0;
    tween.born_tick_ = in_physics_ ? physics_frames_ : 0;
}

std::vector<std::shared_ptr<Tween>> SceneTree::get_processed_tweens() const {
    std::vector<std::shared_ptr<Tween>> out;
    for (auto& t : tweens_)
        if (t->is_valid()) out.push_back(t);
    return out;
}

void SceneTree::register_node(Node* node) {
    ++node_count_;
    for (auto& g : node->groups_) group_add(node, g);
    update_processing(node);
}

void SceneTree::unregister_node(Node* node) {
    --node_count_;
    // Entries are blanked and not erased, because run_nodes() is walking these lists by index. A
    // node that leaves during a pass is then skipped, even if it has been deleted.
    for (std::vector<Node*>* pass : running_passes_)
        std::replace(pass->begin(), pass->end(), node, static_cast<Node*>(nullptr));
    for (auto& g : node->groups_) group_remove(node, g);
    place_in_passes(node, true);
}

void SceneTree::update_processing(Node* node) { place_in_passes(node, false); }

void SceneTree::place_in_passes(Node* node, bool leaving) {
    auto on = [](Node::Switch s) { return s == Node::Switch::ON || s == Node::Switch::DEFAULT; };
    bool wants[2] = {node->internal_process_ || on(node->process_),
                     node->internal_physics_ || on(node->physics_)};
    for (int pass = 0; pass < 2; ++pass) {
        bool in = !leaving && node->tree_ == this && wants[pass];
        // A slot of zero or more means the node is a member and gives its index in list.nodes.
        // order_slot_ is the same for list.order, and stays -1 until the node has been placed
        // there.
        int& slot = node->proc_slot_[pass];
        if (in == (slot >= 0)) continue;
        ProcessList& list = process_lists_[pass];
        int& placed = node->order_slot_[pass];
        if (in) {
            slot = static_cast<int>(list.nodes.size());
            list.nodes.push_back(node);
            placed = -1;
            if (list.dirty) continue;
            list.joined.push_back(node);
            // Past a point, one rebuild beats placing each newcomer.
            if (list.joined.size() > MaxJoinedBeforeRebuild) {
                list.joined.clear();
                list.dirty = true;
            }
        } else {
            // Removal moves the last member into the gap, as nodes has no meaningful order: taking
            // B out of A, B, C, D leaves A, D, C. The slot is reset after this, which keeps it
            // right when the node is itself the last one.
            Node* last = list.nodes.back();
            list.nodes[static_cast<size_t>(slot)] = last;
            last->proc_slot_[pass] = slot;
            list.nodes.pop_back();
            slot = -1;
            if (placed >= 0) {
                // A hole keeps the order slots of the other members valid. refresh_order() closes
                // the holes in one go before the next pass.
                list.order[static_cast<size_t>(placed)] = nullptr;
                ++list.holes;
            } else if (!list.dirty) {
                // When the list is dirty, joined may keep nodes that are already gone. That does
                // no harm, because rebuild_order() clears it without reading it.
                std::erase(list.joined, node);
            }
            placed = -1;
        }
    }
}

void SceneTree::processing_order_changed() {
    for (ProcessList& list : process_lists_)
        if (!list.nodes.empty()) list.dirty = true;
}

void SceneTree::refresh_order(ProcessList& list, int pass) {
    if (list.dirty) {
        rebuild_order(list, pass);
    } else if (list.holes > 0 || !list.joined.empty()) {
        // Holes have to go before place_joined(), whose comparisons dereference every entry they
        // meet.
        if (list.holes > 0) std::erase(list.order, nullptr);
        list.holes = 0;
        place_joined(list);
    } else {
        return;
    }
    // Tells run_nodes() that its list sorted by priority is out of date. An unchanged order
    // returned above and keeps its generation.
    ++list.generation;
    for (size_t i = 0; i < list.order.size(); ++i) list.order[i]->order_slot_[pass] = static_cast<int>(i);
}

void SceneTree::rebuild_order(ProcessList& list, int pass) {
    list.dirty = false;
    list.joined.clear();
    list.holes = 0;
    list.order.clear();
    if (list.nodes.empty()) return;
    // Many members: one walk of the tree lists them in order. Few: sorting them by their place is
    // cheaper than visiting every idle node.
    if (list.nodes.size() * 8 >= node_count_) {
        // Chosen when at least one node in eight is a member: 10 members in a tree of 80 take the
        // walk, in a tree of 81 the sort. Listing a node before its children, in child order,
        // gives tree order directly.
        auto walk = [&](auto&& self, Node* n) -> void {
            if (n->proc_slot_[pass] >= 0) list.order.push_back(n);
            for (auto& c : n->children_) self(self, c.get());
        };
        walk(walk, root_.get());
        return;
    }
    list.order = list.nodes;
    sort_by_tree_position(list.order);
}

void SceneTree::place_joined(ProcessList& list) {
    if (list.joined.empty()) return;
    std::vector<Node*> joined;
    joined.swap(list.joined);
    std::sort(joined.begin(), joined.end(), comes_before);
    // Each newcomer goes after everything that comes before it; members already placed keep their
    // order, as nothing reordered the tree since.
    std::vector<Node*> merged;
    merged.reserve(list.order.size() + joined.size());
    auto from = list.order.begin();
    for (Node* n : joined) {
        // joined is sorted, so the search can resume where the last one ended. With A, C, E placed
        // and B, D new, the first round appends A, B, the second C, D, and the rest adds E.
        auto at = std::upper_bound(from, list.order.end(), n, comes_before);
        merged.insert(merged.end(), from, at);
        merged.push_back(n);
        from = at;
    }
    merged.insert(merged.end(), from, list.order.end());
    list.order.swap(merged);
}

void SceneTree::group_add(Node* node, const std::string& group) { groups_[group].push_back(node); }

void SceneTree::group_remove(Node* node, const std::string& group) {
    auto it = groups_.find(group);
    if (it == groups_.end()) return;
    std::erase(it->second, node);
    // Empty groups are dropped because has_group() tests only for the entry.
    if (it->second.empty()) groups_.erase(it);
}

std::vector<Node*> SceneTree::get_nodes_in_group(std::string_view group) const {
    auto it = groups_.find(std::string(group));
    if (it == groups_.end()) return {};
    // Group lists are kept in the order nodes were added, so the copy is sorted on each request.
    // Callers may change the group while they walk it.
    std::vector<Node*> out = it->second;
    if (out.size() > 1) sort_by_tree_position(out);
    return out;
}

Node* SceneTree::get_first_node_in_group(std::string_view group) const {
    auto nodes = get_nodes_in_group(group);
    return nodes.empty() ? nullptr : nodes.front();
}

bool SceneTree::has_group(std::string_view group) const { return groups_.count(std::string(group)) > 0; }

void SceneTree::call_group(std::string_view group, const std::function<void(Node&)>& fn) {
    // Weak references let fn free other members: those are skipped. A member that only leaves the
    // group during the call is still visited, and one added during it is not.
    std::vector<WeakRef<Node>> nodes;
    for (Node* n : get_nodes_in_group(group)) nodes.emplace_back(n);
    for (auto& w : nodes)
        if (Node* n = w.get()) fn(*n);
}

void SceneTree::push_input(std::shared_ptr<InputEvent> event) {
    if (!event) return;
    dispatch_input(*event);
}

void SceneTree::queue_input(std::shared_ptr<InputEvent> event) {
    if (event) input_queue_.push_back(std::move(event));
}

void SceneTree::dispatch_input(InputEvent& event) {
    input_handled_ = false;
    ItemList list;
    std::vector<ProcItem>& order = list.items;
    auto collect = [&](auto&& self, Node* n) -> void {
        order.push_back({n, n->life_ref(), 0});
        for (auto& c : n->children_) self(self, c.get());
    };
    collect(collect, root_.get());
    // Input runs against tree order. With A holding A1, and B after A, the collected list is root,
    // A, A1, B, and the event reaches B, A1, A and then the root.
    std::reverse(order.begin(), order.end());

    auto stage = [&](bool unhandled) {
        for (auto& item : order) {
            if (input_handled_) return;
            Node* n = item.node;
            // The life check has to come first, as an earlier handler may have freed the node. The
            // tree check skips nodes that were taken out but are still alive.
            if (!item.life.get() || !n->tree_ || !n->can_process()) continue;
            if (unhandled) {
                if (n->unhandled_ == Node::Switch::ON || n->unhandled_ == Node::Switch::DEFAULT)
                    n->_unhandled_input(event);
            } else {
                if (n->input_ == Node::Switch::ON || n->input_ == Node::Switch::DEFAULT) n->_input(event);
            }
        }
    };
    stage(false);
    // The interface gets the event between the two node stages. Marking it handled at any point
    // keeps it from everything that follows.
    if (!input_handled_ && ui_input_hook) ui_input_hook(event);
    if (!input_handled_) stage(true);
}

template <bool Physics>
void SceneTree::run_nodes(double delta) {
    // One walk serves both passes; only the switches, priority and callbacks differ.
    constexpr bool Node::*internal = Physics ? &Node::internal_physics_ : &Node::internal_process_;
    constexpr Node::Switch Node::*wanted = Physics ? &Node::physics_ : &Node::process_;
    constexpr int Node::*priority = Physics ? &Node::physics_priority_ : &Node::priority_;
    auto switched_on = [](const Node* n) {
        return n->*wanted == Node::Switch::ON || n->*wanted == Node::Switch::DEFAULT;
    };

    ProcessList& members = process_lists_[Physics ? 1 : 0];
    refresh_order(members, Physics ? 1 : 0);
    // Lower priorities run first; equal ones keep tree order. The sorted order is kept from frame to
    // frame until the members or one of their priorities change.
    bool resort = members.sorted_generation != members.generation;
    // Priorities are compared only while the generations match. Otherwise by_priority may still
    // hold nodes that were freed, and reading them would be invalid.
    for (size_t i = 0; !resort && i < members.by_priority.size(); ++i)
        resort = members.by_priority[i]->*priority != members.sorted_priorities[i];
    if (resort) {
        members.by_priority = members.order;
        std::stable_sort(members.by_priority.begin(), members.by_priority.end(),
                         [](const Node* a, const Node* b) { return a->*priority < b->*priority; });
        members.sorted_priorities.resize(members.by_priority.size());
        for (size_t i = 0; i < members.by_priority.size(); ++i)
            members.sorted_priorities[i] = members.by_priority[i]->*priority;
        members.sorted_generation = members.generation;
    }
    std::vector<Node*> items;
    // Takes a finished pass's buffer if there is one. A pass started inside another finds its own
    // list, since the outer one has been taken out of the spares.
    if (!spare_pass_lists_.empty()) {
        items.swap(spare_pass_lists_.back());
        spare_pass_lists_.pop_back();
    }
    // Whether a node may run is settled here for the whole pass, so pausing from a callback does
    // not stop the nodes after it. The process switches, in contrast, are read as each node's turn
    // comes.
    for (Node* n : members.by_priority)
        if (mode_runs(n->get_effective_process_mode(), paused_)) items.push_back(n);
    // Ends the pass on every way out: its list stops taking strikes and is kept for the next one.
    struct Running {
        SceneTree& tree;
        std::vector<Node*>& items;
        Running(SceneTree& t, std::vector<Node*>& i) : tree(t), items(i) {
            // unregister_node() blanks entries through this pointer, so items must stay where it
            // is and must not grow during the pass.
            tree.running_passes_.push_back(&items);
        }
        Running(const Running&) = delete;
        ~Running() {
            // Nested passes end before the one that started them, so the last entry is this pass's
            // own.
            tree.running_passes_.pop_back();
            items.clear();
            tree.spare_pass_lists_.push_back(std::move(items));
        }
    } running(*this, items);
    for (size_t i = 0; i < items.size(); ++i) {
        Node* n = items[i];
        if (!n) continue;
        if (n->*internal) {
            if constexpr (Physics)
                n->_internal_physics_process(delta);
            else
                n->_internal_process(delta);
        }
        // The internal callback may have removed or freed the node. The list entry is tested,
        // because n itself could dangle.
        if (!items[i]) continue;
        if (switched_on(n)) {
            if constexpr (Physics)
                n->_physics_process(delta);
            else
                n->_process(delta);
        }
    }
}

void SceneTree::run_timers(double scaled, double unscaled, bool physics) {
    if (timers_.empty()) return;
    // Handlers may create timers, which would disturb a walk over timers_. New ones are not in the
    // copy and wait for a later pass.
    std::vector<std::shared_ptr<SceneTreeTimer>> snapshot = timers_;
    for (auto& t : snapshot) {
        if (t->in_physics_ != physics) continue;
        if (paused_ && !t->process_always_) continue;
        t->time_left_ -= t->ignore_time_scale_ ? unscaled : scaled;
        // Repeated subtraction leaves rounding behind: 0.5 less five steps of 0.1 can end near
        // 3e-17 instead of zero, which without the margin would cost one more frame.
        if (t->time_left_ > TIME_EPSILON) continue;
        t->time_left_ = 0.0;
        // Removed before the signal, so handlers find the timer already gone from the list; the
        // snapshot keeps it alive until they return. Time past the end is dropped, not carried
        // over.
        std::erase(timers_, t);
        t->timeout.emit();
    }
}

void SceneTree::run_tweens(double scaled, double unscaled, bool physics) {
    if (tweens_.empty()) return;
    // Tweens made while stepping are appended and wait for the next frame; none leaves the list
    // before the loop ends, so each one stays alive while it steps.
    const size_t count = tweens_.size();
    // Uses an index because a step may append to tweens_ and move its storage. The Tween objects
    // themselves do not move.
    for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
        Tween* t = tweens_[i].get();
        if (!t->is_valid()) continue;
        if ((t->get_process_mode() == TweenProcessMode::PHYSICS) != physics) continue;
        if (physics ? t->born_tick_ == physics_frames_ : t->born_frame_ == frames_) continue;
        if (!t->should_process(paused_)) continue;
        t->step(t->is_ignoring_time_scale() ? unscaled : scaled);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->is_valid(); });
}

void SceneTree::flush_deferred() {
    size_t ran = 0;
    while (!deferred_.empty()) {
        if (++ran > MAX_DEFERRED_PER_FRAME) {
            log_error("[SceneTree] deferred calls keep queueing more; the rest waits for the next frame");
            return;
        }
        // Moved out and popped before it runs, since the call may queue more. Those run in this
        // same flush, up to the limit.
        Deferred d = std::move(deferred_.front());
        deferred_.pop_front();
        if (d.bound && !d.receiver.get()) continue;
        if (d.fn) d.fn();
    }
}

void SceneTree::flush_frees() {
    while (!free_queue_.empty()) {
        std::vector<WeakRef<Node>> batch;
        // Freeing a node can queue others, which land in the emptied queue and are taken by the
        // next round. The references are weak, so a child that went with its parent, or a node
        // queued twice, reads as null the second time.
        batch.swap(free_queue_);
        for (auto& w : batch) {
            Node* n = w.get();
            if (!n) continue;
            if (n == root_.get()) {
                log_error("[SceneTree] the root node cannot be freed");
                n->queued_free_ = false;
                continue;
            }
            if (!n->get_parent()) {
                log_warning(
                    strf("[SceneTree] '%s' was queued for freeing but has no parent; its holder frees it",
                         n->get_name().c_str()));
                continue;
            }
            n->free();
        }
    }
}

void SceneTree::step(double delta) {
    if (delta < 0.0) delta = 0.0;
    ++frames_;
    // Uses the unscaled delta and ignores pausing: a step of 1/60 second adds 16667 microseconds.
    stepped_usec_ += static_cast<uint64_t>(std::llround(delta * 1e6));
    fps_window_ += delta;
    ++fps_frames_;
    if (fps_window_ >= 1.0) {
        // Divides by the time actually gathered, which may exceed a second: three frames of 0.4
        // give 3 / 1.2, or 2.5.
        fps_ = static_cast<double>(fps_frames_) / fps_window_;
        fps_window_ = 0.0;
        fps_frames_ = 0;
    }

    stepping_ = true;
    if (!input_queue_.empty()) {
        std::vector<std::shared_ptr<InputEvent>> events;
        // Events queued by a handler go into the emptied queue and wait for the next step.
        events.swap(input_queue_);
        for (auto& e : events) dispatch_input(*e);
    }

    double scaled = delta * time_scale_;
    if (!paused_) process_time_ += scaled;
    frame_waits_.resume_all();
    process_frame.emit();
    run_nodes<false>(scaled);
    run_timers(scaled, delta, false);
    run_tweens(scaled, delta, false);

    // Ticks come at the tick rate in real time; each one is PHYSICS_DELTA of game time.
    const double real_tick = 1.0 / physics_ticks_;
    // Raises the cap with the tick rate, but not below the configured number: with 8 steps, 120
    // ticks per second allow 16 and 30 ticks still allow 8.
    const int max_ticks = std::max(max_physics_steps_, max_physics_steps_ * physics_ticks_ / 60);
    // Gathers unscaled time, so the time scale does not change how many ticks run.
    physics_accum_ += delta;
    int ticks = 0;
    while (physics_accum_ + TIME_EPSILON >= real_tick && ticks < max_ticks) {
        physics_accum_ -= real_tick;
        // The margin in the loop condition can admit a tick slightly early, which would leave a
        // tiny negative remainder.
        if (physics_accum_ < 0.0) physics_accum_ = 0.0;
        ++ticks;
        ++physics_frames_;
        if (!paused_) physics_time_ += PHYSICS_DELTA;
        in_physics_ = true;
        physics_waits_.resume_all();
        physics_frame.emit();
        run_nodes<true>(PHYSICS_DELTA);
        // Timers and tweens that ignore the time scale count the real length of a tick, the others
        // its game time.
        run_timers(PHYSICS_DELTA, real_tick, true);
        run_tweens(PHYSICS_DELTA, real_tick, true);
        in_physics_ = false;
    }
    // A capped frame drops its backlog rather than carrying it into the next.
    if (ticks >= max_ticks) physics_accum_ = 0.0;

    // Deferred calls run before the frees, so they can still reach nodes queued this frame, and
    // nodes they queue themselves are freed in this step too.
    flush_deferred();
    flush_frees();
    stepping_ = false;
    if (draw_hook) draw_hook();
}

void SceneTree::quit(int exit_code) {
    exit_code_ = exit_code;
    quitting_ = true;
    // Sent last, so listeners already see the exit code and the quitting flag. Nothing is
    // interrupted here: a step in progress runs to its end.
    quit_requested.emit();
}

}  // namespace eng
