#pragma once

#include <memory>

#include "engine/anim/skeletal_sprite.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/physics/character_body_2d.h"
#include "main/unit/map_space_visitor.h"

namespace quib {

// The marker where the walk to the pointer ends: an arrow that drops onto the spot and fades, once;
// it frees itself when its animation completes.
class NavArrow : public eng::SkeletalSprite {
public:
    static constexpr const char* FigurePath = "data/figures/props/nav_arrow.figure.json";
    static constexpr const char* AnimationName = "drop";

    NavArrow();
    std::string get_class_name() const override { return "NavArrow"; }

    void _ready() override;

private:
    void on_animation_completed(const eng::TrackEntryRef& entry, int track);
};

// Carries the marker so that map spaces can detect it; goes when the marker's animation ends.
class NavArrowBody : public eng::CharacterBody2D, public MapSpaceVisitor {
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

    void map_space_entered(MapSpaceBase* map_space) override;
    void map_space_exited(MapSpaceBase* map_space) override;

    void _ready() override;

private:
    eng::Task<void> move_arrow_into(eng::WeakRef<MapSpaceBase> map_space);
};

}  // namespace quib
