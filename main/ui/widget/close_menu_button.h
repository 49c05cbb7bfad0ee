#pragma once

#include <memory>
#include <string>

#include "engine/core/tween.h"
#include "main/ui/nine_patch/nine_patch_button.h"

namespace quib {

// The close button of menus and pop-ups: a press disables it, pops it up and shrinks it, then
// announces pressed_complete; the menu closes on that signal, not on the press.
class CloseMenuButton : public NinePatchButton {
public:
    static constexpr double CloseTweenTime = 0.24;
    static constexpr eng::Vector2 VectorMax{1.2, 1.2};
    static constexpr eng::Vector2 VectorMin{0.3, 0.3};

    CloseMenuButton();
    std::string get_class_name() const override { return "CloseMenuButton"; }

    eng::Signal<> pressed_complete;

private:
    void on_pressed();
    std::shared_ptr<eng::Tween> tween_;
};

}  // namespace quib
