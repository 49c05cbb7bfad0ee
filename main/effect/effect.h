#pragma once

#include <limits>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/render/material.h"
#include "main/effect/effect_glob.h"

namespace quib {

class UnitRoot;
class UnitInfo;

// A condition on a unit during a battle. Kinds override the hooks; the holder drives them.
class Effect : public eng::Object, public std::enable_shared_from_this<Effect> {
public:
    static constexpr double ENDLESS = std::numeric_limits<double>::infinity();

    explicit Effect(EffectType type, eng::Object* source = nullptr, double duration = ENDLESS);
    ~Effect() override;

    EffectType effect_type;
    eng::WeakRef<eng::Object> source;
    std::string source_class_name;
    double duration;
    bool can_stack = false;
    bool stack_deferred = false;
    bool is_ended = false;
    int stack_count = 0;

    eng::Signal<> tick_triggered;
    eng::Signal<double> duration_ended;
    eng::Signal<int> stack_count_changed;

    // The effect's name as the player reads it; it lasts for the whole run (log lines name it later).
    virtual const std::string& get_effect_name() const;
    virtual void on_instance_activated(UnitRoot* unit_root);
    virtual void tick(double delta);
    virtual void on_tick(UnitRoot* unit_root);
    virtual void on_type_ended(UnitRoot* unit_root);
    virtual void add_stack(UnitRoot* unit_root);
    virtual std::string get_unique_key() const;
    virtual void _end_on_cast_exit(UnitRoot* unit_root);
    virtual void _on_stack_added(UnitRoot* unit_root);
    virtual void _on_stacks_cleared(UnitRoot* unit_root);

    void _add_stack(UnitRoot* unit_root);
    // Adds a slice to the period counter; true once per slice when a whole period has passed.
    bool _count_period(double delta, double period);
    // Spends stacks by a kind's rule; at none left the effect ends at the end of the frame.
    void _spend_stacks(int count);
    // The source while it exists; the first time it is found gone, one log line.
    eng::Object* _safe_source();

    double period_counter = 0.0;

protected:
    eng::Connection cast_exit_connection_;
    eng::WeakRef<UnitInfo> cast_exit_info_;
};

class BuffEffect : public Effect {
public:
    BuffEffect(BuffType buff, eng::Object* source, double duration);
    BuffType buff_type;
    const std::string& get_effect_name() const override;
    std::string get_unique_key() const override;
};

class DebuffEffect : public Effect {
public:
    DebuffEffect(DebuffType debuff, eng::Object* source, double duration);
    DebuffType debuff_type;
    const std::string& get_effect_name() const override;
    std::string get_unique_key() const override;
};

class StaggeredEffect : public Effect {
public:
    explicit StaggeredEffect(double duration);
    void on_type_ended(UnitRoot* unit_root) override;
};

// The burning-outline material the skeleton draws a heat target with; its "tint" follows the figure's colour.
struct HeatTargetMaterial : public eng::ShaderMaterial {
    static constexpr const char* SHADER_PATH = "main/effect/heat_target/burning_outline";
    static std::shared_ptr<eng::Shader> burning_outline();

    HeatTargetMaterial();
    void set_tint(eng::Color tint) { set_shader_parameter("tint", tint); }
    eng::Color get_tint() const;
};

class HeatTargetEffect : public Effect {
public:
    HeatTargetEffect();
    std::shared_ptr<HeatTargetMaterial> material;

    void on_instance_activated(UnitRoot* unit_root) override;
    void on_type_ended(UnitRoot* unit_root) override;
    void tick(double delta) override;
    void set_outline_enabled(bool enabled, UnitRoot* unit_root);
};

}  // namespace quib
