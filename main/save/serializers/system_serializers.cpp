#include "main/save/serializers/system_serializers.h"

namespace quib {

// Each table default is read from a fresh instance, so the members' initialisers are the one place
// where a default is written.

ENG_DEFINE_CLASS(ActSerializer, "ActSerializer") {
    const ActSerializer d{};
    c.field("visited_act_ids", &ActSerializer::visited_act_ids, d.visited_act_ids).base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(ChiefSerializer, "ChiefSerializer") {
    using S = ChiefSerializer;
    const S d{};
    c.field("save_loadout", &S::save_loadout, d.save_loadout)
        .field("battle_gadgets", &S::battle_gadgets, d.battle_gadgets)
        .field("field_gadgets", &S::field_gadgets, d.field_gadgets)
        .field("gadget_library", &S::gadget_library, d.gadget_library)
        .field("active_battle_slot", &S::active_battle_slot, d.active_battle_slot)
        .field("active_field_slot", &S::active_field_slot, d.active_field_slot)
        .field("token_dict", &S::token_dict, d.token_dict)
        .field("hand_size", &S::hand_size, d.hand_size)
        .field("defeated_hp_heal", &S::defeated_hp_heal, d.defeated_hp_heal)
        .field("chief_level", &S::chief_level, d.chief_level)
        .field("renown", &S::renown, d.renown)
        .field("max_renown", &S::max_renown, d.max_renown)
        .field("chief_type", &S::chief_type, d.chief_type)
        .base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(FoeSerializer, "FoeSerializer") {
    const FoeSerializer d{};
    c.field("foes_slain", &FoeSerializer::foes_slain, d.foes_slain).base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(PartySerializer, "PartySerializer") {
    using S = PartySerializer;
    const S d{};
    c.field("available_heroes", &S::available_heroes, d.available_heroes)
        .field("available_mercs", &S::available_mercs, d.available_mercs)
        .field("loadout", &S::loadout, d.loadout)
        .field("active_unit_id", &S::active_unit_id, d.active_unit_id)
        .field("next_unit_id", &S::next_unit_id, d.next_unit_id)
        .field("pending_hero_id", &S::pending_hero_id, d.pending_hero_id)
        .field("split_active", &S::split_active, d.split_active)
        .field("split_assignments", &S::split_assignments, d.split_assignments)
        .field("split_active_route", &S::split_active_route, d.split_active_route)
        .field("split_route_completed", &S::split_route_completed, d.split_route_completed)
        .base<SaveFileSerializer>();
}

PartySerializer::Migrations PartySerializer::_get_migrations() const {
    Migrations m;
    // Files from before the second party-select hero.
    m[0] = [](eng::Dictionary data) {
        data.set("pending_hero_id", 0);
        return data;
    };
    // Files from before split parties.
    m[1] = [](eng::Dictionary data) {
        data.set("split_active", false);
        data.set("split_assignments", eng::Array());
        data.set("split_active_route", 0);
        data.set("split_route_completed", eng::Array());
        return data;
    };
    return m;
}

ENG_DEFINE_CLASS(QuestSerializer, "QuestSerializer") {
    using S = QuestSerializer;
    const S d{};
    c.field("acquired_save", &S::acquired_save, d.acquired_save)
        .field("tracked_quest_id", &S::tracked_quest_id, d.tracked_quest_id)
        .field("pinned_daily_id", &S::pinned_daily_id, d.pinned_daily_id)
        .field("last_daily_roll_total_day", &S::last_daily_roll_total_day, d.last_daily_roll_total_day)
        .base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(RNGSerializer, "RNGSerializer") {
    using S = RNGSerializer;
    const S d{};
    c.field("seed_values", &S::seed_values, d.seed_values)
        .field("state_values", &S::state_values, d.state_values)
        .base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(ZoneSerializer, "ZoneSerializer") {
    using S = ZoneSerializer;
    const S d{};
    c.field("last_map", &S::last_map, d.last_map)
        .field("current_map", &S::current_map, d.current_map)
        .field("last_zone", &S::last_zone, d.last_zone)
        .field("current_zone", &S::current_zone, d.current_zone)
        .field("visited_zones", &S::visited_zones, d.visited_zones)
        .field("menu_info", &S::menu_info, d.menu_info)
        .field("bonfire_save_zone", &S::bonfire_save_zone, d.bonfire_save_zone)
        .field("bonfire_save_map", &S::bonfire_save_map, d.bonfire_save_map)
        .field("bonfire_save_id", &S::bonfire_save_id, d.bonfire_save_id)
        .base<SaveFileSerializer>();
}

}  // namespace quib
