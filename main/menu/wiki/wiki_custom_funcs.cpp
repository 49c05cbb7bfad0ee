/*
 * Supplies the live numbers that wiki pages quote, so that their text follows the game's constants
 * instead of copying them. get_string_for maps a name written in a page to one of the list
 * functions, which format a constant through the number_text overloads. The constant's type picks
 * the overload and with it the look of the number: an int prints plain, a real keeps a decimal.
 */
#include <charconv>
#include <map>

#include "engine/core/log.h"
#include "main/balance/balance_glob.h"
#include "main/effect/buffs.h"
#include "main/effect/debuffs.h"
#include "main/menu/menu_glob.h"
#include "main/passive/passive.h"
#include "main/unit/damage_packet.h"

namespace quib {

namespace {

std::string number_text(int value) { return std::to_string(value); }

// Reals keep a decimal even when whole ("1.0"), so the reader sees they are not counts.
std::string number_text(double value) {
    // to_chars writes the shortest digits that read back as the same value, which fit easily in 64
    // bytes. It writes 1.0 as "1", which gains ".0"; 0.5 already has a point, and an exponent form
    // such as "1e+30" is left alone. No terminator is written, so the string is cut at result.ptr.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string out(buffer, result.ptr);
    if (out.find_first_of(".e") == std::string::npos) out += ".0";
    return out;
}

// The rate is a double, so even a whole one shows a decimal: 3 and 1 give "3 damage, ticking every
// 1.0s".
std::string ticking(int damage, double rate) {
    return number_text(damage) + " damage, ticking every " + number_text(rate) + "s";
}

}  // namespace

std::string WikiCustomFuncs::list_toxin_damage() {
    return ticking(ToxinDebuff::TickDamage, ToxinDebuff::TickRate);
}
std::string WikiCustomFuncs::list_bleed_damage() {
    return ticking(BleedDebuff::TickDamage, BleedDebuff::TickRate);
}
std::string WikiCustomFuncs::list_open_damage() {
    // The cast cuts off the fraction, so the small nudge guards against products that land just
    // under a whole number: as a double, 1.15 * 100 is 114.99999999999999, which would show 114%
    // instead of 115%.
    return number_text(static_cast<int>(DamagePacket::OpenDamageMultiplier * 100 + 1e-9)) + "%";
}
std::string WikiCustomFuncs::list_tough_boost() { return number_text(ToughBuff::ToughResistPerStack); }
std::string WikiCustomFuncs::list_quick_boost() { return number_text(QuickBuff::QuickAgilityBoost); }
std::string WikiCustomFuncs::list_heart_boost() { return number_text(HeartBuff::HeartStrengthPerStack); }
std::string WikiCustomFuncs::list_fleet_boost() { return number_text(FleetBuff::FleetAgilityPerStack); }
std::string WikiCustomFuncs::list_grin_boost() { return number_text(GrinBuff::GrinCunningPerStack); }
std::string WikiCustomFuncs::list_slow_penalty() { return number_text(SlowDebuff::SlowAgilityPenalty); }
std::string WikiCustomFuncs::list_sapped_penalty() {
    return number_text(SappedDebuff::SappedStrengthPerStack);
}
std::string WikiCustomFuncs::list_dazed_penalty() { return number_text(DazedDebuff::DazedCunningPerStack); }
std::string WikiCustomFuncs::list_warp_mind_base() { return number_text(WarpMindDebuff::BaseOvercastAmount); }
std::string WikiCustomFuncs::list_ranged_bonus() {
    // The cast selects the int overload, so a bonus of 2.0 would read "2" and not "2.0".
    return number_text(static_cast<int>(RangedPassive::RangeBonus));
}
std::string WikiCustomFuncs::list_precise_stagger() { return number_text(PrecisePassive::StaggerBonus); }
std::string WikiCustomFuncs::list_steady_resist() { return number_text(SteadyPassive::Resistance); }
std::string WikiCustomFuncs::list_fatigue_max() { return number_text(BalanceGlob::FatigueMax); }
std::string WikiCustomFuncs::list_fatigue_victory_gain() {
    return number_text(BalanceGlob::FatigueGainOnVictory);
}
std::string WikiCustomFuncs::list_fatigue_defeat_gain() {
    return number_text(BalanceGlob::FatigueGainOnDefeat);
}
std::string WikiCustomFuncs::list_fatigue_snack_reduction() {
    return number_text(BalanceGlob::FatigueReductionFromSnack);
}

std::string WikiCustomFuncs::get_string_for(const std::string& name) {
    // Built on the first call and kept. A new list function can be reached from page text only
    // after it gets an entry here, and the name must match exactly.
    static const std::map<std::string, std::string (*)()> functions{
        {"list_toxin_damage", &list_toxin_damage},
        {"list_bleed_damage", &list_bleed_damage},
        {"list_open_damage", &list_open_damage},
        {"list_tough_boost", &list_tough_boost},
        {"list_quick_boost", &list_quick_boost},
        {"list_heart_boost", &list_heart_boost},
        {"list_fleet_boost", &list_fleet_boost},
        {"list_grin_boost", &list_grin_boost},
        {"list_slow_penalty", &list_slow_penalty},
        {"list_sapped_penalty", &list_sapped_penalty},
        {"list_dazed_penalty", &list_dazed_penalty},
        {"list_warp_mind_base", &list_warp_mind_base},
        {"list_ranged_bonus", &list_ranged_bonus},
        {"list_precise_stagger", &list_precise_stagger},
        {"list_steady_resist", &list_steady_resist},
        {"list_fatigue_max", &list_fatigue_max},
        {"list_fatigue_victory_gain", &list_fatigue_victory_gain},
        {"list_fatigue_defeat_gain", &list_fatigue_defeat_gain},
        {"list_fatigue_snack_reduction", &list_fatigue_snack_reduction},
    };
    auto it = functions.find(name);
    // An unknown name gives an empty string, so its marker vanishes from the page without a
    // message.
    return it == functions.end() ? std::string() : it->second();
}

}  // namespace quib
