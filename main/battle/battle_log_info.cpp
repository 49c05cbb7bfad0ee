#include "main/battle/battle_log_info.h"

#include <cmath>
#include <cstdio>

#include "engine/core/variant.h"
#include "main/effect/effect.h"
#include "main/skill/skill.h"
#include "main/unit/damage_packet.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

std::string unit_name(const UnitRoot* unit) {
    const UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    return info ? info->display_name : std::string();
}

BattleLogInfo::Ptr entry(BattleLogInfo::Category category, UnitRoot* target) {
    auto info = std::make_shared<BattleLogInfo>();
    info->category = category;
    if (target) {
        info->target_unit = eng::WeakRef<UnitRoot>(target);
        info->target_name = unit_name(target);
    }
    return info;
}

void set_source(BattleLogInfo& info, eng::Object* source) {
    if (auto* unit = dynamic_cast<UnitRoot*>(source)) {
        info.source_unit = eng::WeakRef<UnitRoot>(unit);
        info.source_name = unit_name(unit);
    }
}

// The skill and, when a unit owns it, that unit as the source.
void set_skill(BattleLogInfo& info, const LoggedSkill& skill) {
    info.skill = eng::WeakRef<eng::Object>(skill.skill);
    info.skill_name = skill.skill_name;
    set_source(info, skill.owner_node);
}

// Rounds to the nearest 1/scale, a half going up, and writes it as a real.
std::string rounded(double value, double scale) {
    return eng::real_to_text(std::floor(value * scale + 0.5) / scale);
}

}  // namespace

bool BattleLogInfo::involves_unit(const UnitRoot* unit) const {
    if (!unit) return false;
    return source_unit.get() == unit || target_unit.get() == unit;
}

