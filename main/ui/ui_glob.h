#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "main/glob.h"

namespace eng {
class Node;
}

namespace quib {

class Transition;
class DamageNumber;
class EffectPopup;
class UnitRoot;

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

    // Floating feedback for the caller to place and add (the unit's map-space tracker does).
    static std::unique_ptr<DamageNumber> get_damage_number(int damage_amount, double text_y_offset);
    static std::unique_ptr<EffectPopup> get_effect_popup(const std::string& unique_key, UnitRoot* unit_root);

    static std::string font_size_wrap(const std::string& text, int font_size);
    static std::string color_wrap(const std::string& text, const std::string& color_code);

    eng::Signal<> palette_changed;

private:
    UiGlob() = default;
};

}  // namespace quib
