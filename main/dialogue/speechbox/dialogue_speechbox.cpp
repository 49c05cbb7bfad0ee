/*
 * Shows one speaker's lines in a panel whose tail points at the speaker, placed above or below as
 * the camera view allows. Setup and compact mode come before the box enters the tree; it then pops
 * in, follows its anchor each frame and flips by shrinking and growing again. Showing a line is a
 * coroutine that types the text and then waits for a timer, for the player or for nothing, while
 * the input handler skips the typing or emits the advance, guided by shared flags. Closing shuts
 * off input and flips, shrinks the box and frees it.
 */
#include "main/dialogue/speechbox/dialogue_speechbox.h"

#include <algorithm>

#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/input/input_events.h"
#include "engine/render/polygon_2d.h"
#include "main/dialogue/balloon/quib_dialogue_label.h"
#include "main/dialogue/balloon/quib_dialogue_responses_menu.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_node.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/ui_build.h"
#include "main/ui/ui_glob.h"
#include "main/zone/camera_glob.h"
#include "main/zone/quib_camera_2d.h"

namespace quib {

namespace {

// Each half width must stay half of its panel's width (520 / 2 = 260, 360 / 2 = 180), or the panel
// is no longer centred on the tail.
constexpr eng::Vector2 FullPanelSize{520, 140};
constexpr double FullHalfWidth = 260.0;
constexpr eng::Vector2 CompactPanelSize{360, 100};
constexpr double CompactHalfWidth = 180.0;
constexpr double MenuWidth = 300.0;

// Matches the press and not the release, so one click counts once.
bool is_left_press(const eng::InputEvent& event) {
    auto* press = dynamic_cast<const eng::InputEventMouseButton*>(&event);
    return press && press->is_pressed() && press->button_index == eng::MouseButton::LEFT;
}

void place_panel(eng::Control& panel, double half_width, double top, double bottom) {
    panel.set_offset(eng::Side::LEFT, -half_width);
    panel.set_offset(eng::Side::RIGHT, half_width);
    panel.set_offset(eng::Side::TOP, top);
    panel.set_offset(eng::Side::BOTTOM, bottom);
}

}  // namespace

DialogueSpeechbox::DialogueSpeechbox() {
    set_name("DialogueSpeechbox");
    set_process_unhandled_input(true);
    holder_ = add_unique<eng::Control>(*this, *this, "PanelHolder");
    // Ignoring the mouse here and on the panel and labels leaves clicks to _unhandled_input, which
    // advances the text with them.
    holder_->set_mouse_filter(eng::MouseFilter::IGNORE);
    tail_ = add_unique<eng::Polygon2D>(*this, *this, "Tail");
    panel_ = add_unique<NinePatchPanel>(*this, *holder_, "Panel");
    panel_->set_custom_minimum_size(FullPanelSize);
    panel_->set_mouse_filter(eng::MouseFilter::IGNORE);
    place_panel(*panel_, FullHalfWidth, -FullPanelSize.y - _TAIL_HEIGHT, -_TAIL_HEIGHT);
    name_plate_ = add_unique<QuibTextLabel>(*this, *panel_, "CharacterLabel");
    name_plate_->set_font_size_id(FontGlob::XX_SMALL);
    name_plate_->set_fit_content(true);
    name_plate_->set_autowrap(false);
    name_plate_->set_position({18, 10});
    // 36 is the 18 pixel margin on both sides, leaving 484.
    name_plate_->set_size({FullPanelSize.x - 36, 30});
    name_plate_->set_mouse_filter(eng::MouseFilter::IGNORE);
    label_ = add_unique<QuibDialogueLabel>(*this, *panel_, "DialogueLabel");
    label_->set_font_size_id(FontGlob::XX_SMALL);
    label_->set_autowrap(true);
    label_->blip_stream = DiaGlob::voice_blip();
    label_->set_mouse_filter(eng::MouseFilter::IGNORE);
    label_->set_position({18, 44});
    // The label starts 44 down, and 56 leaves 12 free at the bottom: 140 - 56 = 84 high.
    label_->set_size({FullPanelSize.x - 36, FullPanelSize.y - 56});
    menu_ = add_unique<QuibDialogueResponsesMenu>(*this, *holder_, "ResponsesMenu");
    menu_->set_custom_minimum_size({MenuWidth, 0});
    menu_->hide();
    apply_orientation(false);
}

void DialogueSpeechbox::setup(eng::Node2D* anchor, double height, int slot,
                              std::shared_ptr<const DialogueDef> def) {
    anchor_ = anchor;
    anchor_id_ = anchor ? anchor->get_instance_id() : 0;
    // Remembered so that the box keeps its place when the anchor is freed before it closes.
    if (anchor) last_anchor_position_ = anchor->get_global_position();
    anchor_height = height;
    slot_index = slot;
    def_ = std::move(def);
}

void DialogueSpeechbox::apply_compact_mode() {
    compact_ = true;
    panel_->set_custom_minimum_size(CompactPanelSize);
    // Spans 100, the compact panel's height; the label's 328 below is the width 360 less 16 on
    // each side.
    place_panel(*panel_, CompactHalfWidth, -120, -20);
    label_->set_custom_minimum_size({328, 60});
    label_->set_font_size_id(FontGlob::XX_MINI);
    label_->set_position({16, 20});
    label_->set_size({328, 60});
    name_plate_->hide();
    // The placement above is for a box over its anchor, so one already below is laid out again.
    if (below_) apply_orientation(true);
}

void DialogueSpeechbox::_ready() {
    // Zero scale and hidden until pop_in shows it, so no full-size box flashes up first.
    set_scale({0, 0});
    hide();
    // Boxes in higher slots sit further from the anchor and draw no tail.
    tail_->set_visible(slot_index == 0);
    tail_->set_color(UiGlob::get().get_color_from_enum(UiColor::DIALOGUE));
    panel_->change_color(UiGlob::get().get_color_from_enum(UiColor::DIALOGUE));
    name_plate_->hide();
    label_->set_text("");
    // Comes before the pop-in so the box grows at the right spot; a needed change of side is
    // applied here without animation.
    follow_anchor();
    pop_in();
}

eng::Task<void> DialogueSpeechbox::pop_in() {
    auto grow = create_tween();
    grow->tween_property(this, &eng::Node2D::get_scale, &eng::Node2D::set_scale, eng::Vector2{1, 1},
                         _TWEEN_TIME)
        .set_trans(eng::TransitionType::BACK)
        .set_ease(eng::EaseType::OUT);
    // Until this is set, a change of side is applied at once, since a flip tween would compete
    // with this one for the scale.
    grow->finished.connect(this, [this] { popped_in_ = true; });
    co_await eng::next_frame();
    show();
}

eng::Control* DialogueSpeechbox::panel() const { return panel_; }

// Reads the fixed minimum size, so this is 140 or 100 however far the text stretches the panel.
double DialogueSpeechbox::panel_height() const { return panel_->get_custom_minimum_size().y; }

void DialogueSpeechbox::_process(double) { follow_anchor(); }

void DialogueSpeechbox::follow_anchor() {
    if (eng::Node2D* anchor = anchor_.get()) last_anchor_position_ = anchor->get_global_position();
    check_orientation();
    const double lift = slot_index * _SLOT_GAP;
    const eng::Vector2 at = last_anchor_position_;
    // Y grows downwards. The anchor's height counts only above, where the head has to be cleared;
    // the slot's lift moves the box away from the anchor on both sides.
    set_global_position(below_ ? eng::Vector2{at.x, at.y + _HEAD_OFFSET_PIXELS + lift}
                               : eng::Vector2{at.x, at.y - (anchor_height + _HEAD_OFFSET_PIXELS + lift)});
}

void DialogueSpeechbox::check_orientation() {
    // A flip or a close in progress already drives the scale, so no new flip may start.
    if (!panel_ || flipping_ || closing_) return;
    const QuibCamera2D* camera = CameraGlob::get().current_camera();
    if (!camera) return;
    // A zoom of zero or less counts as 1, which keeps the division below valid.
    const double zoom = camera->get_zoom().y > 0 ? camera->get_zoom().y : 1.0;
    // Half the view's height in world units: at zoom 2 the camera sees half as much, so the top
    // edge is half as far from the centre.
    const double view_top = camera->get_screen_center_position().y - Glob::HalfGameSizeVector.y / zoom;
    // The top the panel would have above the anchor, worked out that way even while it is below,
    // to tell whether there is room to return.
    const double panel_top = last_anchor_position_.y - anchor_height - _HEAD_OFFSET_PIXELS -
                             slot_index * _SLOT_GAP - panel_height() - _TAIL_HEIGHT;
    // The extra distance stops flicker at the edge. If the limit were 100 and the hysteresis 20,
    // the box would go below at 99 and return only at 120.
    const double threshold = view_top + _VIEWPORT_MARGIN + (below_ ? _FLIP_HYSTERESIS : 0.0);
    const bool belongs_below = panel_top < threshold;
    if (belongs_below == below_) return;
    if (!popped_in_) {
        apply_orientation(belongs_below);
        return;
    }
    animate_flip(belongs_below);
}

eng::Task<void> DialogueSpeechbox::animate_flip(bool below) {
    // Held through both halves, so the check made each frame cannot start a second flip.
    flipping_ = true;
    flip_tween_ = create_tween();
    flip_tween_
        ->tween_property(this, &eng::Node2D::get_scale, &eng::Node2D::set_scale, eng::Vector2{0, 0},
                         _FLIP_HALF_TIME)
        .set_trans(eng::TransitionType::QUAD)
        .set_ease(eng::EaseType::IN);
    co_await *flip_tween_;
    // A close begun during the shrink now drives the scale, so the growing half must not start.
    if (closing_ || !is_inside_tree()) {
        flipping_ = false;
        co_return;
    }
    // Done while the scale is zero, which hides the jump to the other side.
    apply_orientation(below);
    flip_tween_ = create_tween();
    flip_tween_
        ->tween_property(this, &eng::Node2D::get_scale, &eng::Node2D::set_scale, eng::Vector2{1, 1},
                         _FLIP_HALF_TIME)
        .set_trans(eng::TransitionType::BACK)
        .set_ease(eng::EaseType::OUT);
    co_await *flip_tween_;
    flipping_ = false;
}

void DialogueSpeechbox::apply_orientation(bool below) {
    below_ = below;
    const double height = panel_height();
    // Read back from the current offset, so both full and compact panels keep their width: -(-260)
    // = 260.
    const double half = -panel_->get_offset(eng::Side::LEFT);
    if (below) {
        place_panel(*panel_, half, _TAIL_HEIGHT, _TAIL_HEIGHT + height);
        // The panel grows away from the anchor, so long text does not cover the speaker.
        panel_->set_grow_direction_v(eng::GrowDirection::END);
        // The tip lies at the box's origin and the base on the panel's near edge.
        tail_->set_polygon({{-14, _TAIL_HEIGHT}, {14, _TAIL_HEIGHT}, {0, 0}});
    } else {
        place_panel(*panel_, half, -height - _TAIL_HEIGHT, -_TAIL_HEIGHT);
        panel_->set_grow_direction_v(eng::GrowDirection::BEGIN);
        tail_->set_polygon({{-14, -_TAIL_HEIGHT}, {14, -_TAIL_HEIGHT}, {0, 0}});
    }
}

// Finishes with 0 in every case; the walk itself supplies -1 when the box is lost. The line must
// outlive the waits, which the definition shared through setup ensures.
eng::Task<int> DialogueSpeechbox::display_node(const DialogueNode* node,
                                               std::vector<std::pair<std::string, std::string>> substitutions,
                                               bool blocking, bool wait_for_advance) {
    line_ = node;
    if (compact_ || node->speaker.empty()) {
        name_plate_->hide();
    } else {
        name_plate_->show();
        name_plate_->set_text(DiaGlob::wrap_speaker(node->speaker, def_.get()));
    }
    label_->set_text(DiaGlob::process_text(node->text, substitutions));
    if (!node->text.empty()) {
        typing_ = true;
        label_->type_out();
        // Typing may be over already, and waiting then would be for a signal that has passed.
        if (label_->is_typing) co_await label_->finished_typing;
        typing_ = false;
    }
    // A time of zero or more overrides both the player's advance and the automatic hold. A line
    // with responses waits it out too before the menu opens.
    if (node->time >= 0.0) {
        co_await Glob::new_timer_timeout(*this, node->fixed_hold());
        co_return 0;
    }
    // Responses follow, so the walk can open the menu as soon as the text is out.
    if (!wait_for_advance) co_return 0;
    if (blocking) {
        // Presses count as an advance only while this is set, so an earlier one cannot skip the
        // line.
        waiting_ = true;
        co_await advance_requested_;
        waiting_ = false;
        co_return 0;
    }
    // The length is in bytes of the raw text, markup included; short lines get the minimum.
    const double hold =
        std::max(_AUTO_ADVANCE_MIN, _AUTO_ADVANCE_PER_CHAR * static_cast<double>(node->text.size()));
    co_await Glob::new_timer_timeout(*this, hold);
    co_return 0;
}

eng::Task<int> DialogueSpeechbox::show_responses(
    std::vector<const DialogueResponse*> responses,
    std::vector<std::pair<std::string, std::string>> substitutions) {
    const QuibCamera2D* camera = CameraGlob::get().current_camera();
    // A box left of the view's centre opens its menu to the right, towards the middle; without a
    // camera the right is used.
    const bool on_right = !camera || get_global_position().x < camera->get_screen_center_position().x;
    const double half = -panel_->get_offset(eng::Side::LEFT);
    const double top = below_ ? _TAIL_HEIGHT : -panel_height() - _TAIL_HEIGHT;
    const double width = menu_->get_custom_minimum_size().x;
    // On the left the menu's own width is taken off too: a full panel starts at -260, so the menu
    // starts at -560 less the gap.
    const double left = on_right ? half + _RESPONSE_GAP : -half - _RESPONSE_GAP - width;
    menu_->set_position({left, top});
    menu_->set_size({width, 0});
    menu_->set_responses(std::move(responses), std::move(substitutions));
    menu_->show();
    const int chosen = co_await menu_->response_selected;
    menu_->hide();
    co_return chosen;
}

void DialogueSpeechbox::_unhandled_input(eng::InputEvent& event) {
    if (!is_foreground || closing_) return;
    eng::SceneTree* tree = get_tree();
    if (typing_ && label_->is_typing) {
        if (is_left_press(event) || event.is_action_pressed(DiaGlob::get().skip_hold_action())) {
            if (tree) tree->set_input_as_handled();
            label_->skip_typing();
        }
        // Returns after any event during typing, so the press that completes the text cannot also
        // advance the line.
        return;
    }
    if (waiting_ && (event.is_action_pressed("ui_accept") || is_left_press(event))) {
        // Marked before the emit, which can resume the walk and change or close this box straight
        // away.
        if (tree) tree->set_input_as_handled();
        advance_requested_.emit();
    }
}

void DialogueSpeechbox::close() {
    // Closing twice would start a second shrink and queue the box for freeing again.
    if (closing_) return;
    closing_ = true;
    // A flip still running would pull the scale against the shrink.
    if (flip_tween_) flip_tween_->kill();
    auto shrink = create_tween();
    shrink
        ->tween_property(this, &eng::Node2D::get_scale, &eng::Node2D::set_scale, eng::Vector2{0, 0},
                         _TWEEN_TIME)
        .set_trans(eng::TransitionType::QUAD)
        .set_ease(eng::EaseType::IN);
    shrink->finished.connect(this, [this] { queue_free(); });
}

}  // namespace quib
