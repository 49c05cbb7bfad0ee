/*
 * Ties a chatting unit's bubble to its partner's with a line worked out anew each frame. Each
 * bubble registers itself in its unit's tracker when ready, and that entry is how the partner's
 * bubble finds it. Closing removes the entry first, so the partner's line goes while this bubble
 * is still shrinking.
 */
#include "main/unit/skeleton/chat_bubble/chat_bubble.h"

#include <cmath>

#include "engine/render/canvas.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"

namespace quib {

void BubbleLine::set_points(std::vector<eng::Vector2> points) {
    points_ = std::move(points);
    queue_redraw();
}

void BubbleLine::_draw(eng::Canvas& canvas) {
    // A line needs two points; a cleared one draws nothing.
    if (points_.size() >= 2) canvas.draw_polyline(points_, default_color, width, true);
}

ChatBubble::ChatBubble() {
    set_name("ChatBubble");
    auto line = std::make_unique<BubbleLine>();
    line->set_name("Line");
    // Behind the image.
    line->set_z_index(-1);
    // The tree owns the line; line_ only borrows it.
    line_ = static_cast<BubbleLine*>(add_child(std::move(line)));
}

void ChatBubble::_ready() {
    appear();
    if (UnitRoot* root = unit_root.get()) {
        if (UnitMapSpaceTracker* tracker = root->get_map_space_tracker()) tracker->chat_bubble = this;
    }
    line_->default_color = _LINE_COLOR;
    line_->width = _LINE_WIDTH;
    line_->clear_points();
}

void ChatBubble::_process(double delta) {
    HeadBubble::_process(delta);
    update_line();
}

ChatBubble* ChatBubble::partner_bubble() const {
    const UnitRoot* root = unit_root.get();
    const UnitRoot* partner = root ? root->chat_partner.get() : nullptr;
    // Both units must name each other as partner, so a one-sided chat gets no line.
    if (!partner || partner->chat_partner.get() != root) return nullptr;
    const UnitMapSpaceTracker* tracker = partner->get_map_space_tracker();
    auto* bubble = tracker ? dynamic_cast<ChatBubble*>(tracker->chat_bubble.get()) : nullptr;
    if (!bubble || !bubble->is_inside_tree() || !bubble->is_visible()) return nullptr;
    return bubble;
}

void ChatBubble::update_line() {
    const ChatBubble* other = partner_bubble();
    // Converting to local space divides by the scale, which near zero throws the end point far
    // off; the finite check below catches what still overflows.
    auto too_small = [](eng::Vector2 s) { return s.x < _MIN_DRAW_SCALE || s.y < _MIN_DRAW_SCALE; };
    if (!other || too_small(get_scale()) || too_small(other->get_scale())) {
        line_->clear_points();
        return;
    }
    const eng::Vector2 to = line_->to_local(other->get_global_position());
    if (!std::isfinite(to.x) || !std::isfinite(to.y)) {
        line_->clear_points();
        return;
    }
    // Points are in the line's own space, so the first one is the line's origin.
    line_->set_points({{0.0, 0.0}, to});
}

void ChatBubble::close() {
    if (closing_) return;
    closing_ = true;
    if (UnitRoot* root = unit_root.get()) {
        UnitMapSpaceTracker* tracker = root->get_map_space_tracker();
        // Another bubble may have registered since, and its entry must stay.
        if (tracker && tracker->chat_bubble.get() == this) tracker->chat_bubble.reset();
    }
    line_->clear_points();
    shrink_out();
}

}  // namespace quib
