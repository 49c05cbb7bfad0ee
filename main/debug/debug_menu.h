#pragma once

#include <array>
#include <string>

#include "engine/ui/control.h"

namespace quib {

class NinePatchButton;

// The developer menu: its tools in four columns, shown over the paused game. A tool that is not built
// yet stands disabled, so the menu never looks like a frozen game.
class DebugMenu : public eng::Control {
public:
    struct Tool {
        const char* category;
        const char* label;
        bool built;
    };
    static constexpr std::array<const char*, 4> Categories{"WORLD", "PARTY", "CONTENT", "SYSTEM"};
    static constexpr std::array<Tool, 13> Tools{{
        {"WORLD", "MAP SWITCHER", false},
        {"WORLD", "CAMERAS", false},
        {"WORLD", "SAVE READER", false},
        {"WORLD", "QUIBREBRO", true},
        {"PARTY", "PARTY EDITOR", false},
        {"PARTY", "UNIT INFO VIEWER", false},
        {"PARTY", "UNIT INFO SETTER", false},
        {"CONTENT", "SKILL EDITOR", false},
        {"CONTENT", "SKILL VISUALIZER", false},
        {"CONTENT", "SKILL LIBRARIES", false},
        {"CONTENT", "SKELETON MANAGER", false},
        {"SYSTEM", "CONSOLE", false},
        {"SYSTEM", "BATTLE LOG", false},
    }};
    static constexpr const char* Title = "DEVELOPER MENU";
    static constexpr const char* PausedNote = "The game is paused until this menu closes.";

    DebugMenu();
    std::string get_class_name() const override { return "DebugMenu"; }

    // "QUIBREBRO" unpauses, closes the menu and enters the debug arena; a tool not built yet only logs.
    void use_tool(const std::string& tool);
    // The tool's button; nullptr for a label the menu does not hold.
    NinePatchButton* tool_button(const std::string& label) const;
    NinePatchButton* close_button() const;

protected:
    void _ready() override;
    void _exit_tree() override;
};

}  // namespace quib
