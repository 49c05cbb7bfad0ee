#pragma once

#include <string>

#include "engine/core/task.h"
#include "main/ui/modal_popup.h"

namespace quib {

class NinePatchButton;
class QuibTextLabel;

// Shown instead of the defeat popup, or after a won battle's rewards, when the party is too
// fatigued to go on: the day ends early and the party goes to rest.
class BattleFatiguePopup : public ModalPopup {
public:
    static constexpr const char* Scene = "main/battle/battle_fatigue_popup/battle_fatigue_popup";
    static constexpr const char* OutpostMap = "imperium_cell";

    BattleFatiguePopup();
    std::string get_class_name() const override { return "BattleFatiguePopup"; }

    static BattleFatiguePopup* show_popup();
    // Revives the dead with 1 health, ends the day early, then sends the party to rest.
    eng::Task<void> on_button_pressed();

    NinePatchButton* return_button() const { return return_button_; }
    QuibTextLabel* desc_label() const { return desc_label_; }

protected:
    void _ready() override;

private:
    NinePatchButton* return_button_ = nullptr;
    QuibTextLabel* desc_label_ = nullptr;
};

}  // namespace quib
