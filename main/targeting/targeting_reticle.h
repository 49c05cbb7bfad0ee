#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "engine/core/signal.h"
#include "main/targeting/target_request.h"

namespace quib {

// The on-map crosshair of one request: it follows the pointer, keeps the pick on the walkable
// ground, shows its verdict by colour and answers with confirmed or cancelled. It never frees itself.
class TargetingReticle : public eng::Node2D {
public:
    enum class State { VALID, SNAP, REJECT_OFFMESH, REJECT_RANGE };

    // How far off the walkable ground the pointer may be and still snap onto it.
    static constexpr double SnapDistance = 64.0;
    static constexpr double CrosshairRadius = 12.0;
    static constexpr double CrosshairArmLength = 16.0;
    static constexpr int DrawOrder = 100;

    static eng::Color state_color(State state);

    TargetingReticle();
    std::string get_class_name() const override { return "TargetingReticle"; }

    void setup(const TargetRequest& request);
    const TargetRequest& request() const { return request_; }

    State state = State::REJECT_OFFMESH;
    // Map coordinates: the point drawn and the point a confirm would report.
    eng::Vector2 display_position;
    eng::Vector2 confirm_position;

    // Judges the pointer at a map point and moves the crosshair there.
    void aim_at(eng::Vector2 pointer);

    eng::Signal<std::shared_ptr<TargetResult>> confirmed;
    eng::Signal<> cancelled;

    void _ready() override;
    void _process(double delta) override;
    void _unhandled_input(eng::InputEvent& event) override;
    void _draw(eng::Canvas& canvas) override;

private:
    bool has_request_ = false;
    TargetRequest request_;
};

}  // namespace quib
