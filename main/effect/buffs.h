/*
 * Declares buffs a unit can carry and the numbers that tune them. Tough and Aware pass ENDLESS and
 * run until their stacks are spent, whereas Quick, Wired, Ionic and Lucid get a duration from
 * their creator. Those that react to signals hold the Connection as a member, since activation
 * makes it and on_type_ended has to disconnect the same one. Heart, Fleet, Grin and Amped only
 * configure a shared base.
 */
#pragma once

#include "main/effect/cast_boost.h"
#include "main/effect/effect.h"
#include "main/effect/periodic_effect.h"
#include "main/effect/stat_stack_effect.h"
#include "main/unit/damage_packet.h"
#include "main/unit/unit_enums.h"

namespace quib {

// Every stack adds resist; absorbed direct damage wears the stacks off.
class ToughBuff : public BuffEffect {
public:
    // Also the price of a stack: absorbed damage is divided by this and rounded up, so absorbing 1
    // already costs a whole stack.
    static constexpr int ToughResistPerStack = 2;
    explicit ToughBuff(eng::Object* source);
    void on_instance_activated(UnitRoot* unit_root) override;
    void on_type_ended(UnitRoot* unit_root) override;
    void _on_stack_added(UnitRoot* unit_root) override;

private:
    void on_damage_taken(int amount, DamagePacket::DamageType kind, int resisted);
    eng::WeakRef<UnitRoot> unit_;
    eng::Connection damage_connection_;
};

class QuickBuff : public BuffEffect {
public:
    static constexpr int QuickAgilityBoost = 5;
    QuickBuff(eng::Object* source, double duration) : BuffEffect(BuffType::QUICK, source, duration) {}
    void on_instance_activated(UnitRoot* unit_root) override;
    void on_type_ended(UnitRoot* unit_root) override;
};

// Each stack reflects one stagger back at a living attacker.
class AwareBuff : public BuffEffect {
public:
    explicit AwareBuff(eng::Object* source) : BuffEffect(BuffType::AWARE, source, ENDLESS) {}
    void on_instance_activated(UnitRoot* unit_root) override;
    void on_type_ended(UnitRoot* unit_root) override;

private:
    void on_stagger_taken(double amount, UnitRoot* attacker, bool is_reflected);
    eng::WeakRef<UnitRoot> unit_;
    eng::Connection stagger_connection_;
};

// Adds no behavior of its own: the constructor hands StatStackBuff the kind and the stat, as
// FleetBuff and GrinBuff below do with theirs.
class HeartBuff : public StatStackBuff {
public:
    static constexpr int HeartStrengthPerStack = 1;
    explicit HeartBuff(eng::Object* source) : StatStackBuff(BuffType::HEART, UnitStat::STRENGTH, source) {}
};

class FleetBuff : public StatStackBuff {
public:
    static constexpr int FleetAgilityPerStack = 1;
    explicit FleetBuff(eng::Object* source) : StatStackBuff(BuffType::FLEET, UnitStat::AGILITY, source) {}
};

class GrinBuff : public StatStackBuff {
public:
    static constexpr int GrinCunningPerStack = 1;
    explicit GrinBuff(eng::Object* source) : StatStackBuff(BuffType::GRIN, UnitStat::CUNNING, source) {}
};

// Every period works off overcast, or else fills the speed bar.
class WiredBuff : public PeriodicEffect<BuffEffect> {
public:
    static constexpr double TickRate = 2.0;
    // Serves both halves of a tick: worked off overcast while there is some, otherwise added to
    // speed.
    static constexpr double SpeedGain = 0.5;
    WiredBuff(eng::Object* source, double duration)
        : PeriodicEffect(BuffType::WIRED, source, duration, TickRate) {}
    void on_tick(UnitRoot* unit_root) override;
};

// Damage taken fills the speed bar.
class IonicBuff : public BuffEffect {
public:
    // Multiplied by the damage of each hit: 20 damage is worth 1.0 speed.
    static constexpr double SpeedPerDamage = 0.05;
    IonicBuff(eng::Object* source, double duration) : BuffEffect(BuffType::IONIC, source, duration) {}
    void on_instance_activated(UnitRoot* unit_root) override;
    void on_type_ended(UnitRoot* unit_root) override;

private:
    void on_damage_taken(int amount);
    eng::WeakRef<UnitRoot> unit_;
    eng::Connection damage_connection_;
};

// Refuses the next overcast; the refusal ends it.
class LucidBuff : public BuffEffect {
public:
    // The duration is the upper limit; a refused overcast ends the buff sooner.
    LucidBuff(eng::Object* source, double duration) : BuffEffect(BuffType::LUCID, source, duration) {}
    void on_instance_activated(UnitRoot* unit_root) override;
    void on_type_ended(UnitRoot* unit_root) override;

private:
    void on_overcast_negated();
    eng::WeakRef<UnitRoot> unit_;
    eng::Connection negated_connection_;
};

// Boosts the unit's casts, spending stacks in cascade steps.
class AmpedBuff : public CastBoostedEffect<BuffEffect> {
public:
    static constexpr double BaseAmpedBoost = 0.1;
    static constexpr double AmpedCascadeBonus = 0.05;
    static constexpr double BaseAmpedFlat = 1.5;
    static constexpr double AmpedCascadeFlat = 0.5;
    // The braces fill CastBoost::Scale by position, so the values must keep its order: ratios,
    // then flats, then the sign. The 1.0 makes this a boost, where -1 would drain.
    explicit AmpedBuff(eng::Object* source)
        : CastBoostedEffect(BuffType::AMPED, source,
                            {BaseAmpedBoost, AmpedCascadeBonus, BaseAmpedFlat, AmpedCascadeFlat, 1.0}) {}
};

}  // namespace quib
