// The slot-select screen's nodes and where they sit, at the design size 1408 x 792.

#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "main/glob.h"
#include "main/save/slot_select/credit_splash.h"
#include "main/save/slot_select/slot_select.h"
#include "main/ui/modal_popup.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_line_edit.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/nine_patch/nine_patch_slider.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"

namespace quib {

namespace {

// Adds a node as a uniquely named part of the screen, so "%Name" lookups find it.
template <class T, class... A>
T* put(eng::Node& owner, eng::Node& parent, std::string_view name, eng::Vector2 position, eng::Vector2 size,
       A&&... args) {
    // Whatever follows the size goes to T's constructor, which is how ColorRect gets its colour
    // and CreditSplash its kind. The name is copied into a std::string below, so a caller may pass
    // a temporary such as the result of strf().
    auto node = std::make_unique<T>(std::forward<A>(args)...);
    node->set_name(std::string(name));
    // The owner is the screen even for a node nested several levels down, so a name has to be
    // unique across the whole screen and not just among its siblings.
    node->set_owner(&owner);
    node->set_unique_name_in_owner(true);
    node->set_position(position);
    node->set_size(size);
    if constexpr (std::is_base_of_v<eng::Control, T>) UiGlob::fit_kit_art(*node);
    // The parent takes ownership here. The returned pointer is borrowed and is good only while the
    // parent keeps the node.
    return static_cast<T*>(parent.add_child(std::move(node)));
}

NinePatchButton* button(eng::Node& owner, eng::Node& parent, std::string_view name, eng::Vector2 position,
                        eng::Vector2 size, const char* text, UiColor colour = UiColor::BUTTON,
                        FontGlob::FontSize font = FontGlob::X_SMALL) {
    auto* b = put<NinePatchButton>(owner, parent, name, position, size);
    b->set_button_text(text);
    b->font_size_id = font;
    b->set_by_id = colour;
    // Has to follow the assignment of font_size_id, so that the size applied is the one the caller
    // asked for.
    b->apply_font_size();
    return b;
}

QuibTextLabel* text(eng::Node& owner, eng::Node& parent, std::string_view name, eng::Vector2 position,
                    eng::Vector2 size, FontGlob::FontSize font, eng::HAlign align = eng::HAlign::CENTER) {
    auto* label = put<QuibTextLabel>(owner, parent, name, position, size);
    label->set_font_size_id(font);
    label->set_horizontal_alignment(align);
    // Lets the mouse through to what lies beneath: the slot labels cover much of their slot
    // button, which would otherwise lose the clicks that land on them.
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    label->set_autowrap(true);
    return label;
}

eng::Label* plain_label(eng::Node& owner, eng::Node& parent, std::string_view name, eng::Vector2 position,
                        eng::Vector2 size, const char* content, int font_size) {
    // font_size is a plain number here, not a FontGlob step as in text(). The overrides belong to
    // this one label and leave the shared theme as it is.
    auto* label = put<eng::Label>(owner, parent, name, position, size);
    label->set_text(content);
    label->set_horizontal_alignment(eng::HAlign::CENTER);
    label->set_vertical_alignment(eng::VAlign::CENTER);
    label->add_theme_font_size_override("font_size", font_size);
    label->add_theme_constant_override("outline_size", 4);
    label->add_theme_color_override("font_outline_color", UiGlob::get().get_font_color_from_enum(FontColor::OUTLINE));
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    return label;
}

NinePatchPanel* panel(eng::Node& owner, eng::Node& parent, std::string_view name, eng::Vector2 position,
                      eng::Vector2 size, UiColor colour) {
    auto* p = put<NinePatchPanel>(owner, parent, name, position, size);
    p->set_by_id = colour;
    // Takes the clicks that land between a popup's controls, so they don't reach the screen behind
    // it. Panels that are only decoration set IGNORE again after the call.
    p->set_mouse_filter(eng::MouseFilter::STOP);
    return p;
}

}  // namespace

// Creates and places the nodes and no more: the title, the slot labels, the delete question and
// the licence text stay empty, and nothing here hides the popups. Parts are added back to front,
// background first and popups last, so keep a new part's place in that order. A second call on the
// same screen would add a second set of nodes under the same unique names.
void SlotSelect::build_layout() {
    set_theme(UiGlob::get().main_theme());
    set_position({0, 0});
    set_size(Glob::FullGameSizeVector);
    SlotSelect& s = *this;
    UiGlob& ui = UiGlob::get();

    auto* background = put<eng::ColorRect>(s, s, "Background", {0, 0}, Glob::FullGameSizeVector,
                                           ui.get_color_from_enum(UiColor::MENU_INNER));
    background->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* band = put<eng::ColorRect>(s, s, "TitleBand", {0, 36}, {1408, 120},
                                     ui.get_color_from_enum(UiColor::MENU_OUTER));
    band->set_mouse_filter(eng::MouseFilter::IGNORE);

    QuibTextLabel* title = text(s, s, "Title", {0, 52}, {1408, 110}, FontGlob::X_HUGE);
    // The title is a single line of markup, so the wrapping that text() turns on is undone.
    title->set_autowrap(false);

    // The three slots, each a large button with its two labels and a delete button beneath.
    auto* holder = put<eng::Control>(s, s, "SlotButtonHolder", {154, 176}, {1100, 236});
    // The holder lets the slot row move as one piece, delete buttons included. Its width is 2 *
    // 380 + 340 = 1100, and x = 154 centres that on the 1408-wide screen; another slot count or
    // spacing needs both worked out again.
    holder->set_mouse_filter(eng::MouseFilter::IGNORE);
    for (int i = 0; i < NumberOfPlayerSlots; ++i) {
        // The slots start at 0, 380 and 760; at 340 wide, that leaves 40 pixels between
        // neighbours.
        const double x = i * 380.0;
        // Names count from 1 while indices count from 0, so index 0 is Slot1Button. The button's
        // own text stays empty because the two labels inside it carry the words.
        auto* slot_button = button(s, *holder, eng::strf("Slot%dButton", i + 1), {x, 0}, {340, 180}, "",
                                   UiColor::BUTTON_INFO);
        text(s, *slot_button, eng::strf("Slot%dTopLabel", i + 1), {12, 28}, {316, 70}, FontGlob::MED_MINUS);
        text(s, *slot_button, eng::strf("Slot%dBotLabel", i + 1), {12, 104}, {316, 60}, FontGlob::LARGE);
        // A child of the holder and not of the slot button, so it sits outside the area that
        // chooses the slot. x + 80 centres 180 pixels in 340, and y = 190 leaves a gap of 10 below
        // the slot.
        button(s, *holder, eng::strf("DeleteSlot%dButton", i + 1), {x + 80, 190}, {180, 44}, "DELETE",
               UiColor::BUTTON_CANCEL, FontGlob::XX_SMALL);
    }

    // Credits, bottom left.
    const std::pair<CreditSplash::Kind, const char*> splashes[] = {{CreditSplash::PAVO, "MadeWithPavo"},
                                                                   {CreditSplash::MARROW, "MadeWithMarrow"},
                                                                   {CreditSplash::VELTO, "MadeWithVelto"}};
    plain_label(s, s, "CreditsCaption", {36, 612}, {660, 32}, "CREDITS", 24);
    // The last splash ends at 36 + 2 * 224 + 212 = 696, the same right edge as the caption's 36 +
    // 660, and short of the quit patch at 724.
    for (int i = 0; i < 3; ++i) {
        put<CreditSplash>(s, s, splashes[i].second, {36 + i * 224.0, 646}, {212, 110}, splashes[i].first);
    }

    // Co-op and quit, framed by panels that shimmer.
    auto* quit_patch = put<eng::Control>(s, s, "QuitPatch", {724, 600}, {252, 164});
    quit_patch->set_mouse_filter(eng::MouseFilter::IGNORE);
    panel(s, *quit_patch, "QuitPatchOuter", {0, 0}, {252, 164}, UiColor::MENU_OUTER)
        ->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* glow = panel(s, *quit_patch, "QuitPatchGlow", {6, 6}, {240, 152}, UiColor::ACCENT);
    glow->set_mouse_filter(eng::MouseFilter::IGNORE);
    glow->set_modulate({1, 1, 1, 0.35});
    // These two are children of the screen, not of the patch, so changing the patch's opacity
    // leaves them alone. Their positions are therefore screen positions: 744 is 20 pixels in from
    // the patch's left edge at 724.
    button(s, s, "MultiplayerButton", {744, 616}, {212, 60}, "JOIN CO-OP", UiColor::BUTTON_NEUTRAL);
    button(s, s, "QuitButton", {744, 688}, {212, 60}, "QUIT", UiColor::BUTTON_CANCEL);

    // Volumes, bottom right.
    panel(s, s, "VolumePanel", {1000, 590}, {372, 176}, UiColor::MENU_OUTER);
    plain_label(s, s, "MusicCaption", {1016, 606}, {110, 40}, "MUSIC", 22);
    plain_label(s, s, "AudioCaption", {1016, 656}, {110, 40}, "SOUND", 22);
    // The braced list compiles only if both pairs have the same type, so both y values must stay
    // doubles: 612 without the .0 beside 662.0 would not build.
    for (const auto& [name, y] : {std::pair{"Music", 612.0}, std::pair{"Audio", 662.0}}) {
        auto* slider = put<NinePatchSlider>(s, s, name, {1136, y}, {216, 30});
        slider->set_min(0.0);
        slider->set_max(1.0);
        slider->set_step(0.01);
    }
    button(s, s, "SoundTestButton", {1096, 708}, {180, 44}, "SOUND TEST", UiColor::BUTTON, FontGlob::XX_SMALL);
    // The feedback shortcut's glyph holder; the desktop screen keeps it.
    put<eng::Control>(s, s, "FeedbackKeys", {1340, 8}, {60, 24})->set_mouse_filter(eng::MouseFilter::IGNORE);

    // Naming a new slot: a full-screen layer whose panel sits in the middle.
    auto* name_input = put<eng::Control>(s, s, "NameInput", {0, 140}, Glob::FullGameSizeVector);
    // The layer ignores the mouse, so only the panel inside it stops clicks; buttons outside the
    // panel have to be disabled while a name is typed. Offsets add up: the panel's top is at 140 +
    // 236 = 376 on the screen.
    name_input->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* name_panel = panel(s, *name_input, "NamePanel", {324, 236}, {760, 300}, UiColor::POPUP);
    plain_label(s, *name_panel, "NameCaption", {0, 24}, {760, 50}, "NAME YOUR CHIEF", 34);
    auto* name_field = put<NinePatchLineEdit>(s, *name_panel, "NameLineEdit", {60, 96}, {640, 64});
    name_field->font_size_id = FontGlob::SMALL;
    name_field->set_max_length(24);
    button(s, *name_panel, "RandomNameButton", {60, 196}, {200, 64}, "RANDOM", UiColor::BUTTON_NEUTRAL);
    button(s, *name_panel, "ConfirmNameButton", {280, 196}, {200, 64}, "START!", UiColor::BUTTON_ACCEPT);
    button(s, *name_panel, "CloseNameInputButton", {500, 196}, {200, 64}, "BACK", UiColor::BUTTON_CANCEL);

    // Deleting: the slots move down beneath this panel.
    auto* del = panel(s, s, "DeleteConfirmPopup", {364, 166}, {680, 200}, UiColor::POPUP);
    // Left empty because the question names the slot. The popup covers y 166 to 366, and the slot
    // row at 176 moved down by DeleteShift (200) starts at 376, 10 pixels clear of it; change
    // these numbers together.
    auto* del_label = put<eng::Label>(s, *del, "DeletePopupLabel", {0, 14}, {680, 44});
    del_label->set_horizontal_alignment(eng::HAlign::CENTER);
    del_label->add_theme_font_size_override("font_size", 30);
    del_label->add_theme_constant_override("outline_size", 4);
    del_label->add_theme_color_override("font_outline_color", ui.get_font_color_from_enum(FontColor::OUTLINE));
    auto* del_field = put<NinePatchLineEdit>(s, *del, "DeleteConfirmationLineEdit", {40, 68}, {600, 56});
    del_field->font_size_id = FontGlob::X_SMALL;
    // The same limit as NameLineEdit, so the longest name that can be typed there can be typed in
    // full here too.
    del_field->set_max_length(24);
    button(s, *del, "DeleteConfirmButton", {120, 136}, {200, 50}, "DELETE", UiColor::BUTTON_CANCEL);
    button(s, *del, "DontDeleteButton", {360, 136}, {200, 50}, "KEEP IT", UiColor::BUTTON_ACCEPT);

    // Quitting.
    auto* quit = panel(s, s, "QuitPopup", {454, 256}, {500, 260}, UiColor::POPUP);
    plain_label(s, *quit, "QuitCaption", {0, 36}, {500, 60}, "QUIT QUIBRPG?", 38);
    button(s, *quit, "ReallyQuitButton", {50, 150}, {180, 64}, "QUIT", UiColor::BUTTON_CANCEL);
    button(s, *quit, "DontQuitButton", {270, 150}, {180, 64}, "STAY", UiColor::BUTTON_ACCEPT);

    // The credits' texts.
    auto* license = put<ModalPopup>(s, s, "LicensePopup", {0, 0}, Glob::FullGameSizeVector);
    auto* license_panel = panel(s, *license, "LicensePanel", {184, 40}, {1040, 712}, UiColor::POPUP);
    // Ends at 8 + 604 = 612, above the close button at 630. A longer text has to be scrolled
    // within this area.
    QuibTextLabel* license_label =
        text(s, *license_panel, "LicenseLabel", {36, 8}, {968, 604}, FontGlob::MINI, eng::HAlign::LEFT);
    license_label->set_mouse_filter(eng::MouseFilter::IGNORE);
    button(s, *license_panel, "ClosePopup", {420, 630}, {200, 56}, "CLOSE", UiColor::BUTTON_CANCEL);
}

}  // namespace quib
