#pragma once

#include <memory>

#include "engine/ui/control.h"

namespace eng {
class Tween;
}

namespace quib {

class NinePatchPanel;
class QuibTextLabel;

// The "paused" banner that drops in from above while the battle stands still.
class BattlePausedOverlay : public eng::Control {
public:
    static constexpr const char* Scene = "main/battle/battle_paused_overlay";
    static constexpr double TweenTime = 0.25;
    static constexpr double HiddenHeight = -250.0;
    // Between the two team panels, above the initiative queue.
    static constexpr double RestingHeight = 8.0;

    BattlePausedOverlay();
    ~BattlePausedOverlay() override;
    std::string get_class_name() const override { return "BattlePausedOverlay"; }

    NinePatchPanel* banner() const { return banner_; }
    double resting_height() const { return resting_height_; }

protected:
    void _ready() override;

private:
    void on_battle_paused();
    void on_battle_resumed();
    void place_banner(double top);
    // In eases out to the resting height, out eases in to the hidden one.
    void slide_banner(bool in);
    double banner_top() const;

    NinePatchPanel* banner_ = nullptr;
    QuibTextLabel* text_ = nullptr;
    double resting_height_ = RestingHeight;
    std::shared_ptr<eng::Tween> tween_;
};

}  // namespace quib
