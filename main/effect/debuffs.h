#pragma once

#include "main/effect/cast_boost.h"
#include "main/effect/effect.h"
#include "main/effect/periodic_effect.h"
#include "main/effect/stat_stack_effect.h"
#include "main/unit/damage_packet.h"
#include "main/unit/unit_enums.h"

namespace quib {

// Damage over time: one packet of the tick damage every period of the unit's battle time.
class DamageOverTimeDebuff : public PeriodicEffect<DebuffEffect> {
public:
    DamageOverTimeDebuff(DebuffType debuff, eng::Object* source, double duration, double tick_rate,
                         int tick_damage)
        : PeriodicEffect(debuff, source, duration, tick_rate), tick_damage_(tick_damage) {}
    void on_tick(UnitRoot* unit_root) override;

private:
    int tick_damage_;
};

class ToxinDebuff : public DamageOverTimeDebuff {
public:
    static constexpr double TickRate = 1.5;
    static constexpr int TickDamage = 9;
    ToxinDebuff(eng::Object* source, double duration)
        : DamageOverTimeDebuff(DebuffType::TOXIN, source, duration, TickRate, TickDamage) {}
};

class BleedDebuff : public DamageOverTimeDebuff {
public:
    static constexpr double TickRate = 1.0;
    static constexpr int TickDamage = 6;
    BleedDebuff(eng::Object* source, double duration)
        : DamageOverTimeDebuff(DebuffType::BLEED, source, duration, TickRate, TickDamage) {}
};

// Direct hits taken gain a bonus and spend the stacks.
class OpenDebuff : public DebuffEffect {
public:
    explicit OpenDebuff(eng::Object* source) : DebuffEffect(DebuffType::OPEN, source, ENDLESS) {}
    void on_instance_activated(UnitRoot* unit_root) override;
    void on_type_ended(UnitRoot* unit_root) override;

private:
    eng::Connection damage_connection_;
};

// The unit's direct attacks lose part of their damage; each one spends stacks as it is cast.
class WeakDebuff : public DebuffEffect {
public:
    explicit WeakDebuff(eng::Object* source) : DebuffEffect(DebuffType::WEAK, source, ENDLESS) {}
    void on_instance_activated(UnitRoot* unit_root) override;
    void on_type_ended(UnitRoot* unit_root) override;

private:
    eng::Connection cast_connection_;
};

class SlowDebuff : public DebuffEffect {
public:
    static constexpr int SlowAgilityPenalty = 3;
    SlowDebuff(eng::Object* source, double duration) : DebuffEffect(DebuffType::SLOW, source, duration) {}
    void on_instance_activated(UnitRoot* unit_root) override;
    void on_type_ended(UnitRoot* unit_root) override;
};

// Overcast at every exit of the unit's cast.
class WarpMindDebuff : public DebuffEffect {
public:
    static constexpr double BaseOvercastAmount = 3.0;
    static constexpr double OvercastCascadeBonus = 1.5;
    explicit WarpMindDebuff(eng::Object* source) : DebuffEffect(DebuffType::WARP_MIND, source, ENDLESS) {}
    void _end_on_cast_exit(UnitRoot* unit_root) override;
};

class SappedDebuff : public StatStackDebuff {
public:
    static constexpr int SappedStrengthPerStack = 1;
    explicit SappedDebuff(eng::Object* source)
        : StatStackDebuff(DebuffType::SAPPED, UnitStat::STRENGTH, source) {}
};

class DazedDebuff : public StatStackDebuff {
public:
    static constexpr int DazedCunningPerStack = 1;
    explicit DazedDebuff(eng::Object* source)
        : StatStackDebuff(DebuffType::DAZED, UnitStat::CUNNING, source) {}
};

// Every period adds overcast to a unit working some off, or else drains its speed bar.
class HauntDebuff : public PeriodicEffect<DebuffEffect> {
public:
    static constexpr double TickRate = 2.0;
    static constexpr double SpeedDrain = 0.5;
    HauntDebuff(eng::Object* source, double duration)
        : PeriodicEffect(DebuffType::HAUNT, source, duration, TickRate) {}
    void on_tick(UnitRoot* unit_root) override;
};

// Drains the unit's casts, spending stacks in cascade steps.
class DulledDebuff : public CastBoostedEffect<DebuffEffect> {
public:
    static constexpr double BaseDulledDrain = 0.1;
    static constexpr double DulledCascadeBonus = 0.05;
    static constexpr double BaseDulledFlat = 1.5;
    static constexpr double DulledCascadeFlat = 0.5;
    explicit DulledDebuff(eng::Object* source)
        : CastBoostedEffect(DebuffType::DULLED, source,
                            {BaseDulledDrain, DulledCascadeBonus, BaseDulledFlat, DulledCascadeFlat, -1.0}) {}
};

}  // namespace quib
