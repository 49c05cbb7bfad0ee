/*
 * Drives a floating icon and its label straight from elapsed time, with no tween objects. `play`
 * builds the icon if needed, fixes the height to rise from and restarts the clocks; `_process`
 * then advances them and has `pose` recompute height, opacity and size each frame. `refresh`
 * restarts the same run in place with a pulse. Once the visible and fade times are over the popup
 * turns idle and goes to `retire_spent`, and `_process` does nothing until `play` is called again.
 */
#include "main/ui/effect_popup/effect_popup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/ui/label.h"
#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/effect/unit_effect.h"
#include "main/ui/spare_nodes.h"
#include "main/ui/unique_part.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

constexpr double LabelWidth = 60.0;
constexpr double LabelHeight = 24.0;
// Beside the icon, to its right.
constexpr eng::Vector2 LabelAt{14.0, -LabelHeight / 2};
constexpr int LabelFontSize = 14;

}  // namespace

// Even slots go right, odd ones left, and each pair sits one row higher. Slot 3 has side -1 and
// row 1, giving (-45, -55).
eng::Vector2 EffectPopup::slot_offset(int slot_index) {
    const double side = slot_index % 2 != 0 ? -1.0 : 1.0;
    const int row = slot_index / 2;
    return {side * SlotSideOffset, -row * SlotRowHeight};
}

// Any missing link from unit to effect gives an empty text. Stacking is tested first, so a
// stackable effect shows its count even if it also runs out; an endless one shows nothing.
std::string EffectPopup::label_text(const UnitRoot* unit_root, const std::string& unique_key) {
    const UnitInfo* info = unit_root ? unit_root->get_unit_info() : nullptr;
    const UnitEffect* holder = info ? info->get_unit_effect(unique_key) : nullptr;
    const Effect* effect = holder ? holder->current_effect.get() : nullptr;
    if (!effect) return {};
    if (effect->can_stack) return "x" + std::to_string(effect->stack_count);
    if (std::isinf(effect->duration)) return {};
    return eng::strf("%.1fs", std::max(holder->get_total_duration(), 0.0));
}

EffectPopup::EffectPopup() {
    set_name("EffectPopup");
    icon_holder_ = add_unique_part(*this, *this, "IconHolder", std::make_unique<eng::Node2D>());
    auto label = std::make_unique<eng::Label>();
    label->set_size({LabelWidth, LabelHeight});
    label->set_position(LabelAt);
    label->set_vertical_alignment(eng::VAlign::CENTER);
    label->add_theme_font_size_override("font_size", LabelFontSize);
    label->add_theme_constant_override("outline_size", 4);
    label->add_theme_color_override("font_outline_color", eng::Color(0.05, 0.05, 0.08, 1.0));
    stack_label_ = add_unique_part(*this, *this, "StackLabel", std::move(label));
}

// The slot offset is added to the current position, which the last run left raised and shifted, so
// the popup must be placed anew before each call.
void EffectPopup::play() {
    // An idle popup taken back for the same key keeps its icon. An empty holder is tried again
    // even when the key matches.
    if (icon_key_ != unique_key || icon_holder_->get_child_count() == 0) {
        for (eng::Node* old : icon_holder_->get_children()) icon_holder_->remove_child(old);
        if (std::unique_ptr<eng::Node2D> icon = EffectGlob::get_icon_inst_from_key(unique_key))
            icon_holder_->add_child(std::move(icon));
        icon_key_ = unique_key;
    }
    set_position(get_position() + slot_offset(slot_index));
    // Must be read before the life cycle starts, because `pose` sets the height from it.
    rest_height_ = get_position().y;
    update_label();
    scale_ = ScaleLeg{{0.0, 0.0}, PopScale, PopScale, ScaleInTime, 0.0, 0.0};
    kept = false;
    idle_ = false;
    start_life_cycle();
    show();
    set_process(true);
}

void EffectPopup::update_label() { stack_label_->set_text(label_text(unit_root.get(), unique_key)); }

void EffectPopup::refresh() {
    update_label();
    // A pulse from the size it has now.
    scale_ = ScaleLeg{icon_holder_->get_scale(), PulseScale, PopScale, PulseInTime, PulseOutTime, 0.0};
    // Back at zero life, the popup drops to its rest height, turns opaque and rises again.
    start_life_cycle();
}

void EffectPopup::start_life_cycle() {
    life_ = 0.0;
    pose();
}

void EffectPopup::_process(double delta) {
    if (idle_) return;
    life_ += delta;
    scale_.elapsed += delta;
    pose();
    if (life_ < VisibleTime + FadeTime) return;
    idle_ = true;
    retire_spent(*this);
}

void EffectPopup::pose() {
    auto back_out = [](double t) {
        return eng::ease_progress(eng::TransitionType::BACK, eng::EaseType::OUT, std::min(t, 1.0));
    };
    const ScaleLeg& s = scale_;
    // With no second leg this branch also runs after the first has ended; the clamp holds the size
    // at `to` and the division by a zero `then_time` is never reached.
    if (s.elapsed < s.time || s.then_time <= 0.0)
        icon_holder_->set_scale(s.from + (s.to - s.from) * back_out(s.elapsed / s.time));
    else
        icon_holder_->set_scale(s.to + (s.then_to - s.to) * back_out((s.elapsed - s.time) / s.then_time));

    // Rises all its life; fully shown, then fading out.
    constexpr double Life = VisibleTime + FadeTime;
    // Life is 1.0 s in all. Halfway through, the ease-out gives 0.75, so the popup is already 30
    // of its 40 units up.
    const double rise =
        eng::ease_progress(eng::TransitionType::QUAD, eng::EaseType::OUT, std::min(life_ / Life, 1.0));
    set_position({get_position().x, rest_height_ - RiseAmount * rise});
    eng::Color modulate = get_modulate();
    // At 0.85 s, half of the fade has passed and alpha is 0.5.
    modulate.a = life_ < VisibleTime ? 1.0 : std::max(0.0, 1.0 - (life_ - VisibleTime) / FadeTime);
    set_modulate(modulate);
}

}  // namespace quib
