/*
 * Works out which control the keyboard focus would move to; nothing here moves it. An explicitly
 * set target wins while it is focusable. Otherwise focus_scope gathers the candidates afresh on
 * each call, and step picks by tree order while find_valid_focus_neighbor picks by position.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"

namespace eng {

namespace {

void collect_focusable(Control* c, std::vector<Control*>& out) {
    // A hidden control ends the walk here, so its whole branch drops out, not just the control
    // itself.
    if (!c->is_visible()) return;
    if (c->is_focusable(true)) out.push_back(c);
    for (Node* n : c->get_children())
        if (auto* k = dynamic_cast<Control*>(n)) collect_focusable(k, out);
}

// Every control the keyboard may focus, in tree order, inside the focus trap if one holds.
std::vector<Control*> focus_scope(const Control* from) {
    std::vector<Control*> out;
    Gui* g = from->get_gui();
    if (!g) return out;
    if (Control* trap = g->get_focus_trap()) {
        collect_focusable(trap, out);
        return out;
    }
    // Walk up to the topmost control, then every root in tree order.
    Node* top = from->get_tree()->get_root();
    std::vector<Node*> stack{top};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (auto* c = dynamic_cast<Control*>(n)) {
            // collect_focusable tests only a control's own visibility on the way down, so the
            // ancestors of this starting point are checked here. It also covers the control's
            // children, hence no further descent.
            if (c->is_visible_in_tree()) collect_focusable(c, out);
            continue;
        }
        std::vector<Node*> kids = n->get_children();
        // Pushed in reverse so that the first child is popped first, which keeps tree order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

Control* step(const Control* from, int dir) {
    std::vector<Control*> scope = focus_scope(from);
    if (scope.empty()) return nullptr;
    long at = -1;
    for (size_t i = 0; i < scope.size(); ++i)
        if (scope[i] == from) at = long(i);
    long n = long(scope.size());
    // A control outside the scope enters at the first entry going forward, or the last going back.
    // Otherwise the index wraps: with n = 3, at = 0 and dir = -1, (-1 % 3 + 3) % 3 gives 2.
    long next = at < 0 ? (dir > 0 ? 0 : n - 1) : ((at + dir) % n + n) % n;
    return scope[size_t(next)];
}

}  // namespace

Control* Control::find_next_valid_focus() const {
    if (Control* c = focus_next_.get(); c && c->is_focusable(true)) return c;
    return step(this, 1);
}

Control* Control::find_prev_valid_focus() const {
    if (Control* c = focus_prev_.get(); c && c->is_focusable(true)) return c;
    return step(this, -1);
}

Control* Control::find_valid_focus_neighbor(Side side) const {
    if (Control* c = focus_neighbor_[int(side)].get(); c && c->is_focusable(true)) {
        Gui* g = get_gui();
        Control* trap = g ? g->get_focus_trap() : nullptr;
        if (!trap || trap == c || trap->is_ancestor_of(c)) return c;
    }
    // The nearest control in that direction that shares some of this control's row (or column);
    // sideways distance counts double.
    Vector2 dir = side == Side::LEFT    ? Vector2(-1, 0)
                  : side == Side::RIGHT ? Vector2(1, 0)
                  : side == Side::TOP   ? Vector2(0, -1)
                                        : Vector2(0, 1);
    Rect2 mine = get_global_rect();
    Vector2 from = mine.get_center();
    Control* best = nullptr;
    double best_score = std::numeric_limits<double>::max();
    for (Control* c : focus_scope(this)) {
        if (c == this || is_ancestor_of(c) || c->is_ancestor_of(this)) continue;
        Rect2 r = c->get_global_rect();
        Vector2 d = r.get_center() - from;
        double along = d.x * dir.x + d.y * dir.y;
        // Centres must lie more than half a pixel ahead, which drops controls behind or level with
        // this one.
        if (along <= 0.5) continue;
        bool overlaps = dir.x != 0 ? (r.position.y < mine.end().y && mine.position.y < r.end().y)
                                   : (r.position.x < mine.end().x && mine.position.x < r.end().x);
        if (!overlaps) continue;
        double across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Lower is better: 100 ahead and level scores 100, while 60 ahead and 30 aside scores 120
        // and loses. On a tie the earlier one in tree order stays.
        double score = along + across * 2.0;
        if (score < best_score) {
            best_score = score;
            best = c;
        }
    }
    return best;
}

}  // namespace eng
