/*
 * Shows a spinning square in the bottom right corner, then fades and frees itself. The constructor
 * builds the icon and a hidden label, and _ready starts run, which times the whole life.
 * show_failed only recolours the icon, reveals the label and sets failed_, which run reads once
 * after the normal hold.
 */
#include "main/ui/save_indicator.h"

#include <numbers>

#include "engine/core/tween.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "main/glob.h"
#include "main/ui/ui_build.h"

namespace quib {

namespace {

constexpr eng::Color SavingColor{0.95, 0.85, 0.45, 1};
constexpr eng::Color FailedColor{0.9, 0.25, 0.2, 1};

}  // namespace

SaveIndicator::SaveIndicator() {
    set_name("SaveIndicator");
    set_mouse_filter(eng::MouseFilter::IGNORE);
    // Bottom right, clear of the screen edge.
    set_position(Glob::FullGameSizeVector - eng::Vector2{84, 84});
    set_size({48, 48});
    spin_icon_ = add_unique<eng::ColorRect>(*this, *this, "SpinIcon", SavingColor);
    // run takes the pivot from this minimum size, so keep it equal to the size below.
    spin_icon_->set_custom_minimum_size({36, 36});
    spin_icon_->set_size({36, 36});
    // A margin of 6 on each side centres the 36 square in the 48 box.
    spin_icon_->set_position({6, 6});
    failed_label_ = add_unique<eng::Label>(*this, *this, "FailedLabel");
    failed_label_->set_text(FailedText);
    failed_label_->add_theme_font_size_override("font_size", 24);
    failed_label_->add_theme_color_override("font_color", FailedColor);
    failed_label_->set_horizontal_alignment(eng::HAlign::RIGHT);
    // The label ends at -236 + 224 = -12, which is 12 short of the mark's left edge.
    failed_label_->set_position({-236, 8});
    failed_label_->set_size({224, 32});
    failed_label_->hide();
}

void SaveIndicator::_ready() { run(); }

void SaveIndicator::show_failed() {
    failed_ = true;
    spin_icon_->set_color(FailedColor);
    failed_label_->show();
}

eng::Task<void> SaveIndicator::run() {
    set_modulate({1, 1, 1, 0});
    spin_icon_->set_pivot_offset(spin_icon_->get_combined_minimum_size() / 2.0);
    auto spin = create_tween();
    spin->set_loops(0);
    // A full turn ends as it began, so a repeat starts without a jump.
    spin->tween_property(spin_icon_, &eng::ColorRect::get_rotation, &eng::ColorRect::set_rotation,
                         2.0 * std::numbers::pi, SpinTime)
        .from(0.0)
        .set_trans(eng::TransitionType::SINE)
        .set_ease(eng::EaseType::IN_OUT);
    auto fade_in = create_tween();
    fade_in->tween_property(this, &SaveIndicator::get_modulate, &SaveIndicator::set_modulate,
                            eng::Color{1, 1, 1, 1}, FadeInTime);
    co_await fade_in;
    co_await Glob::new_timer_timeout(*this, HoldTime);
    // A failure reported later than about 0.15 + 1.2 = 1.35 seconds in still changes the look but
    // adds no hold.
    if (failed_) co_await Glob::new_timer_timeout(*this, FailedHoldTime);
    auto fade_out = create_tween();
    fade_out->tween_property(this, &SaveIndicator::get_modulate, &SaveIndicator::set_modulate,
                             eng::Color{1, 1, 1, 0}, FadeOutTime);
    co_await fade_out;
    queue_free();
}

}  // namespace quib
