#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "main/skill/skill_enums.h"
#include "main/skill/sub_event_defs.h"

namespace quib {

class SkillModifier;

// Base of a skill's weighted parts: its events and its passive parts.
class SkillSubDef {
public:
    using Type = SkillSubDefType;

    explicit SkillSubDef(double balance_weight) : balance_weight(balance_weight) {}
    virtual ~SkillSubDef() = default;

    Type sub_def_type = Type::EVENT;
    double balance_weight = 0.0;
};

// One hit of the cast animation; its weight is its share of the skill's budget.
class SkillEventDef : public SkillSubDef {
public:
    explicit SkillEventDef(double balance_weight) : SkillSubDef(balance_weight) {
        sub_def_type = Type::EVENT;
    }

    std::vector<std::shared_ptr<SkillSubEventDef>> sub_events;
};

class SkillPassiveDef : public SkillSubDef {
public:
    using PassiveType = SkillPassiveType;

    explicit SkillPassiveDef(double balance_weight) : SkillSubDef(balance_weight) {
        sub_def_type = Type::PASSIVE;
    }

    PassiveType passive_type = PassiveType::DAMAGE;
};

class SkillSubDefGenerator {
public:
    static std::shared_ptr<SkillSubDef> generate(SkillSubDefType type, double balance_weight);
};

// Names a kind of run-time modifier that a cast can carry.
class SkillModifierDef : public std::enable_shared_from_this<SkillModifierDef> {
public:
    explicit SkillModifierDef(std::string modifier_name) : modifier_name(std::move(modifier_name)) {}
    virtual ~SkillModifierDef() = default;

    // A new run-time modifier bound to this definition (held by a shared pointer); the skill that
    // carries it owns it.
    virtual std::unique_ptr<SkillModifier> create_modifier_instance() const;

    std::string modifier_name;
};

// One skill's definition, shared by every run-time instance of it.
class SkillDef {
public:
    using Cast = SkillCast;
    using Metadata = std::map<std::string, eng::Variant>;
    static constexpr double DefaultRange = 150.0;

    SkillDef(int library_id, std::string skill_name, Cast cast_type);

    // "shatter_blows" gives "Shatter Blows".
    static std::string title_case(const std::string& skill_name);

    void set_description(std::string text) { description = std::move(text); }
    void set_cooldown(double seconds) { cooldown = seconds; }
    void set_overcast(double seconds) { overcast = seconds; }
    void set_cast_range(double range) { cast_range = range; }

    void add_metadata(const std::string& key, eng::Variant value);
    bool has_metadata(const std::string& key) const { return metadata.count(key) != 0; }
    // The key must be present; an absent key is a developer error and gives nil.
    eng::Variant get_metadata(const std::string& key) const;

    int library_id = 0;
    std::string skill_name;
    std::string display_name;
    Hitmask casting_hitmask = Hitmask::ENEMY;
    double power_points = 0.0;
    std::string description;
    double cooldown = 0.0;
    double overcast = 0.0;
    double cast_range = DefaultRange;
    Cast cast_type = Cast::ON_CAST;
    std::vector<std::shared_ptr<SkillEventDef>> events;
    std::vector<std::shared_ptr<SkillPassiveDef>> passives;
    std::vector<std::string> granted_passives;
    Metadata metadata;
};

using SkillDefPtr = std::shared_ptr<SkillDef>;

}  // namespace quib
