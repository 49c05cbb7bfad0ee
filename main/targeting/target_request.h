#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/node2d.h"

namespace quib {

// What the player is asked to pick on the map; the reticle reads only the origin and the range.
struct TargetRequest {
    enum class Mode { POINT, MAP_SPACE, UNIT };

    Mode mode = Mode::POINT;
    // 0 or less: no limit.
    double max_range = 0.0;
    std::string label;
    bool clamp_to_navmesh = true;
    eng::WeakRef<eng::Node2D> origin_node;
    std::function<bool(eng::Vector2)> filter;
    std::string cursor_scene;
};

// The answer to a request; every refusal and cancellation is an invalid one.
struct TargetResult {
    bool valid = false;
    eng::Vector2 position;
    eng::WeakRef<eng::Node> node;

    static std::shared_ptr<TargetResult> invalid() { return std::make_shared<TargetResult>(); }
};

}  // namespace quib