BattleLogInfo::Ptr BattleLogInfo::skill_cast(const LoggedSkill& skill, UnitRoot* source,
                                             const std::string& caster_name) {
    auto info = entry(Category::SKILL_CAST, nullptr);
    info->skill = eng::WeakRef<eng::Object>(skill.skill);
    info->skill_name = skill.skill_name;
    if (source) info->source_unit = eng::WeakRef<UnitRoot>(source);
    info->source_name = caster_name;
    info->display_string = "[color='red']" + skill.display_name + "[/color] cast by " + caster_name;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::damage(UnitRoot* target, const DamagePacket& packet, int amount) {
    auto info = entry(Category::DAMAGE, target);
    set_source(*info, packet.source.get());
    info->value = amount;
    eng::Object* origin = packet.origin.get();
    if (auto* debuff = dynamic_cast<DebuffEffect*>(origin)) {
        info->debuff_type = static_cast<int>(debuff->debuff_type);
    } else if (auto* buff = dynamic_cast<BuffEffect*>(origin)) {
        info->buff_type = static_cast<int>(buff->buff_type);
    } else if (auto* skill = dynamic_cast<Skill*>(origin)) {
        info->skill = eng::WeakRef<eng::Object>(origin);
        info->skill_name = skill->skill_name;
    } else if (origin && !dynamic_cast<Effect*>(origin)) {
        info->skill = eng::WeakRef<eng::Object>(origin);
    }
    info->display_string =
        info->target_name + " damaged for " + std::to_string(amount) + " from " + packet.get_origin_label();
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::stagger_dealt(UnitRoot* target, double amount, const LoggedSkill& skill) {
    auto info = entry(Category::STAGGER_DEALT, target);
    set_skill(*info, skill);
    info->value = amount;
    info->display_string =
        info->target_name + " staggered for " + eng::real_to_text(amount) + " from " + skill.display_name;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::stagger_recover(UnitRoot* target) {
    auto info = entry(Category::STAGGER_RECOVER, target);
    info->display_string = info->target_name + " recovered from Stagger";
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::buff_applied(UnitRoot* target, BuffType buff, double duration,
                                               const LoggedSkill& skill) {
    auto info = entry(Category::BUFF_APPLIED, target);
    info->buff_type = static_cast<int>(buff);
    info->value = duration;
    set_skill(*info, skill);
    info->display_string = info->target_name + " buffed with " + EffectGlob::buff_name(buff) + " for " +
                           eng::real_to_text(duration) + "s from " + skill.display_name;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::debuff_applied(UnitRoot* target, DebuffType debuff, double duration,
                                                 const LoggedSkill& skill) {
    auto info = entry(Category::DEBUFF_APPLIED, target);
    info->debuff_type = static_cast<int>(debuff);
    info->value = duration;
    set_skill(*info, skill);
    info->display_string = info->target_name + " debuffed with " + EffectGlob::debuff_name(debuff) + " for " +
                           eng::real_to_text(duration) + "s from " + skill.display_name;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::buff_stat(UnitRoot* target, BuffType buff, UnitStat stat, int amount,
                                            const std::string& label, bool gained) {
    auto info = entry(Category::EFFECT_STAT, target);
    info->buff_type = static_cast<int>(buff);
    info->stat = static_cast<int>(stat);
    info->value = amount;
    info->display_string =
        info->target_name + (gained ? " gained " : " lost ") + std::to_string(amount) + " " + label;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::buff_activate(UnitRoot* target, BuffType buff, const std::string& text) {
    auto info = entry(Category::EFFECT_ACTIVATE, target);
    info->buff_type = static_cast<int>(buff);
    info->display_string = text;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::buff_expire(UnitRoot* target, BuffType buff, const std::string& text) {
    auto info = entry(Category::EFFECT_EXPIRE, target);
    info->buff_type = static_cast<int>(buff);
    info->display_string = text;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::debuff_activate(UnitRoot* target, DebuffType debuff,
                                                  const std::string& text) {
    auto info = entry(Category::EFFECT_ACTIVATE, target);
    info->debuff_type = static_cast<int>(debuff);
    info->display_string = text;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::debuff_expire(UnitRoot* target, DebuffType debuff,
                                                const std::string& text) {
    auto info = entry(Category::EFFECT_EXPIRE, target);
    info->debuff_type = static_cast<int>(debuff);
    info->display_string = text;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::buff_tick(UnitRoot* target, eng::Object* source, BuffType buff,
                                            double value, const std::string& text) {
    auto info = entry(Category::EFFECT_TICK, target);
    set_source(*info, source);
    info->buff_type = static_cast<int>(buff);
    info->value = value;
    info->display_string = text;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::debuff_tick(UnitRoot* target, eng::Object* source, DebuffType debuff,
                                              double value, const std::string& text) {
    auto info = entry(Category::EFFECT_TICK, target);
    set_source(*info, source);
    info->debuff_type = static_cast<int>(debuff);
    info->value = value;
    info->display_string = text;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::effect_stack(UnitRoot* target, int count, const std::string& text) {
    auto info = entry(Category::EFFECT_STACK, target);
    info->value = count;
    info->display_string = text;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::overcast(UnitRoot* target, const std::string& text) {
    auto info = entry(Category::OVERCAST, target);
    info->display_string = text;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::heat(UnitRoot* target, double amount, bool increased,
                                       const LoggedSkill& skill) {
    auto info = entry(Category::HEAT, target);
    info->value = amount;
    set_skill(*info, skill);
    info->display_string = info->target_name + " heat " + (increased ? "increased" : "decreased") + " by " +
                           eng::real_to_text(amount) + " from " + skill.display_name;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::initiative(UnitRoot* unit, int roll, int rank, double bonus, double share) {
    auto info = entry(Category::INITIATIVE, nullptr);
    set_source(*info, unit);
    info->value = roll;
    info->display_string = info->source_name + " initiative roll: " + std::to_string(roll) + " (rank " +
                           std::to_string(rank) + ") \xe2\x86\x92 +" + rounded(bonus, 100.0) + " speed (" +
                           rounded(share * 100.0, 10.0) + "% max)";
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::system(std::string text, UnitRoot* unit) {
    auto info = entry(Category::SYSTEM, unit);
    info->display_string = std::move(text);
    return info;
}

}  // namespace quib
