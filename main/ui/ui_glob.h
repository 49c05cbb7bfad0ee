#pragma once

#include <string>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "main/glob.h"
#include "main/ui/info_boxes.h"
#include "main/ui/modal_popup.h"

namespace eng {
class BaseButton;
class CenterContainer;
class Control;
class Node;
}  // namespace eng

namespace quib {

class SaveIndicator;
class Transition;

// The shell's interface services: transitions, the save indicator, info boxes, button state and
// text markup. Modal popups (`ModalPopup`) and the info boxes are types of this facade.
class UiGlob {
public:
    static constexpr LogTag Log{"[Ui]"};
    static UiGlob& get();

    DebugCommands DEBUG_COMMANDS;

    Transition* show_transition();
    Transition* show_short_transition();
    // A new save indicator on the root scene's MAX layer per call; several may overlap.
    void show_save_indicator();
    // The save that the newest indicator stands for failed: that indicator says so, once.
    void show_save_failed();
    // On the zone system's map overlay layer.
    void show_text_info_box(const std::string& text_to_use);
    TopInfoBox* show_top_info(eng::Node& parent_node, TopInfoBox::Preset preset_id = TopInfoBox::NONE,
                              TopInfoBox::Align align_id = TopInfoBox::CENTER);
    // The map wiki and the unit inspect popup arrive with the menus and the battle interface; until
    // then the calls are logged and return nothing.
    eng::Node* show_map_wiki(const std::string& wiki_key, eng::Node* parent = nullptr);
    eng::Node* show_unit_inspect(eng::Node& unit_root);

    // A new centring container of `size_to_use` and an empty control already inside it, for the
    // caller to add.
    static std::pair<std::unique_ptr<eng::CenterContainer>, eng::Control*> get_centered_control(
        eng::Vector2 size_to_use);

    static void enable_button(eng::BaseButton& button, bool should_set_visibility = false);
    static void disable_button(eng::BaseButton& button, bool should_set_visibility = false);

    static std::string font_size_wrap(const std::string& text, int font_size);
    static std::string color_wrap(const std::string& text, const std::string& color_code);

    eng::Signal<> palette_changed;

private:
    UiGlob();
    eng::WeakRef<SaveIndicator> last_save_indicator_;
};

}  // namespace quib
