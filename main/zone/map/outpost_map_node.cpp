/*
 * Answers and carries out the outpost's services by passing them to the act tracker, the zone's
 * saved entries and the zone system's hooks. _ready resolves the scene paths, fetches the zone
 * record, marks the outpost as unlocked and then sets which upgrade nodes are visible. Purchases
 * check the price and their other conditions first and call the spending hook last. Where a
 * tracker, record or hook is absent, queries answer false or zero and paid services refuse.
 */
#include "main/zone/map/outpost_map_node.h"

#include "engine/scene/tool_mode.h"
#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/party/party_glob.h"
#include "main/zone/zone_data.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"

namespace quib {

namespace {

// Null without a zone system. Callers test this pointer and then the hook they need, since each
// hook can be unset on its own.
ZoneOrderHooks* hooks() {
    ZoneSystem* zones = ZoneGlob::get().system();
    return zones ? &zones->order_hooks : nullptr;
}

}  // namespace

ENG_DEFINE_CLASS(OutpostMapNode, "OutpostMapNode") {
    c.property(
         "upgrade_node_map",
         [](const OutpostMapNode& o) {
             eng::Dictionary out;
             for (const auto& [key, path] : o.upgrade_node_paths) out.set(key, path);
             return eng::Variant(out);
         },
         [](OutpostMapNode& o, eng::Variant v) {
             // Cleared first, so the incoming dictionary replaces the old paths instead of merging
             // with them.
             o.upgrade_node_paths.clear();
             for (const eng::KeyValue& kv : v.as_dictionary())
                 o.upgrade_node_paths[kv.key.as_string()] = kv.value.as_string();
         })
        .base<eng::Node>();
}

OutpostMapNode::OutpostMapNode() { set_name("OutpostMapNode"); }

ActTracker* OutpostMapNode::tracker() { return ActGlob::get().get_tracker(); }

void OutpostMapNode::_ready() {
    if (eng::ToolMode::is_active()) return;
    for (const auto& [key, path] : upgrade_node_paths)
        if (auto* node = dynamic_cast<eng::Node2D*>(get_node_or_null(path)))
            upgrade_node_map[key] = eng::WeakRef<eng::Node2D>(node);
    // Must come before show_upgrade_nodes: has_upgrade reads this record, and without it each
    // mapped node would be hidden.
    zone_data_ = ZoneGlob::get().get_current_zone_data();
    ZoneSystem* zones = ZoneGlob::get().system();
    if (ActTracker* act = tracker(); act && zones) act->mark_outpost_unlocked(zones->current_map);
    show_upgrade_nodes();
}

void OutpostMapNode::show_upgrade_nodes() {
    for (const auto& [key, ref] : upgrade_node_map)
        if (eng::Node2D* node = ref.get()) node->set_visible(has_upgrade(key));
}

bool OutpostMapNode::has_upgrade(const std::string& key) const {
    // An entry stored as false counts as not owned, just like a missing one.
    return zone_data_ && zone_data_->has_map_entry(key) && zone_data_->get_map_entry(key).as_bool();
}

void OutpostMapNode::unlock_upgrade(const std::string& key) {
    // Recorded before the signal, so a listener that asks has_upgrade already gets the new answer.
    // The signal is sent even if no node is mapped to the key.
    if (zone_data_) zone_data_->save_map_entry(key, true);
    auto it = upgrade_node_map.find(key);
    if (it != upgrade_node_map.end())
        if (eng::Node2D* node = it->second.get()) node->set_visible(true);
    upgrade_unlocked.emit(this, key);
}

void OutpostMapNode::apply_stat_bonus(UnitStat stat, int amount) {
    if (ActTracker* act = tracker()) act->change_global_stat_bonus(stat, amount);
}

bool OutpostMapNode::is_area_unlocked(const std::string& area_key) const {
    ActTracker* act = tracker();
    return act && act->is_area_unlocked(area_key);
}

void OutpostMapNode::unlock_area(const std::string& area_key) {
    if (ActTracker* act = tracker()) act->mark_area_unlocked(area_key);
}

int OutpostMapNode::get_renown() const {
    ZoneOrderHooks* h = hooks();
    return h && h->get_renown ? h->get_renown() : 0;
}

bool OutpostMapNode::heal_party() {
    ZoneOrderHooks* h = hooks();
    // The spending hook is the last test, so nothing is spent when an earlier one fails. With a
    // cost of 25, renown 24 refuses and 25 goes on to the hook.
    if (!can_afford_heal() || !h || !h->spend_renown || !h->spend_renown(HealCost)) return false;
    PartyGlob::get().full_heal();
    return true;
}

bool OutpostMapNode::train_stat(UnitStat stat) {
    ZoneOrderHooks* h = hooks();
    // Without an act there is nothing to train into: nothing is spent.
    if (!tracker() || !can_afford_train() || !h || !h->spend_renown || !h->spend_renown(TrainCost))
        return false;
    apply_stat_bonus(stat, 1);
    return true;
}

int OutpostMapNode::get_token_count(int token_type) const {
    ZoneOrderHooks* h = hooks();
    return h && h->get_token_count ? h->get_token_count(token_type) : 0;
}

bool OutpostMapNode::spend_tokens(int token_type, int amount) {
    ZoneOrderHooks* h = hooks();
    if (!can_afford(token_type, amount) || !h || !h->spend_tokens) return false;
    // The hook has the last word and may still refuse an amount that the count covers.
    return h->spend_tokens(token_type, amount);
}

// Sold items and upgrades share the map's entries, so an item key equal to an upgrade key would
// make each read as the other.
bool OutpostMapNode::is_sold_out(const std::string& item_key) const { return has_upgrade(item_key); }

void OutpostMapNode::mark_sold(const std::string& item_key) {
    if (zone_data_) zone_data_->save_map_entry(item_key, true);
}

}  // namespace quib
