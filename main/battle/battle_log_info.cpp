/*
 * Builds battle log entries through static factories and turns them into text when somebody reads
 * them. A factory gets its object from entry(), which copies the target's name and records which
 * kind of line it is, and then fills the fields that kind needs. GIVEN entries carry finished
 * text, while the others are composed by write_line() on the first display_string() and kept in
 * text_. What a line uses must therefore be set before that first reading, as later changes to the
 * fields do not reach the text.
 */
#include "main/battle/battle_log_info.h"

#include <cmath>
#include <cstdio>

#include "engine/core/exact_cast.h"
#include "engine/core/variant.h"
#include "main/effect/effect.h"
#include "main/skill/skill.h"
#include "main/unit/damage_packet.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

// A null unit and a unit without info both give an empty name, so callers need no check of their
// own.
std::string unit_name(const UnitRoot* unit) {
    const UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    return info ? info->display_name : std::string();
}

// When the cast yields no unit, both source fields stay as they were, so an entry caused by
// something else simply has no source.
void set_source(BattleLogInfo& info, eng::Object* source) {
    if (auto* unit = eng::exact_or_dynamic_cast<UnitRoot>(source)) {
        info.source_unit = eng::WeakRef<UnitRoot>(unit);
        info.source_name = unit_name(unit);
    }
}

// The skill and, when a unit owns it, that unit as the source.
void set_skill(BattleLogInfo& info, const LoggedSkill& skill) {
    // The names are copied beside the reference because skill.skill can be null, as it is for the
    // casts and heat changes the battle skill port logs.
    info.skill = eng::WeakRef<eng::Object>(skill.skill);
    info.skill_name = skill.skill_name;
    set_source(info, skill.owner_node);
}

// Rounds to the nearest 1/scale, a half going up, and writes it as a real.
std::string rounded(double value, double scale) {
    // With scale 100, 0.125 becomes 12.5, then 13 after adding the half and flooring, and so 0.13.
    // Half up means towards positive infinity: -0.125 gives -0.12.
    return eng::real_to_text(std::floor(value * scale + 0.5) / scale);
}

}  // namespace

// A null target leaves the target fields empty. The category may still be replaced afterwards, as
// from_unit() does, but the line kind also fixes written_ and must be right from here on.
BattleLogInfo::Ptr BattleLogInfo::entry(Category category, UnitRoot* target, Line line) {
    auto info = std::make_shared<BattleLogInfo>();
    info->category = category;
    info->line_ = line;
    // A given line counts as written at once, so display_string() hands out whatever the factory
    // puts in text_ and never calls write_line().
    info->written_ = line == Line::GIVEN;
    if (target) {
        info->target_unit = eng::WeakRef<UnitRoot>(target);
        info->target_name = unit_name(target);
    }
    return info;
}

// The first call writes the mutable members although the method is const. The reference points
// into this entry and is good only as long as the entry lives.
const std::string& BattleLogInfo::display_string() const {
    if (!written_) {
        // The flag is set after the text, so if composing throws, the next reading tries again.
        text_ = write_line();
        written_ = true;
    }
    return text_;
}

