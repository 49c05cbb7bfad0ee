#pragma once

#include <memory>
#include <string>

#include "engine/core/tween.h"
#include "main/ui/nine_patch/nine_patch_button.h"

namespace quib {

// The on-screen interact button of the field: it pops in while the led hero stands in an
// interactable area, pulses on every interaction, and a press acts as the "interact" key.
class InteractButton : public NinePatchButton {
public:
    static constexpr eng::Vector2 MaxScale{1.1, 1.1};
    static constexpr double ToMaxTime = 0.12;
    static constexpr double ToOneTime = 0.03;

    InteractButton();
    std::string get_class_name() const override { return "InteractButton"; }

    void connect_to_map();
    void show_button();
    void hide_button();
    void on_interact();
    void reset_state();

    eng::Control* scale_node() const { return scale_node_; }

protected:
    void _ready() override;

private:
    void on_pressed();
    eng::Control* scale_node_ = nullptr;
    std::shared_ptr<eng::Tween> scale_tween_;
    std::shared_ptr<eng::Tween> pulse_tween_;
};

}  // namespace quib
