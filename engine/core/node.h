#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace eng {

class SceneTree;
class InputEvent;
class ClassInfo;
class Variant;
class Tween;

// A node owns its children; the scene tree drives their lifecycle and processing.
//
// Lifecycle when a subtree enters the tree: every node of it enters (parent first, children in order),
// then every node that has not been ready yet becomes ready (children before their parent, in child
// order). On exit: children exit before their parent (last child first), each emitting tree_exiting
// before it leaves; tree_exited follows once the whole subtree has left, in the same order.
class Node : public Object {
public:
    enum class ProcessMode { INHERIT, PAUSABLE, WHEN_PAUSED, ALWAYS, DISABLED };
    // What the renderer makes of a node, set once by the drawing classes so its walk needs no casts.
    enum class DrawRole : uint8_t { NONE, ITEM, LIGHT, AMBIENT, LAYER, VIEW };

private:
    // What the renderer reads of every node each frame, first, beside the object's own id: a busy
    // frame walks thousands of nodes and should meet few cache lines in each.
    DrawRole draw_role_ = DrawRole::NONE;
    bool canvas_item_ = false;
    bool queued_free_ = false;
    std::vector<std::unique_ptr<Node>> children_;

public:

    Node();
    explicit Node(std::string name);
    ~Node() override;

    std::string get_class_name() const override { return "Node"; }
    const Node* as_node() const override { return this; }
    // The fields scene files may set (engine/core/node_fields.cpp).
    static const ClassInfo& static_class_info();
    DrawRole get_draw_role() const { return draw_role_; }
    // Whether this is a CanvasItem, answered without a cast: transforms and modulates walk their
    // canvas-item ancestors every frame.
    bool is_canvas_item() const { return canvas_item_; }

    const std::string& get_name() const { return name_; }
    // A name taken by a sibling gets a number suffix ("Timer" -> "Timer2").
    void set_name(std::string_view name);

    // Children.
    Node* add_child(std::unique_ptr<Node> child);
    template <class T, class... A>
    T* create_child(A&&... args) {
        return static_cast<T*>(add_child(std::make_unique<T>(std::forward<A>(args)...)));
    }
    // Detaches the child (it exits the tree) and hands it back.
    std::unique_ptr<Node> remove_child(Node* child);
    // Moves the child to `index` among its siblings; negative counts from the end.
    void move_child(Node* child, int index);
    // Moves this node under new_parent, keeping its global transform when it has one.
    void reparent(Node* new_parent, bool keep_global_transform = true);

    Node* get_parent() const { return parent_; }
    std::vector<Node*> get_children() const;
    // Negative indexes count from the end; nullptr when out of range. Inline: walks over every child
    // of a busy scene ask it each frame.
    Node* get_child(int index) const {
        const int count = static_cast<int>(children_.size());
        if (index < 0) index += count;
        if (index < 0 || index >= count) return nullptr;
        return children_[static_cast<size_t>(index)].get();
    }
    int get_child_count() const { return static_cast<int>(children_.size()); }
    // The position among the parent's children, -1 without a parent.
    int get_index() const;
    bool is_ancestor_of(const Node* node) const;

    // Paths: "Child", "A/B", "..", "../Sibling", "/root/Main" from the tree root, "%Name" for a
    // uniquely named node of this node's scene. get_node logs an error when nothing is there.
    Node* get_node(std::string_view path) const;
    Node* get_node_or_null(std::string_view path) const;
    bool has_node(std::string_view path) const { return get_node_or_null(path) != nullptr; }
    template <class T>
    T* get_node_as(std::string_view path) const {
        return dynamic_cast<T*>(get_node_or_null(path));
    }
    // The path from the tree root ("/root/Main/Map") or from the topmost ancestor when outside a tree.
    std::string get_path() const;

