#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "main/effect/effect_glob.h"
#include "main/skill/logged_skill.h"
#include "main/unit/unit_battle_link.h"
#include "main/unit/unit_enums.h"

namespace quib {

class UnitRoot;
struct DamagePacket;

// One battle log entry; the names are copies, so old entries read well after their units are gone.
struct BattleLogInfo {
    // The unit's battle state writes entries too, so the categories are its own.
    using Category = unit_battle::LogCategory;

    Category category = Category::SYSTEM;
    // The line as the player reads it; written out at its first reading, since most entries are never read.
    const std::string& display_string() const;
    eng::WeakRef<UnitRoot> source_unit;
    eng::WeakRef<UnitRoot> target_unit;
    eng::WeakRef<eng::Object> skill;
    std::string source_name;
    std::string target_name;
    std::string skill_name;
    int buff_type = -1;
    int debuff_type = -1;
    int stat = -1;
    double value = 0.0;

    bool involves_unit(const UnitRoot* unit) const;
    bool has_category(Category c) const { return category == c; }
    bool has_buff(int b) const { return buff_type == b; }
    bool has_debuff(int d) const { return debuff_type == d; }

    using Ptr = std::shared_ptr<BattleLogInfo>;

    static Ptr skill_cast(const LoggedSkill& skill, UnitRoot* source, const std::string& caster_name);
    static Ptr damage(UnitRoot* target, const DamagePacket& packet, int amount);
    static Ptr stagger_dealt(UnitRoot* target, double amount, const LoggedSkill& skill);
    static Ptr stagger_recover(UnitRoot* target);
    static Ptr buff_applied(UnitRoot* target, BuffType buff, double duration, const LoggedSkill& skill);
    static Ptr debuff_applied(UnitRoot* target, DebuffType debuff, double duration, const LoggedSkill& skill);
    static Ptr buff_stat(UnitRoot* target, BuffType buff, UnitStat stat, int amount, const std::string& label,
                         bool gained);
    static Ptr buff_activate(UnitRoot* target, BuffType buff, const std::string& text);
    static Ptr buff_expire(UnitRoot* target, BuffType buff, const std::string& text);
    static Ptr debuff_activate(UnitRoot* target, DebuffType debuff, const std::string& text);
    static Ptr debuff_expire(UnitRoot* target, DebuffType debuff, const std::string& text);
    static Ptr buff_tick(UnitRoot* target, eng::Object* source, BuffType buff, double value,
                         const std::string& text);
    static Ptr debuff_tick(UnitRoot* target, eng::Object* source, DebuffType debuff, double value,
                           const std::string& text);
    static Ptr effect_stack(UnitRoot* target, int count, const std::string& text);
    static Ptr overcast(UnitRoot* target, const std::string& text);
    static Ptr heat(UnitRoot* target, double amount, bool increased, const LoggedSkill& skill);
    static Ptr initiative(UnitRoot* unit, int roll, int rank, double bonus, double share);
    static Ptr system(std::string text, UnitRoot* unit = nullptr);
    // A unit's entry as its battle state gave it; an effect line keeps its parts and is written when read.
    static Ptr from_unit(const unit_battle::LogEntry& entry, UnitRoot* target);

private:
    // How the line is written out from the entry's fields.
    enum class Line : uint8_t {
        GIVEN,
        SKILL_CAST,
        DAMAGE,
        STAGGER,
        BUFF,
        DEBUFF,
        STAT_GAINED,
        STAT_LOST,
        HEAT_UP,
        HEAT_DOWN,
        INITIATIVE,
        EFFECT
    };
    static Ptr entry(Category category, UnitRoot* target, Line line);
    std::string write_line() const;

    Line line_ = Line::GIVEN;
    // What the line names besides the units: the skill, the damage's origin or the stat.
    std::string about_;
    // An effect line's kind, its effect's lasting name and its stack count; the unit's name is `about_`.
    unit_battle::EffectLine effect_line_ = unit_battle::EffectLine::NONE;
    const std::string* effect_name_ = nullptr;
    int count_ = 0;
    // The initiative line's rank, bonus and share.
    int rank_ = 0;
    double bonus_ = 0.0;
    double share_ = 0.0;
    mutable bool written_ = true;
    mutable std::string text_;
};

}  // namespace quib
