#pragma once

#include <array>
#include <string>

#include "engine/core/task.h"
#include "main/ui/modal_popup.h"

namespace quib {

class NinePatchButton;
class QuibTextLabel;

// Shown on the map overlay after a lost battle, naming who struck the last blow and with what, and
// sending the party back to the bonfire, the checkpoint or the outpost. It stays until one is chosen.
class BattleDefeatPopup : public ModalPopup {
public:
    static constexpr const char* Scene = "main/battle/battle_defeat_popup/battle_defeat_popup";
    static const std::array<const char*, 10> TIPS;

    BattleDefeatPopup();
    std::string get_class_name() const override { return "BattleDefeatPopup"; }

    std::string killed_by;
    std::string skill_name;

    // Adds the popup to the zone system's overlay layer; nothing without that layer or with one already
    // there.
    static BattleDefeatPopup* show_popup(const std::string& killed_by, const std::string& skill_name);
    // "Defeated.", "Slain by X.", or "Slain by X's Y.".
    static std::string make_killed_by_text(const std::string& killed_by, const std::string& skill_name);
    // "Return to Bonfire" with a safe bonfire on the current map, else "Return to Checkpoint".
    static std::string return_label();

    // The dead come back with the chief's share of health at the map's safe place.
    void on_return_pressed();
    eng::Task<void> on_outpost_pressed();

    QuibTextLabel* killed_by_label() const { return killed_by_label_; }
    QuibTextLabel* tip_label() const { return tip_label_; }
    NinePatchButton* return_button() const { return return_button_; }
    NinePatchButton* outpost_button() const { return outpost_button_; }

protected:
    void _ready() override;

private:
    QuibTextLabel* killed_by_label_ = nullptr;
    QuibTextLabel* tip_label_ = nullptr;
    NinePatchButton* return_button_ = nullptr;
    NinePatchButton* outpost_button_ = nullptr;
};

}  // namespace quib
