#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "main/chief/chief_tokens.h"
#include "main/glob.h"

namespace quib {

class ChiefSystem;

// A chief's card rarity, read from its skill's "rarity" metadata.
struct ChiefCardRarity {
    enum Rarity { COMMON = 0, UNCOMMON, RARE };
};

// The gadget kinds a chief can equip for battle or the field.
struct ChiefGadgetType {
    enum Type { POISON = 0, MEDS, MOUNT_SKATEBOARD, FLASHLIGHT, TEST_BEACON, SNACK, FAIRY };
};

class ChiefGlob {
public:
    static ChiefGlob& get();

    enum class ChiefType { GHOSTLY_GAMBLER = 0, OLD_RED };

    static constexpr const char* FairyAnchorGroup = "fairy_anchor";
    static const char* chief_name(ChiefType type);
    static const std::vector<std::string>& chief_starting_cards(ChiefType type);

    DebugCommands DEBUG_COMMANDS{{"Equip POISON", "equip_gadget", {"POISON"}},
                                 {"Equip MEDS", "equip_gadget", {"MEDS"}},
                                 {"Equip FLASHLIGHT", "equip_gadget", {"FLASHLIGHT"}},
                                 {"Equip SKATEBOARD", "equip_gadget", {"MOUNT_SKATEBOARD"}},
                                 {"Equip TEST_BEACON", "equip_gadget", {"TEST_BEACON"}},
                                 {"Equip SNACK", "equip_gadget", {"SNACK"}},
                                 {"Equip FAIRY", "equip_gadget", {"FAIRY"}},
                                 {"Level up", "level_up", {}},
                                 {"Grant Passive Choice (Hero 0)", "debug_grant_passive_choice", {}}};

    ChiefSystem* system() const;
    // The running session's token counts; nullptr without a chief system.
    ChiefTokens* token_tracker() const;

    int get_renown() const;
    int get_max_renown() const;
    void increase_max_renown(int amount);
    bool spend_renown(int amount);
    void level_up();

    eng::Signal<> token_count_updated;
    eng::Signal<> renown_updated;
    void emit_token_count_updated() { token_count_updated.emit(); }
    void emit_renown_updated() { renown_updated.emit(); }

private:
    ChiefGlob() = default;
};

}  // namespace quib
