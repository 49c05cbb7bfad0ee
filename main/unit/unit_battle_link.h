#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Object;
}

namespace quib {

struct DamagePacket;
class UnitInfo;

// What a unit's battle state tells the battle and reads from it: log entries, the battle's average
// stats and the damage announcement. The battle facade installs the hooks; without them entries go
// nowhere and the averages read 1.0.
namespace unit_battle {

enum class LogCategory {
    SKILL_CAST,
    DAMAGE,
    STAGGER_DEALT,
    STAGGER_RECOVER,
    BUFF_APPLIED,
    DEBUFF_APPLIED,
    EFFECT_STAT,
    EFFECT_ACTIVATE,
    EFFECT_EXPIRE,
    EFFECT_TICK,
    EFFECT_STACK,
    OVERCAST,
    HEAT,
    INITIATIVE,
    SYSTEM,
};

// Lines that name a unit and one of its effects, written only when read (most never are).
enum class EffectLine : uint8_t { NONE, ADDED, STACK_GAINED, STACK_LOST };

struct LogEntry {
    LogCategory category = LogCategory::SYSTEM;
    // Empty for a damage entry or an effect line: its line is written only when read, by text().
    std::string display_string;
    // An effect line's parts: the unit's name as the line gives it (held by the caller for the call
    // only), the effect's lasting name (Effect::get_effect_name) and, in `value`, the stack count.
    EffectLine effect_line = EffectLine::NONE;
    std::string_view unit_name;
    const std::string* effect_name = nullptr;
    const UnitInfo* target = nullptr;
    const DamagePacket* packet = nullptr;
    double value = 0.0;
    // What an effect's entry names: its kind and stat, and who put it on the unit.
    int buff_type = -1;
    int debuff_type = -1;
    int stat = -1;
    const eng::Object* source = nullptr;

    // The line as the player reads it.
    std::string text() const;
};

struct Hooks {
    std::function<void(const LogEntry&)> log_battle_event;
    std::function<void(const DamagePacket&)> emit_damage_dealt;
    std::function<double()> avg_battle_agility;
    std::function<double()> avg_battle_strength;
    std::function<bool()> is_battle_active;
    // Sound effects by key; unset, the audio facade plays them.
    std::function<void(const std::string&)> play_sfx_key;
};

Hooks& hooks();

void log(LogCategory category, std::string text, const UnitInfo* target = nullptr, double value = 0.0);
void log_entry(const LogEntry& entry);
// An effect line about `target`; `effect_name` must last for the whole run.
void log_effect_line(LogCategory category, EffectLine line, const UnitInfo* target,
                     std::string_view unit_name, const std::string& effect_name, int count = 0);
std::string write_effect_line(EffectLine line, std::string_view unit_name, const std::string& effect_name,
                              int count);
void log_damage(const UnitInfo& target, const DamagePacket& packet, int amount);
void emit_damage_dealt(const DamagePacket& packet);
double avg_battle_agility();
double avg_battle_strength();
bool is_battle_active();
void play_sfx_key(const std::string& key);

// The audio facade's key of the sound a unit makes when it is staggered (AudioGlob::SFX_STAGGER).
constexpr const char* SFX_STAGGER = "stagger";

}  // namespace unit_battle

}  // namespace quib
