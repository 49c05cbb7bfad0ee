#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "main/act/reward_keeper.h"
#include "main/battle/defeat_revive.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_tokens.h"

namespace eng {
class CanvasLayer;
}

namespace quib {

struct PartySelectSelection;
class ChiefCard;
class ChiefControls;
class ChiefGadget;
class FieldGadgetHUD;
class GadgetSlotPicker;
class Reward;
class UnitRoot;

// The chief file's fields, with the values a new chief starts from; the field table takes its defaults
// from here.
struct ChiefSavedFields {
    static constexpr int GadgetSlotCount = 4;
    static constexpr int DefaultHandSize = 3;
    static constexpr int DefaultMaxRenown = 100;

    std::vector<std::string> save_loadout;
    // A gadget type per slot, -1 for an empty one.
    std::vector<int> battle_gadgets = std::vector<int>(GadgetSlotCount, -1);
    std::vector<int> field_gadgets = std::vector<int>(GadgetSlotCount, -1);
    std::vector<int> gadget_library;
    int active_battle_slot = 0;
    int active_field_slot = 0;
    std::map<int, int> token_dict;
    int hand_size = DefaultHandSize;
    // The share of health a defeated hero comes back with.
    double defeated_hp_heal = 0.3;
    int chief_level = 1;
    int renown = 0;
    int max_renown = DefaultMaxRenown;
    ChiefGlob::ChiefType chief_type = ChiefGlob::ChiefType::GHOSTLY_GAMBLER;
};

// The commander above the party: energy, cards and hand, gadget slots, level, renown, tokens and the
// pending reward.
class ChiefSystem : public eng::Node2D,
                    public eng::Reflected,
                    public ChiefSavedFields,
                    public RewardKeeper,
                    public DefeatRevive {
    ENG_CLASS(ChiefSystem)
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "ChiefSystem";
    static constexpr double MaxEnergy = 50.0;
    static constexpr double BattleStartEnergy = 0.5;
    static constexpr double EnergyTickTimer = 1.0;
    static constexpr double EnergyPerTick = 5.0;
    static constexpr int MaxHandSize = 5;
    // Far above any real loadout; a chief file listing more is cut there.
    static constexpr size_t MaxLoadoutCards = 256;
    static constexpr int RenownPerBattle = 15;

    ChiefSystem();
    ~ChiefSystem() override;

    // The run's live state.
    double energy = 0.0;
    double energy_tick_counter = EnergyTickTimer;
    bool draw_queued = false;
    bool pause_energy_gain = false;
    bool is_gaining_energy = false;
    // The unit last opened with the fairy; cleared when a battle ends.
    eng::WeakRef<UnitRoot> last_inspected_unit;
    std::unique_ptr<ChiefTokens> tokens_tracker = std::make_unique<ChiefTokens>();
    std::vector<eng::WeakRef<ChiefCard>> loadout;
    std::vector<eng::WeakRef<ChiefCard>> deck;
    std::vector<eng::WeakRef<ChiefCard>> discard;
    std::vector<eng::WeakRef<ChiefCard>> hand;
    std::vector<eng::WeakRef<ChiefCard>> exhaust;
    std::vector<eng::WeakRef<ChiefGadget>> active_gadgets;
    eng::WeakRef<Reward> current_reward;
    eng::CanvasLayer* canvas_layer = nullptr;
    eng::CanvasLayer* modal_layer = nullptr;
    // The running battle's controls; none outside a battle.
    eng::WeakRef<ChiefControls> chief_controls;
    eng::WeakRef<FieldGadgetHUD> field_gadget_hud;
    eng::WeakRef<GadgetSlotPicker> slot_picker;

    eng::Signal<double> energy_updated;
    eng::Signal<> energy_maxed;
    eng::Signal<ChiefCard*> card_used;
    // (is the battle row, slot index)
    eng::Signal<bool, int> gadget_slot_updated;
    eng::Signal<> gadget_equipped;
    eng::Signal<int, eng::Vector2> gadget_equipped_from_position;
    // (is the battle row, slot index)
    eng::Signal<bool, int> active_slot_changed;

    // Renown, level and rewards.
    void gain_renown(int amount);
    void increase_max_renown(int amount);
    bool spend_renown(int amount);
    void level_up() { ++chief_level; }
    void set_chief_type(ChiefGlob::ChiefType type);
    void register_reward(std::unique_ptr<Reward> new_reward) override;
    eng::Task<void> activate_reward() override;
    double defeat_revive_share() const override { return defeated_hp_heal; }
    virtual void on_after_battle_victorious();
    // The won encounter's experience, as a reward merged into the pending one.
    void on_foe_bounty_paid(int xp);

    // Energy, deck and hand.
    void set_energy_to(double val);
    void increase_hand_size();
    void on_card_input(ChiefCard* card);
    // Plays a card of the hand, after its target has been picked when it asks for one.
    eng::Task<void> play_card(eng::WeakRef<ChiefCard> card);
    virtual void on_battle_started();
    virtual void on_battle_ended();
    void on_load_map_requested() { build_deck(); }
    void build_deck();
    void draw_cards();

    // Gadget rows: the battle row while a battle runs, else the field row.
    bool is_battle_context() const;
    std::vector<int>& gadget_row(bool battle) { return battle ? battle_gadgets : field_gadgets; }
    std::vector<int> get_active_gadgets() const;
    int get_active_slot() const;
    void set_active_slot(int slot);
    void equip_gadget(int gadget_type);
    // A card earned as a reward joins the loadout (and the chief file's list).
    void add_card_to_loadout(const std::string& card_name);
    void equip_gadget_to_slot(int gadget_type, int slot_index);
    void stash_gadget(int gadget_type);
    void equip_gadget_from_position(int gadget_type, eng::Vector2 from_position);
    void on_gadget_input();
    ChiefControls* get_chief_controls() const;
    FieldGadgetHUD* get_field_gadget_hud() const;
    GadgetSlotPicker* get_slot_picker() const;

    // Session orders.
    virtual void reset_active_system_vars();
    virtual void save_from_system();
    virtual void load_from_save();
    virtual void initialize_from_party_select(const PartySelectSelection& selection);

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void add_field_gadget_hud();
    eng::Task<void> finish_controls(eng::WeakRef<ChiefControls> controls);
    eng::Task<void> use_aimed_field_gadget(int type, int slot, eng::WeakRef<UnitRoot> user);
    void deal_new_hand();
    void consume_slot(bool battle, int slot);
    void compact_slots(bool battle);
    void build_loadout(const std::vector<std::string>& names);
    void clear_loadout();
    void sync_save_loadout();
    // The chief file's numbers and lists held to what the chief can have, each fix logged.
    void check_loaded_fields();
    void copy_tokens_to_dict();
};

}  // namespace quib
