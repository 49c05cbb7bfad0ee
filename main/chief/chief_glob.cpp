/*
 * Gives the rest of the game one access point to the chief, whichever session is running. Most
 * calls look up the current ChiefSystem and pass straight on to it; without one, getters answer
 * with a default and actions do nothing. The chief's state therefore lives in the system, not
 * here. The remaining methods hold the fixed data for the two chief types, put rewards together,
 * and build widgets that the caller owns.
 */
#include "main/chief/chief_glob.h"

#include <cctype>

#include "engine/core/log.h"
#include "main/battle/battle_glob.h"
#include "main/chief/chief_card.h"
#include "main/chief/chief_select/chief_select_menu.h"
#include "main/chief/chief_system.h"
#include "main/chief/controls/chief_card_ui.h"
#include "main/party/party_glob.h"
#include "main/party/reward.h"
#include "main/skill/sub_event_defs.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"

namespace quib {

ChiefGlob& ChiefGlob::get() {
    static ChiefGlob glob;
    return glob;
}

const char* ChiefGlob::chief_name(ChiefType type) {
    return type == ChiefType::OLD_RED ? "OLD RED" : "GHOSTLY GAMBLER";
}

const char* ChiefGlob::chief_description(ChiefType type) {
    return type == ChiefType::OLD_RED ? "???" : "A spectral trickster who bends fate with loaded dice.";
}

// The lists are static, so the returned reference stays valid after the call.
const std::vector<std::string>& ChiefGlob::chief_starting_cards(ChiefType type) {
    static const std::vector<std::string> gambler{"amp_up", "expose", "harangue",
                                                  "surge",  "weaken", "rattle"};
    static const std::vector<std::string> old_red{"dull",  "reinforce", "revitalize",
                                                  "rally", "bolster",   "smite"};
    return type == ChiefType::OLD_RED ? old_red : gambler;
}

const char* ChiefGlob::chief_scene(ChiefType type) {
    return type == ChiefType::GHOSTLY_GAMBLER ? "main/npc/ghostly_gambler/ghostly_gambler" : "";
}

// The menu reports a ChiefType while the callback takes an int: GHOSTLY_GAMBLER arrives as 0 and
// OLD_RED as 1.
std::unique_ptr<eng::Control> ChiefGlob::make_chief_select_menu(int zone_id,
                                                                std::function<void(int)> on_chosen) const {
    auto menu = std::make_unique<ChiefSelectMenu>();
    menu->zone_id = zone_id;
    // An empty std::function throws when called, so it is not connected at all.
    if (on_chosen)
        menu->chief_selected.connect(
            [on_chosen = std::move(on_chosen)](ChiefType type) { on_chosen(static_cast<int>(type)); });
    return menu;
}

// Looked up anew on each call and not stored; may be null, which the callers in this file test
// for.
ChiefSystem* ChiefGlob::system() const { return Glob::get().system<ChiefSystem>(); }

// The system holds the unit weakly, so null can mean that there is no system, that no unit was
// set, or that the unit is gone.
UnitRoot* ChiefGlob::last_inspected_unit() const {
    ChiefSystem* s = Glob::get().owner<ChiefSystem>(Log, "last_inspected_unit");
    return s ? s->last_inspected_unit.get() : nullptr;
}

void ChiefGlob::set_last_inspected_unit(UnitRoot* unit) {
    if (ChiefSystem* s = Glob::get().owner<ChiefSystem>(Log, "set_last_inspected_unit"))
        s->last_inspected_unit = eng::WeakRef<UnitRoot>(unit);
}

// Points into the system, which replaces its tracker when a save is loaded or a run begins; fetch
// it again rather than keep it.
ChiefTokens* ChiefGlob::token_tracker() const {
    ChiefSystem* s = system();
    return s ? s->tokens_tracker.get() : nullptr;
}

int ChiefGlob::get_renown() const {
    ChiefSystem* s = system();
    return s ? s->renown : 0;
}

// Falls back to the default cap rather than 0, unlike get_renown.
int ChiefGlob::get_max_renown() const {
    ChiefSystem* s = system();
    return s ? s->max_renown : ChiefSystem::DefaultMaxRenown;
}

void ChiefGlob::increase_max_renown(int amount) {
    if (ChiefSystem* s = system()) s->increase_max_renown(amount);
}

// False covers both a missing system and a refused payment, so a caller may grant the purchase on
// true alone.
bool ChiefGlob::spend_renown(int amount) {
    ChiefSystem* s = system();
    return s && s->spend_renown(amount);
}

void ChiefGlob::level_up() {
    if (ChiefSystem* s = system()) s->level_up();
}

ChiefGlob::ChiefType ChiefGlob::get_chief_type() const {
    ChiefSystem* s = system();
    return s ? s->chief_type : ChiefType::GHOSTLY_GAMBLER;
}

// Takes ownership. Without a system the reward is destroyed on return, after the log line.
void ChiefGlob::register_reward(std::unique_ptr<Reward> reward) {
    ChiefSystem* s = system();
    if (!s) {
        ChiefGlob::Log.error("register_reward: no ChiefSystem to hold the reward");
        return;
    }
    if (!reward) {
        // The developer's test reward.
        reward = std::make_unique<Reward>();
        auto xp_option = std::make_unique<Reward>();
        xp_option->add_xp(75);
        auto fame_option = std::make_unique<Reward>();
        fame_option->add_token(static_cast<int>(ChiefTokens::Type::FAME), 2);
        // The two choices stand beside the 75 experience and 7 ECON below, which belong to the
        // outer reward and do not depend on the option picked.
        reward->add_choice(std::move(xp_option));
        reward->add_choice(std::move(fame_option));
        reward->add_xp(75);
        reward->add_token(static_cast<int>(ChiefTokens::Type::ECON), 7);
    }
    s->register_reward(std::move(reward));
}

// Amounts of zero or less are left out. With tokens 0 and xp 0 an empty reward is still passed on;
// as it is not null, it does not turn into the test reward.
void ChiefGlob::register_token_reward(ChiefTokens::Type type, int tokens, int xp) {
    auto reward = std::make_unique<Reward>();
    if (tokens > 0) reward->add_token(static_cast<int>(type), tokens);
    if (xp > 0) reward->add_xp(xp);
    register_reward(std::move(reward));
}

// Finishes without waiting when there is no system.
eng::Task<void> ChiefGlob::activate_reward() {
    if (ChiefSystem* s = system()) co_await s->activate_reward();
}

// Registers a passive batch for the first active hero and then shows it. If a reward is already
// pending, the batch is merged into that one and both appear together.
void ChiefGlob::debug_grant_passive_choice() {
    std::vector<UnitRoot*> heroes = PartyGlob::get().get_active_loadout_hero_roots();
    if (heroes.empty()) {
        ChiefGlob::Log.warning("debug_grant_passive_choice: no active heroes \xe2\x80\x94 start a run first");
        return;
    }
    // A hero without unit data is entered under id 0.
    const int unit_id = heroes.front()->unit_data ? heroes.front()->unit_data->id : 0;
    auto reward = std::make_unique<Reward>();
    reward->add_passive_batch(unit_id, {"RANGED", "PRECISE", "STEADY"});
    register_reward(std::move(reward));
    // Started without co_await, as this method is no coroutine; it does not wait for the player to
    // accept.
    activate_reward();
}

void ChiefGlob::equip_gadget(int gadget_type) {
    if (ChiefSystem* s = system()) s->equip_gadget(gadget_type);
}

void ChiefGlob::add_card_to_loadout(const std::string& card_name) {
    if (ChiefSystem* s = system()) s->add_card_to_loadout(card_name);
}

void ChiefGlob::equip_gadget_to_slot(int gadget_type, int slot_index) {
    if (ChiefSystem* s = system()) s->equip_gadget_to_slot(gadget_type, slot_index);
}

void ChiefGlob::equip_gadget_from_position(int gadget_type, eng::Vector2 from_position) {
    if (ChiefSystem* s = system()) s->equip_gadget_from_position(gadget_type, from_position);
}

// Without a system the answer is a full-length row of -1, so callers can index the slots in both
// cases.
std::vector<int> ChiefGlob::get_active_gadgets() const {
    ChiefSystem* s = system();
    return s ? s->get_active_gadgets() : std::vector<int>(ChiefSystem::GadgetSlotCount, -1);
}

int ChiefGlob::get_active_slot() const {
    ChiefSystem* s = system();
    return s ? s->get_active_slot() : 0;
}

void ChiefGlob::set_active_slot(int slot) {
    if (ChiefSystem* s = system()) s->set_active_slot(slot);
}

// The widget refers to the card weakly and does not own it. The index is stored as given, without
// a check against the loadout.
std::unique_ptr<ChiefCardUI> ChiefGlob::get_card_ui_inst(ChiefCard* card, int card_index) const {
    auto widget = std::make_unique<ChiefCardUI>();
    widget->set_name("ChiefCardUI");
    widget->card = eng::WeakRef<ChiefCard>(card);
    widget->card_index = card_index;
    return widget;
}

// Follows the first event of the card's skill to its first sub-event and lowers that one's enum
// name, so a name like AMP_UP would give amp_up. Later events do not affect the key.
std::string ChiefGlob::get_card_wiki_key(const ChiefCard& card) {
    // The order matters: each test guards the pointer or list that the next one reads.
    const SkillDefPtr& def = card.skill_def();
    if (!def || def->events.empty() || !def->events.front() || def->events.front()->sub_events.empty())
        return {};
    const std::shared_ptr<SkillSubEventDef>& sub = def->events.front()->sub_events.front();
    if (!sub) return {};
    std::string key = sub->get_sub_event_enum_name();
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast to unsigned char.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

std::unique_ptr<CardUiEffect> ChiefGlob::load_effect(const std::string& display_name, double y_height) const {
    auto effect = std::make_unique<CardUiEffect>();
    effect->set_name("CardUiEffect");
    effect->effect_name = display_name;
    effect->y_height = y_height;
    return effect;
}

}  // namespace quib
