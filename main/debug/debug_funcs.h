#pragma once

#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "main/debug/debug_menu.h"
#include "main/log_tag.h"

namespace quib {

// The battle cheat menu; its panels come with the battle cheats' own work.
class BattleDebugMenu : public eng::Node {
public:
    BattleDebugMenu() { set_name("BattleDebugMenu"); }
};

// Opens and closes the developer menus on the root scene's MaxLayer; both pause the game while open.
class DebugFuncs : public eng::Node {
public:
    static constexpr LogTag Log{"[Debug]"};
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "DebugFuncs";
    DebugFuncs();

    eng::WeakRef<DebugMenu> debug_menu;
    eng::WeakRef<BattleDebugMenu> battle_debug_menu;

    bool is_debug_menu_open() const { return debug_menu.is_valid(); }
    bool is_battle_debug_menu_open() const { return battle_debug_menu.is_valid(); }
    void toggle_debug_menu();
    void toggle_battle_debug_menu();

protected:
    void _process(double delta) override;
};

}  // namespace quib
