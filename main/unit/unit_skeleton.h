#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "engine/core/signal.h"
#include "main/unit/unit_enums.h"

namespace quib {

class UnitRoot;
class Skill;
struct HeatTargetMaterial;

// The unit's animated figure. Handed in by whoever builds the unit; its animation arrives later.
class UnitSkeleton : public eng::Node2D {
public:
    static constexpr int DefaultModelHeight = 200;

    eng::WeakRef<UnitRoot> unit_root;
    UnitFacing facing = UnitFacing::DOWN;
    bool is_moving = false;
    bool death_animation_played = false;
    int boons_received = 0;
    int hits_played = 0;
    // Height of the drawn figure; what is shown above the unit is placed by it.
    int model_height = DefaultModelHeight;
    double shown_overcast = 0.0;
    eng::Color starting_color{1.0, 1.0, 1.0, 1.0};
    eng::Color current_color{1.0, 1.0, 1.0, 1.0};
    // Installed outline material (heat target), none when drawing normally.
    std::shared_ptr<HeatTargetMaterial> normal_material;

    eng::Signal<std::string> skill_event;
    eng::Signal<> skill_complete;

    virtual void request_facing_from_vector(eng::Vector2 direction);
    virtual void started_moving();
    virtual void stopped_moving();
    virtual void play_death_animation();
    virtual void reverse_death_animation();
    virtual void on_received_boon();
    virtual void on_overcast_updated(double overcast);
    virtual void play_skill_animation(Skill* skill);
    // The hit reaction of a unit a skill damages or staggers.
    virtual void get_hit();
};

}  // namespace quib
