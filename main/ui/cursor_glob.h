#pragma once

#include <vector>

#include "engine/core/object.h"
#include "main/glob.h"

namespace eng {
class Node;
}

namespace quib {

// The game's own pointer: hover over buttons and links, and a flash on every click.
class CursorGlob {
public:
    static CursorGlob& get();

    DebugCommands DEBUG_COMMANDS;

    void attach_hover_to(eng::Node& button);
    void attach_meta_hover_to(eng::Node& rich_text_label);
    void flash_click();

    bool is_hover_attached(const eng::Node& node) const;
    bool is_meta_hover_attached(const eng::Node& node) const;
    int click_flash_count() const { return click_flashes_; }

private:
    CursorGlob() = default;
    std::vector<eng::WeakRef<eng::Node>> hover_nodes_;
    std::vector<eng::WeakRef<eng::Node>> meta_hover_nodes_;
    int click_flashes_ = 0;
};

}  // namespace quib