    // Depth-first search by name pattern ('*' and '?' wildcards).
    Node* find_child(std::string_view pattern, bool recursive = true) const;
    std::vector<Node*> find_children(std::string_view pattern, bool recursive = true) const;
    template <class T>
    T* first_child_of() const {
        for (auto& c : children_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T, class Pred>
    T* find_descendant(Pred&& pred) const {
        for (auto& c : children_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && pred(*t)) return t;
            if (T* found = c->template find_descendant<T>(pred)) return found;
        }
        return nullptr;
    }
    template <class T>
    T* find_descendant() const {
        return find_descendant<T>([](const T&) { return true; });
    }

    // Scene ownership: the root of the scene this node was built in ("%Name" lookups use it).
    void set_owner(Node* owner) { owner_ = owner; }
    Node* get_owner() const { return owner_.get(); }
    void set_unique_name_in_owner(bool on) { unique_name_ = on; }
    bool is_unique_name_in_owner() const { return unique_name_; }
    // The scene file this node is the root of an instance of; empty for nodes made in code.
    void set_scene_file_path(std::string path) { scene_file_path_ = std::move(path); }
    const std::string& get_scene_file_path() const { return scene_file_path_; }
    // An instance whose inner nodes the outer scene may change and save.
    void set_editable_instance(bool on) { editable_instance_ = on; }
    bool is_editable_instance() const { return editable_instance_; }

    // Tree.
    bool is_inside_tree() const { return tree_ != nullptr; }
    // True from the start of the node's exit until it has left its parent.
    bool is_exiting_tree() const { return exiting_; }
    SceneTree* get_tree() const { return tree_; }
    bool is_node_ready() const { return ready_done_; }

    // Freeing.
    // Frees at the end of the frame; until then the node stays a valid child.
    void queue_free();
    bool is_queued_for_deletion() const { return queued_free_; }
    // Frees now: the node (with its subtree) exits the tree, is detached and destroyed.
    void free();

    // Metadata.
    void set_meta(std::string_view key, const Variant& value);
    Variant get_meta(std::string_view key) const;
    Variant get_meta(std::string_view key, const Variant& fallback) const;
    bool has_meta(std::string_view key) const;
    void remove_meta(std::string_view key);
    std::vector<std::string> get_meta_list() const;

    // Groups.
    void add_to_group(std::string_view group);
    void remove_from_group(std::string_view group);
    bool is_in_group(std::string_view group) const;
    const std::vector<std::string>& get_groups() const { return groups_; }

    // Processing. Frame, physics and input processing are on for nodes that override the virtual,
    // unless switched off.
    void set_process(bool on) {
        process_ = on ? Switch::ON : Switch::OFF;
        processing_changed();
    }
    bool is_processing() const;
    void set_physics_process(bool on) {
        physics_ = on ? Switch::ON : Switch::OFF;
        processing_changed();
    }
    bool is_physics_processing() const;
    void set_process_input(bool on) { input_ = on ? Switch::ON : Switch::OFF; }
    bool is_processing_input() const;
    void set_process_unhandled_input(bool on) { unhandled_ = on ? Switch::ON : Switch::OFF; }
    bool is_processing_unhandled_input() const;
    // Lower runs first within a frame.
    void set_process_priority(int priority) { priority_ = priority; }
    int get_process_priority() const { return priority_; }
    void set_physics_process_priority(int priority) { physics_priority_ = priority; }
    int get_physics_process_priority() const { return physics_priority_; }

    void set_process_mode(ProcessMode mode);
    ProcessMode get_process_mode() const { return process_mode_; }
    // The mode after following INHERIT up the tree (the root counts as PAUSABLE).
    ProcessMode get_effective_process_mode() const;
    // Whether this node runs now, given the tree's pause state.
    bool can_process() const;

    // A tween bound to this node: it dies with the node and pauses when the node cannot process.
    std::shared_ptr<Tween> create_tween();

    // Runs fn at the end of the frame unless this node has been freed by then.
    void call_deferred(std::function<void()> fn);

    // Signals.
    Signal<> tree_entered;
    Signal<> ready;
    Signal<> tree_exiting;
    Signal<> tree_exited;
    Signal<Node*> child_entered_tree;
    Signal<Node*> child_exiting_tree;
    Signal<> renamed;

    // Virtuals.
    virtual void _enter_tree() {}
    virtual void _ready() {}
    virtual void _exit_tree() {}
    virtual void _process(double delta);
    virtual void _physics_process(double delta);
    virtual void _input(InputEvent& event);
    virtual void _unhandled_input(InputEvent& event);

protected:
    // Engine-side per-frame work (timers, cameras) that runs before _process whatever the switches say.
    virtual void _internal_process(double) {}
    virtual void _internal_physics_process(double) {}
    void set_draw_role(DrawRole role) { draw_role_ = role; }
    // Set by CanvasItem while one is being built until its own part is torn down.
    void set_canvas_item(bool on) { canvas_item_ = on; }
    void set_internal_process(bool on) {
        internal_process_ = on;
        processing_changed();
    }
    void set_internal_physics_process(bool on) {
        internal_physics_ = on;
        processing_changed();
    }

private:
    friend class SceneTree;
    enum class Switch : uint8_t { DEFAULT, ON, OFF, UNUSED };
    struct Meta;
    struct ChildNames;

    void propagate_enter(SceneTree* tree);
    void propagate_ready();
    void propagate_exit();
    void propagate_after_exit();
    void prepare_free();
    std::string unique_child_name(std::string_view wanted, const Node* except) const;
    Node* find_unique_named(std::string_view name) const;
    void attach(std::unique_ptr<Node> child, int index);
    void renumber_children(size_t from);
    void index_child_name(Node* child);
    void unindex_child_name(Node* child);
    // Tells the tree that this node may have started or stopped frame or physics processing.
    void processing_changed();
    // Drops the remembered effective mode of this node and of the descendants that follow it.
    void forget_resolved_mode();

    std::string name_;
    Node* parent_ = nullptr;
    SceneTree* tree_ = nullptr;
    WeakRef<Node> owner_;
    std::vector<std::string> groups_;
    std::string scene_file_path_;
    std::unique_ptr<Meta> meta_;
    // Built once a parent has many children, so naming and finding one stays cheap.
    std::unique_ptr<ChildNames> child_names_;
    int index_ = -1;                // position among the parent's children
    int proc_slot_[2] = {-1, -1};   // place in the tree's frame and physics processing lists
    int order_slot_[2] = {-1, -1};  // place in those lists' tree order; -1 while waiting to be placed
    int priority_ = 0;
    int physics_priority_ = 0;
    ProcessMode process_mode_ = ProcessMode::INHERIT;
    // The effective mode once looked up; INHERIT while unknown. Every processing node asks each frame.
    mutable ProcessMode resolved_mode_ = ProcessMode::INHERIT;
    Switch process_ = Switch::DEFAULT;
    Switch physics_ = Switch::DEFAULT;
    Switch input_ = Switch::DEFAULT;
    Switch unhandled_ = Switch::DEFAULT;
    bool internal_process_ = false;
    bool internal_physics_ = false;
    bool ready_done_ = false;
    bool unique_name_ = false;
    bool editable_instance_ = false;
    bool exiting_ = false;
};

}  // namespace eng
