#pragma once

#include <map>
#include <string>

#include "engine/core/signal.h"
#include "engine/core/variant.h"
#include "main/glob.h"

namespace quib {

class MenuSystem;

class MenuGlob {
public:
    static MenuGlob& get();

    DebugCommands DEBUG_COMMANDS;
    // Wiki page key to page; filled when the wiki directory is read.
    std::map<std::string, eng::Dictionary> wiki_pages;

    MenuSystem* system() const;
    void open_wiki_to_page(const std::string& wiki_key);

    // The pause menu's confirmed return to the slot-select screen.
    eng::Signal<> return_to_menu_requested;

private:
    MenuGlob() = default;
};

}  // namespace quib
