#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace eng {
class Label;
}  // namespace eng

namespace quib {

class UnitRoot;

// The icon that floats over a unit when a buff or debuff lands on it, with the stack count or the
// time left beside it. The same effect landing again refreshes it in place. It animates itself frame
// by frame, so landing builds nothing. Once faded it frees itself, unless `kept`: then it hides where
// it is, idle until shown again.
class EffectPopup : public eng::Node2D {
public:
    static constexpr double ScaleInTime = 0.12;
    static constexpr double VisibleTime = 0.7;
    static constexpr double FadeTime = 0.3;
    static constexpr double RiseAmount = 40.0;
    static constexpr eng::Vector2 PopScale{1.0, 1.0};
    static constexpr eng::Vector2 PulseScale{1.25, 1.25};
    static constexpr double PulseInTime = 0.08;
    static constexpr double PulseOutTime = 0.12;
    static constexpr double SlotSideOffset = 45.0;
    static constexpr double SlotRowHeight = 55.0;

    static eng::Vector2 slot_offset(int slot_index);
    // What the label says for the unit's effect under the key: "x3", "4.5s" or nothing.
    static std::string label_text(const UnitRoot* unit_root, const std::string& unique_key);

    EffectPopup();
    std::string get_class_name() const override { return "EffectPopup"; }

    std::string unique_key;
    eng::WeakRef<UnitRoot> unit_root;
    int slot_index = 0;
    // The unit's battle state, for the view that shows it.
    eng::ObjectId unit_id = 0;

    // Read after `done`: hide and wait instead of being freed.
    bool kept = false;

    eng::Signal<> done;

    void refresh();
    // Shows the popup from the start for its key, unit and slot as set now: once on the layer, and
    // again each time an idle one is taken back.
    void play();
    bool is_idle() const { return idle_; }

    eng::Node2D* icon_holder() const { return icon_holder_; }
    eng::Label* stack_label() const { return stack_label_; }
    double rest_height() const { return rest_height_; }

    void _process(double delta) override;

private:
    // The icon's size moving from one scale to another, then on to a second when `then_time` > 0.
    struct ScaleLeg {
        eng::Vector2 from, to, then_to;
        double time = 0.0, then_time = 0.0, elapsed = 0.0;
    };

    void update_label();
    void start_life_cycle();
    // The rise, fade and icon size, `life_` seconds into the life cycle.
    void pose();

    eng::Node2D* icon_holder_ = nullptr;
    eng::Label* stack_label_ = nullptr;
    double rest_height_ = 0.0;
    ScaleLeg scale_;
    double life_ = 0.0;
    bool idle_ = false;
    // The key the icon shown was made for.
    std::string icon_key_;
};

}  // namespace quib
