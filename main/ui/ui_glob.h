#pragma once

#include <string>

#include "engine/core/signal.h"
#include "main/glob.h"

namespace eng {
class Node;
}

namespace quib {

class Transition;

// The shell's interface services: transitions, the save indicator, info boxes and text markup.
class UiGlob {
public:
    static constexpr LogTag Log{"[Ui]"};
    static UiGlob& get();

    DebugCommands DEBUG_COMMANDS;

    Transition* show_transition();
    Transition* show_short_transition();
    // A new save indicator on the root scene's MAX layer per call; several may overlap.
    void show_save_indicator();

    static std::string font_size_wrap(const std::string& text, int font_size);
    static std::string color_wrap(const std::string& text, const std::string& color_code);

    eng::Signal<> palette_changed;

private:
    UiGlob() = default;
};

}  // namespace quib
