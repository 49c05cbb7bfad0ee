#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quib {

enum class UnitStat;

class PassiveDef;
class Skill;
class UnitRoot;

// One passive held by one unit, with the reasons (sources) it is held for.
class Passive {
public:
    virtual ~Passive() = default;

    virtual void on_attached() {}
    virtual void on_detached() {}
    virtual void on_cast_reset() {}
    virtual int get_stat_bonus(UnitStat /*stat*/) const { return 0; }
    virtual int get_resist_bonus() const { return 0; }
    virtual double get_cast_range_bonus() const { return 0.0; }
    virtual double collect_damage_subevent_stagger_bonus(const Skill* /*skill*/, const UnitRoot* /*target*/) {
        return 0.0;
    }
    virtual double modify_overcast_amount(double amount) const { return amount; }

    bool has_source() const { return !sources.empty(); }
    // False when the source is already held.
    bool add_source(const std::string& source);
    // Whether no source remains afterwards.
    bool remove_source(const std::string& source);

    std::shared_ptr<const PassiveDef> def;
    UnitRoot* unit_root = nullptr;
    std::vector<std::string> sources;
};

class RangedPassive : public Passive {
public:
    static constexpr double RangeBonus = 450.0;
    double get_cast_range_bonus() const override { return RangeBonus; }
};

// The first damaging hit of each cast staggers a little more.
class PrecisePassive : public Passive {
public:
    static constexpr double StaggerBonus = 0.3;
    void on_cast_reset() override { consumed_this_cast = false; }
    double collect_damage_subevent_stagger_bonus(const Skill* skill, const UnitRoot* target) override;

    bool consumed_this_cast = false;
};

class SteadyPassive : public Passive {
public:
    static constexpr double Resistance = 0.5;
    double modify_overcast_amount(double amount) const override;
};

}  // namespace quib
