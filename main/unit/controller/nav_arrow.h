#pragma once

#include <memory>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/physics/character_body_2d.h"

namespace eng {
class Canvas;
}

namespace quib {

class MapSpace;

// The marker where the walk to the pointer ends: a short drop-and-fade that frees itself when played.
class NavArrow : public eng::Node2D {
public:
    static constexpr double AnimationLength = 0.6;
    static constexpr double DropHeight = 14.0;

    std::string get_class_name() const override { return "NavArrow"; }

    double elapsed = 0.0;
    eng::Signal<> animation_completed;

    void _process(double delta) override;
    void _draw(eng::Canvas& canvas) override;
};

// Carries the marker so that map spaces can detect it; goes when the marker's animation ends.
class NavArrowBody : public eng::CharacterBody2D {
public:
    // Physics layer 5, which the map spaces' sorting areas watch beside the units' layer 1.
    static constexpr uint32_t NavArrowLayer = 1u << 4;
    static constexpr double DetectionRadius = 4.0;

    NavArrowBody();
    std::string get_class_name() const override { return "NavArrowBody"; }

    // The arrow scene: a body carrying its marker.
    static std::unique_ptr<NavArrowBody> create();

    eng::WeakRef<NavArrow> nav_arrow;
    bool is_map_space_selected = false;

    void map_space_entered(MapSpace* map_space);
    void map_space_exited(MapSpace* map_space);

private:
    eng::Task<void> move_arrow_into(eng::WeakRef<MapSpace> map_space);
};

}  // namespace quib
