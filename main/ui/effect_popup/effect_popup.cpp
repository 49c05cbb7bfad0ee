#include "main/ui/effect_popup/effect_popup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/timer.h"
#include "engine/core/tween.h"
#include "engine/ui/label.h"
#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/effect/unit_effect.h"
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

eng::Vector2 EffectPopup::slot_offset(int slot_index) {
    const double side = slot_index % 2 != 0 ? -1.0 : 1.0;
    const int row = slot_index / 2;
    return {side * SlotSideOffset, -row * SlotRowHeight};
}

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
    // One timer for the whole life: every refresh restarts it.
    fade_delay_ = create_child<eng::Timer>();
    fade_delay_->set_name("FadeDelay");
    fade_delay_->set_one_shot(true);
    fade_delay_->timeout.connect(this, &EffectPopup::on_fade_delay_done);
}

void EffectPopup::_ready() { start(); }

void EffectPopup::restart() {
    if (pulse_tween_) pulse_tween_->kill();
    pulse_tween_.reset();
    start();
}

void EffectPopup::start() {
    if (icon_key_ != unique_key || icon_holder_->get_child_count() == 0) {
        for (eng::Node* old : icon_holder_->get_children()) icon_holder_->remove_child(old);
        if (std::unique_ptr<eng::Node2D> icon = EffectGlob::get_icon_inst_from_key(unique_key))
            icon_holder_->add_child(std::move(icon));
        icon_key_ = unique_key;
    }
    icon_holder_->set_scale({0.0, 0.0});
    set_position(get_position() + slot_offset(slot_index));
    rest_height_ = get_position().y;
    update_label();
    create_tween()
        ->tween_property(icon_holder_, &eng::Node2D::get_scale, &eng::Node2D::set_scale, PopScale,
                         ScaleInTime)
        .set_ease(eng::EaseType::OUT)
        .set_trans(eng::TransitionType::BACK);
    start_life_cycle();
}

void EffectPopup::update_label() { stack_label_->set_text(label_text(unit_root.get(), unique_key)); }

void EffectPopup::refresh() {
    update_label();
    if (pulse_tween_) pulse_tween_->kill();
    pulse_tween_ = create_tween();
    pulse_tween_->set_ease(eng::EaseType::OUT).set_trans(eng::TransitionType::BACK);
    pulse_tween_->tween_property(icon_holder_, &eng::Node2D::get_scale, &eng::Node2D::set_scale, PulseScale,
                                 PulseInTime);
    pulse_tween_->tween_property(icon_holder_, &eng::Node2D::get_scale, &eng::Node2D::set_scale, PopScale,
                                 PulseOutTime);
    start_life_cycle();
}

void EffectPopup::start_life_cycle() {
    if (rise_tween_) rise_tween_->kill();
    if (fade_tween_) fade_tween_->kill();
    rise_tween_.reset();
    fade_tween_.reset();

    eng::Color shown = get_modulate();
    shown.a = 1.0;
    set_modulate(shown);
    set_position({get_position().x, rest_height_});
    auto getter = [this] { return get_position().y; };
    auto setter = [this](const double& y) { set_position({get_position().x, y}); };
    rise_tween_ = create_tween();
    rise_tween_
        ->tween_property<double>(this, getter, setter, rest_height_ - RiseAmount, VisibleTime + FadeTime)
        .set_ease(eng::EaseType::OUT)
        .set_trans(eng::TransitionType::QUAD);

    fade_delay_->start(VisibleTime);
}

void EffectPopup::on_fade_delay_done() {
    eng::Color faded = get_modulate();
    faded.a = 0.0;
    fade_tween_ = create_tween();
    fade_tween_->tween_property(this, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate, faded,
                                FadeTime);
    fade_tween_->tween_callback(
        [this] {
            done.emit();
            if (recycle)
                recycle(*this);
            else
                queue_free();
        },
        this);
}

}  // namespace quib
