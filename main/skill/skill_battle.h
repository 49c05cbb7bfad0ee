#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "main/skill/skill_enums.h"

namespace eng {
class Node;
}

namespace quib {

class UnitRoot;
struct LoggedSkill;
enum class BuffType;
enum class DebuffType;

// What a skill's cast and hits ask of the battle they happen in: its targets, its average cunning,
// its heat and its log. The battle system fills it in, so the skills need not know the battle.
class SkillBattle {
public:
    // The name the battle system stands under in the root scene, where the skills look for it.
    static constexpr std::string_view NodeName = "BattleSystem";

    virtual ~SkillBattle() = default;
    virtual bool skill_battle_active() const = 0;
    virtual double skill_battle_avg_cunning() const = 0;
    // The player's chosen target for a party caster's hit mask; nullptr when none.
    virtual UnitRoot* skill_player_target(Hitmask hitmask, UnitRoot* caster) const = 0;
    virtual UnitRoot* skill_player_ally_target() const = 0;
    // The units the battle's targeting offers the owner; a single-target hit mask gives at most one.
    virtual std::vector<UnitRoot*> skill_request_targets(eng::Node* owner_node, Hitmask hitmask,
                                                         double max_range) = 0;
    // Raises the target's heat, or lowers it, while a battle runs.
    virtual void skill_change_heat(UnitRoot* target, double amount, bool increase) = 0;
    virtual void log_skill_cast(const LoggedSkill& skill, UnitRoot* source,
                                const std::string& caster_name) = 0;
    virtual void log_skill_stagger(UnitRoot* target, double amount, const LoggedSkill& skill) = 0;
    virtual void log_skill_heat(UnitRoot* target, double amount, bool increased,
                                const LoggedSkill& skill) = 0;
    virtual void log_skill_buff(UnitRoot* target, BuffType buff, double duration,
                                const LoggedSkill& skill) = 0;
    virtual void log_skill_debuff(UnitRoot* target, DebuffType debuff, double duration,
                                  const LoggedSkill& skill) = 0;
};

// The battle system under the root scene, or nullptr: then skills target and heat no one.
SkillBattle* skill_battle();
// The same for a call that needs it (a log entry, the average cunning): its absence is logged once.
SkillBattle* skill_battle_for(std::string_view call);

}  // namespace quib
