#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "main/skill/skill_def.h"
#include "main/skill/skill_enums.h"
#include "main/skill/skill_event.h"
#include "main/skill/skill_modifier.h"

namespace quib {

class SkillDeck;
class UnitRoot;
class SkillCard;
struct LoggedSkill;

// A run-time skill: the definition's values, its events and the state of the current cast.
class Skill : public eng::Node {
public:
    enum class OwnerType { NONE, UNIT, CHIEF };

    // `owner` is a unit hub, a chief card, or none for a display copy.
    Skill(SkillDefPtr def, eng::Node* owner);
    std::string get_class_name() const override { return "Skill"; }

    // "fox_fang" or "fox fang" gives FoxFang.
    static std::string node_name_for(const std::string& skill_name);

    double get_effective_power_points() const { return effective_power_points_cache; }
    double get_effective_cast_range() const;
    bool is_base_skill() const;

    SkillModifier* add_modifier(std::shared_ptr<const SkillModifierDef> modifier_def);
    void remove_modifier(SkillModifier* modifier);

    void tick_cooldown(double delta);
    void cast();
    void trigger_event();
    UnitRoot* find_casting_target();

    // The owner when it is a unit (or a chief card), else none.
    UnitRoot* owner_unit() const;
    SkillCard* owner_card() const;
    // The level that scales the cast: the unit's, the chief's, 0 without owner.
    int owner_level() const;
    // What the battle log reads of this skill.
    LoggedSkill logged() const;
    // Records a unit hit by this cast, once.
    void note_target_hit(UnitRoot* unit);
    // Deferred buff stacks of this skill's hits that have not landed yet are dropped.
    void drop_pending_stacks();

    eng::WeakRef<eng::Node> owner_node;
    OwnerType owner_type = OwnerType::NONE;
    eng::WeakRef<SkillDeck> skill_deck;
    SkillDefPtr skill_def;
    // Children of this node, in definition order.
    std::vector<SkillEvent*> events;
    // Children of this node, in the order added.
    std::vector<SkillModifier*> modifiers;
    double power_points = 0.0;
    std::string skill_name;
    std::string display_name;
    std::string description;
    int library_id = 0;
    double cooldown_max = 0.0;
    double cooldown_current = 0.0;
    double overcast_max = 0.0;
    SkillCast cast_type = SkillCast::ON_CAST;
    Hitmask casting_hitmask = Hitmask::ENEMY;
    int event_index = 0;
    double unused_points = 0.0;
    double effective_power_points_cache = 0.0;
    int priority = 0;
    eng::WeakRef<UnitRoot> casting_target;
    std::vector<eng::WeakRef<UnitRoot>> enemy_targets_since_last_cast;
    bool should_print_unused_points = false;

private:
    bool has_damage_sub_event() const;
};

}  // namespace quib
