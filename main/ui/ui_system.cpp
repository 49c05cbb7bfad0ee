/*
 * Names the node so that lookups can find it, and clears freed popups from the list whenever it is
 * read.
 */
#include "main/ui/ui_system.h"

#include <string>

#include "main/ui/modal_popup.h"
#include "main/ui/save_indicator.h"

namespace quib {

UiSystem::UiSystem() { set_name(std::string(NodeName)); }

UiSystem::~UiSystem() = default;

std::vector<eng::WeakRef<ModalPopup>>& UiSystem::open_popups() {
    // Erasing keeps the order of the rest, so the last entry is still the top popup.
    std::erase_if(open_popups_, [](const eng::WeakRef<ModalPopup>& p) { return !p.is_valid(); });
    return open_popups_;
}

}  // namespace quib
