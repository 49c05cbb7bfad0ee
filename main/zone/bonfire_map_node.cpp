/*
 * Runs a rest point from the signals of its area child: presence raises and later restores the
 * priority of a child camera, and an interaction starts a coroutine that blocks further use, hands
 * out rewards, saves, shows the menu and saves again. The area is wired once the zone reports its
 * terrain ready. Whether a rest is under way is read from the camera's priority, not from a flag
 * of its own. Children are looked up by name at each use, and the code carries on without a
 * missing one.
 */
#include "main/zone/bonfire_map_node.h"

#include "engine/core/canvas_layer.h"
#include "engine/core/tween.h"
#include "engine/render/light_2d.h"
#include "engine/scene/node_registry.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/tool_mode.h"
#include "main/zone/camera_glob.h"
#include "main/zone/map/map.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"

namespace quib {

const eng::ClassInfo& BonfireMapNode::static_class_info() {
    static const eng::ClassInfo& info =
        eng::ClassBuilder<BonfireMapNode>::make("BonfireMapNode", [](eng::ClassBuilder<BonfireMapNode>& c) {
            // These defaults stand beside the member initialisers in the header; change both
            // together.
            c.field("bonfire_id", &BonfireMapNode::bonfire_id)
                .field("facing", &BonfireMapNode::facing, UnitFacing::DOWN)
                .field("from_map_interceptor", &BonfireMapNode::from_map_interceptor)
                .field("rest_zoom", &BonfireMapNode::rest_zoom, eng::Vector2(1.6, 1.6))
                .field("rest_tween_duration", &BonfireMapNode::rest_tween_duration, 1.2)
                .field("rest_letterbox_height_pct", &BonfireMapNode::rest_letterbox_height_pct, 0.1)
                .field("rest_camera_priority", &BonfireMapNode::rest_camera_priority,
                       CameraGlob::PRIORITY_REST)
                .base<eng::Node2D>();
        });
    return info;
}

eng::Vector2 BonfireMapNode::get_spawn_position() const {
    // The cast gives null for a missing child and for one that is no Node2D, so both fall back to
    // the bonfire itself.
    const auto* point = dynamic_cast<const eng::Node2D*>(get_node_or_null(SpawnPointName));
    return point ? point->get_global_position() : get_global_position();
}

OnOffArea* BonfireMapNode::on_off_area() const {
    return dynamic_cast<OnOffArea*>(get_node_or_null(AreaName));
}

QuibCamera2D* BonfireMapNode::rest_camera() const {
    return dynamic_cast<QuibCamera2D*>(get_node_or_null(RestCameraName));
}

eng::PointLight2D* BonfireMapNode::light() const {
    return dynamic_cast<eng::PointLight2D*>(get_node_or_null(LightName));
}

std::vector<std::string> BonfireMapNode::get_configuration_warnings() const {
    if (bonfire_id.empty()) return {MissingIdWarning};
    return {};
}

// True from the raise in start_rest() to the restore in end_rest(). It does not tell whether the
// camera holds the view: a focus of higher priority may have it meanwhile.
bool BonfireMapNode::is_resting() const {
    const QuibCamera2D* camera = rest_camera();
    return camera && camera->priority() >= rest_camera_priority;
}

void BonfireMapNode::_enter_tree() {
    eng::Node2D::_enter_tree();
    if (eng::ToolMode::is_active()) return;
    // Set before the camera enters, so its natural zoom is the rest zoom.
    if (QuibCamera2D* camera = rest_camera()) camera->set_zoom(rest_zoom);
}

void BonfireMapNode::_ready() {
    if (eng::ToolMode::is_active()) return;
    ZoneGlob::get().map_terrain_ready.connect(this, &BonfireMapNode::on_map_terrain_ready);
}

void BonfireMapNode::on_map_terrain_ready() {
    if (OnOffArea* area = on_off_area()) {
        // The lambda drops the task interact() returns, as nothing awaits the use of a bonfire.
        area->interact_triggered.connect(this, [this] { interact(); });
        area->presence_entered.connect(this, &BonfireMapNode::start_rest);
        area->presence_exited.connect(this, &BonfireMapNode::end_rest);
    }
    start_flicker();
}

void BonfireMapNode::start_flicker() {
    eng::PointLight2D* fire = light();
    // A second terrain signal must not start a second tween: it would also read the energy halfway
    // through a dip and take that as the full level.
    if (!fire || flicker_) return;
    flicker_energy_ = fire->get_energy();
    flicker_ = create_tween();
    flicker_->set_loops(0);
    // With a light energy of 1.0 the fire sinks to 0.7 in 2.5 seconds and climbs back in another
    // 2.5, so one cycle lasts 5 seconds.
    flicker_->tween_property(fire, &eng::PointLight2D::get_energy, &eng::PointLight2D::set_energy,
                             flicker_energy_ - EAmount, ETime);
    flicker_->tween_property(fire, &eng::PointLight2D::get_energy, &eng::PointLight2D::set_energy,
                             flicker_energy_, ETime);
}

void BonfireMapNode::start_rest() {
    QuibCamera2D* camera = rest_camera();
    // A repeated entry must stop here. Otherwise the rest priority itself would be stored as the
    // one to restore, and end_rest() could no longer lower the camera.
    if (!camera || camera->priority() >= rest_camera_priority) return;
    // The party placed here on this load is already resting: no tween on its first frames.
    Map* map = ZoneGlob::get().get_map();
    // Holds for the first rest of this node at most, and then only if the map's spawn anchor is
    // this bonfire; later rests use the set duration.
    const bool placed_here = !started_once_ && map && map->spawn_anchor.get() == this;
    started_once_ = true;
    const double duration = placed_here ? 0.0 : rest_tween_duration;
    CameraGlob& cameras = CameraGlob::get();
    // Left before the priority is raised, so the override is already waiting if the raise switches
    // cameras.
    cameras.set_pending_tween_override(duration);
    saved_camera_priority_ = camera->priority();
    camera->set_priority(rest_camera_priority);
    rest_started.emit();
    cameras.show_letterbox(rest_letterbox_height_pct, duration);
}

void BonfireMapNode::end_rest() {
    QuibCamera2D* camera = rest_camera();
    // An exit without a started rest must change nothing, since the saved priority would be 0 or
    // that of an earlier rest.
    if (!camera || camera->priority() < rest_camera_priority) return;
    camera->set_priority(saved_camera_priority_);
    CameraGlob::get().hide_letterbox();
    rest_ended.emit();
}

// Each early return simply ends the wait, so interact() still makes its second save and lifts the
// block when no menu could be shown.
eng::Task<void> BonfireMapNode::await_menu_closing() {
    ZoneSystem* zone = ZoneGlob::get().system();
    if (!zone || !zone->map_overlay_canvas) {
        ZoneGlob::Log.warning("bonfire: no map overlay layer to open the bonfire menu on");
        co_return;
    }
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(MenuScene);
    std::unique_ptr<eng::Node> built = scene ? scene->instantiate() : nullptr;
    if (!built) co_return;
    eng::Node* menu = zone->map_overlay_canvas->add_child(std::move(built));
    // The menu is known by its scene alone; its "closing" signal is found by name.
    const eng::SignalInfo* closing = nullptr;
    // Searches from the menu's own type up through its bases and stops at the first type that has
    // the signal.
    for (const eng::NodeTypeInfo* type = eng::node_registry().find_for(*menu); type && !closing;
         type = type->base()) {
        closing = type->find_signal("closing");
    }
    if (!closing) {
        ZoneGlob::Log.error(eng::strf("bonfire: the menu of %s has no closing signal", MenuScene));
        co_return;
    }
    // Passes the untyped signal on to a member signal that the coroutine can await; its arguments
    // are dropped.
    closing->connect(
        *menu, this, [this](std::span<const eng::Variant>) { menu_closed_.emit(); },
        eng::ConnectFlags::ONE_SHOT);
    co_await menu_closed_;
}

eng::Task<void> BonfireMapNode::interact() {
    OnOffArea* area = on_off_area();
    // Blocked before the first await, so the area is already closed to a second use while this
    // coroutine is suspended. The matching removal is the last step.
    if (area) area->add_to_interact_block_stack();
    ZoneSystem* zone = ZoneGlob::get().system();
    if (Map* map = ZoneGlob::get().get_map()) map->last_visited_bonfire = eng::WeakRef<BonfireMapNode>(this);
    if (zone && zone->order_hooks.activate_rewards) co_await zone->order_hooks.activate_rewards();
    save_point();
    co_await await_menu_closing();
    // Again, so what the menu spent reaches the save files.
    save_point();
    // Looked up again because rewards and menu may take many frames, in which the area could have
    // left; the earlier pointer is not relied on.
    if ((area = on_off_area())) area->remove_from_interact_block_stack();
}

void BonfireMapNode::save_point() {
    ZoneSystem* zone = ZoneGlob::get().system();
    // Without a zone system or a loaded map nothing is written and nothing is logged, unlike a
    // write that fails.
    if (!zone || !zone->map) return;
    // The session shows a failed write; the rest is not taken as saved.
    if (!zone->save_bonfire_point(zone->current_zone, zone->current_map, bonfire_id))
        ZoneGlob::Log.warning(eng::strf("the rest at bonfire '%s' was not saved", bonfire_id.c_str()));
}

}  // namespace quib
