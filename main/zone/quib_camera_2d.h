#pragma once

#include <vector>

#include "engine/render/camera_2d.h"

namespace quib {

// A game camera: the registered camera of highest priority is the current one; it shakes and punches.
class QuibCamera2D : public eng::Camera2D {
public:
    QuibCamera2D();

    bool draw_dead_zone = false;
    bool draw_limit_polygon = false;

    int priority() const { return priority_; }
    // Any change re-chooses the current camera at once.
    void set_priority(int priority);
    // The zoom before shakes and punches.
    void set_base_zoom(eng::Vector2 zoom);
    eng::Vector2 base_zoom() const { return base_zoom_; }

    // Offsets the view by up to `amplitude` pixels, fading linearly over `duration`.
    void add_shake(double amplitude, double duration, double frequency);
    // Multiplies the zoom by 1 + amount, fading linearly to 1 over `duration`.
    void add_zoom_punch(double amount, double duration);
    bool is_shaking() const { return !shakes_.empty(); }

protected:
    void _enter_tree() override;
    void _exit_tree() override;
    void _process(double delta) override;

private:
    struct Fade {
        double strength;
        double duration;
        double frequency;
        double elapsed = 0.0;
    };
    int priority_ = 0;
    eng::Vector2 base_zoom_{1, 1};
    std::vector<Fade> shakes_;
    std::vector<Fade> punches_;
};

}  // namespace quib
