/*
 * Keeps a weak hold on the root scene and finds system nodes among its direct children,
 * remembering for each type where it was last found. It also owns the object that facade signals
 * hang their receiver-less listeners on, and replaces it when the root scene changes.
 * set_root_scene drives both: until it is called, lookups find nothing and listeners wait unbound.
 * The rest are helpers for timers, tree walks and names, and the hook through which saves are
 * requested.
 */
#include "main/glob.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/node2d.h"
#include "engine/core/scene_tree.h"

namespace quib {

namespace detail {

// Binding to null leaves bound_ false, so the listeners can still be claimed by a later root
// scene.
void SceneListeners::bind(eng::Node* root) {
    root_ = eng::WeakRef<eng::Node>(root);
    bound_ = root != nullptr;
}

// Unbound listeners are not gone: bound_ tells a root scene that was freed from one that was never
// set.
bool SceneListeners::scene_gone() const { return bound_ && !root_.get(); }

}  // namespace detail

// The object registry is made first, so that it is still there when the run ends and the listeners'
// object leaves it.
Glob::Glob() { (void)eng::live_object_count(); }

Glob& Glob::get() {
    static Glob glob;
    return glob;
}

eng::Node* Glob::root_scene() const { return root_.get(); }

void Glob::set_root_scene(eng::Node* root) {
    // Compared before root_ is overwritten. Null never counts as the same, so setting no root
    // scene also drops bound listeners.
    const bool same = root && root_.get() == root;
    root_ = eng::WeakRef<eng::Node>(root);
    missing_owners_logged_.clear();
    if (same || !listeners_) return;
    // Listeners made before any root scene was set are adopted here, not dropped.
    if (!listeners_->bound()) {
        listeners_->bind(root);
        return;
    }
    // Another root scene takes over: what listened for the last one hears nothing more.
    listeners_.reset();
}

// May replace the object, so the reference should not be kept across a change of root scene.
detail::SceneListeners& Glob::scene_listeners() {
    if (listeners_ && listeners_->scene_gone()) listeners_.reset();
    if (!listeners_) {
        listeners_ = std::make_unique<detail::SceneListeners>();
        listeners_->bind(root_.get());
    }
    return *listeners_;
}

// A call "foes_of" without its FoeSystem is stored as "foes_of/FoeSystem" and logged as "foes_of:
// no FoeSystem under the root scene; ignored". The tag is not part of the key.
void Glob::report_missing_owner(const LogTag& tag, std::string_view call, std::string_view owner_name) const {
    std::string key(call);
    key.append("/").append(owner_name);
    auto& logged = missing_owners_logged_;
    if (std::find(logged.begin(), logged.end(), key) != logged.end()) return;
    logged.push_back(std::move(key));
    std::string line(call);
    line.append(": no ").append(owner_name).append(" under the root scene; ignored");
    tag.warning(line);
}

size_t Glob::new_system_slot() {
    static size_t next = 0;
    return next++;
}

// Growing the list can move its entries, so a returned reference must not be held while another
// slot is asked for.
Glob::SystemMemo& Glob::system_memo(size_t slot) const {
    if (slot >= system_memos_.size()) system_memos_.resize(slot + 1);
    return system_memos_[slot];
}

// A freed, moved or renamed node fails here and is searched for again. An absent node is not
// remembered either, but one of the wrong type is, with a null typed pointer.
bool Glob::memo_holds(const SystemMemo& memo, std::string_view name) const {
    const eng::Node* node = memo.node.get();
    return node && node->get_parent() == root_.get() && node->get_name() == name;
}

eng::Node* Glob::find_system_node(std::string_view child_name) const {
    eng::Node* root = root_.get();
    if (!root) return nullptr;
    // Facades ask on every call: walk the children in place rather than copying their list.
    for (int i = 0, n = root->get_child_count(); i < n; ++i) {
        eng::Node* child = root->get_child(i);
        if (child->get_name() == child_name) return child;
    }
    return nullptr;
}

// The returned signal lives inside the timer, so the reference ends with it.
eng::Signal<>& Glob::new_timer_timeout(eng::Node& parent, double time, std::unique_ptr<eng::Timer> timer) {
    if (!timer) timer = std::make_unique<eng::Timer>();
    timer->set_one_shot(true);
    auto* placed = static_cast<eng::Timer*>(parent.add_child(std::move(timer)));
    // The timer is its own receiver, and queue_free lets the signal finish before the timer goes.
    placed->timeout.connect(placed, [placed] { placed->queue_free(); });
    placed->start(time);
    return placed->timeout;
}

// Equal heights compare false both ways, as std::sort requires.
bool Glob::sort_by_y_pos(const eng::Node2D& a, const eng::Node2D& b) {
    return a.get_position().y < b.get_position().y;
}

void Glob::free_children(eng::Node& node, const std::vector<const eng::Node*>& spare) {
    for (eng::Node* child : node.get_children()) {
        if (std::find(spare.begin(), spare.end(), child) == spare.end()) child->queue_free();
    }
}

namespace {

// Parents come before children, and the child list is read after `seen` has run on the parent.
void visit_tree(eng::Node& node, const std::function<void(eng::Node*)>& seen) {
    seen(&node);
    for (eng::Node* child : node.get_children()) visit_tree(*child, seen);
}

}  // namespace

void Glob::watch_nodes_in_tree(eng::Node& watcher, std::function<void(eng::Node*)> seen) {
    eng::SceneTree* tree = watcher.get_tree();
    if (!tree) return;
    // Shared because the connection outlives this call, and so that the walk and later
    // announcements use one function object with one state.
    auto shared = std::make_shared<std::function<void(eng::Node*)>>(std::move(seen));
    const eng::Connection added =
        tree->node_added.connect(&watcher, [shared](eng::Node* node) { (*shared)(node); });
    // A watcher that leaves the tree hears it no more; entering again starts a new watch.
    watcher.tree_exiting.connect(
        &watcher, [tree, added] { tree->node_added.disconnect(added); }, eng::ConnectFlags::ONE_SHOT);
    // Walked after connecting, so a node added during the walk is still announced.
    visit_tree(*tree->get_root(), *shared);
}

std::vector<std::string> Glob::get_list_of_variables(const eng::ClassInfo& info,
                                                     const std::vector<std::string>& exclude) {
    std::vector<std::string> names;
    for (const eng::FieldInfo& field : info.fields()) {
        std::string name(field.name.c_str());
        if (std::find(exclude.begin(), exclude.end(), name) == exclude.end())
            names.push_back(std::move(name));
    }
    return names;
}

// Runs of capitals stay together: "maxHPBar" splits only before the H and gives "Max Hpbar".
std::string Glob::pretty_enum(std::string_view enum_string) {
    // Split into words at underscores and where a lower-case letter meets an upper-case one.
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i < enum_string.size(); ++i) {
        char c = enum_string[i];
        if (c == '_') {
            // Leading or doubled underscores make no empty words, so w[0] below always exists.
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
            continue;
        }
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)) &&
            std::islower(static_cast<unsigned char>(enum_string[i - 1])) && !word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
        word.push_back(c);
    }
    if (!word.empty()) words.push_back(std::move(word));
    std::string out;
    for (std::string& w : words) {
        for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
        if (!out.empty()) out.push_back(' ');
        out += w;
    }
    return out;
}

std::string Glob::dir_enum(std::string_view enum_string) {
    std::string out(enum_string);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Glob::system_save_request() {
    if (!save_request_handler_) {
        Glob::Log.warning("system_save_request: no session system to save through");
        return false;
    }
    return save_request_handler_();
}

// An empty handler uninstalls the last one; requests then warn and return false.
void Glob::set_save_request_handler(std::function<bool()> handler) {
    save_request_handler_ = std::move(handler);
}

}  // namespace quib
