#pragma once

#include <array>
#include <string>

#include "engine/core/node.h"

namespace quib {

// Shown on the map overlay after a lost battle, naming who struck the last blow and with what.
class BattleDefeatPopup : public eng::Node {
public:
    static const std::array<const char*, 10> TIPS;

    std::string killed_by;
    std::string skill_name;

    // Adds the popup to the zone system's overlay layer; nothing without that layer or with one already
    // there.
    static BattleDefeatPopup* show_popup(const std::string& killed_by, const std::string& skill_name);
};

// Shown instead of the defeat popup when the party is too fatigued to go on.
class BattleFatiguePopup : public eng::Node {
public:
    static BattleFatiguePopup* show_popup();
};

}  // namespace quib
