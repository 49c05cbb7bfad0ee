/*
 * Builds a horizontal slider out of child controls and hides the base class's own track, grabber
 * and focus art behind empty theme overrides. Two methods keep the children current: apply_palette
 * colours them from palette slots or explicit colours, and layout positions them from the size,
 * range, value and cap. Setters, signals and the base class's hooks lead to one of these two, and
 * both can be called repeatedly because they recompute everything from stored state. Focus changes
 * run separately, through a tween on the grabber's modulate.
 */
#include "main/ui/nine_patch/nine_patch_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/image.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/nine_patch_rect.h"
#include "engine/ui/style_box.h"
#include "main/ui/nine_patch/nine_patch_art.h"
#include "main/ui/nine_patch/nine_patch_panel.h"

namespace quib {

namespace {

constexpr double FillInset = 3.0;

// The rectangle itself is white so that the self-modulate colour, which multiplies it, appears
// unchanged and can be replaced later without touching the base colour.
eng::ColorRect* add_rect(eng::Control& parent, const char* name, eng::Color colour) {
    auto* rect = parent.create_child<eng::ColorRect>(eng::Color(1, 1, 1));
    rect->set_name(name);
    rect->set_unique_name_in_owner(true);
    rect->set_self_modulate(colour);
    return rect;
}

}  // namespace

NinePatchSlider::NinePatchSlider() {
    set_theme(UiGlob::get().main_theme());
    for (const char* box : {"slider", "grabber_area", "grabber_area_highlight", "focus"})
        add_theme_stylebox_override(box, std::make_shared<eng::StyleBoxEmpty>());
    // Children are created from back to front: track background, fill, frame, cap marker, grabber.
    // Reordering them would change what covers what.
    track_bg_ = add_rect(*this, "TrackBgRect", track_color_);
    fill_ = add_rect(*this, "FillRect", fill_color_);
    track_frame_ = create_child<eng::NinePatchRect>();
    track_frame_->set_name("TrackNinePatch");
    track_frame_->set_unique_name_in_owner(true);
    track_frame_->set_texture(nine_patch_art::load(nine_patch_art::SliderTrack));
    track_frame_->set_patch_margins(nine_patch_art::TrackMargins);
    cap_marker_ = add_rect(*this, "CapMarker", eng::Color(1.0, 0.84, 0.42, 0.95));
    cap_marker_->set_visible(false);
    grabber_ = create_child<NinePatchPanel>();
    grabber_->set_name("Grabber");
    grabber_->set_unique_name_in_owner(true);
    grabber_->set_mouse_filter(eng::MouseFilter::IGNORE);
    grabber_->set_size(GrabberSize);
}

// Three grabber widths by one grabber height, 84 by 30, which leaves the grabber 56 of travel at
// the smallest size.
eng::Vector2 NinePatchSlider::_get_minimum_size() const { return {GrabberSize.x * 3, GrabberSize.y}; }

void NinePatchSlider::_ready() {
    // Only the panel grabber shows.
    auto clear = eng::Texture::from_image(eng::Image(1, 1, eng::Color(0, 0, 0, 0)));
    for (const char* icon : {"grabber", "grabber_highlight", "grabber_disabled", "tick"})
        add_theme_icon_override(icon, clear);
    apply_palette();
    layout();
    UiGlob::get().palette_changed.connect(this, &NinePatchSlider::apply_palette);
    changed.connect(this, &NinePatchSlider::layout);
}

void NinePatchSlider::_resized() { layout(); }

void NinePatchSlider::_value_changed(double) { layout(); }

void NinePatchSlider::apply_palette() {
    if (!track_bg_ || !fill_ || !grabber_) return;
    UiGlob& ui = UiGlob::get();
    const eng::Color track = should_override_ids_ ? track_color_ : ui.get_color_from_enum(track_color_id_);
    const eng::Color fill = should_override_ids_ ? fill_color_ : ui.get_color_from_enum(fill_color_id_);
    const eng::Color grab = should_override_ids_ ? grabber_color_ : ui.get_color_from_enum(grabber_color_id_);
    track_bg_->set_self_modulate(track);
    fill_->set_self_modulate(fill);
    // The grabber is a panel with palette handling of its own, so it gets the same flag and slot.
    // set_color stores the colour but tints only inside the tree; change_color tints in either
    // case.
    grabber_->should_override_id = should_override_ids_;
    grabber_->set_by_id = grabber_color_id_;
    grabber_->set_color(grab);
    grabber_->change_color(grab);
}

void NinePatchSlider::set_track_color_id(UiColor slot) {
    track_color_id_ = slot;
    apply_palette();
}
void NinePatchSlider::set_fill_color_id(UiColor slot) {
    fill_color_id_ = slot;
    apply_palette();
}
void NinePatchSlider::set_grabber_color_id(UiColor slot) {
    grabber_color_id_ = slot;
    apply_palette();
}
void NinePatchSlider::set_should_override_ids(bool on) {
    should_override_ids_ = on;
    apply_palette();
}
void NinePatchSlider::set_track_color(eng::Color c) {
    track_color_ = c;
    // The colour is stored either way, but it has no visible effect while the palette slots are in
    // use, so a repaint is needed only when overriding.
    if (should_override_ids_) apply_palette();
}
void NinePatchSlider::set_fill_color(eng::Color c) {
    fill_color_ = c;
    if (should_override_ids_) apply_palette();
}
void NinePatchSlider::set_grabber_color(eng::Color c) {
    grabber_color_ = c;
    if (should_override_ids_) apply_palette();
}

void NinePatchSlider::set_cap_value(double cap) {
    cap_value_ = cap;
    layout();
}

void NinePatchSlider::layout() {
    if (!is_inside_tree() || !fill_ || !grabber_) return;
    const eng::Vector2 size = get_size();
    const double span = get_max() - get_min();
    // An empty or reversed range gives 0 instead of dividing by zero or a negative span.
    const double ratio = span <= 0 ? 0.0 : std::clamp((get_value() - get_min()) / span, 0.0, 1.0);
    const double top = std::floor((size.y - TrackHeight) * 0.5);
    // Anchors the control to fractions of the width, then insets it within the vertically centred
    // track. At 200 by 30 with ratio 0.5, top is 8, so the fill runs from x 3 to 97 and from y 11
    // to 19.
    auto span_track = [&](eng::Control* c, double left, double right, double inset) {
        c->set_anchor(eng::Side::LEFT, left);
        c->set_anchor(eng::Side::RIGHT, right);
        c->set_anchor(eng::Side::TOP, 0);
        c->set_anchor(eng::Side::BOTTOM, 0);
        c->set_offset(eng::Side::LEFT, inset);
        c->set_offset(eng::Side::RIGHT, -inset);
        c->set_offset(eng::Side::TOP, top + inset);
        c->set_offset(eng::Side::BOTTOM, top + TrackHeight - inset);
    };
    span_track(track_bg_, 0, 1, FillInset);
    span_track(fill_, 0, ratio, FillInset);
    span_track(track_frame_, 0, 1, 0);
    const eng::Vector2 g = grabber_->get_size();
    // The grabber travels the width less its own, so it stays inside at both ends: a 28-wide
    // grabber on a 200-wide slider at ratio 0.5 sits at x 86, its centre at 100.
    grabber_->set_position({ratio * std::max(0.0, size.x - g.x), std::floor((size.y - g.y) * 0.5)});
    // The marker shows only for a cap strictly inside the range. Not-a-number needs its own test
    // because each comparison with it is false.
    const bool no_cap =
        std::isnan(cap_value_) || span <= 0 || cap_value_ <= get_min() || cap_value_ >= get_max();
    cap_marker_->set_visible(!no_cap);
    if (no_cap) return;
    const double at = std::clamp((cap_value_ - get_min()) / span, 0.0, 1.0);
    cap_marker_->set_anchor(eng::Side::LEFT, at);
    cap_marker_->set_anchor(eng::Side::RIGHT, at);
    cap_marker_->set_anchor(eng::Side::TOP, 0);
    cap_marker_->set_anchor(eng::Side::BOTTOM, 0);
    cap_marker_->set_offset(eng::Side::LEFT, -1.5);
    cap_marker_->set_offset(eng::Side::RIGHT, 1.5);
    cap_marker_->set_offset(eng::Side::TOP, top - 3);
    cap_marker_->set_offset(eng::Side::BOTTOM, top + TrackHeight + 3);
}

void NinePatchSlider::_focus_changed(bool on) {
    eng::HSlider::_focus_changed(on);
    // Turning focus_glow off prevents only a new glow. Losing focus still continues, so a glow
    // begun earlier fades back to white.
    if (on && !focus_glow) return;
    // A tween still running would go on writing the same modulate property and compete with the
    // new one.
    if (glow_) glow_->kill();
    glow_ = create_tween();
    glow_->set_trans(eng::TransitionType::SINE).set_ease(eng::EaseType::IN_OUT);
    auto to = [&](eng::Color c, double time) {
        glow_->tween_property(grabber_, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate, c,
                              time);
    };
    if (on) {
        glow_->set_loops(0);
        // Three steps of 0.55 each, so one pass through the colours takes 1.65.
        for (eng::Color c : {FOCUS_COLOR_GOLD, FOCUS_COLOR_AMBER, FOCUS_COLOR_CREAM}) to(c, FOCUS_STEP_TIME);
    } else {
        to(eng::Color(1, 1, 1), FOCUS_RETURN_TIME);
    }
}

}  // namespace quib
