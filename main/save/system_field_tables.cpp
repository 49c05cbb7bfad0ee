/*
 * Ties string field names to the members of the game's systems and of the zone and act records,
 * with a starting value where one is given, so that generic code can reach their state by name.
 * Each table is fetched through its own function, and those declared here are built on the first
 * call and then kept. table() decides whether a type's own table or the one declared here is used.
 * fields_of() takes a node of unknown kind, finds its system type and pairs the matching table
 * with that object.
 */
#include "main/save/system_field_tables.h"

#include "main/act/act_system.h"
#include "main/chief/chief_system.h"
#include "main/foe/foe_system.h"
#include "main/party/party_system.h"
#include "main/quest/quest_system.h"
#include "main/rng/rng_system.h"
#include "main/zone/zone_data.h"
#include "main/zone/zone_system.h"

namespace quib::system_field_tables {

namespace {

// An owner that has grown its own table keeps it. Asked for by type, not found by name: the tables
// are built while the program starts, in no fixed order. Every node inherits its engine base's table,
// so only a table under the owner's own name counts as its own.
template <class T>
const eng::ClassInfo& table(std::string_view name, void (*declare)(eng::ClassBuilder<T>&)) {
    // Two checks: at compile time, whether T has static_class_info() at all, and at run time,
    // whether the table it returns bears the wanted name. When both hold, declare never runs, so a
    // field added to a list below has no effect for a type that brings its own table.
    if constexpr (requires { T::static_class_info(); }) {
        const eng::ClassInfo& own = T::static_class_info();
        if (own.name().str() == name) return own;
    }
    // declare is a plain function pointer, so the lambdas passed in can't capture anything, and
    // callers must spell out T because it can't be deduced from a lambda.
    return eng::ClassBuilder<T>::make(name, declare);
}

// Returns a fresh copy, so editing the result does not change the system; only set_tokens() writes
// back. The dictionary is typed int to int even when there are no tokens.
eng::Dictionary tokens_of(const ChiefSystem& chief) {
    eng::Dictionary tokens = eng::Dictionary::typed(eng::Variant::INT, eng::Variant::INT);
    for (const auto& [type, count] : chief.token_dict) tokens.set(type, count);
    return tokens;
}

// Replaces the whole token set instead of merging: an empty dictionary clears it. Pairs whose key
// or value is not an integer are skipped, so {1: 5, "x": 2} leaves just 1 with a count of 5.
void set_tokens(ChiefSystem& chief, const eng::Dictionary& tokens) {
    std::map<int, int> counts;
    for (const eng::KeyValue& kv : tokens) {
        if (kv.key.get_type() == eng::Variant::INT && kv.value.get_type() == eng::Variant::INT)
            counts[static_cast<int>(kv.key.as_int())] = static_cast<int>(kv.value.as_int());
    }
    chief.token_dict = std::move(counts);
}

}  // namespace

const eng::ClassInfo& party() {
    // A function-local static is initialised on the first call, so a caller that runs during
    // program start still gets a finished table.
    static const eng::ClassInfo& info =
        table<PartySystem>(PartySystem::NodeName, [](eng::ClassBuilder<PartySystem>& c) {
            using S = PartySystem;
            // The strings are the names that data is looked up under and are independent of the
            // C++ members: renaming a member is harmless, while changing a string changes the
            // name.
            c.field("available_heroes", &S::available_heroes)
                .field("available_mercs", &S::available_mercs)
                .field("loadout", &S::loadout)
                .field("active_unit_id", &S::active_unit_id)
                .field("next_unit_id", &S::next_unit_id, 1)
                .field("pending_hero_id", &S::pending_hero_id)
                .field("split_active", &S::split_active)
                .field("split_assignments", &S::split_assignments)
                .field("split_active_route", &S::split_active_route)
                .field("split_route_completed", &S::split_route_completed);
        });
    return info;
}

const eng::ClassInfo& chief() {
    static const eng::ClassInfo& info =
        table<ChiefSystem>(ChiefSystem::NodeName, [](eng::ClassBuilder<ChiefSystem>& c) {
            using S = ChiefSystem;
            // Both gadget lists start with GadgetSlotCount entries of -1 instead of empty, so
            // their length matches the slot count from the outset. token_dict is the one entry
            // that goes through a getter and setter, since its map has to be converted to and from
            // a Dictionary.
            c.field("save_loadout", &S::save_loadout)
                .field("battle_gadgets", &S::battle_gadgets, std::vector<int>(S::GadgetSlotCount, -1))
                .field("field_gadgets", &S::field_gadgets, std::vector<int>(S::GadgetSlotCount, -1))
                .field("gadget_library", &S::gadget_library)
                .field("active_battle_slot", &S::active_battle_slot)
                .field("active_field_slot", &S::active_field_slot)
                .property("token_dict", &tokens_of, &set_tokens,
                          eng::Dictionary::typed(eng::Variant::INT, eng::Variant::INT))
                .field("hand_size", &S::hand_size, 3)
                .field("defeated_hp_heal", &S::defeated_hp_heal, 0.3)
                .field("chief_level", &S::chief_level, 1)
                .field("renown", &S::renown)
                .field("max_renown", &S::max_renown, S::DefaultMaxRenown)
                .field("chief_type", &S::chief_type);
        });
    return info;
}

const eng::ClassInfo& foe() {
    static const eng::ClassInfo& info = table<FoeSystem>(
        FoeSystem::NodeName,
        [](eng::ClassBuilder<FoeSystem>& c) { c.field("foes_slain", &FoeSystem::foes_slain); });
    return info;
}

const eng::ClassInfo& zone() {
    static const eng::ClassInfo& info =
        table<ZoneSystem>(ZoneSystem::NodeName, [](eng::ClassBuilder<ZoneSystem>& c) {
            using S = ZoneSystem;
            // bonfire_save_zone is the only entry here with a starting value of its own, -1, which
            // no zone id counted from 0 can equal.
            c.field("last_map", &S::last_map)
                .field("current_map", &S::current_map)
                .field("last_zone", &S::last_zone)
                .field("current_zone", &S::current_zone)
                .field("visited_zones", &S::visited_zones)
                .field("menu_info", &S::menu_info)
                .field("bonfire_save_zone", &S::bonfire_save_zone, -1)
                .field("bonfire_save_map", &S::bonfire_save_map)
                .field("bonfire_save_id", &S::bonfire_save_id);
        });
    return info;
}

// The stream system declares its own table.
const eng::ClassInfo& rng() { return RNGSystem::static_class_info(); }

const eng::ClassInfo& act() {
    static const eng::ClassInfo& info = table<ActSystem>(
        ActSystem::NodeName,
        [](eng::ClassBuilder<ActSystem>& c) { c.field("visited_act_ids", &ActSystem::visited_act_ids); });
    return info;
}

const eng::ClassInfo& quest() {
    static const eng::ClassInfo& info =
        table<QuestSystem>(QuestSystem::NodeName, [](eng::ClassBuilder<QuestSystem>& c) {
            using S = QuestSystem;
            // The last roll day starts at -1 so that it differs from a total day of 0.
            c.field("acquired_save", &S::acquired_save)
                .field("tracked_quest_id", &S::tracked_quest_id)
                .field("pinned_daily_id", &S::pinned_daily_id)
                .field("last_daily_roll_total_day", &S::last_daily_roll_total_day, -1);
        });
    return info;
}

// The first cast that succeeds wins, and a cast also succeeds for a derived class, so a system
// derived from another listed one would have to be tested before it. Table and pointer must be of
// the same type, as the table's member pointers are applied to that object. A new system needs a
// line here as well as its own table function.
eng::FieldAccess fields_of(eng::Node& system) {
    if (auto* s = dynamic_cast<PartySystem*>(&system)) return eng::FieldAccess(party(), s);
    if (auto* s = dynamic_cast<ChiefSystem*>(&system)) return eng::FieldAccess(chief(), s);
    if (auto* s = dynamic_cast<FoeSystem*>(&system)) return eng::FieldAccess(foe(), s);
    if (auto* s = dynamic_cast<ZoneSystem*>(&system)) return eng::FieldAccess(zone(), s);
    if (auto* s = dynamic_cast<RNGSystem*>(&system)) return eng::FieldAccess(rng(), s);
    if (auto* s = dynamic_cast<ActSystem*>(&system)) return eng::FieldAccess(act(), s);
    if (auto* s = dynamic_cast<QuestSystem*>(&system)) return eng::FieldAccess(quest(), s);
    // Any other node gets an empty FieldAccess, not an error, so the caller has to allow for it.
    return {};
}

const eng::ClassInfo& zone_data() {
    // fields_of() has no branch for ZoneData or ActData, so their tables are reached only by
    // calling these functions directly. The nested default means "steps" is present, as an empty
    // dictionary, from the start.
    static const eng::ClassInfo& info = table<ZoneData>("ZoneData", [](eng::ClassBuilder<ZoneData>& c) {
        // A zone's record starts with its table of steps.
        c.field("data", &ZoneData::data, eng::Dictionary{{"steps", eng::Dictionary()}})
            .field("zone_step", &ZoneData::zone_step)
            .field("zone_id", &ZoneData::zone_id);
    });
    return info;
}

const eng::ClassInfo& act_data() {
    static const eng::ClassInfo& info = table<ActData>("ActData", [](eng::ClassBuilder<ActData>& c) {
        // Unlike a zone's record, data gets no preset key here, so "steps" can't be assumed to
        // exist; act_id starts at 1.
        c.field("data", &ActData::data).field("act_id", &ActData::act_id, 1);
    });
    return info;
}

}  // namespace quib::system_field_tables
