#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace eng {
class Node;
}

namespace quib {

// A chief's card as the skill it casts sees it: the chief's level, and the effect shown over each foe
// the cast hits. The chief's cards are these, so the skills need not know the chief.
class SkillCard {
public:
    virtual ~SkillCard() = default;
    virtual int card_owner_level() const = 0;
    virtual std::unique_ptr<eng::Node> card_hit_effect(const std::string& display_name,
                                                       double height) const = 0;
};

// The names the library files give a card's metadata values that hold the chief's kinds ("rarity",
// "equips_gadget"), in the kinds' order; empty for a key stored as a plain number. The chief defines it.
std::span<const std::string_view> card_metadata_names(std::string_view key);

}  // namespace quib
