/*
 * Opens the outpost's service menu when the board's area is used, and keeps hero input and the
 * area's monitoring blocked until the menu's task ends. _ready ties the area's interact_triggered
 * signal to show_menu. That method passes the outpost to the zone system's menu hook and awaits
 * the result.
 */
#include "main/zone/map/outpost_board.h"

#include "engine/core/canvas_layer.h"
#include "engine/core/object_ref.h"
#include "engine/scene/tool_mode.h"
#include "main/party/party_glob.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/map/outpost_map_node.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"

namespace quib {

ENG_DEFINE_CLASS(OutpostBoard, "OutpostBoard") {
    c.property(
         "outpost", [](const OutpostBoard& b) { return eng::ref_to_variant(b.outpost); },
         [](OutpostBoard& b, eng::Variant v) { b.outpost = eng::ref_from_variant<OutpostMapNode>(v); })
        .base<eng::Node2D>();
}

OutpostBoard::OutpostBoard() { set_name("OutpostBoard"); }

OnOffArea* OutpostBoard::area() const { return dynamic_cast<OnOffArea*>(get_node_or_null(AreaName)); }

void OutpostBoard::_ready() {
    if (eng::ToolMode::is_active()) return;
    if (OnOffArea* a = area()) a->interact_triggered.connect(this, [this] { show_menu(); });
}

eng::Task<void> OutpostBoard::show_menu() {
    OnOffArea* a = area();
    OutpostMapNode* post = outpost.get();
    ZoneSystem* zones = ZoneGlob::get().system();
    // Each refusal comes before the first block is taken, so leaving here has nothing to undo;
    // showing_ turns away a second use while a menu is open.
    if (showing_ || !a || !post || !zones || !zones->order_hooks.run_outpost_menu) co_return;
    showing_ = true;
    a->add_to_monitoring_block_stack();
    PartyGlob::get().block_input_controller();
    eng::Node* parent = zones->map_overlay_canvas;
    if (!parent) parent = this;
    // Made before the wait: GCC 12 mishandles temporaries inside a co_await expression.
    eng::Task<void> menu = zones->order_hooks.run_outpost_menu(*parent, *post);
    co_await menu;
    PartyGlob::get().unblock_input_controller();
    // Looked up again, since the area may have gone during the wait.
    if (OnOffArea* still = area()) still->remove_from_monitoring_block_stack();
    showing_ = false;
}

}  // namespace quib
