/*
 * Shows a short animated label with a burst of particles and then frees itself. The constructor
 * builds the label and the particles, _ready lays them out, and run() plays the animation as a
 * coroutine. Name, height and color are read once in _ready, so they must be set before the node
 * enters the scene tree.
 */
#include "main/chief/card_effect/card_effect.h"

#include "engine/core/tween.h"
#include "engine/render/particles_2d.h"
#include "engine/ui/rich_text_label.h"
#include "main/glob.h"

namespace quib {

CardUiEffect::CardUiEffect() {
    set_name("CardUiEffect");
    auto label = std::make_unique<eng::RichTextLabel>();
    label->set_markup_enabled(true);
    label->set_horizontal_alignment(eng::HAlign::CENTER);
    label->set_size(LabelSize);
    label->add_theme_font_size_override("normal_font_size", 30);
    label->add_theme_constant_override("outline_size", 6);
    label->add_theme_color_override("font_outline_color", eng::Color(0.08, 0.04, 0.1, 1.0));
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    label->set_name("TextLabel");
    text_label_ = static_cast<eng::RichTextLabel*>(add_child(std::move(label)));
    particles_ = create_child<eng::Particles2D>();
    particles_->set_name("Particles");
    particles_->set_amount(24);
    particles_->set_lifetime(0.8);
    particles_->set_direction({0.0, -1.0});
    particles_->set_spread(180.0);
    particles_->set_initial_velocity(30.0, 90.0);
    particles_->set_emission_radius(30.0);
    particles_->set_scale_amount(4.0);
    particles_->set_color(eng::Color(1.0, 0.85, 0.4, 1.0));
    particles_->set_end_color(eng::Color(1.0, 0.5, 0.2, 0.0));
    // Emission stays off until _ready has put the particles in place.
    particles_->set_emitting(false);
}

CardUiEffect::~CardUiEffect() = default;

void CardUiEffect::_ready() {
    // The label's pivot is the effect's origin (the unit's tracker), so it grows and rocks about it.
    text_label_->set_position({-LabelSize.x / 2, -y_height - LabelSize.y / 2});
    // The pivot cancels the position. With a height of 100 the label sits at (-180, -130) and its
    // pivot at (180, 130), which add up to the node's origin, while the label's middle floats 100
    // above it.
    text_label_->set_pivot_offset({LabelSize.x / 2, y_height + LabelSize.y / 2});
    // Starts at nothing, since run() grows the scale from its current value to full size.
    text_label_->set_scale({0.0, 0.0});
    text_label_->set_text("[center][color='" + font_color + "']" + effect_name + "[/color][/center]");
    particles_->set_position({0.0, -y_height / 2});
    particles_->set_emitting(true);
    run();
}

// The steps run one after another: 0.4 s to grow, 0.5 s of particles, 0.8 s of lingering and 0.4 s
// to shrink, so the effect lasts about 2.1 s.
eng::Task<void> CardUiEffect::run() {
    rock_ = create_tween();
    // The rocking repeats beside the other steps and is never awaited, because it has no end of
    // its own; it is killed after the shrink. One loop swings from -0.1 to 0.1 and back in 0.8 s,
    // ending where it began, so the repeat shows no jump.
    rock_->set_loops();
    rock_
        ->tween_property(text_label_, &eng::Control::get_rotation, &eng::Control::set_rotation, RockAngle,
                         TweenTime)
        .from(-RockAngle)
        .set_ease(eng::EaseType::IN);
    rock_
        ->tween_property(text_label_, &eng::Control::get_rotation, &eng::Control::set_rotation, -RockAngle,
                         TweenTime)
        .set_ease(eng::EaseType::IN);
    auto grow = create_tween();
    grow->tween_property(text_label_, &eng::Control::get_scale, &eng::Control::set_scale,
                         eng::Vector2(1.0, 1.0), TweenTime)
        .set_ease(eng::EaseType::IN)
        .set_trans(eng::TransitionType::QUAD);
    co_await grow;
    co_await Glob::new_timer_timeout(*this, ParticleTime);
    particles_->set_emitting(false);
    // The linger equals the particles' lifetime of 0.8 s, so the last ones have faded before the
    // label shrinks.
    co_await Glob::new_timer_timeout(*this, LingerTime);
    auto shrink = create_tween();
    shrink
        ->tween_property(text_label_, &eng::Control::get_scale, &eng::Control::set_scale,
                         eng::Vector2(0.0, 0.0), TweenTime)
        .set_ease(eng::EaseType::OUT)
        .set_trans(eng::TransitionType::QUAD);
    co_await shrink;
    if (rock_) rock_->kill();
    queue_free();
}

}  // namespace quib
