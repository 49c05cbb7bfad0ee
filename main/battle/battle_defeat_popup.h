#pragma once

#include <array>
#include <string>

#include "engine/core/node.h"
#include "engine/core/task.h"

namespace quib {

// Shown on the map overlay after a lost battle, naming who struck the last blow and with what.
class BattleDefeatPopup : public eng::Node {
public:
    static const std::array<const char*, 10> TIPS;

    std::string killed_by;
    std::string skill_name;
    // What the popup reads, set when it becomes ready.
    std::string killed_by_text;
    std::string tip_text;
    std::string return_button_text;
    bool outpost_button_visible = false;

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

protected:
    void _ready() override;
};

// Shown instead of the defeat popup when the party is too fatigued to go on.
class BattleFatiguePopup : public eng::Node {
public:
    static constexpr const char* OutpostMap = "imperium_cell";

    std::string button_text;
    std::string desc_text;
    bool button_disabled = false;

    static BattleFatiguePopup* show_popup();
    // Revives the dead with 1 health, ends the day early, then sends the party to rest.
    eng::Task<void> on_button_pressed();

protected:
    void _ready() override;
};

}  // namespace quib
