/*
 * Keeps the numbers a unit fights with as plain public fields and pairs them with signals for
 * other systems to listen to. Because the fields are ordinary members, assigning one directly
 * tells no listener; a change that others must notice needs a signal emitted along with it.
 * Effects sit by key in a list that shares ownership of them, and lookups hand out raw pointers to
 * them. The ticking, turn and casting phases exist here as signals alone, fired through the small
 * public emit methods.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "main/effect/effect_glob.h"
#include "main/unit/damage_packet.h"
#include "main/unit/unit_enums.h"

namespace quib {

// Forward declarations are enough because these types appear here only behind pointers or as
// template arguments. damage_packet.h is included in full instead, since the signals name the
// nested type DamagePacket::DamageType, which a forward declaration cannot provide.
class Effect;
class UnitEffect;
class UnitRoot;
class UnitData;
class PassiveManager;

// The battle-time state of one unit: health, stagger, speed bar, overcast, stats and effects.
class UnitInfo : public eng::Node {
public:
    static constexpr double SpeedTestAmount = 4.5;
    static constexpr double BaseStaggerTime = 6.0;
    static constexpr double AgilitySpeedScale = 10.0;
    static constexpr double AgilitySpeedInfluenceUp = 2.0;
    static constexpr double AgilitySpeedInfluenceDown = 0.66;
    static constexpr double StaggerHealPerSpeed = 0.01;

    UnitInfo();
    ~UnitInfo() override;
    std::string get_class_name() const override { return "UnitInfo"; }

    // Weak, so the info does not keep its unit alive. get() gives null before the reference is set
    // and once the unit is gone, so check it before use.
    eng::WeakRef<UnitRoot> unit_root;
    UnitTeam team = UnitTeam::PARTY;
    std::string display_name;
    std::string killed_by_name;
    std::string killed_by_skill_name;
    int max_health = 1;
    int current_health = 0;
    double max_stagger = 1.0;
    double current_stagger = 0.0;
    double max_speed = SpeedTestAmount;
    double current_speed = 0.0;
    double banked_pp = 0.0;
    double max_overcast = 0.0;
    double current_overcast = 0.0;
    int stat_points = 0;
    // The three zeros compile only while STAT_COUNT is at least 3; with a larger count the
    // language zeroes the remaining entries.
    std::array<int, STAT_COUNT> base_stats{0, 0, 0};
    // One sum per stat, with no note of who added what, so whoever takes a bonus away has to know
    // the amount it gave.
    std::array<int, STAT_COUNT> bonus_stats{0, 0, 0};
    int bonus_resist = 0;
    // A flag of its own, not worked out from current_health: a newly built info has 0 health out
    // of 1 and is_dead false. The body and the skeleton keep is_dead flags too, so assigning this
    // one stops neither of them.
    bool is_dead = false;
    bool is_staggered = false;
    // One marker per pending negation; the effect that pushed a marker removes it.
    std::vector<int> negate_next_overcast;
    // Active effects by key, in the order the keys were added.
    std::vector<std::pair<std::string, std::shared_ptr<UnitEffect>>> unit_effects_dict;

    eng::Signal<> died;
    eng::Signal<> revived;
    eng::Signal<> staggered;
    eng::Signal<> unstaggered;
    eng::Signal<> reset_from_lethal;
    eng::Signal<int> current_health_updated;
    eng::Signal<double> current_stagger_updated;
    eng::Signal<double> speed_ticked;
    eng::Signal<double> time_ticked;
    eng::Signal<double> current_speed_updated;
    eng::Signal<double> overcast_ticked;
    eng::Signal<double> current_overcast_updated;
    eng::Signal<double> max_overcast_updated;
    eng::Signal<> overcast_completed;
    eng::Signal<> overcast_negated;
    eng::Signal<int, DamagePacket::DamageType, int> damage_taken;
    eng::Signal<int, DamagePacket::DamageType> damage_dealt;
    // Every packet applied while alive, with the amount taken (0 included): what the screen floats.
    eng::Signal<int, DamagePacket::DamageType> damage_applied;
    eng::Signal<> direct_attack_cast;
    // Has the same three types as the parameters of deal_stagger, whose source is null by default,
    // so a listener should check the pointer before using it.
    eng::Signal<double, UnitRoot*, bool> stagger_taken;
    eng::Signal<UnitStat, int> bonus_stat_changed;
    eng::Signal<std::string> effect_added;
    eng::Signal<std::string> effect_removed;
    // Every buff or debuff added, new, stacked or queued behind one of its key.
    eng::Signal<std::string> buff_or_debuff_applied;
    eng::Signal<> boon_added;
    // No field records which phase the unit is in, so pairing an entered signal with its exited
    // one is up to the code that calls the emit methods.
    eng::Signal<> ticking_entered;
    eng::Signal<> turn_entered;
    eng::Signal<> casting_entered;
    eng::Signal<> ticking_exited;
    eng::Signal<> turn_exited;
    // UnitRoot::casting_exited_signal hands out the address of this member, so that pointer must
    // not be used after the info is destroyed.
    eng::Signal<> casting_exited;

    void _ready() override;

    int get_max_health() const { return max_health; }
    int get_current_health() const { return current_health; }
    double get_max_speed() const { return max_speed; }
    double get_current_speed() const { return current_speed; }
    double get_max_overcast() const { return max_overcast; }
    double get_current_overcast() const { return current_overcast; }
    double get_max_stagger() const { return max_stagger; }
    double get_current_stagger() const { return current_stagger; }
    int get_stat_value(UnitStat stat) const;
    int get_resist() const;
    double get_speed_ratio() const;
    bool is_companion() const;
    bool is_open() const;
    bool is_weak() const;
    int get_debuff_stack_count(DebuffType debuff) const;
    UnitData* get_unit_data() const;
    UnitRoot* get_unit_root() const;

    void tick_speed(double seconds);
    void add_speed(double amount);
    void subtract_speed(double amount);
    void reset_speed();
    void set_current_speed(double speed);
    void add_overcast(double amount);
    void tick_overcast(double amount);
    void set_current_overcast(double value);

    int apply_damage_packet(const DamagePacket& packet);
    void heal_damage(int amount);
    void deal_stagger(double amount, UnitRoot* source = nullptr, bool reflected = false);
    void heal_stagger(double amount);
    void recover_from_stagger();
    void set_current_stagger_to_zero();
    void set_to_dead();
    void set_dead_silently();
    void on_damage_dealt(int amount, DamagePacket::DamageType type);

    void add_bonus_stat(UnitStat stat, int amount);
    void remove_bonus_stat(UnitStat stat, int amount);
    void add_bonus_resist(int amount);
    void remove_bonus_resist(int amount);
    void on_max_health_changed();
    void on_strength_changed(int value);
    void on_agility_changed(int value);
    void on_cunning_changed(int value);

    void add_effect(std::shared_ptr<Effect> effect);
    void on_effect_ended(const std::string& key);
    void remove_effect_by_key(const std::string& key);
    void clear_battle_effects();
    // Gives a borrowed pointer, or null when the key is absent, which is what has_effect tests.
    // Ownership stays with the shared_ptr in unit_effects_dict, so do not keep the result across a
    // call that may remove the effect.
    UnitEffect* get_unit_effect(const std::string& key) const;
    bool has_effect(const std::string& key) const { return get_unit_effect(key) != nullptr; }

    void emit_ticking_entered() { ticking_entered.emit(); }
    void emit_ticking_exited() { ticking_exited.emit(); }
    void emit_turn_entered() { turn_entered.emit(); }
    void emit_turn_exited() { turn_exited.emit(); }
    void emit_casting_entered() { casting_entered.emit(); }
    void emit_casting_exited() { casting_exited.emit(); }

private:
    PassiveManager* get_passive_manager() const;
    int passive_stat_bonus(UnitStat stat) const;
    int passive_resist_bonus() const;
};

}  // namespace quib
