#include "main/ui/damage_number/damage_number.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/ui/rich_text_label.h"
#include "main/glob.h"
#include "main/ui/unique_part.h"

namespace quib {

namespace {

constexpr eng::Color rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1.0}; }

// The main track runs a little past the fall so the text has settled before the number goes.
constexpr double MainTrackLength =
    DamageNumber::UpTweenTime + DamageNumber::AirPauseTime + DamageNumber::DownTweenTime + 0.05;
constexpr double TextWidth = 160.0;
constexpr double TextHeight = 40.0;
constexpr int TextFontSize = 22;
constexpr int TextOutline = 5;

// Each wiggle: its period, its sway of the holder's angle and its sway sideways.
struct Wiggle {
    double period;
    double angle;
    double shift;
};
constexpr Wiggle Wiggles[2] = {{0.46, 0.06, 0.0}, {0.31, 0.0, 2.5}};

}  // namespace

eng::Color DamageNumber::color_for(UnitTeam team, DamagePacket::DamageType type) {
    const bool party = team == UnitTeam::PARTY;
    if (type == DamagePacket::DamageType::DOT) return party ? rgb(160, 32, 240) : rgb(127, 255, 0);
    return party ? rgb(199, 21, 133) : rgb(255, 127, 80);
}

double DamageNumber::magnitude_boost(int damage_amount) {
    return std::clamp(std::sqrt(std::max(damage_amount, 0) / 50.0), 0.7, 1.6);
}

eng::Vector2 DamageNumber::slot_offset(int slot_index, eng::Vector2 scale) {
    const bool odd = slot_index % 2 != 0;
    const double side = odd ? -1.0 : 1.0;
    const int row = slot_index / 2;
    return {side * SlotSideOffset * scale.x, -(row * SlotRowHeight + (odd ? OddSlotLift : 0.0))};
}

DamageNumber::DamageNumber() {
    set_name("DamageNumber");
    x_holder_ = add_unique_part(*this, *this, "XHolder", std::make_unique<eng::Node2D>());
    auto text = std::make_unique<eng::RichTextLabel>();
    text->set_markup_enabled(false);
    text->set_horizontal_alignment(eng::HAlign::CENTER);
    text->set_size({TextWidth, TextHeight});
    text->set_position({-TextWidth / 2, -TextHeight / 2});
    text->add_theme_font_size_override("normal_font_size", TextFontSize);
    text->add_theme_constant_override("outline_size", TextOutline);
    text->add_theme_color_override("font_outline_color", eng::Color(0.08, 0.04, 0.1, 1.0));
    damage_text_ = add_unique_part(*this, *x_holder_, "DamageText", std::move(text));
}

double DamageNumber::text_y() const { return damage_text_->get_position().y; }

void DamageNumber::set_text_y(double y) {
    eng::Vector2 p = damage_text_->get_position();
    damage_text_->set_position({p.x, y});
}

void DamageNumber::_ready() { start(); }

void DamageNumber::restart() {
    set_scale({1.0, 1.0});
    set_rotation(0.0);
    x_holder_->set_rotation(0.0);
    x_holder_->set_position({});
    damage_text_->set_position({-TextWidth / 2, -TextHeight / 2});
    damage_text_->set_modulate(eng::Color(1.0, 1.0, 1.0, 1.0));
    start();
}

void DamageNumber::start() {
    eng::RandomNumberGenerator& rng = eng::global_rng();
    eng::Vector2 scale = get_scale();
    damage_text_->add_theme_color_override("default_color", color_for(team, damage_type));
    if (damage_type == DamagePacket::DamageType::DOT) scale = scale * DotScaleFactor;
    scale = {scale.x * BaseScale.x, scale.y * BaseScale.y};
    scale = scale * magnitude_boost(damage_amount);

    eng::Vector2 at = get_position();
    at.x += rng.randf_range(-25.0, 25.0) * scale.x;
    at.y += rng.randf_range(0.0, 30.0) * scale.y;
    at = at + slot_offset(slot_index, scale);
    set_position(at);
    set_rotation(rng.randf_range(-std::numbers::pi / 10, std::numbers::pi / 10));

    damage_text_->set_text(std::to_string(damage_amount));
    set_text_y(text_y() - text_y_offset);

    final_scale_ = scale;
    set_scale(scale * 2.0);
    create_tween()
        ->tween_property(this, &eng::Node2D::get_scale, &eng::Node2D::set_scale, final_scale_, PopInTime)
        .set_ease(eng::EaseType::OUT)
        .set_trans(eng::TransitionType::BACK);

    for (double& clock : wiggle_clock_) clock = rng.randf_range(0.0, WiggleStartSpread);
    run_main_track();
}

void DamageNumber::_process(double delta) {
    double angle = 0.0;
    double shift = 0.0;
    for (int i = 0; i < 2; ++i) {
        wiggle_clock_[i] += delta;
        const double wave = std::sin(wiggle_clock_[i] * 2.0 * std::numbers::pi / Wiggles[i].period);
        angle += wave * Wiggles[i].angle;
        shift += wave * Wiggles[i].shift;
    }
    x_holder_->set_rotation(angle);
    x_holder_->set_position({shift, 0.0});
}

eng::Task<void> DamageNumber::run_main_track() {
    apply_damage_amount();
    co_await Glob::new_timer_timeout(*this, MainTrackLength);
    done.emit();
    if (recycle)
        recycle(*this);
    else
        queue_free();
}

eng::Task<void> DamageNumber::apply_damage_amount() {
    const double start = text_y();
    const double top = start - UpAmount;
    eng::Color faded = damage_text_->get_modulate();
    faded.a = 0.0;
    damage_text_->set_modulate(faded);
    eng::Color shown = faded;
    shown.a = 1.0;
    create_tween()
        ->tween_property(damage_text_, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate, shown,
                         UpTweenTime / AlphaFactor)
        .set_ease(eng::EaseType::IN)
        .set_trans(eng::TransitionType::QUAD);
    auto getter = [this] { return text_y(); };
    auto setter = [this](const double& y) { set_text_y(y); };
    auto rise = create_tween();
    rise->tween_property<double>(damage_text_, getter, setter, top, UpTweenTime)
        .set_ease(eng::EaseType::IN)
        .set_trans(eng::TransitionType::QUAD);
    co_await rise;
    create_tween()->tween_property(damage_text_, &eng::CanvasItem::get_modulate,
                                   &eng::CanvasItem::set_modulate, faded, DownTweenTime + AirPauseTime / 2);
    co_await Glob::new_timer_timeout(*this, AirPauseTime);
    auto fall = create_tween();
    fall->tween_property<double>(damage_text_, getter, setter, start, DownTweenTime)
        .set_ease(eng::EaseType::OUT)
        .set_trans(eng::TransitionType::QUAD);
    co_await fall;
}

}  // namespace quib
