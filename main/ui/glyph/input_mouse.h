#pragma once

#include <string>

#include "engine/anim/skeletal_sprite.h"

namespace quib {

// An on-screen mouse with one of its buttons lit.
class InputMouse : public eng::SkeletalSprite {
    ENG_CLASS_STATIC(InputMouse)
public:
    enum Mice { LEFT, MIDDLE, RIGHT };
    static constexpr const char* MouseFigurePath = "assets/ui/input/mouse.figure.json";
    Mice mouse_to_use = LEFT;

    InputMouse();
    std::string get_class_name() const override { return "InputMouse"; }
    // "L", "M" or "R": the first letter of the button's name.
    static std::string skin_for(Mice mice);

protected:
    void _ready() override;
};

}  // namespace quib
