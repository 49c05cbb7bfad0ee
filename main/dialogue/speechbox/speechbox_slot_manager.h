#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace eng {
class Node;
}

namespace quib {

// Stacks the speech boxes of conversations that share one speaker: one slot list per anchor. Works on
// the taken slots its owner keeps (the root scene's non-player character system).
class SpeechboxSlotManager {
public:
    // Which slots are taken at each anchor, by the anchor's instance id.
    using Taken = std::map<uint64_t, std::vector<bool>>;
    explicit SpeechboxSlotManager(Taken& taken) : slots_(taken) {}

    // The lowest free slot at the anchor; 0 without an anchor.
    int claim(const eng::Node* anchor);
    void release(uint64_t anchor_id, int slot);
    bool is_taken(uint64_t anchor_id, int slot) const;

private:
    Taken& slots_;
};

}  // namespace quib
