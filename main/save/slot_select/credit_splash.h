#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace quib {

class CreditLogo;
class NinePatchButton;

// One credit on the slot-select screen: a button naming an outside work the game is built with.
class CreditSplash : public eng::Control {
public:
    enum Kind { PAVO = 0, MARROW = 1, VELTO = 2 };

    explicit CreditSplash(Kind kind = PAVO);
    std::string get_class_name() const override { return "CreditSplash"; }

    Kind kind() const { return kind_; }
    NinePatchButton* button() const { return button_; }
    // The animated logo; none on the assistant's splash.
    CreditLogo* logo() const { return logo_; }
    static constexpr double LogoWidth = 60.0;
    eng::Signal<> button_pressed;

private:
    Kind kind_;
    NinePatchButton* button_ = nullptr;
    CreditLogo* logo_ = nullptr;
};

}  // namespace quib
