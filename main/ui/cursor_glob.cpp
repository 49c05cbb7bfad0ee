#include "main/ui/cursor_glob.h"

#include <algorithm>

#include "engine/core/node.h"

namespace quib {

CursorGlob& CursorGlob::get() {
    static CursorGlob glob;
    return glob;
}

namespace {

void attach(std::vector<eng::WeakRef<eng::Node>>& list, eng::Node& node) {
    std::erase_if(list, [](const eng::WeakRef<eng::Node>& ref) { return !ref.is_valid(); });
    if (std::none_of(list.begin(), list.end(), [&](const auto& ref) { return ref.get() == &node; })) {
        list.emplace_back(&node);
    }
}

bool attached(const std::vector<eng::WeakRef<eng::Node>>& list, const eng::Node& node) {
    return std::any_of(list.begin(), list.end(), [&](const auto& ref) { return ref.get() == &node; });
}

}  // namespace

void CursorGlob::attach_hover_to(eng::Node& button) { attach(hover_nodes_, button); }

void CursorGlob::attach_meta_hover_to(eng::Node& rich_text_label) {
    attach(meta_hover_nodes_, rich_text_label);
}

void CursorGlob::flash_click() { ++click_flashes_; }

bool CursorGlob::is_hover_attached(const eng::Node& node) const { return attached(hover_nodes_, node); }

bool CursorGlob::is_meta_hover_attached(const eng::Node& node) const {
    return attached(meta_hover_nodes_, node);
}

}  // namespace quib
