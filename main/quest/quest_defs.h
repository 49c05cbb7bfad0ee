#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/resource.h"
#include "engine/core/variant.h"
#include "main/zone/zone_glob.h"

namespace quib {

// Where an objective is: a map, and one way of finding a point on it.
class ObjectiveTarget : public eng::Resource {
    ENG_CLASS(ObjectiveTarget)
public:
    Zone zone = Zone::DEBUG_ZONE;
    std::string map_name;
    int encounter_id = -1;
    std::string bonfire_id;
    eng::StringName task_prop_id;
    std::string spawn_point_last_map;
    eng::StringName map_space_name;
    eng::Vector2 raw_position{std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::infinity()};
    double radius = 64.0;
    bool show_on_minimap = true;

    bool is_on_map(Zone z, const std::string& name) const { return zone == z && map_name == name; }
    bool has_symbolic_anchor() const {
        return encounter_id >= 0 || !bonfire_id.empty() || !task_prop_id.empty() ||
               !spawn_point_last_map.empty() || !map_space_name.empty();
    }
    bool has_raw_position() const { return std::isfinite(raw_position.x) || std::isfinite(raw_position.y); }
};

// One step of a quest.
class QuestObjective : public eng::Resource {
    ENG_CLASS(QuestObjective)
public:
    enum class Kind { REACH_ANCHOR = 0, COMPLETE_ENCOUNTER, INTERACT_TASK_PROP, DEFEAT_FOE, COUNTER, MANUAL };
    friend constexpr eng::EnumRange<Kind> enum_range(Kind) { return {Kind::REACH_ANCHOR, Kind::MANUAL}; }

    eng::StringName objective_id;
    Kind kind = Kind::REACH_ANCHOR;
    std::string description;
    std::shared_ptr<ObjectiveTarget> target;
    int counter_target = 1;
    // Kept for authors; a foe objective is matched by its target's encounter.
    eng::StringName foe_def_id;

    // Only reaching an anchor drives the tracker arrow and the minimap dots.
    bool is_spatial() const { return kind == Kind::REACH_ANCHOR; }
};

// When an unfinished quest fails; the quest system asks only on the event the rule listens to.
class ExpiryCondition : public eng::Resource {
    ENG_CLASS(ExpiryCondition)
public:
    enum class Event { NEVER = 0, DAY_ADVANCED, ENCOUNTER_CLEARED, BATTLE_ENDED };
    friend constexpr eng::EnumRange<Event> enum_range(Event) { return {Event::NEVER, Event::BATTLE_ENDED}; }

    Event listened_event = Event::NEVER;

    // The quest's record in its dictionary form and the event's payload; true fails the quest.
    virtual bool should_expire(const eng::Dictionary& quest_dict, const eng::Variant& payload) const;
};

// Fails a quest left unfinished for that many days of the act.
class ExpireOnDayAdvance : public ExpiryCondition {
    ENG_CLASS(ExpireOnDayAdvance)
public:
    ExpireOnDayAdvance() { listened_event = Event::DAY_ADVANCED; }

    int days_allowed = 1;

    bool should_expire(const eng::Dictionary& quest_dict, const eng::Variant& payload) const override;
};

// A quest's authored definition.
class QuestDef : public eng::Resource {
    ENG_CLASS(QuestDef)
public:
    enum class XpReward { NONE = 0, MINISCULE, SMALL, AVERAGE, BIG, HUGE };
    friend constexpr eng::EnumRange<XpReward> enum_range(XpReward) {
        return {XpReward::NONE, XpReward::HUGE};
    }

    eng::StringName quest_id;
    std::string display_name;
    std::string description;
    // A `QuestGlob::QuestSize` number.
    int size = 0;
    bool is_daily_eligible = false;
    // An authors' tag; no rule of the game reads it.
    eng::StringName category_hint;
    std::vector<std::shared_ptr<QuestObjective>> objectives;
    std::shared_ptr<ExpiryCondition> expiry;
    XpReward xp_reward = XpReward::NONE;

    static int xp_amount(XpReward grade);
    int get_xp_amount() const { return xp_amount(xp_reward); }
};

// Every quest the game ships, read once instead of scanning the definitions folder.
class QuestDefManifest : public eng::Resource {
    ENG_CLASS(QuestDefManifest)
public:
    std::vector<std::shared_ptr<QuestDef>> defs;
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
