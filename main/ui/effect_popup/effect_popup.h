#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace eng {
class Label;
class Tween;
class Timer;
}  // namespace eng

namespace quib {

class UnitRoot;

// The icon that floats over a unit when a buff or debuff lands on it, with the stack count or the
// time left beside it. The same effect landing again refreshes it in place. Once faded it frees itself,
// unless `recycle` is set: then that takes it back to show it again.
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

    eng::Signal<> done;
    std::function<void(EffectPopup&)> recycle;

    void refresh();
    // Shows a spent popup again from the start, for its key, unit and slot as set now.
    void restart();

    eng::Node2D* icon_holder() const { return icon_holder_; }
    eng::Label* stack_label() const { return stack_label_; }
    double rest_height() const { return rest_height_; }

    void _ready() override;

private:
    void start();
    void update_label();
    void start_life_cycle();
    void on_fade_delay_done();

    eng::Node2D* icon_holder_ = nullptr;
    eng::Label* stack_label_ = nullptr;
    double rest_height_ = 0.0;
    std::shared_ptr<eng::Tween> rise_tween_;
    std::shared_ptr<eng::Tween> fade_tween_;
    std::shared_ptr<eng::Tween> pulse_tween_;
    eng::Timer* fade_delay_ = nullptr;
    // The key the icon shown was made for.
    std::string icon_key_;
};

}  // namespace quib
