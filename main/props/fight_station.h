/*
 * Declares a node that pairs two task props and runs a timed sparring match between the units
 * working them. The props and the units are held through weak references, so any of them can be
 * freed in mid-match and each reference has to be checked before use. One phase value, one timer
 * and one hit counter describe the running match.
 */
#pragma once

#include <string>

#include "engine/core/class_info.h"
#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"

namespace quib {

// Forward declarations are enough here because the header only names pointers and weak references;
// code that uses the props or units must include their headers.
class TaskProp;
class UnitRoot;

// Two task props where a pair of prisoners spar: once a unit stands at each, they trade punches and
// blocks until one side has taken enough hits, then both tasks complete.
class FightStation : public eng::Node2D {
public:
    static const eng::ClassInfo& static_class_info();
    static constexpr const char* PUNCH_LEFT = "punch_left";
    static constexpr const char* PUNCH_RIGHT = "punch_right";
    static constexpr const char* BLOCK_LEFT = "block_left";
    static constexpr const char* BLOCK_RIGHT = "block_right";
    static constexpr const char* GET_HIT_LEFT = "get_hit_left";
    static constexpr const char* GET_HIT_RIGHT = "get_hit_right";
    static constexpr double AnimMixTime = 0.1;

    FightStation();
    std::string get_class_name() const override { return "FightStation"; }

    int target_get_hits_each = 3;
    double pre_action_delay_min = 0.5;
    double pre_action_delay_max = 1.2;
    double action_anim_duration = 0.5;
    double get_hit_anim_duration = 0.4;
    double punch_chance = 0.5;
    double max_rotation_deg = 180.0;
    double max_offset_radius = 0.0;

    const eng::StringName& get_fight_tag() const { return fight_tag_; }
    void set_fight_tag(const eng::StringName& tag);
    double get_post_fight_cooldown() const { return post_fight_cooldown_; }
    void set_post_fight_cooldown(double seconds);

    TaskProp* left_prop() const;
    TaskProp* right_prop() const;
    // IDLE is the one phase that means no match, so the pause between two exchanges still counts
    // as running.
    bool is_match_running() const { return phase_ != Phase::IDLE; }
    int west_hits() const { return hits_; }
    UnitRoot* west_fighter() const;
    UnitRoot* east_fighter() const;

    void _ready() override;
    void _process(double delta) override;

private:
    // A phase added here counts as running in is_match_running unless that test is changed too.
    enum class Phase { IDLE, PAUSE, ACTION, HIT };
    void apply_to_props();
    void randomize_placement();
    void on_started(TaskProp* prop, UnitRoot* unit);
    void on_released(TaskProp* prop, UnitRoot* unit);
    void try_start_match();
    // The next exchange, or the end once a side has taken its hits.
    void next_exchange();
    bool side_gone() const;
    void end_match();
    // Static: it gets the unit, track and animation as arguments and can't read the station's
    // state.
    static void play(UnitRoot* unit, int track, const char* anim);

    // This tag and the cooldown are private, unlike the tuning fields above, so outside writes
    // have to pass through their setters.
    eng::StringName fight_tag_ = "fight";
    double post_fight_cooldown_ = 8.0;
    eng::WeakRef<TaskProp> left_;
    eng::WeakRef<TaskProp> right_;
    eng::WeakRef<UnitRoot> left_unit_;
    eng::WeakRef<UnitRoot> right_unit_;
    eng::WeakRef<UnitRoot> west_;
    eng::WeakRef<UnitRoot> east_;
    eng::Vector2 placed_position_;
    double placed_rotation_ = 0.0;
    Phase phase_ = Phase::IDLE;
    double wait_ = 0.0;
    int hits_ = 0;
    bool west_punched_ = false;
    bool east_punched_ = false;
};

}  // namespace quib