// Works from copied names and plain fields alone, so it gives the same line whether or not the
// units still exist.
std::string BattleLogInfo::write_line() const {
    // Cuts off any fraction. The damage, stat and initiative lines that print it get their value
    // from an int, so nothing is lost there; the others print the real value.
    const int whole = static_cast<int>(value);
    switch (line_) {
        case Line::GIVEN: return text_;
        // The colour tags are part of the returned string, so a label that does not interpret them
        // shows them as plain characters.
        case Line::SKILL_CAST: return "[color='red']" + about_ + "[/color] cast by " + source_name;
        case Line::DAMAGE: return target_name + " damaged for " + std::to_string(whole) + " from " + about_;
        case Line::STAGGER:
            return target_name + " staggered for " + eng::real_to_text(value) + " from " + about_;
        case Line::BUFF:
            // Only buff_applied() makes this kind and it sets buff_type, so the default of -1 does
            // not reach the cast.
            return target_name + " buffed with " + EffectGlob::buff_name(static_cast<BuffType>(buff_type)) +
                   " for " + eng::real_to_text(value) + "s from " + about_;
        case Line::DEBUFF:
            return target_name + " debuffed with " +
                   EffectGlob::debuff_name(static_cast<DebuffType>(debuff_type)) + " for " +
                   eng::real_to_text(value) + "s from " + about_;
        case Line::STAT_GAINED:
        case Line::STAT_LOST:
            // The direction comes from the line kind and the number keeps its own sign, so callers
            // pass a magnitude: 5 with STAT_LOST reads "lost 5", while -5 would read "lost -5".
            return target_name + (line_ == Line::STAT_GAINED ? " gained " : " lost ") +
                   std::to_string(whole) + " " + about_;
        case Line::HEAT_UP:
        case Line::HEAT_DOWN:
            return target_name + " heat " + (line_ == Line::HEAT_UP ? "increased" : "decreased") + " by " +
                   eng::real_to_text(value) + " from " + about_;
        case Line::INITIATIVE:
            // The share is a fraction shown as a percentage with one decimal, the bonus has two. A
            // bonus of 0.125 and a share of 0.256 read "+0.13 speed (25.6% max)".
            return source_name + " initiative roll: " + std::to_string(whole) + " (rank " +
                   std::to_string(rank_) + ") \xe2\x86\x92 +" + rounded(bonus_, 100.0) + " speed (" +
                   rounded(share_ * 100.0, 10.0) + "% max)";
        // The name can be dereferenced because from_unit() alone makes this kind, and only with a
        // name present. The string it points to must outlive the entry, since this may run much
        // later.
        case Line::EFFECT: return unit_battle::write_effect_line(effect_line_, about_, *effect_name_, count_);
    }
    // Reached only by a kind without a case above. A new Line value that is forgotten in the
    // switch ends up here with an empty text.
    return text_;
}

bool BattleLogInfo::involves_unit(const UnitRoot* unit) const {
    // Without this check a null unit would match an entry whose source or target reference is
    // empty.
    if (!unit) return false;
    return source_unit.get() == unit || target_unit.get() == unit;
}

// The caster's name comes from the caller instead of unit_name(), so a placeholder can stand in
// for a unit without info. There is no target, even if the skill has one.
BattleLogInfo::Ptr BattleLogInfo::skill_cast(const LoggedSkill& skill, UnitRoot* source,
                                             const std::string& caster_name) {
    auto info = entry(Category::SKILL_CAST, nullptr, Line::SKILL_CAST);
    info->skill = eng::WeakRef<eng::Object>(skill.skill);
    info->skill_name = skill.skill_name;
    if (source) info->source_unit = eng::WeakRef<UnitRoot>(source);
    info->source_name = caster_name;
    info->about_ = skill.display_name;
    return info;
}

// The type of the packet's origin decides which fields are filled, so that the entry can be found
// by skill, by buff or by debuff. An effect that is neither buff nor debuff leaves all of them at
// their defaults.
BattleLogInfo::Ptr BattleLogInfo::damage(UnitRoot* target, const DamagePacket& packet, int amount) {
    auto info = entry(Category::DAMAGE, target, Line::DAMAGE);
    set_source(*info, packet.source.get());
    info->value = amount;
    eng::Object* origin = packet.origin.get();
    // A skill is no effect, so its hits (the most) are told apart first.
    if (auto* skill = eng::exact_or_dynamic_cast<Skill>(origin)) {
        info->skill = eng::WeakRef<eng::Object>(origin);
        info->skill_name = skill->skill_name;
    } else if (auto* debuff = dynamic_cast<DebuffEffect*>(origin)) {
        info->debuff_type = static_cast<int>(debuff->debuff_type);
    } else if (auto* buff = dynamic_cast<BuffEffect*>(origin)) {
        info->buff_type = static_cast<int>(buff->buff_type);
    } else if (origin && !dynamic_cast<Effect*>(origin)) {
        // Some other origin is kept by reference without a skill name.
        info->skill = eng::WeakRef<eng::Object>(origin);
    }
    // The label is taken now because the packet is not kept for the later writing of the line.
    info->about_ = packet.get_origin_label();
    return info;
}

