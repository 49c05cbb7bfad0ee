#pragma once

#include "engine/core/task.h"
#include "engine/render/particles_2d.h"

namespace quib {

// The green cloud a thrown poison (or, tinted yellow, the medicine) leaves over a side of the battle:
// it puffs for a while, fades out and frees itself.
class PoisonParticles : public eng::Particles2D {
public:
    static constexpr const char* Scene = "main/chief/gadgets/ui/poison_particles";
    static constexpr double EmitDuration = 3.0;
    static constexpr double FadeDuration = 5.0;
    static constexpr eng::Color PoisonColor{0.55, 0.95, 0.3, 0.9};
    static constexpr eng::Color MedsColor{1.0, 0.9, 0.25, 0.9};

    explicit PoisonParticles(eng::Color tint = PoisonColor);
    std::string get_class_name() const override { return "PoisonParticles"; }

protected:
    void _ready() override;

private:
    eng::Task<void> run();
};

}  // namespace quib
