#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/enum_range.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "main/chief/card_effect/card_effect.h"
#include "main/chief/chief_tokens.h"
#include "main/glob.h"

namespace eng {
class Control;
}

namespace quib {

class ChiefCard;
class ChiefCardUI;
class ChiefSystem;
class Reward;
class UnitRoot;

// A chief's card rarity, read from its skill's "rarity" metadata (numbered as `ChiefCard::Rarity`).
struct ChiefCardRarity {
    enum Rarity { COMMON = 0, UNCOMMON, RARE };
};

// The gadget kinds a chief can equip for battle or the field (numbered as `ChiefGadget::Type`).
struct ChiefGadgetType {
    enum Type { POISON = 0, MEDS, MOUNT_SKATEBOARD, FLASHLIGHT, TEST_BEACON, SNACK, FAIRY };
};

class ChiefGlob {
public:
    static constexpr LogTag Log{"[Chief]"};
    static ChiefGlob& get();

    enum class ChiefType { GHOSTLY_GAMBLER = 0, OLD_RED };
    friend constexpr eng::EnumRange<ChiefType> enum_range(ChiefType) {
        return {ChiefType::GHOSTLY_GAMBLER, ChiefType::OLD_RED};
    }

    static constexpr const char* FairyAnchorGroup = "fairy_anchor";
    static constexpr const char* ChiefCardUIScene = "main/chief/controls/chief_card_ui";
    static constexpr const char* CardEffectScene = "main/chief/card_effect/card_effect";
    static constexpr const char* ChiefControlsScene = "main/chief/controls/chief_controls";
    static const char* chief_name(ChiefType type);
    static const char* chief_description(ChiefType type);
    static const std::vector<std::string>& chief_starting_cards(ChiefType type);
    // The chief's sprite scene; empty for a chief without one.
    static const char* chief_scene(ChiefType type);

    // The chief select screen for a zone, its choice handed to `on_chosen`; not yet in the tree.
    std::unique_ptr<eng::Control> make_chief_select_menu(int zone_id,
                                                         std::function<void(int)> on_chosen) const;

    DebugCommands DEBUG_COMMANDS{{"Equip POISON", "equip_gadget", {"POISON"}},
                                 {"Equip MEDS", "equip_gadget", {"MEDS"}},
                                 {"Equip FLASHLIGHT", "equip_gadget", {"FLASHLIGHT"}},
                                 {"Equip SKATEBOARD", "equip_gadget", {"MOUNT_SKATEBOARD"}},
                                 {"Equip TEST_BEACON", "equip_gadget", {"TEST_BEACON"}},
                                 {"Equip SNACK", "equip_gadget", {"SNACK"}},
                                 {"Equip FAIRY", "equip_gadget", {"FAIRY"}},
                                 {"Level up", "level_up", {}},
                                 {"Grant Passive Choice (Hero 0)", "debug_grant_passive_choice", {}}};

    // The unit last opened with the fairy, held by the chief system; cleared when a battle ends.
    UnitRoot* last_inspected_unit() const;
    void set_last_inspected_unit(UnitRoot* unit);

    ChiefSystem* system() const;
    // The running session's token counts; nullptr without a chief system.
    ChiefTokens* token_tracker() const;

    int get_renown() const;
    int get_max_renown() const;
    void increase_max_renown(int amount);
    bool spend_renown(int amount);
    void level_up();
    ChiefType get_chief_type() const;

    // Hands the reward to the chief (merged into a pending one); with none, a developer test reward.
    void register_reward(std::unique_ptr<Reward> reward = nullptr);
    // A reward of that many tokens of one kind and that much experience, handed to the chief.
    void register_token_reward(ChiefTokens::Type type, int tokens, int xp = 0);
    // Waits until the pending reward has been shown and accepted; returns at once with none.
    eng::Task<void> activate_reward();
    void debug_grant_passive_choice();

    void equip_gadget(int gadget_type);
    // The card joins the chief's loadout; a name no chief library holds is left out, logged.
    void add_card_to_loadout(const std::string& card_name);
    void equip_gadget_to_slot(int gadget_type, int slot_index);
    void equip_gadget_from_position(int gadget_type, eng::Vector2 from_position);
    std::vector<int> get_active_gadgets() const;
    int get_active_slot() const;
    void set_active_slot(int slot);

    // New widgets, not yet in the tree.
    std::unique_ptr<ChiefCardUI> get_card_ui_inst(ChiefCard* card, int card_index) const;
    // The wiki page of what the card does first, in lower case; empty for a card without events.
    static std::string get_card_wiki_key(const ChiefCard& card);
    std::unique_ptr<CardUiEffect> load_effect(const std::string& display_name, double y_height) const;

    GlobSignal<> token_count_updated;
    GlobSignal<> renown_updated;
    // A card of the chief's screens asks for its wiki page; the root scene opens it in the menus.
    GlobSignal<const std::string&> wiki_page_requested;
    void emit_token_count_updated() { token_count_updated.emit(); }
    void emit_renown_updated() { renown_updated.emit(); }

private:
    ChiefGlob() = default;
};

}  // namespace quib
