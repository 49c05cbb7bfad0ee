/*
 * Unlocks the referenced gate after the map's navigation has settled, provided the act tracker
 * reports this node's area key as unlocked. It never locks anything: when the check fails, the
 * gate keeps the state it already has.
 */
#include "main/zone/map/area_gate_map_node.h"

#include "engine/core/log.h"
#include "engine/core/object_ref.h"
#include "engine/scene/tool_mode.h"
#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/zone/map_gate.h"
#include "main/zone/zone_glob.h"

namespace quib {

ENG_DEFINE_CLASS(AreaGateMapNode, "AreaGateMapNode") {
    c.property(
         "gate", [](const AreaGateMapNode& n) { return eng::ref_to_variant(n.gate); },
         [](AreaGateMapNode& n, eng::Variant v) { n.gate = eng::ref_from_variant<MapGate>(v); })
        .field("area_key", &AreaGateMapNode::area_key)
        .base<eng::Node>();
}

AreaGateMapNode::AreaGateMapNode() { set_name("AreaGateMapNode"); }

void AreaGateMapNode::_ready() {
    // In tool mode nothing is connected, so the editor never unlocks a gate.
    if (eng::ToolMode::is_active()) return;
    // After the gate has loaded its own state at terrain ready.
    ZoneGlob::get().map_nav_settled.connect(this, &AreaGateMapNode::on_map_nav_settled);
}

void AreaGateMapNode::on_map_nav_settled() {
    MapGate* door = gate.get();
    if (!door) {
        ZoneGlob::Log.warning(
            eng::strf("area gate '%s' has no gate; its area stays shut", get_name().c_str()));
        return;
    }
    ActTracker* act = ActGlob::get().get_tracker();
    // A missing tracker or an empty key counts as not unlocked.
    if (act && !area_key.empty() && act->is_area_unlocked(area_key)) door->unlock();
}

}  // namespace quib
