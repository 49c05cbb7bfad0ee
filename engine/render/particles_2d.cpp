/*
 * Simulates a reusable pool of particles and draws the live ones as instances of one quad. Each
 * frame advance ages and moves the living, then works out how many should have been emitted by now
 * and calls spawn for the shortfall; _draw turns the pool into per-instance transforms and
 * colours. Dead particles stay in the pool as free slots, so the alive flag decides what is moved,
 * counted and drawn.
 */
#include "engine/render/particles_2d.h"

#include "engine/render/canvas.h"

namespace eng {

Particles2D::Particles2D() : quads_(std::make_shared<MultiMesh>()) {}

void Particles2D::set_emitting(bool on) {
    if (on && !emitting_) {
        burst_time_ = 0.0;
        emitted_in_burst_ = 0;
    }
    emitting_ = on;
}

void Particles2D::restart() {
    for (auto& p : particles_) p.alive = false;
    burst_time_ = 0.0;
    emitted_in_burst_ = 0;
    emitting_ = true;
    queue_redraw();
}

int Particles2D::get_alive_count() const {
    int n = 0;
    for (const auto& p : particles_) n += p.alive ? 1 : 0;
    return n;
}

double Particles2D::rand01() {
    // xorshift32: cosmetic, seedable per emitter so tests can repeat a burst.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits over 2^24 give a value from 0 up to but not including 1.
    return (rng_ >> 8) / static_cast<double>(1u << 24);
}

void Particles2D::spawn() {
    if (particles_.size() < static_cast<size_t>(amount_)) particles_.resize(amount_);
    Particle* slot = nullptr;
    for (auto& p : particles_)
        if (!p.alive) {
            slot = &p;
            break;
        }
    // With the pool full, the oldest particle is replaced; amount_ is at least 1, so slot 0
    // exists.
    if (!slot) {
        slot = &particles_[0];
        for (auto& p : particles_)
            if (p.age > slot->age) slot = &p;
    }
    double angle = direction_.angle() + deg_to_rad(spread_) * (rand01() * 2.0 - 1.0);
    double speed = lerp(velocity_min_, velocity_max_, rand01());
    // The square root spreads points evenly over the disc's area: a draw of 0.25 lands at half the
    // radius, which encloses a quarter of it.
    double r = emission_radius_ * std::sqrt(rand01());
    double a = rand01() * TAU;
    slot->position = Vector2::from_angle(a) * r;
    slot->velocity = Vector2::from_angle(angle) * speed;
    slot->age = 0.0;
    slot->alive = true;
}

void Particles2D::advance(double delta) {
    // Counted before ageing, so the step in which the last particle dies still redraws and can
    // emit finished.
    bool had_alive = get_alive_count() > 0;
    for (auto& p : particles_) {
        if (!p.alive) continue;
        p.age += delta;
        if (p.age >= lifetime_) {
            p.alive = false;
            continue;
        }
        p.velocity += gravity_ * delta;
        p.position += p.velocity * delta;
    }
    if (emitting_) {
        burst_time_ += delta;
        // Emission fills this part of the lifetime. With 8 particles, lifetime 1 and explosiveness
        // 0.5 it is 0.5, so at 0.3 the target is floor(4.8) + 1 = 5.
        double window = (1.0 - explosiveness_) * lifetime_;
        int target =
            window <= 1e-9
                ? amount_
                : std::min(amount_, static_cast<int>(std::floor(burst_time_ / window * amount_)) + 1);
        while (emitted_in_burst_ < target) {
            spawn();
            ++emitted_in_burst_;
        }
        if (burst_time_ >= lifetime_) {
            if (one_shot_) {
                emitting_ = false;
            } else {
                burst_time_ -= lifetime_;
                emitted_in_burst_ = 0;
            }
        }
    }
    bool alive = get_alive_count() > 0;
    if (alive || had_alive) queue_redraw();
    if (one_shot_ && !emitting_ && had_alive && !alive) finished.emit();
}

void Particles2D::_process(double delta) { advance(delta); }

void Particles2D::_draw(Canvas& canvas) {
    Vector2 size = texture_ ? texture_->get_size() : Vector2(4, 4);
    if (quads_->vertices.empty() || quads_->vertices[1].x * 2 != size.x) quads_->set_quad_mesh(size);
    quads_->set_instance_count(get_alive_count());
    int i = 0;
    for (const auto& p : particles_) {
        if (!p.alive) continue;
        double t = p.age / lifetime_;
        quads_->set_instance_transform(
            i, Transform2D::from_parts(p.position, 0.0, {scale_amount_, scale_amount_}));
        quads_->set_instance_color(i, color_.lerp(end_color_, t));
        ++i;
    }
    if (i == 0) return;
    canvas.draw_set_material(material_);
    canvas.draw_particles(quads_, texture_);
}

}  // namespace eng
