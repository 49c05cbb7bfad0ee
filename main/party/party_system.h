#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "main/battle/battle_party.h"
#include "main/hero/hero_roster.h"
#include "main/merc/merc_roster.h"
#include "main/party/rewards_screen.h"

namespace quib {

struct PartySelectSelection;
class ActiveHeroDriver;
class PartySelect;
class UnitRoot;
class UnitData;

// The party file's fields, with the values a new roster starts from; the field table takes its defaults
// from here.
struct PartySavedFields {
    std::vector<int> available_heroes;
    std::vector<int> available_mercs;
    std::vector<int> loadout;
    int active_unit_id = 0;
    // Identifiers start at 1: 0 in a record means it has none yet.
    int next_unit_id = 1;
    int pending_hero_id = 0;
    bool split_active = false;
    std::vector<std::vector<int>> split_assignments;
    int split_active_route = 0;
    std::vector<bool> split_route_completed;
};

// The party roster: who the party owns, who is taken onto the map, and who is led.
class PartySystem : public eng::Node,
                    public eng::Reflected,
                    public PartySavedFields,
                    public HeroRoster,
                    public MercRoster,
                    public BattleParty {
    ENG_CLASS(PartySystem)
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "PartySystem";
    static_assert(NodeName == BattleParty::NodeName, "the battle finds the party system by its name");
    static constexpr int ActiveHeroCollisionLayer = 3;
    static constexpr int LastOrCurrentActiveHeroCollisionLayer = 6;
    static constexpr const char* RangerCompanion = "tiger_placeholder";
    // Far above any party; a party file listing more units than this is cut there.
    static constexpr size_t MaxListedUnits = 1024;

    std::vector<std::pair<int, eng::WeakRef<UnitRoot>>> active_loadout_map;
    eng::WeakRef<UnitRoot> active_hero_root;
    eng::WeakRef<UnitRoot> most_recently_inactive_hero_root;
    eng::WeakRef<ActiveHeroDriver> active_hero_driver;
    // The rewards screen that is open, and how to open one.
    eng::WeakRef<RewardsScreen> active_party_rewards;
    RewardsScreenHooks rewards_hooks;

    // Every saved field back to its starting value: a new roster.
    void reset_saved_fields() { static_cast<PartySavedFields&>(*this) = PartySavedFields(); }

    const std::vector<int>& available_hero_ids() const override { return available_heroes; }
    int pending_hero() const override { return pending_hero_id; }
    const std::vector<int>& available_merc_ids() const override { return available_mercs; }
    int allocate_unit_id() override;
    std::vector<UnitRoot*> battle_heroes() const override { return get_active_loadout_hero_roots(); }
    void revive_beaten_heroes(double share) override;
    void add_merc_to_available(int id) override;
    // Announces the hero to the hero system, which reads its record, then to every listener.
    void add_to_available(int id);
    void add_to_loadout(int id) override;
    void remove_from_loadout(int id);
    // Gives the record an identifier when it has none, stores and writes it, and takes it along.
    void unlock_new_hero(const std::shared_ptr<UnitData>& data);
    int unlock_pending_hero();
    void promote_pending_unit_to_loadout(UnitRoot* unit, int id);
    // The hero records first, then the mercenaries'; nullptr for an unknown identifier.
    std::shared_ptr<UnitData> lookup_unit_data(int id) const;
    std::vector<UnitRoot*> get_active_loadout_hero_roots() const;

    // The party split along two routes; each saves the party file. The groups' loadout takes effect at
    // the next map entry.
    // False (logged) when the group to go first is empty: nobody could be led.
    bool begin_split(const std::vector<std::vector<int>>& assignments, int active_route);
    void swap_to_route(int index);
    void mark_route_completed(int index);
    // The whole party in one loadout again: group A, group B, then whoever joined during the split.
    void end_split();
    bool is_split() const { return split_active; }
    bool is_route_completed(int index) const;

    void make_hero_active(UnitRoot* hero, bool attach_input = true);
    void make_hero_inactive(UnitRoot* hero);
    void battle_input_disabled();
    void battle_input_enabled();

    virtual void reset_active_system_vars();
    virtual void clear_active_heroes();
    virtual void save_from_system();
    virtual void load_from_save();
    virtual void initialize_from_party_select(const PartySelectSelection& selection);
    // Builds the loadout's units from their records, off the map until the map places them, and makes
    // the active one (else the first) the led hero.
    virtual void spawn_loadout_heroes();
    // The pending hero's unit at the position, off the loadout; the caller adds it to the map.
    virtual UnitRoot* spawn_pending_hero_to_map(eng::Vector2 position);
    // The loadout hero's unit at the position, entered as a loadout unit with its field state machine;
    // the caller adds it to the map.
    UnitRoot* spawn_hero_to_map(int id, eng::Vector2 position);
    // A unit built from a loadout record (a mercenary's or a hero's), its record attached; nullptr
    // (logged) when it cannot be built.
    std::unique_ptr<UnitRoot> assemble_loadout_unit(const std::shared_ptr<UnitData>& data) const;
    // Gives the led hero a player input controller when it has none.
    virtual void attach_input_to_active_hero();
    // Makes the party-select screen, adds it under the root scene and returns it.
    virtual PartySelect* load_party_select();

protected:
    void _enter_tree() override;

private:
    void refresh_collision_layers();
    // Units that joined the loadout during the split go with the group on the map.
    void keep_late_joiners();
    // Holds spawned units off the tree until the map takes them (its add_unit_to_map reparents them).
    eng::Node* spawn_holder();
    std::unique_ptr<eng::Node> spawn_holder_;
};

}  // namespace quib