// The amount stays a real number and is printed with its fraction, unlike damage.
BattleLogInfo::Ptr BattleLogInfo::stagger_dealt(UnitRoot* target, double amount, const LoggedSkill& skill) {
    auto info = entry(Category::STAGGER_DEALT, target, Line::STAGGER);
    set_skill(*info, skill);
    info->value = amount;
    info->about_ = skill.display_name;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::stagger_recover(UnitRoot* target) {
    auto info = entry(Category::STAGGER_RECOVER, target, Line::GIVEN);
    // Needs the target name that entry() has just copied; a null target leaves only the words
    // after it.
    info->text_ = info->target_name + " recovered from Stagger";
    return info;
}

// The duration in seconds goes into value, and the unit owning the skill becomes the source.
BattleLogInfo::Ptr BattleLogInfo::buff_applied(UnitRoot* target, BuffType buff, double duration,
                                               const LoggedSkill& skill) {
    auto info = entry(Category::BUFF_APPLIED, target, Line::BUFF);
    info->buff_type = static_cast<int>(buff);
    info->value = duration;
    set_skill(*info, skill);
    info->about_ = skill.display_name;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::debuff_applied(UnitRoot* target, DebuffType debuff, double duration,
                                                 const LoggedSkill& skill) {
    auto info = entry(Category::DEBUFF_APPLIED, target, Line::DEBUFF);
    // Only the debuff type is set. buff_type stays at -1, which keeps the two filters, has_buff()
    // and has_debuff(), apart.
    info->debuff_type = static_cast<int>(debuff);
    info->value = duration;
    set_skill(*info, skill);
    info->about_ = skill.display_name;
    return info;
}

// Gains and losses share one category and differ only in the line kind. No source is recorded.
BattleLogInfo::Ptr BattleLogInfo::buff_stat(UnitRoot* target, BuffType buff, UnitStat stat, int amount,
                                            const std::string& label, bool gained) {
    auto info = entry(Category::EFFECT_STAT, target, gained ? Line::STAT_GAINED : Line::STAT_LOST);
    info->buff_type = static_cast<int>(buff);
    info->stat = static_cast<int>(stat);
    info->value = amount;
    info->about_ = label;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::buff_activate(UnitRoot* target, BuffType buff, const std::string& text) {
    auto info = entry(Category::EFFECT_ACTIVATE, target, Line::GIVEN);
    info->buff_type = static_cast<int>(buff);
    // The caller's wording is shown unchanged; the buff type serves has_buff() alone.
    info->text_ = text;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::buff_expire(UnitRoot* target, BuffType buff, const std::string& text) {
    auto info = entry(Category::EFFECT_EXPIRE, target, Line::GIVEN);
    info->buff_type = static_cast<int>(buff);
    info->text_ = text;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::debuff_activate(UnitRoot* target, DebuffType debuff,
                                                  const std::string& text) {
    auto info = entry(Category::EFFECT_ACTIVATE, target, Line::GIVEN);
    info->debuff_type = static_cast<int>(debuff);
    info->text_ = text;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::debuff_expire(UnitRoot* target, DebuffType debuff,
                                                const std::string& text) {
    auto info = entry(Category::EFFECT_EXPIRE, target, Line::GIVEN);
    info->debuff_type = static_cast<int>(debuff);
    info->text_ = text;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::buff_tick(UnitRoot* target, eng::Object* source, BuffType buff,
                                            double value, const std::string& text) {
    auto info = entry(Category::EFFECT_TICK, target, Line::GIVEN);
    // The source may be any object, but only a unit is recorded.
    set_source(*info, source);
    info->buff_type = static_cast<int>(buff);
    // The line does not print this value, which must already be in the text; it is kept for code
    // that reads the entry's fields.
    info->value = value;
    info->text_ = text;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::debuff_tick(UnitRoot* target, eng::Object* source, DebuffType debuff,
                                              double value, const std::string& text) {
    auto info = entry(Category::EFFECT_TICK, target, Line::GIVEN);
    set_source(*info, source);
    info->debuff_type = static_cast<int>(debuff);
    info->value = value;
    info->text_ = text;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::effect_stack(UnitRoot* target, int count, const std::string& text) {
    auto info = entry(Category::EFFECT_STACK, target, Line::GIVEN);
    // The count goes into value, not count_, which only the effect line reads.
    info->value = count;
    info->text_ = text;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::overcast(UnitRoot* target, const std::string& text) {
    auto info = entry(Category::OVERCAST, target, Line::GIVEN);
    info->text_ = text;
    return info;
}

// The flag gives the direction, so the amount is passed without a sign, just as for stats.
BattleLogInfo::Ptr BattleLogInfo::heat(UnitRoot* target, double amount, bool increased,
                                       const LoggedSkill& skill) {
    auto info = entry(Category::HEAT, target, increased ? Line::HEAT_UP : Line::HEAT_DOWN);
    info->value = amount;
    set_skill(*info, skill);
    info->about_ = skill.display_name;
    return info;
}

BattleLogInfo::Ptr BattleLogInfo::initiative(UnitRoot* unit, int roll, int rank, double bonus, double share) {
    auto info = entry(Category::INITIATIVE, nullptr, Line::INITIATIVE);
    // The rolling unit is the source, not the target, because the initiative line starts with
    // source_name. involves_unit() still finds the entry through it.
    set_source(*info, unit);
    info->value = roll;
    info->rank_ = rank;
    info->bonus_ = bonus;
    info->share_ = share;
    return info;
}

// An effect entry keeps its parts for later, while any other has its text made here and stored
// through system(). The shared fields are copied in both cases.
BattleLogInfo::Ptr BattleLogInfo::from_unit(const unit_battle::LogEntry& e, UnitRoot* target) {
    // An effect line without a name cannot be composed later, so it falls back to the finished
    // text.
    const bool effect_line = e.effect_line != unit_battle::EffectLine::NONE && e.effect_name;
    auto info = effect_line ? entry(e.category, target, Line::EFFECT) : system(e.text(), target);
    if (effect_line) {
        info->effect_line_ = e.effect_line;
        // Copies the pointer, not the string, which keeps effect entries cheap but relies on the
        // name outliving them.
        info->effect_name_ = e.effect_name;
        info->count_ = static_cast<int>(e.value);
        info->about_ = e.unit_name;
    }
    // Replaces the SYSTEM category that the fallback through system() has set.
    info->category = e.category;
    info->value = e.value;
    info->buff_type = e.buff_type;
    info->debuff_type = e.debuff_type;
    info->stat = e.stat;
    if (auto* source = dynamic_cast<const UnitRoot*>(e.source)) {
        // The reference is built from a non-const pointer, hence the cast; the unit itself is not
        // changed here.
        info->source_unit = eng::WeakRef<UnitRoot>(const_cast<UnitRoot*>(source));
        info->source_name = unit_name(source);
    }
    return info;
}

// Takes the text by value so that a temporary, such as the one from from_unit(), can be moved in.
BattleLogInfo::Ptr BattleLogInfo::system(std::string text, UnitRoot* unit) {
    auto info = entry(Category::SYSTEM, unit, Line::GIVEN);
    info->text_ = std::move(text);
    return info;
}

}  // namespace quib
