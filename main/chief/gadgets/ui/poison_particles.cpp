/*
 * Sets up a particle cloud whose soft round texture is computed in code and shared between clouds.
 * Emission begins when the node enters the tree; a coroutine then waits, fades the whole node and
 * frees it, about eight seconds in all.
 */
#include "main/chief/gadgets/ui/poison_particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/tween.h"
#include "engine/render/image.h"
#include "main/glob.h"

namespace quib {

namespace {

constexpr int PuffSide = 28;

// A round white puff fading to its rim, tinted by the particle colour: bare squares read as a
// pixelated blob. Held weakly, so no texture outlives the renderer at exit.
eng::TextureRef puff_texture() {
    static std::weak_ptr<eng::Texture> shared;
    // Reuses the texture while some holder keeps it alive, and builds it anew once the last one is
    // gone.
    if (eng::TextureRef alive = shared.lock()) return alive;
    eng::Image image(PuffSide, PuffSide);
    const double r = PuffSide * 0.5;
    for (int y = 0; y < PuffSide; ++y) {
        for (int x = 0; x < PuffSide; ++x) {
            // Falls from 1 at the centre to 0 at radius 14. Corner pixel (0, 0) lies about 19.1
            // away, giving -0.36, which is clamped to 0.
            const double a = std::clamp(1.0 - std::hypot(x + 0.5 - r, y + 0.5 - r) / r, 0.0, 1.0);
            // Smooths the linear falloff: 0.5 stays 0.5, while 0.25 drops to about 0.16, so the
            // rim has no hard edge.
            image.set_pixel(x, y, eng::Color(1, 1, 1, a * a * (3.0 - 2.0 * a)));
        }
    }
    eng::TextureRef made = eng::Texture::from_image(std::move(image));
    shared = made;
    return made;
}

}  // namespace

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
    set_texture(puff_texture());
    set_scale_amount(1.0);
    set_color(tint);
    // Same hue with zero alpha, so a particle fades without shifting colour.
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
    // New puffs keep coming during the fade and stop once the cloud is invisible.
    set_emitting(false);
    queue_free();
}

}  // namespace quib
