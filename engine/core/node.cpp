/*
 * Implements a tree of owned nodes: naming, attaching and detaching, path and pattern lookup, the
 * enter, ready and exit passes, freeing, metadata, groups and processing switches. Adding a child
 * goes through attach, which settles its name, parent and position, and only then, when the parent
 * is in a tree, through the enter and ready passes. Removal runs the other way: the exit pass
 * happens while the child is still attached, then it is unlinked, and tree_exited comes last. User
 * callbacks run in the middle of these passes and may change the tree, so the code walks snapshots
 * and checks links again after each callback. Sibling names stay unique, which paths and the
 * optional name index rely on.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/node2d.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/core/variant.h"

namespace eng {

// Entries sit in a plain vector searched from the front, so get_meta_list returns keys in the
// order they were first set.
struct Node::Meta {
    std::vector<std::pair<std::string, Variant>> entries;
};

// Exists only once a parent has reached CHILD_INDEX_MIN children; it is then kept until the parent
// is destroyed, even if the count drops again. While it is null, names are found by scanning
// children_.
struct Node::ChildNames {
    // Keys view the children's own names; a child leaves the index before its name changes.
    std::unordered_map<std::string_view, Node*> by_name;
    // Per base name: every numbered name from base2 up to (not including) this one is taken.
    std::unordered_map<std::string, uint64_t> next_free;
};

namespace {

// Below this many children a scan of the siblings is cheaper than keeping an index.
constexpr size_t CHILD_INDEX_MIN = 32;

// Greedy match that remembers only the last star. On a mismatch it lets that star swallow one more
// character and retries from there. "a*c" against "abcc": the star first takes nothing, then "b",
// the c matches, but text is left over, so the star takes "bc" and the final c matches. An empty
// pattern matches only empty text.
bool wildcard_match(std::string_view pattern, std::string_view text) {
    size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// Callbacks may add, remove or free children during a pass, which would invalidate iterators into
// children_. The copy holds weak references, so a child freed meanwhile reads as null and is
// skipped.
std::vector<WeakRef<Node>> snapshot(const std::vector<std::unique_ptr<Node>>& children) {
    std::vector<WeakRef<Node>> out;
    out.reserve(children.size());
    for (auto& c : children) out.emplace_back(c.get());
    return out;
}

}  // namespace

Node::Node() = default;

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    begin_destruction();
    if (tree_) {
        // Destroyed without leaving the tree first (the tree itself is going): leave quietly.
        tree_->unregister_node(this);
        tree_ = nullptr;
    }
    // The index goes before the children because its keys view their name strings.
    child_names_.reset();
    while (!children_.empty()) {
        // Each child is taken out of the vector and loses its parent link before it is destroyed,
        // so its destructor can neither reach this half-destroyed node nor be found in children_.
        // The last child goes first.
        std::unique_ptr<Node> c = std::move(children_.back());
        children_.pop_back();
        c->parent_ = nullptr;
        c.reset();
    }
}

// An empty name falls back to the class name. The node itself is excluded from the clash test, so
// setting the current name again changes nothing and emits nothing.
void Node::set_name(std::string_view name) {
    std::string wanted(name.empty() ? get_class_name() : std::string(name));
    std::string final_name = parent_ ? parent_->unique_child_name(wanted, this) : wanted;
    if (final_name == name_) return;
    // The index key is a view of name_, so the entry has to be removed while the old text is still
    // there and added again after the assignment.
    if (parent_) parent_->unindex_child_name(this);
    name_ = std::move(final_name);
    if (parent_) parent_->index_child_name(this);
    renamed.emit();
}

// Must run after the child's name is final, since the key points into that string. Does nothing
// while the parent has no index.
void Node::index_child_name(Node* child) {
    if (!child_names_) return;
    child_names_->by_name.emplace(child->name_, child);
}

// Has to be called before the name changes or the child leaves. Besides dropping the entry, it
// lowers the next_free hints so that the freed number can be given out again.
void Node::unindex_child_name(Node* child) {
    if (!child_names_) return;
    auto& by_name = child_names_->by_name;
    // The entry is erased only if it belongs to this child, so a different child stored under the
    // same text keeps its place.
    if (auto it = by_name.find(child->name_); it != by_name.end() && it->second == child) by_name.erase(it);
    // The freed name may be a number under any base that ends inside its digit run.
    const std::string& name = child->name_;
    size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    // Each split of the digit run is a possible base: "Unit12" is number 12 under "Unit" and
    // number 2 under "Unit1". Splits whose number starts with 0 are skipped because generated
    // suffixes never do, and 18 digits are sure to fit in 64 bits.
    for (size_t cut = digits; cut < name.size(); ++cut) {
        if (name[cut] == '0' || name.size() - cut > 18) continue;
        auto hint = child_names_->next_free.find(name.substr(0, cut));
        if (hint == child_names_->next_free.end()) continue;
        uint64_t v = 0;
        for (size_t i = cut; i < name.size(); ++i) v = v * 10 + static_cast<uint64_t>(name[i] - '0');
        // Hints start at 2, so 0 and 1 are of no interest. A freed number at or above the hint was
        // never promised as taken and needs no change.
        if (v >= 2 && v < hint->second) hint->second = v;
    }
}

// Restores the rule that index_ equals the position in children_. Callers pass the first position
// that shifted; earlier ones are still right.
void Node::renumber_children(size_t from) {
    for (size_t i = from; i < children_.size(); ++i) children_[i]->index_ = static_cast<int>(i);
}

// Returns the wanted name if no sibling but `except` has it, otherwise base plus the first free
// number above the one it ended in. It only chooses; the caller stores and indexes the name. A
// taken "Timer" gives "Timer2", and a taken "Unit007" goes on at "Unit8".
std::string Node::unique_child_name(std::string_view wanted, const Node* except) const {
    auto taken = [&](std::string_view n) {
        if (child_names_) {
            auto it = child_names_->by_name.find(n);
            return it != child_names_->by_name.end() && it->second != except;
        }
        for (auto& c : children_)
            if (c.get() != except && c->name_ == n) return true;
        return false;
    };
    if (!taken(wanted)) return std::string(wanted);
    size_t digits = wanted.size();
    while (digits > 0 && wanted[digits - 1] >= '0' && wanted[digits - 1] <= '9') --digits;
    std::string base(wanted.substr(0, digits));
    // A name without a usable number counts as number 1, which makes 2 the first suffix. That
    // includes a name of digits only: a taken "12" becomes "122".
    uint64_t n = 1;
    // "Unit3" continues as "Unit4"; a run of digits too long to count on is kept as part of the base.
    if (digits > 0 && digits < wanted.size() && wanted.size() - digits <= 9) {
        n = 0;
        for (size_t i = digits; i < wanted.size(); ++i) n = n * 10 + static_cast<uint64_t>(wanted[i] - '0');
    } else {
        base = std::string(wanted);
    }
    if (child_names_) {
        // Numbers below the base's hint are known taken, so a run of same-named children costs a
        // constant per add instead of a scan of every sibling.
        uint64_t& hint = child_names_->next_free.try_emplace(base, 2).first->second;
        uint64_t v = n + 1;
        // With the hint at 10, a taken "Unit" would start at 2 and can jump straight to 10. A
        // taken "Unit20" starts at 21, above the hint, and must leave the hint alone because
        // nothing is known about 10 to 20.
        bool from_hint = v <= hint;
        if (from_hint) v = hint;
        while (taken(base + std::to_string(v))) ++v;
        // v itself is still free here, so the hint's promise holds whether or not the caller goes
        // on to use the name.
        if (from_hint) hint = v;
        return base + std::to_string(v);
    }
    // One pass marks the numbers already used after the base, so a parent with thousands of
    // same-named children does not rescan them for every candidate. The first free number is at
    // most one past the count of siblings, so larger ones need no mark.
    std::vector<bool> used(children_.size() + 1, false);
    for (auto& c : children_) {
        if (c.get() == except) continue;
        std::string_view other = c->name_;
        // Only names this function could generate count: the base, then at most 18 digits without
        // a leading zero. "Unit04" therefore does not block "Unit4".
        if (other.size() <= base.size() || other.size() - base.size() > 18 ||
            other.compare(0, base.size(), base) != 0 || other[base.size()] == '0')
            continue;
        uint64_t v = 0;
        bool number = true;
        for (size_t i = base.size(); i < other.size() && number; ++i) {
            if (other[i] < '0' || other[i] > '9') number = false;
            v = v * 10 + static_cast<uint64_t>(other[i] - '0');
        }
        // Slot 0 stands for n + 1. For a taken "Unit" with siblings "Unit2" and "Unit4", n is 1,
        // slots 0 and 2 are marked, the first gap is slot 1 and the result is "Unit3".
        if (number && v > n && v - n - 1 < used.size()) used[v - n - 1] = true;
    }
    size_t first = 0;
    while (first < used.size() && used[first]) ++first;
    return base + std::to_string(n + 1 + first);
}

// Takes ownership and returns the raw pointer for convenience, or null when given null. The child
// may come back under a different name if a sibling already had its own.
Node* Node::add_child(std::unique_ptr<Node> child) {
    if (!child) {
        log_error("[Node] add_child: no node given");
        return nullptr;
    }
    ENG_DEV_CHECK(child->parent_ == nullptr, "add_child: node already has a parent");
    ENG_DEV_CHECK(child.get() != this && !child->is_ancestor_of(this),
                  "add_child: node would contain itself");
    Node* raw = child.get();
    // Attaching comes before the enter pass so that _enter_tree already sees the parent, the final
    // name and the index.
    attach(std::move(child), -1);
    if (tree_) {
        raw->propagate_enter(tree_);
        // Under a parent that is not ready yet (added from its _enter_tree or a sibling's _ready),
        // the child becomes ready with the parent's own pass, after the whole subtree has entered.
        if (ready_done_) raw->propagate_ready();
    }
    return raw;
}

// Links the child without any lifecycle calls. An index that is negative or past the end appends.
// The name is made unique before the child joins children_, and the remembered process mode is
// dropped because INHERIT now resolves through a new parent.
void Node::attach(std::unique_ptr<Node> child, int index) {
    Node* raw = child.get();
    raw->name_ = unique_child_name(raw->name_.empty() ? raw->get_class_name() : raw->name_, raw);
    raw->parent_ = this;
    raw->forget_resolved_mode();
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        raw->index_ = static_cast<int>(children_.size());
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
        renumber_children(static_cast<size_t>(index));
    }
    if (child_names_) {
        index_child_name(raw);
    } else if (children_.size() >= CHILD_INDEX_MIN) {
        // The new child is already in children_ at this point, so the loop indexes it along with
        // its siblings.
        child_names_ = std::make_unique<ChildNames>();
        for (auto& c : children_) index_child_name(c.get());
    }
}

// Returns ownership to the caller, or null if the node is not a child here or a handler detached
// it during the exit pass.
std::unique_ptr<Node> Node::remove_child(Node* child) {
    auto find = [&] {
        // A child knows its place; a layer holding many floating numbers needs no scan for each.
        if (child && child->parent_ == this && child->index_ >= 0 &&
            static_cast<size_t>(child->index_) < children_.size() &&
            children_[static_cast<size_t>(child->index_)].get() == child)
            return children_.begin() + child->index_;
        return std::find_if(children_.begin(), children_.end(),
                            [&](const std::unique_ptr<Node>& c) { return c.get() == child; });
    };
    if (!child || find() == children_.end()) {
        log_error(strf("[Node] remove_child: '%s' is not a child of '%s'",
                       child ? child->name_.c_str() : "null", name_.c_str()));
        return nullptr;
    }
    if (tree_ && child->tree_) {
        // The child exits while still attached, so its exit handlers can still use its parent and
        // path.
        child_exiting_tree.emit(child);
        child->propagate_exit();
    }
    // Handlers may have moved things around; look again.
    auto it = find();
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    size_t pos = static_cast<size_t>(it - children_.begin());
    // Done while the name is unchanged and before the erase; the positions after the gap are then
    // renumbered.
    unindex_child_name(out.get());
    children_.erase(it);
    renumber_children(pos);
    out->parent_ = nullptr;
    out->index_ = -1;
    out->forget_resolved_mode();
    // exiting_ is set only if the exit pass ran, so a child removed outside a tree emits no
    // tree_exited. When the signal fires, the child no longer has a parent.
    if (out->exiting_) out->propagate_after_exit();
    return out;
}

// Only reorders: the child neither exits nor enters the tree, and the name index stays valid
// because node addresses and names do not change.
void Node::move_child(Node* child, int index) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) {
        log_error("[Node] move_child: not a child");
        return;
    }
    int count = static_cast<int>(children_.size());
    if (index < 0) index += count;
    // With 5 children, -1 becomes 4, while -9 becomes -4 and is clamped to 0.
    index = std::clamp(index, 0, count - 1);
    int from = static_cast<int>(it - children_.begin());
    if (from == index) return;
    std::unique_ptr<Node> c = std::move(*it);
    children_.erase(it);
    children_.insert(children_.begin() + index, std::move(c));
    // Positions below the smaller of the two indexes did not shift.
    renumber_children(static_cast<size_t>(std::min(from, index)));
    if (tree_) tree_->processing_order_changed();
}

// Works by removing and adding, so inside a tree the node exits and enters again, and may be
// renamed under the new parent. ready_done_ is not cleared on the way, so _ready does not run a
// second time.
void Node::reparent(Node* new_parent, bool keep_global_transform) {
    if (!new_parent || new_parent == parent_) return;
    if (!parent_) {
        log_error("[Node] reparent: a node without a parent cannot be moved");
        return;
    }
    if (new_parent == this || is_ancestor_of(new_parent)) {
        log_error("[Node] reparent: cannot move a node under itself");
        return;
    }
    auto* n2d = dynamic_cast<Node2D*>(this);
    Transform2D global;
    // Read before detaching, since the global transform depends on the ancestors the node is about
    // to lose.
    if (n2d) global = n2d->get_global_transform();
    std::unique_ptr<Node> self = parent_->remove_child(this);
    // An exit handler may already have taken the node elsewhere, in which case there is nothing
    // left to move.
    if (!self) return;
    new_parent->add_child(std::move(self));
    if (n2d && keep_global_transform) n2d->set_global_transform(global);
}

std::vector<Node*> Node::get_children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

int Node::get_index() const { return parent_ ? index_ : -1; }

// Strict: a node is not its own ancestor, and null gives false.
bool Node::is_ancestor_of(const Node* node) const {
    for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// Searches depth first from the owner, or from this node if it has none. A match must be flagged
// unique and either belong to that scope or have no owner.
Node* Node::find_unique_named(std::string_view name) const {
    const Node* scope = owner_.get() ? owner_.get() : this;
    auto search = [&](auto&& self, const Node* n) -> Node* {
        for (auto& c : n->children_) {
            if (c->unique_name_ && c->name_ == name && (c->owner_.get() == scope || !c->owner_.get()))
                return c.get();
            if (Node* found = self(self, c.get())) return found;
        }
        return nullptr;
    };
    if (Node* found = search(search, scope)) return found;
    // Covers a node that no longer sits below its owner, whose own subtree the first search would
    // miss.
    if (scope != this) return search(search, this);
    return nullptr;
}

// Walks the path one segment at a time and returns null as soon as a step fails, including ".."
// above the topmost node. An empty path gives null, whereas "." gives this node.
Node* Node::get_node_or_null(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Node* cur = this;
    if (path.front() == '/') {
        const Node* top = this;
        while (top->parent_) top = top->parent_;
        path.remove_prefix(1);
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        // The first segment of an absolute path has to name the topmost ancestor itself:
        // "/root/Main" checks "root" and then looks for "Main" below it.
        if (first != top->name_) return nullptr;
        if (slash == std::string_view::npos) return const_cast<Node*>(top);
        path.remove_prefix(slash + 1);
        cur = top;
    }
    while (cur && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty segments are skipped, so "A//B" and "A/B/" both lead where "A/B" does.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur->parent_;
            continue;
        }
        if (part.front() == '%') {
            cur = cur->find_unique_named(part.substr(1));
            continue;
        }
        const Node* next = nullptr;
        if (cur->child_names_) {
            auto it = cur->child_names_->by_name.find(part);
            cur = it != cur->child_names_->by_name.end() ? it->second : nullptr;
            continue;
        }
        for (auto& c : cur->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        cur = next;
    }
    return const_cast<Node*>(cur);
}

Node* Node::get_node(std::string_view path) const {
    Node* n = get_node_or_null(path);
    if (!n) {
        // A string_view need not end in a null character, so its length is passed along for
        // printing.
        log_error(strf("[Node] get_node: no node at '%.*s' from '%s'", static_cast<int>(path.size()),
                       path.data(), get_path().c_str()));
    }
    return n;
}

// Inside a tree the result starts with a slash and works as an absolute path; outside one it is
// relative in form, such as "Main/Map", and begins with the topmost ancestor's name.
std::string Node::get_path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
    std::string out;
    bool absolute = tree_ != nullptr;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty() || absolute) out += '/';
        out += (*it)->name_;
    }
    return out;
}

// Tests all direct children before going deeper, so a direct match beats a nested one under an
// earlier sibling.
Node* Node::find_child(std::string_view pattern, bool recursive) const {
    for (auto& c : children_)
        if (wildcard_match(pattern, c->name_)) return c.get();
    if (recursive) {
        for (auto& c : children_)
            if (Node* found = c->find_child(pattern, true)) return found;
    }
    return nullptr;
}

// Lists each child followed by its own matches, so the first entry can differ from find_child.
// With children A (holding X2) and X1, "X*" lists X2 first, while find_child returns X1.
std::vector<Node*> Node::find_children(std::string_view pattern, bool recursive) const {
    std::vector<Node*> out;
    for (auto& c : children_) {
        if (wildcard_match(pattern, c->name_)) out.push_back(c.get());
        if (recursive) {
            auto sub = c->find_children(pattern, true);
            out.insert(out.end(), sub.begin(), sub.end());
        }
    }
    return out;
}

// tree_ is set and the node registered before _enter_tree, so the callback can already use the
// tree.
void Node::propagate_enter(SceneTree* tree) {
    tree_ = tree;
    exiting_ = false;
    tree->register_node(this);
    _enter_tree();
    tree_entered.emit();
    if (parent_) parent_->child_entered_tree.emit(this);
    tree->node_added.emit(this);
    for (auto& w : snapshot(children_)) {
        Node* c = w.get();
        // Skips a child that was moved away, or that already entered because _enter_tree added it
        // through add_child. It also stops descending if a callback took this node out of the
        // tree.
        if (c && c->parent_ == this && !c->tree_ && tree_) c->propagate_enter(tree);
    }
}

void Node::propagate_ready() {
    for (auto& w : snapshot(children_)) {
        Node* c = w.get();
        if (c && c->parent_ == this && c->tree_) c->propagate_ready();
    }
    // Children added while their siblings became ready join this pass.
    for (bool more = true; more;) {
        more = false;
        for (auto& c : children_) {
            if (c->tree_ && !c->ready_done_) {
                c->propagate_ready();
                more = true;
                // Starts over after each child, because its _ready may have changed children_ and
                // invalidated the iterator.
                break;
            }
        }
    }
    if (tree_ && !ready_done_) {
        // Set before _ready, so children added from inside it become ready at once through
        // add_child, and the callback cannot run twice.
        ready_done_ = true;
        _ready();
        ready.emit();
    }
}

// Children leave first, so _exit_tree finds them already outside while this node still has its
// tree. tree_ is cleared last, after node_removed handlers and unregistering.
void Node::propagate_exit() {
    exiting_ = true;
    auto kids = snapshot(children_);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Node* c = it->get();
        if (c && c->parent_ == this && c->tree_) {
            child_exiting_tree.emit(c);
            c->propagate_exit();
        }
    }
    if (!tree_) return;
    _exit_tree();
    tree_exiting.emit();
    SceneTree* tree = tree_;
    tree->node_removed.emit(this);
    tree->unregister_node(this);
    tree_ = nullptr;
}

// Follows exiting_ rather than tree_, which the exit pass has already cleared. Resetting the flag
// first keeps a node from being announced twice.
void Node::propagate_after_exit() {
    exiting_ = false;
    // Same order as the exit itself: children first, last child first.
    auto kids = snapshot(children_);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Node* c = it->get();
        if (c && c->exiting_) c->propagate_after_exit();
    }
    tree_exited.emit();
}

// Calls begin_destruction on the whole subtree, children first, before any destructor runs. Each
// destructor calls it again, so it must tolerate a second call.
void Node::prepare_free() {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->prepare_free();
    begin_destruction();
}

// Repeated calls are ignored. A node outside a tree uses the current one; if there is none the
// flag stays clear, so a later call can still succeed.
void Node::queue_free() {
    if (queued_free_ || !is_alive()) return;
    SceneTree* tree = tree_ ? tree_ : SceneTree::current();
    if (!tree) {
        log_warning(strf("[Node] queue_free: no scene tree to free '%s'", name_.c_str()));
        return;
    }
    queued_free_ = true;
    tree->queue_free_node(this);
}

// Needs a parent because ownership lies in the parent's children_; a loose node belongs to whoever
// holds its unique_ptr.
void Node::free() {
    if (!is_alive()) return;
    if (!parent_) {
        log_error(strf("[Node] free: '%s' has no parent; whoever holds it frees it", name_.c_str()));
        return;
    }
    std::unique_ptr<Node> self = parent_->remove_child(this);
    if (!self) return;
    self->prepare_free();
    // Destroys this very object, so no member may be touched after it.
    self.reset();
}

// Storage is created on first use. Setting an existing key replaces the value and keeps its
// position in the list.
void Node::set_meta(std::string_view key, const Variant& value) {
    if (!meta_) meta_ = std::make_unique<Meta>();
    for (auto& [k, v] : meta_->entries) {
        if (k == key) {
            v = value;
            return;
        }
    }
    meta_->entries.emplace_back(std::string(key), value);
}

Variant Node::get_meta(std::string_view key) const { return get_meta(key, Variant()); }

// Returns a copy; the fallback is used only when the key is absent, not when it holds an empty
// value.
Variant Node::get_meta(std::string_view key, const Variant& fallback) const {
    if (meta_) {
        for (auto& [k, v] : meta_->entries)
            if (k == key) return v;
    }
    return fallback;
}

bool Node::has_meta(std::string_view key) const {
    if (!meta_) return false;
    for (auto& e : meta_->entries)
        if (e.first == key) return true;
    return false;
}

void Node::remove_meta(std::string_view key) {
    if (!meta_) return;
    std::erase_if(meta_->entries, [&](const auto& e) { return e.first == key; });
}

std::vector<std::string> Node::get_meta_list() const {
    std::vector<std::string> out;
    if (meta_)
        for (auto& e : meta_->entries) out.push_back(e.first);
    return out;
}

void Node::add_to_group(std::string_view group) {
    if (is_in_group(group)) return;
    groups_.emplace_back(group);
    // The tree is told after the name is stored, and gets the stored string rather than the
    // caller's view. Without a tree, only the node's own list changes.
    if (tree_) tree_->group_add(this, groups_.back());
}

void Node::remove_from_group(std::string_view group) {
    auto it = std::find(groups_.begin(), groups_.end(), group);
    if (it == groups_.end()) return;
    // Comes before the erase, since *it is the string being handed over.
    if (tree_) tree_->group_remove(this, *it);
    groups_.erase(it);
}

bool Node::is_in_group(std::string_view group) const {
    return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

// DEFAULT counts as on: the node is called until the base virtual is reached and turns the switch
// to UNUSED. The same holds for the three switches below.
bool Node::is_processing() const { return process_ == Switch::ON || process_ == Switch::DEFAULT; }
bool Node::is_physics_processing() const { return physics_ == Switch::ON || physics_ == Switch::DEFAULT; }
bool Node::is_processing_input() const { return input_ == Switch::ON || input_ == Switch::DEFAULT; }
bool Node::is_processing_unhandled_input() const {
    return unhandled_ == Switch::ON || unhandled_ == Switch::DEFAULT;
}

void Node::processing_changed() {
    if (tree_) tree_->update_processing(this);
}

// The base versions only learn that a subclass did not override them, so the tree stops calling.
void Node::_process(double) {
    // Only an undecided switch changes; an explicit ON or OFF is kept. An override that calls this
    // base version while the switch is DEFAULT also ends up UNUSED.
    if (process_ != Switch::DEFAULT) return;
    process_ = Switch::UNUSED;
    processing_changed();
}
void Node::_physics_process(double) {
    if (physics_ != Switch::DEFAULT) return;
    physics_ = Switch::UNUSED;
    processing_changed();
}
void Node::_input(InputEvent&) {
    // processing_changed is not called, as it concerns frame and physics processing only.
    if (input_ == Switch::DEFAULT) input_ = Switch::UNUSED;
}
void Node::_unhandled_input(InputEvent&) {
    if (unhandled_ == Switch::DEFAULT) unhandled_ = Switch::UNUSED;
}

void Node::set_process_mode(ProcessMode mode) {
    if (mode == process_mode_) return;
    process_mode_ = mode;
    forget_resolved_mode();
}

// Call this whenever the mode or the parent changes. With A set to ALWAYS and B and C below it
// inheriting, a change to A clears all three, while a child with its own mode keeps its value.
void Node::forget_resolved_mode() {
    resolved_mode_ = ProcessMode::INHERIT;
    // A child that is unknown has no known descendants following it; one with its own mode follows nobody.
    for (auto& c : children_)
        if (c->resolved_mode_ != ProcessMode::INHERIT && c->process_mode_ == ProcessMode::INHERIT)
            c->forget_resolved_mode();
}

// Looking up one node also fills in each inheriting ancestor up to the first with a mode of its
// own. So a known inheriting child implies a known parent, which is what lets forget_resolved_mode
// stop at unknown children.
Node::ProcessMode Node::get_effective_process_mode() const {
    if (resolved_mode_ == ProcessMode::INHERIT) {
        if (process_mode_ != ProcessMode::INHERIT)
            resolved_mode_ = process_mode_;
        else
            resolved_mode_ = parent_ ? parent_->get_effective_process_mode() : ProcessMode::PAUSABLE;
    }
    return resolved_mode_;
}

// A node outside a tree never processes. The default case is PAUSABLE, since the effective mode is
// never INHERIT.
bool Node::can_process() const {
    if (!tree_) return false;
    switch (get_effective_process_mode()) {
        case ProcessMode::DISABLED: return false;
        case ProcessMode::ALWAYS: return true;
        case ProcessMode::WHEN_PAUSED: return tree_->is_paused();
        default: return !tree_->is_paused();
    }
}

std::shared_ptr<Tween> Node::create_tween() {
    SceneTree* tree = tree_ ? tree_ : SceneTree::current();
    std::shared_ptr<Tween> tween;
    if (tree) {
        tween = tree->create_tween();
    } else {
        log_error("[Node] create_tween: no scene tree; the tween will not run");
        // Callers still get a tween they can configure, though nothing will advance it.
        tween = std::make_shared<Tween>();
    }
    tween->bind_node(this);
    return tween;
}

// Without a tree, fn runs inside this call, so callers cannot count on it running later.
void Node::call_deferred(std::function<void()> fn) {
    SceneTree* tree = tree_ ? tree_ : SceneTree::current();
    if (!tree) {
        log_warning("[Node] call_deferred: no scene tree; called at once");
        fn();
        return;
    }
    // The node is passed along so the tree can tie the call to its lifetime.
    tree->call_deferred(this, std::move(fn));
}

}  // namespace eng
