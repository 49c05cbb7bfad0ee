// Apart from the cards themselves, so the skill library's reader links them alone.
#include <iterator>

#include "main/chief/chief_card.h"
#include "main/chief/chief_gadget.h"
#include "main/skill/skill_card.h"

namespace quib {

namespace {

constexpr std::string_view RarityNames[] = {"COMMON", "UNCOMMON", "RARE"};
constexpr std::string_view GadgetNames[] = {"POISON", "MEDS", "MOUNT_SKATEBOARD", "FLASHLIGHT", "TEST_BEACON",
                                            "SNACK",  "FAIRY"};
static_assert(std::size(RarityNames) == static_cast<size_t>(ChiefCard::Rarity::RARE) + 1);
static_assert(std::size(GadgetNames) == ChiefGadget::TypeCount);

}  // namespace

std::span<const std::string_view> card_metadata_names(std::string_view key) {
    if (key == "rarity") return RarityNames;
    if (key == "equips_gadget") return GadgetNames;
    return {};
}

}  // namespace quib
