#include "main/chief/gadgets/ui/poison_particles.h"

#include "engine/core/tween.h"
#include "main/glob.h"

namespace quib {

PoisonParticles::PoisonParticles(eng::Color tint) {
    set_name("PoisonParticles");
    set_amount(40);
    set_lifetime(1.6);
    set_explosiveness(0.0);
    set_direction({0.0, -1.0});
    set_spread(70.0);
    set_initial_velocity(20.0, 60.0);
    set_gravity({0.0, -12.0});
    set_emission_radius(70.0);
    set_scale_amount(7.0);
    set_color(tint);
    set_end_color(tint.with_alpha(0.0));
    set_emitting(false);
}

void PoisonParticles::_ready() {
    set_emitting(true);
    run();
}

eng::Task<void> PoisonParticles::run() {
    co_await Glob::new_timer_timeout(*this, EmitDuration);
    auto fade = create_tween();
    fade->tween_property(this, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                         get_modulate().with_alpha(0.0), FadeDuration);
    co_await fade;
    set_emitting(false);
    queue_free();
}

}  // namespace quib
