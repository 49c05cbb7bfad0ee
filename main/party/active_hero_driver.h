#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "main/unit/unit_enums.h"

namespace quib {

class MapSpaceBase;
class UnitRoot;

// Rides with the led hero (under its map-space tracker): a target point for every follower at a fixed
// offset behind it, turned with its facing, squeezed into a line as it speeds up, breathing a little,
// and kept inside the leader's navigation region. It also tells map spaces where the led hero is.
class ActiveHeroDriver : public eng::Node2D {
public:
    static constexpr eng::Vector2 DefaultOffset{-150.0, 0.0};
    static constexpr double DefaultRadius = 125.0;
    static constexpr double BreathAmplitude = 4.0;
    static constexpr double BreathFrequency = 1.4;
    static constexpr double CongaPullBack = 50.0;
    static constexpr double CongaSideCompression = 0.8;
    static constexpr double SpeedRatioSmoothing = 2.0;

    ActiveHeroDriver();
    ~ActiveHeroDriver() override;
    std::string get_class_name() const override { return "ActiveHeroDriver"; }

    eng::WeakRef<UnitRoot> active_hero;
    eng::WeakRef<MapSpaceBase> active_hero_map_space;
    UnitFacing active_hero_facing = UnitFacing::RIGHT;
    // The led hero's speed against its maximum, smoothed; 0 while it stands.
    double speed_ratio = 0.0;
    double elapsed = 0.0;

    // Speed over maximum speed, within 0 and 1; 0 without a maximum.
    static double ratio_of(double speed, double max_speed) {
        return max_speed > 0.0 ? std::clamp(speed / max_speed, 0.0, 1.0) : 0.0;
    }
    // The base offsets of n followers, in follower order, for a leader facing right.
    static std::vector<eng::Vector2> offsets_for(size_t followers);

    // Takes the loadout's other units as followers: kept ones keep their node and phases.
    void rebuild_formation();
    // The follower's node (its current target), or nullptr for a unit that does not follow.
    eng::Node2D* get_formation_node(const UnitRoot* hero) const;
    // The leader's position plus the follower's base offset turned by the facing, undeformed.
    eng::Vector2 get_formation_position(const UnitRoot* hero) const;
    eng::Vector2 get_base_offset(const UnitRoot* hero) const;
    // The follower's two breathing phases (x, y), in radians.
    eng::Vector2 get_breath_phase(const UnitRoot* hero) const;
    std::vector<UnitRoot*> get_followers() const;
    eng::Node2D* get_formation_root_node() const { return formation_root_.get(); }

    void on_facing_updated(UnitFacing facing);

    void _enter_tree() override;
    void _physics_process(double delta) override;

private:
    struct Follower {
        eng::WeakRef<UnitRoot> hero;
        eng::Vector2 offset;
        eng::WeakRef<eng::Node2D> node;
        eng::Vector2 phase;
    };
    const Follower* find(const UnitRoot* hero) const;
    void hook_hero(UnitRoot* hero);
    void unhook_hero();
    void on_active_hero_updated(UnitRoot* hero);
    void on_map_space_changed(MapSpaceBase* old_space, MapSpaceBase* new_space);
    void announce_map_space(MapSpaceBase* space);

    std::vector<Follower> followers_;
    eng::WeakRef<eng::Node2D> formation_root_;
    eng::Connection facing_connection_;
    eng::Connection space_connection_;
    bool entered_ = false;
};

}  // namespace quib
