/*
 * Shows the chief's renown and token counts in a scaled popup with a close button. The constructor
 * builds the empty frame, and _ready reads the values once and writes them as a single text, so
 * later changes do not appear while the menu is open.
 */
#include "main/menu/chief/chief_menu.h"

#include "main/chief/chief_glob.h"
#include "main/menu/menu_frame.h"
#include "main/ui/widget/close_menu_button.h"

namespace quib {

namespace {

constexpr ScaledMenuPopup::Motion Opening{eng::TransitionType::SINE, eng::EaseType::IN};
constexpr ScaledMenuPopup::Motion Closing{eng::TransitionType::SINE, eng::EaseType::IN_OUT};
// The index is cast to ChiefTokens::Type, so the order must follow that enum.
constexpr std::array<const char*, 4> TokenNames{"Econ", "Fame", "Gear", "Hero"};

}  // namespace

ChiefMenu::ChiefMenu() : ScaledMenuPopup(ScaleTime, Opening, Closing) {
    set_name("ChiefMenu");
    eng::VBoxContainer* column = add_menu_frame(*this, *content(), {620.0, 0.0});
    add_menu_text(*this, *column, "TitleLabel", FontGlob::LARGE)->set_text("Chief");
    summary_ = add_menu_text(*this, *column, "SummaryLabel", FontGlob::SMALL);
    close_button_ = add_unique<CloseMenuButton>(*this, *column, "CloseMenuButton");
    close_button_->font_size_id = FontGlob::SMALL;
    close_button_->set_button_text("Close");
    close_button_->set_text("Close");
    close_button_->set_custom_minimum_size({220.0, 56.0});
    close_button_->set_h_size_flags(eng::SizeFlags::SHRINK_CENTER);
}

void ChiefMenu::_ready() {
    // The base class does its own setup first; this override adds to it.
    ScaledMenuPopup::_ready();
    close_button_->pressed_complete.connect(this, [this] { close(); });
    ChiefGlob& chief = ChiefGlob::get();
    std::string text =
        "Renown " + std::to_string(chief.get_renown()) + " / " + std::to_string(chief.get_max_renown());
    const ChiefTokens* tokens = chief.token_tracker();
    for (size_t i = 0; i < TokenNames.size(); ++i) {
        // Without a token tracker the lines still appear, each with a count of 0.
        const int count = tokens ? tokens->get_count(static_cast<ChiefTokens::Type>(i)) : 0;
        text += std::string("\n") + TokenNames[i] + " tokens: " + std::to_string(count);
    }
    summary_->set_text(text);
}

}  // namespace quib
