/*
 * Keeps a list of taken slots per anchor id, filled by claim from the lowest gap up and dropped
 * from the map once release has freed its last taken slot.
 */
#include "main/dialogue/speechbox/speechbox_slot_manager.h"

#include <algorithm>

#include "engine/core/node.h"

namespace quib {

int SpeechboxSlotManager::claim(const eng::Node* anchor) {
    if (!anchor) return 0;
    std::vector<bool>& taken = slots_[anchor->get_instance_id()];
    for (size_t i = 0; i < taken.size(); ++i) {
        if (!taken[i]) {
            taken[i] = true;
            return static_cast<int>(i);
        }
    }
    taken.push_back(true);
    return static_cast<int>(taken.size()) - 1;
}

void SpeechboxSlotManager::release(uint64_t anchor_id, int slot) {
    auto it = slots_.find(anchor_id);
    if (it == slots_.end()) return;
    // A freed slot stays in the list so that higher ones keep their numbers: with 0 and 1 taken,
    // freeing 0 leaves {false, true} and the next claim gets 0.
    if (slot >= 0 && slot < static_cast<int>(it->second.size())) it->second[slot] = false;
    if (std::none_of(it->second.begin(), it->second.end(), [](bool b) { return b; })) slots_.erase(it);
}

bool SpeechboxSlotManager::is_taken(uint64_t anchor_id, int slot) const {
    auto it = slots_.find(anchor_id);
    return it != slots_.end() && slot >= 0 && slot < static_cast<int>(it->second.size()) && it->second[slot];
}

}  // namespace quib
