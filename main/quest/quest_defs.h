#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/variant.h"
#include "main/zone/zone_glob.h"

namespace quib {

// Where an objective is: a map, and one way of finding a point on it.
struct ObjectiveTarget {
    Zone zone = Zone::DEBUG_ZONE;
    std::string map_name;
    int encounter_id = -1;
    std::string bonfire_id;
    eng::StringName task_prop_id;
    std::string spawn_point_last_map;
    eng::StringName map_space_name;
    eng::Vector2 raw_position{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    double radius = 64.0;
    bool show_on_minimap = true;

    bool is_on_map(Zone z, const std::string& name) const { return zone == z && map_name == name; }
    bool has_symbolic_anchor() const {
        return encounter_id >= 0 || !bonfire_id.empty() || !task_prop_id.empty() || !spawn_point_last_map.empty() ||
               !map_space_name.empty();
    }
    bool has_raw_position() const { return std::isfinite(raw_position.x) || std::isfinite(raw_position.y); }
};

// One step of a quest.
struct QuestObjective {
    enum class Kind { REACH_ANCHOR = 0, COMPLETE_ENCOUNTER, INTERACT_TASK_PROP, DEFEAT_FOE, COUNTER, MANUAL };

    eng::StringName objective_id;
    Kind kind = Kind::REACH_ANCHOR;
    std::string description;
    std::shared_ptr<ObjectiveTarget> target;
    int counter_target = 1;

    // Only reaching an anchor drives the tracker arrow and the minimap dots.
    bool is_spatial() const { return kind == Kind::REACH_ANCHOR; }
};

// A quest's authored definition.
struct QuestDef {
    enum class XpReward { NONE = 0, MINISCULE, SMALL, AVERAGE, BIG, HUGE };

    eng::StringName quest_id;
    std::string display_name;
    std::string description;
    int size = 0;
    bool is_daily_eligible = false;
    std::vector<std::shared_ptr<QuestObjective>> objectives;
    XpReward xp_reward = XpReward::NONE;

    static int xp_amount(XpReward grade);
    int get_xp_amount() const { return xp_amount(xp_reward); }
};

// One acquired quest: its definition, state, objective in progress and counters.
class Quest {
public:
    eng::StringName def_id;
    // A `QuestGlob::QuestState` number.
    int state = 0;
    int current_objective_index = 0;
    eng::Dictionary counters;
    int acquired_day = 0;
    int acquired_total_day = 0;
    bool is_pinned = false;

    std::shared_ptr<QuestDef> get_def() const;
    // The objective in progress; nullptr without a definition or once every objective is done.
    std::shared_ptr<QuestObjective> current_objective() const;
    bool is_complete() const;
    int get_counter(const eng::StringName& objective_id) const;
    void set_counter(const eng::StringName& objective_id, int value);

    eng::Dictionary to_dict() const;
    static std::shared_ptr<Quest> from_dict(const eng::Dictionary& d);
};

}  // namespace quib
