#pragma once

#include <memory>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "main/glob.h"

namespace quib {

class ActiveHeroDriver;
class HeroMapHSM;
class PartySystem;
class Reward;
class RewardsScreen;
class UnitRoot;

class PartyGlob {
public:
    static constexpr LogTag Log{"[Party]"};
    static constexpr LogTag RewardLog{"[Reward]"};
    static PartyGlob& get();

    DebugCommands DEBUG_COMMANDS{{"Full heal party", "full_heal", {}},
                                 {"Revive dead heroes", "res_dead_heroes", {}}};

    PartySystem* system() const;

    UnitRoot* get_active_hero_root() const;
    ActiveHeroDriver* get_active_hero_driver() const;
    // The loadout unit on the map with that party identifier, or nullptr.
    UnitRoot* get_hero_root_from_id(int id) const;
    bool is_in_active_loadout(int id) const;
    // The loadout units on the map steered by that player (0 the host, 1 the guest).
    std::vector<UnitRoot*> get_units_owned_by(int player_id) const;
    // The loadout's units on the current map in loadout order; empty between maps.
    std::vector<UnitRoot*> get_active_loadout_hero_roots() const;
    // True when no loadout unit on the map is alive, also when none is on the map.
    bool is_party_defeated() const;
    bool is_split() const;
    void block_input_controller();
    void unblock_input_controller();
    // Blocks the led hero's input for that many seconds.
    eng::Task<void> block_input_controller_for(double duration);
    // Heals every loadout unit on the map by 9999 (capped); the dead revive.
    void full_heal();
    // Revives every dead loadout unit on the map with max(1, whole part of max health x the share).
    void res_dead_heroes(double ressed_percent = 0.0);

    // A new rewards screen for the reward, recorded as the open one; none without a screen to build.
    std::unique_ptr<RewardsScreen> get_party_rewards_inst(Reward& reward) const;
    RewardsScreen* active_party_rewards() const;
    void clear_active_party_rewards();
    // Shows the screen on the menu layer until `close_signal` fires; without a menu layer it is dropped.
    void add_rewards_menu(std::unique_ptr<RewardsScreen> screen, eng::Signal<>& close_signal) const;

    // A new hero field state machine for the unit; the caller adds it as the unit's child.
    static std::unique_ptr<HeroMapHSM> create_map_behavior(UnitRoot* unit, bool dormant = false);

    GlobSignal<int> available_heroes_added;
    GlobSignal<UnitRoot*> active_hero_updated;
    GlobSignal<> heroes_added_to_map;

    void emit_heroes_added_to_map() { heroes_added_to_map.emit(); }
    void emit_available_hero_added(int id) { available_heroes_added.emit(id); }
    void emit_active_hero_updated() { active_hero_updated.emit(get_active_hero_root()); }

private:
    PartyGlob() = default;
};

}  // namespace quib
