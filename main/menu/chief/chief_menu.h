#pragma once

#include "engine/core/class_info.h"
#include "main/menu/scaled_menu_popup.h"

namespace quib {

class CloseMenuButton;
class QuibTextLabel;

// The chief's page of the select hub: the chief's standing, renown and tokens, with a close button.
class ChiefMenu : public ScaledMenuPopup {
    ENG_CLASS(ChiefMenu)
public:
    static constexpr double ScaleTime = 0.28;

    ChiefMenu();
    std::string get_class_name() const override { return "ChiefMenu"; }

    CloseMenuButton* close_button() const { return close_button_; }
    QuibTextLabel* summary_label() const { return summary_; }

protected:
    void _ready() override;

private:
    CloseMenuButton* close_button_ = nullptr;
    QuibTextLabel* summary_ = nullptr;
};

}  // namespace quib
