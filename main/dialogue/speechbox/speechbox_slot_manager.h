#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace eng {
class Node;
}

namespace quib {

// Stacks the speech boxes of conversations that share one speaker: one slot list per anchor.
class SpeechboxSlotManager {
public:
    // The lowest free slot at the anchor; 0 without an anchor.
    int claim(const eng::Node* anchor);
    void release(uint64_t anchor_id, int slot);
    bool is_taken(uint64_t anchor_id, int slot) const;

private:
    std::map<uint64_t, std::vector<bool>> slots_;
};

}  // namespace quib
