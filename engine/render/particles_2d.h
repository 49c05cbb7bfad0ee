#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/node2d.h"
#include "engine/render/material.h"
#include "engine/render/multimesh.h"
#include "engine/render/texture.h"

namespace eng {

// Simple particles: an emitter that spawns `amount` particles per lifetime (all at once with
// explosiveness 1), each moving with its velocity under gravity, tinted and fading out over its life.
class Particles2D : public Node2D {
public:
    Particles2D();
    std::string get_class_name() const override { return "Particles2D"; }
    static const ClassInfo& static_class_info();

    void set_emitting(bool on);
    bool is_emitting() const { return emitting_; }
    // One shot: emits a single burst, then stops and announces `finished` once the last particle dies.
    void set_one_shot(bool on) { one_shot_ = on; }
    bool is_one_shot() const { return one_shot_; }
    void restart();

    void set_amount(int n) { amount_ = std::clamp(n, 1, 100000); }
    int get_amount() const { return amount_; }
    void set_lifetime(double s) { lifetime_ = std::max(s, 0.001); }
    double get_lifetime() const { return lifetime_; }
    void set_explosiveness(double e) { explosiveness_ = clamp(e, 0.0, 1.0); }
    double get_explosiveness() const { return explosiveness_; }

    void set_direction(Vector2 d) { direction_ = d.normalized(); }
    Vector2 get_direction() const { return direction_; }
    // Half-angle of the cone in degrees.
    void set_spread(double degrees) { spread_ = degrees; }
    double get_spread() const { return spread_; }
    void set_initial_velocity(double min, double max) {
        velocity_min_ = min;
        velocity_max_ = std::max(min, max);
    }
    void set_gravity(Vector2 g) { gravity_ = g; }
    Vector2 get_gravity() const { return gravity_; }
    // Radius of the spawn disc around the emitter.
    void set_emission_radius(double r) { emission_radius_ = std::max(0.0, r); }
    void set_scale_amount(double s) { scale_amount_ = s; }
    double get_scale_amount() const { return scale_amount_; }

    void set_color(Color c) { color_ = c; }
    Color get_color() const { return color_; }
    // Colour at the end of a particle's life; alpha 0 fades it out.
    void set_end_color(Color c) { end_color_ = c; }
    Color get_end_color() const { return end_color_; }

    // Without a texture each particle is a 4 × 4 square.
    void set_texture(TextureRef t) { texture_ = std::move(t); }
    const TextureRef& get_texture() const { return texture_; }
    void set_material(MaterialRef m) { material_ = std::move(m); }
    const MaterialRef& get_material() const { return material_; }
    void set_seed(uint32_t seed) { rng_ = seed ? seed : 1; }

    int get_alive_count() const;

    // Advances the simulation; the tree calls it each frame through _process.
    void advance(double delta);

    void _process(double delta) override;
    void _draw(Canvas& canvas) override;

    Signal<> finished;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        double age = 0.0;
        bool alive = false;
    };
    void spawn();
    double rand01();

    std::vector<Particle> particles_;
    MultiMeshRef quads_;
    TextureRef texture_;
    MaterialRef material_;
    Vector2 direction_{1, 0};
    Vector2 gravity_{0, 98};
    Color color_{1, 1, 1, 1};
    Color end_color_{1, 1, 1, 0};
    double spread_ = 45.0;
    double velocity_min_ = 50.0, velocity_max_ = 100.0;
    double emission_radius_ = 0.0;
    double scale_amount_ = 1.0;
    double lifetime_ = 1.0;
    double explosiveness_ = 0.0;
    double emit_accumulator_ = 0.0;
    double burst_time_ = 0.0;
    int amount_ = 8;
    int emitted_in_burst_ = 0;
    uint32_t rng_ = 0x9E3779B9u;
    bool emitting_ = true;
    bool one_shot_ = false;
};

}  // namespace eng
