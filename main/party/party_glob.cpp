/*
 * Gives the rest of the game one place to ask about the party and act on it, while the state
 * itself stays in PartySystem. Each call fetches the system anew, and without one the lookups fall
 * back to null, false or an empty list, which makes is_party_defeated answer true. Healing,
 * reviving, ownership and defeat all go through get_active_loadout_hero_roots, so they see only
 * units that are on the map now.
 */
#include "main/party/party_glob.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "main/party/active_hero_driver.h"
#include "main/party/hero_map_hsm.h"
#include "main/party/party_system.h"
#include "main/ui/reward_popup.h"
#include "main/unit/controller/input_controller.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

// The interface kit asks the party which hero its reward popups float over.
[[maybe_unused]] const bool reward_popup_hero_found = (
    RewardPopup::hero_to_show_over() =
        [] {
            // Nobody is led during a battle, since PartySystem makes the led hero inactive when
            // one starts; the popup then floats over the first loadout unit, or gets null when
            // there is none.
            UnitRoot* hero = PartyGlob::get().get_active_hero_root();
            if (!hero) {
                std::vector<UnitRoot*> loadout = PartyGlob::get().get_active_loadout_hero_roots();
                if (!loadout.empty()) hero = loadout.front();
            }
            return hero;
        },
    true);

}  // namespace

PartyGlob& PartyGlob::get() {
    static PartyGlob glob;
    return glob;
}

PartySystem* PartyGlob::system() const { return Glob::get().system<PartySystem>(); }

UnitRoot* PartyGlob::get_active_hero_root() const {
    PartySystem* s = system();
    return s ? s->active_hero_root.get() : nullptr;
}

std::unique_ptr<HeroMapHSM> PartyGlob::create_map_behavior(UnitRoot* unit, bool dormant) {
    auto machine = std::make_unique<HeroMapHSM>();
    // The machine holds its unit weakly and does not keep it alive. Both fields are set before the
    // caller can add the machine to the tree.
    machine->unit_root = eng::WeakRef<UnitRoot>(unit);
    machine->start_dormant = dormant;
    return machine;
}

ActiveHeroDriver* PartyGlob::get_active_hero_driver() const {
    PartySystem* s = system();
    return s ? s->active_hero_driver.get() : nullptr;
}

std::vector<UnitRoot*> PartyGlob::get_active_loadout_hero_roots() const {
    PartySystem* s = system();
    return s ? s->get_active_loadout_hero_roots() : std::vector<UnitRoot*>{};
}

UnitRoot* PartyGlob::get_hero_root_from_id(int id) const {
    if (PartySystem* s = system()) {
        // A listed unit that has since been freed gives nullptr here, although
        // is_in_active_loadout still answers true for its id.
        for (auto& [unit_id, root] : s->active_loadout_map) {
            if (unit_id == id) return root.get();
        }
    }
    return nullptr;
}

bool PartyGlob::is_split() const {
    PartySystem* s = system();
    return s && s->is_split();
}

bool PartyGlob::is_in_active_loadout(int id) const {
    PartySystem* s = system();
    return s && std::any_of(s->active_loadout_map.begin(), s->active_loadout_map.end(),
                            [id](const auto& entry) { return entry.first == id; });
}

std::vector<UnitRoot*> PartyGlob::get_units_owned_by(int player_id) const {
    std::vector<UnitRoot*> owned;
    for (UnitRoot* unit : get_active_loadout_hero_roots()) {
        // A unit without a record has no owner and is left out for every player.
        if (unit->unit_data && unit->unit_data->owner_player_id == player_id) owned.push_back(unit);
    }
    return owned;
}

bool PartyGlob::is_party_defeated() const {
    for (UnitRoot* unit : get_active_loadout_hero_roots()) {
        const UnitInfo* info = unit->get_unit_info();
        // One living unit settles the answer. A unit without info cannot keep the party standing.
        if (info && !info->is_dead) return false;
    }
    return true;
}

std::unique_ptr<RewardsScreen> PartyGlob::get_party_rewards_inst(Reward& reward) const {
    PartySystem* s = system();
    if (!s || !s->rewards_hooks.make_screen) return nullptr;
    std::unique_ptr<RewardsScreen> screen = s->rewards_hooks.make_screen(reward);
    // Only a weak reference is kept: the caller owns the screen, and active_party_rewards turns
    // null once the screen is freed.
    s->active_party_rewards = eng::WeakRef<RewardsScreen>(screen.get());
    return screen;
}

RewardsScreen* PartyGlob::active_party_rewards() const {
    PartySystem* s = system();
    return s ? s->active_party_rewards.get() : nullptr;
}

void PartyGlob::clear_active_party_rewards() {
    if (PartySystem* s = system()) s->active_party_rewards.reset();
}

void PartyGlob::add_rewards_menu(std::unique_ptr<RewardsScreen> screen, eng::Signal<>& close_signal) const {
    PartySystem* s = system();
    if (s && s->rewards_hooks.add_custom_menu)
        s->rewards_hooks.add_custom_menu(std::move(screen), close_signal);
}

// The block goes to whichever hero is led at the time of the call, so the matching unblock has to
// come while that same hero still leads. With no led hero or no controller nothing happens.
void PartyGlob::block_input_controller() {
    UnitRoot* led = get_active_hero_root();
    if (InputController* input = led ? led->input_controller.get() : nullptr) input->add_block();
}

void PartyGlob::unblock_input_controller() {
    UnitRoot* led = get_active_hero_root();
    if (InputController* input = led ? led->input_controller.get() : nullptr) input->remove_block();
}

eng::Task<void> PartyGlob::block_input_controller_for(double duration) {
    UnitRoot* led = get_active_hero_root();
    // Without a controller there is nothing to block, so the task ends at once and does not wait
    // out the duration.
    if (!led || !led->input_controller) co_return;
    block_input_controller();
    // The timer lives under the controller, so a controller freed meanwhile (a battle) ends the wait.
    co_await Glob::new_timer_timeout(*led->input_controller.get(), duration);
    unblock_input_controller();
    // A pointer still held walks on without being pressed anew.
    InputController* input = led->input_controller.get();
    if (input && !input->is_disabled &&
        eng::Input::get().is_action_pressed(InputController::TargetedMoveAction))
        input->is_mouse_held = true;
}

void PartyGlob::full_heal() {
    for (UnitRoot* unit : get_active_loadout_hero_roots()) {
        if (UnitInfo* info = unit->get_unit_info()) info->heal_damage(9999);
    }
}

void PartyGlob::res_dead_heroes(double ressed_percent) {
    for (UnitRoot* unit : get_active_loadout_hero_roots()) {
        UnitInfo* info = unit->get_unit_info();
        // Living units are skipped, so a revive never tops up their health.
        if (!info || !info->is_dead) continue;
        // With max health 25 and a share of 0.5, 12.5 is cut to 12; a share of 0.0 still gives 1,
        // so the unit does come back.
        info->heal_damage(std::max(1, static_cast<int>(info->max_health * ressed_percent)));
    }
}

}  // namespace quib
