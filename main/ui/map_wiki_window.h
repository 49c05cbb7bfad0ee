#pragma once

#include <string>
#include <string_view>

#include "engine/ui/control.h"

namespace quib {

// The small wiki window over a screen, as the interface facade opens it; the menus build the window.
class MapWikiWindow : public eng::Control {
public:
    static constexpr const char* ScenePath = "main/menu/wiki/map_wiki";
    static constexpr std::string_view NodeName = "MapWiki";
    // Shows the page of `wiki_key`; a key that names no page shows nothing new.
    virtual void open(const std::string& wiki_key) = 0;
};

}  // namespace quib
