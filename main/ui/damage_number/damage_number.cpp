/*
 * Animates one floating damage number: it pops in, rises, hangs, falls and fades while swaying.
 * The caller sets the public fields and the position, then calls play, which fixes the scale,
 * place, colour and text and restarts the clocks. Each frame advances the clocks and pose works
 * out the whole look from them, until finish hands the node to retire_spent. The root carries
 * scale and tilt, the holder the sway and the text its height and fade, so these motions don't
 * overwrite one another.
 */
#include "main/ui/damage_number/damage_number.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/ui/rich_text_label.h"
#include "main/ui/spare_nodes.h"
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
// The first wiggle only tilts and the second only shifts; their different periods keep the two
// from moving in step.
constexpr Wiggle Wiggles[2] = {{0.46, 0.06, 0.0}, {0.31, 0.0, 2.5}};

}  // namespace

eng::Color DamageNumber::color_for(UnitTeam team, DamagePacket::DamageType type) {
    const bool party = team == UnitTeam::PARTY;
    if (type == DamagePacket::DamageType::DOT) return party ? rgb(160, 32, 240) : rgb(127, 255, 0);
    return party ? rgb(199, 21, 133) : rgb(255, 127, 80);
}

// Grows with the square root of the damage, so big hits don't swamp small ones: 50 gives 1.0, 200
// would give 2.0 but is held at 1.6, and 0 gives 0.7. Negative amounts count as 0, since their
// root would be NaN.
double DamageNumber::magnitude_boost(int damage_amount) {
    return std::clamp(std::sqrt(std::max(damage_amount, 0) / 50.0), 0.7, 1.6);
}

// Even slots go right and odd ones left, two to a row, with rows stacked upward (negative y). Slot
// 3 lands on the left in row 1, at one SlotRowHeight plus OddSlotLift. Only the sideways part
// follows the scale.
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

void DamageNumber::play() {
    eng::RandomNumberGenerator& rng = eng::global_rng();
    eng::Vector2 scale{1.0, 1.0};
    if (damage_type == DamagePacket::DamageType::DOT) scale = scale * DotScaleFactor;
    scale = {scale.x * BaseScale.x, scale.y * BaseScale.y};
    scale = scale * magnitude_boost(damage_amount);

    // The scatter and slot offset are added to the position the node has now, so it has to be
    // placed afresh before each play.
    eng::Vector2 at = get_position();
    at.x += rng.randf_range(-25.0, 25.0) * scale.x;
    at.y += rng.randf_range(0.0, 30.0) * scale.y;
    at = at + slot_offset(slot_index, scale);
    set_position(at);
    set_rotation(rng.randf_range(-std::numbers::pi / 10, std::numbers::pi / 10));

    // A theme override is a keyed entry: set it only when the colour changes.
    const eng::Color color = color_for(team, damage_type);
    if (color != text_color_) {
        damage_text_->add_theme_color_override("default_color", color);
        text_color_ = color;
    }
    damage_text_->set_text(std::to_string(damage_amount));
    text_rest_y_ = -TextHeight / 2 - text_y_offset;
    final_scale_ = scale;
    // Random starting points keep numbers that appear together from swaying in unison.
    for (double& clock : wiggle_clock_) clock = rng.randf_range(0.0, WiggleStartSpread);

    life_ = 0.0;
    idle_ = false;
    kept = false;
    // Posed before it is shown, so a reused number doesn't flash up in its last look.
    pose();
    show();
    set_process(true);
}

void DamageNumber::_process(double delta) {
    if (idle_) return;
    life_ += delta;
    for (double& clock : wiggle_clock_) clock += delta;
    pose();
    if (life_ >= MainTrackLength) finish();
}

void DamageNumber::pose() {
    const double t = life_;
    // Pops in from twice its size.
    const double pop = t >= PopInTime
                           ? 1.0
                           : eng::ease_progress(eng::TransitionType::BACK, eng::EaseType::OUT, t / PopInTime);
    // Runs from twice the final scale down to it. BACK easing overshoots, so a progress of 1.1
    // briefly gives 0.9 of the final scale before it settles.
    set_scale(final_scale_ * 2.0 + (final_scale_ - final_scale_ * 2.0) * pop);

    // Fades in quickly while rising, fades out from the top on.
    constexpr double FadeInTime = UpTweenTime / AlphaFactor;
    // The fade starts as the rise ends and lasts the fall plus half the pause, so the number is
    // fully transparent half a pause before it lands.
    constexpr double FadeOutTime = DownTweenTime + AirPauseTime / 2;
    double alpha = 1.0;
    if (t < FadeInTime)
        alpha = eng::ease_progress(eng::TransitionType::QUAD, eng::EaseType::IN, t / FadeInTime);
    else if (t >= UpTweenTime)
        alpha = 1.0 - std::min((t - UpTweenTime) / FadeOutTime, 1.0);
    // Only the alpha is replaced; the other channels of the modulate stay as they were.
    eng::Color modulate = damage_text_->get_modulate();
    modulate.a = alpha;
    damage_text_->set_modulate(modulate);

    // Rises, hangs in the air, falls back.
    const double top = text_rest_y_ - UpAmount;
    constexpr double FallStart = UpTweenTime + AirPauseTime;
    // Also the height kept after the fall, for the short rest of the main track.
    double y = text_rest_y_;
    if (t < UpTweenTime)
        y += (top - text_rest_y_) *
             eng::ease_progress(eng::TransitionType::QUAD, eng::EaseType::IN, t / UpTweenTime);
    else if (t < FallStart)
        y = top;
    else if (t < FallStart + DownTweenTime)
        y = top + (text_rest_y_ - top) * eng::ease_progress(eng::TransitionType::QUAD, eng::EaseType::OUT,
                                                            (t - FallStart) / DownTweenTime);
    damage_text_->set_position({-TextWidth / 2, y});

    double angle = 0.0;
    double shift = 0.0;
    for (int i = 0; i < 2; ++i) {
        const double wave = std::sin(wiggle_clock_[i] * 2.0 * std::numbers::pi / Wiggles[i].period);
        angle += wave * Wiggles[i].angle;
        shift += wave * Wiggles[i].shift;
    }
    x_holder_->set_rotation(angle);
    x_holder_->set_position({shift, 0.0});
}

void DamageNumber::finish() {
    // Set before retiring, so any further _process call returns at once until play starts the
    // number again.
    idle_ = true;
    retire_spent(*this);
}

}  // namespace quib
