#pragma once

#include <string>

#include "main/ui/anim/frame_sprite.h"

namespace quib {

// An on-screen mouse with one of its buttons lit.
class InputMouse : public FrameSprite {
public:
    enum Mice { LEFT, MIDDLE, RIGHT };
    Mice mouse_to_use = LEFT;

    std::string get_class_name() const override { return "InputMouse"; }
    // "L", "M" or "R": the first letter of the button's name.
    static std::string skin_for(Mice mice);
    const std::string& get_skin() const { return skin_; }

protected:
    void _ready() override;

private:
    std::string skin_;
};

}  // namespace quib
