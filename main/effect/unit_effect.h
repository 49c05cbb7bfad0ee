#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace quib {

class Effect;
class UnitRoot;
class UnitInfo;

// The effects of one key on one unit: one runs, the rest wait their turn.
class UnitEffect : public eng::Object {
public:
    UnitEffect() = default;
    ~UnitEffect() override;

    // What a co-op guest shows of a host's effect: one plain effect with the broadcast values serves
    // as current and activated effect. Such a holder is never initialised nor ticked.
    static std::shared_ptr<UnitEffect> make_display_only(const std::string& unique_key, bool can_stack,
                                                         int stack_count, double duration);
    bool is_display_only() const { return display_only_; }

    std::deque<std::shared_ptr<Effect>> effects;
    eng::WeakRef<UnitRoot> unit_root;
    std::shared_ptr<Effect> current_effect;
    std::shared_ptr<Effect> activated_effect;
    std::string unique_key;
    bool final_effect_finished = false;

    eng::Signal<> type_ended;

    void initialize(UnitRoot* root);
    void add_effect_to_array(std::shared_ptr<Effect> effect);
    void add_stack();
    void pop_next_effect(double extra_duration, bool activate = true);
    void on_speed_ticked(double tick_amount);
    void on_effect_tick_triggered();
    void on_effect_duration_ended(double extra_duration);
    void finish_final_effect();
    double get_total_duration() const;

private:
    void disconnect_current();
    eng::Connection time_connection_;
    eng::Connection tick_connection_;
    eng::Connection end_connection_;
    eng::WeakRef<UnitInfo> clock_info_;
    bool display_only_ = false;
};

}  // namespace quib
