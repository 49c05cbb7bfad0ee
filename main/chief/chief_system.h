#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_tokens.h"

namespace quib {

struct PartySelectSelection;

// The commander above the party: level, renown, tokens, gadget slots and the card loadout.
class ChiefSystem : public eng::Node {
public:
    static constexpr double MaxEnergy = 50.0;
    static constexpr int DefaultMaxRenown = 100;
    static constexpr int GadgetSlotCount = 4;

    std::vector<std::string> save_loadout;
    std::vector<int> battle_gadgets = std::vector<int>(GadgetSlotCount, -1);
    std::vector<int> field_gadgets = std::vector<int>(GadgetSlotCount, -1);
    std::vector<int> gadget_library;
    int active_battle_slot = 0;
    int active_field_slot = 0;
    std::map<int, int> token_dict;
    int hand_size = 3;
    double defeated_hp_heal = 0.3;
    int chief_level = 1;
    int renown = 0;
    int max_renown = DefaultMaxRenown;
    ChiefGlob::ChiefType chief_type = ChiefGlob::ChiefType::GHOSTLY_GAMBLER;

    double energy = 0.0;
    bool is_gaining_energy = false;
    std::unique_ptr<ChiefTokens> tokens_tracker = std::make_unique<ChiefTokens>();

    // (is_battle_slot, slot index)
    eng::Signal<bool, int> gadget_slot_updated;
    eng::Signal<> gadget_equipped;

    void gain_renown(int amount);
    void level_up() { ++chief_level; }

    virtual void reset_active_system_vars();
    virtual void save_from_system();
    virtual void load_from_save();
    virtual void initialize_from_party_select(const PartySelectSelection& selection);
};

}  // namespace quib
