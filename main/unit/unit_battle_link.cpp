/*
 * Passes a unit's log entries, damage announcements and questions about the battle to the
 * functions held in one shared Hooks object, with a fallback where a hook is unset. The log
 * functions test the hook before they fill an entry, so a run without a log skips that work.
 * Damage and effect entries carry only pointers and numbers, and text() turns them into words if
 * someone reads them.
 */
#include "main/unit/unit_battle_link.h"

#include "main/audio/audio_glob.h"
#include "main/unit/damage_packet.h"
#include "main/unit/unit_info.h"

namespace quib::unit_battle {

std::string LogEntry::text() const {
    if (effect_line != EffectLine::NONE && effect_name)
        return write_effect_line(effect_line, unit_name, *effect_name, static_cast<int>(value));
    // A damage entry without its target or packet falls back to display_string, like the entries
    // of other categories. The amount is cut to a whole number: 12.9 reads as 12.
    if (category != LogCategory::DAMAGE || !target || !packet) return display_string;
    return target->display_name + " damaged for " + std::to_string(static_cast<int>(value)) + " from " +
           packet->get_origin_label();
}

// One object for the whole program, made on first use and returned by reference, so hooks are
// installed by assigning to its members.
Hooks& hooks() {
    static Hooks h;
    return h;
}

void log(LogCategory category, std::string text, const UnitInfo* target, double value) {
    if (!hooks().log_battle_event) return;
    LogEntry entry;
    entry.category = category;
    entry.display_string = std::move(text);
    entry.target = target;
    entry.value = value;
    hooks().log_battle_event(entry);
}

void log_entry(const LogEntry& entry) {
    if (hooks().log_battle_event) hooks().log_battle_event(entry);
}

void log_effect_line(LogCategory category, EffectLine line, const UnitInfo* target,
                     std::string_view unit_name, const std::string& effect_name, int count) {
    if (!hooks().log_battle_event) return;
    LogEntry entry;
    entry.category = category;
    entry.target = target;
    entry.value = count;
    entry.effect_line = line;
    // Only a view of the caller's string: a hook that stores the entry for later has to call
    // text() before it returns.
    entry.unit_name = unit_name;
    entry.effect_name = &effect_name;
    hooks().log_battle_event(entry);
}

// For unit "Wolf", effect "Burn" and a count of 2, STACK_LOST gives "Wolf lost 2 stack(s) of
// Burn". ADDED ignores the count, and NONE gives the bare unit name.
std::string write_effect_line(EffectLine line, std::string_view unit_name, const std::string& effect_name,
                              int count) {
    std::string text(unit_name);
    switch (line) {
        case EffectLine::NONE: break;
        case EffectLine::ADDED: text += " effect added [color='blue']" + effect_name + "[/color]"; break;
        case EffectLine::STACK_GAINED:
            text += " gained stack (" + std::to_string(count) + ") of " + effect_name;
            break;
        case EffectLine::STACK_LOST:
            text += " lost " + std::to_string(count) + " stack(s) of " + effect_name;
            break;
    }
    return text;
}

void log_damage(const UnitInfo& target, const DamagePacket& packet, int amount) {
    if (!hooks().log_battle_event) return;
    LogEntry entry;
    entry.category = LogCategory::DAMAGE;
    // Target and packet are held by address, so both have to be alive whenever text() is called on
    // the entry.
    entry.target = &target;
    entry.packet = &packet;
    entry.value = amount;
    hooks().log_battle_event(entry);
}

void emit_damage_dealt(const DamagePacket& packet) {
    if (hooks().emit_damage_dealt) hooks().emit_damage_dealt(packet);
}

double avg_battle_agility() { return hooks().avg_battle_agility ? hooks().avg_battle_agility() : 1.0; }

double avg_battle_strength() { return hooks().avg_battle_strength ? hooks().avg_battle_strength() : 1.0; }

// Without a hook the battle counts as active.
bool is_battle_active() { return hooks().is_battle_active ? hooks().is_battle_active() : true; }

void play_sfx_key(const std::string& key) {
    if (hooks().play_sfx_key) {
        hooks().play_sfx_key(key);
    } else {
        AudioGlob::get().play_sfx_key(key);
    }
}

}  // namespace quib::unit_battle
