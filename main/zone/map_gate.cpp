/*
 * Runs a gate whose opening animation is scrubbed by hand, forwards to open and backwards to
 * close. Once the terrain is ready, the gate restores its saved state, sets the pose and
 * navigation layers, and listens to its area's presence signals. open and close set a direction
 * and switch processing on; _process then moves the progress until an end is reached and switches
 * itself off. Locking changes who may path through the gate and is saved with the opened state
 * under keys built from the gate's id.
 */
#include "main/zone/map_gate.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/object_ref.h"
#include "engine/nav/navigation_link_2d.h"
#include "engine/nav/navigation_region_2d.h"
#include "engine/scene/tool_mode.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/zone_data.h"
#include "main/zone/zone_glob.h"

namespace quib {

ENG_DEFINE_CLASS(MapGate, "MapGate") {
    c.field("gate_id", &MapGate::gate_id)
        .property(
            "nav_region", [](const MapGate& g) { return eng::ref_to_variant(g.nav_region); },
            [](MapGate& g, eng::Variant v) {
                g.nav_region = eng::ref_from_variant<eng::NavigationRegion2D>(v);
            })
        .property(
            "nav_link", [](const MapGate& g) { return eng::ref_to_variant(g.nav_link); },
            [](MapGate& g, eng::Variant v) { g.nav_link = eng::ref_from_variant<eng::NavigationLink2D>(v); })
        .field("auto_close", &MapGate::auto_close, true)
        .field("starts_locked", &MapGate::starts_locked, false)
        .field("open_anim", &MapGate::open_anim, std::string("open"))
        .base<eng::SkeletalSprite>();
}

MapGate::MapGate() { set_name("MapGate"); }

std::vector<std::string> MapGate::get_configuration_warnings() const {
    if (gate_id.empty()) return {MissingIdWarning};
    return {};
}

OnOffArea* MapGate::area() const { return dynamic_cast<OnOffArea*>(get_node_or_null(AreaName)); }

void MapGate::_ready() {
    eng::SkeletalSprite::_ready();
    if (eng::ToolMode::is_active()) return;
    // Processing is needed just while the gate moves; open and close switch it on.
    set_process(false);
    ZoneGlob::get().map_terrain_ready.connect(this, &MapGate::on_map_terrain_ready);
}

void MapGate::on_map_terrain_ready() {
    load_state();
    const eng::SkeletonDataRef data = get_skeleton_data();
    const eng::Animation* animation = data ? data->find_animation(open_anim) : nullptr;
    // Without the animation the length is 0, so progress is clamped to 0 and a movement finishes
    // in its first processed frame.
    length_ = animation ? animation->duration : 0.0;
    // A gate restored as open starts at the end of the animation, with no movement and no opening
    // signals.
    progress_ = opened_ ? length_ : 0.0;
    direction_ = 0;
    set_process(false);
    if (animation) {
        // The pose is scrubbed by hand, so the animation never runs by itself.
        if (eng::TrackEntryRef entry = get_animation_state()->set_animation(0, animation, false)) {
            entry->set_time_scale(0.0);
        }
        show_progress();
    }
    apply_navigation_layers();
    if (OnOffArea* a = area()) {
        // Disconnected first so that a repeated terrain signal does not leave the handlers
        // connected twice.
        a->presence_entered.disconnect(this, &MapGate::on_presence_entered);
        a->presence_exited.disconnect(this, &MapGate::on_presence_exited);
        a->presence_entered.connect(this, &MapGate::on_presence_entered);
        a->presence_exited.connect(this, &MapGate::on_presence_exited);
        // A unit already inside sends no new presence_entered, so its arrival is handled here.
        if (a->is_occupied()) on_presence_entered();
    }
}

void MapGate::load_state() {
    ZoneData* record = gate_id.empty() ? nullptr : ZoneGlob::get().get_current_zone_data();
    if (!record) {
        opened_ = false;
        locked_ = starts_locked;
        return;
    }
    const std::string opened_key = gate_id + "_opened", locked_key = gate_id + "_locked";
    // An auto-closing gate ignores any saved opened entry and starts closed.
    opened_ = !auto_close && record->has_map_entry(opened_key) && record->get_map_entry(opened_key).as_bool();
    // A saved lock outranks the scene's setting: with starts_locked true and a saved false, the
    // gate starts unlocked.
    locked_ = record->has_map_entry(locked_key) ? record->get_map_entry(locked_key).as_bool() : starts_locked;
}

void MapGate::save_state() {
    ZoneData* record = gate_id.empty() ? nullptr : ZoneGlob::get().get_current_zone_data();
    if (!record) return;
    if (!auto_close) record->save_map_entry(gate_id + "_opened", eng::Variant(opened_));
    record->save_map_entry(gate_id + "_locked", eng::Variant(locked_));
}

void MapGate::apply_navigation_layers() {
    // While locked, the region and link carry just the NON_PARTY layers, which closes the route to
    // party pathfinding.
    const uint32_t layers = locked_ ? NavLayer::NON_PARTY : NavLayer::ALL_UNITS;
    if (eng::NavigationRegion2D* region = nav_region.get()) region->set_navigation_layers(layers);
    if (eng::NavigationLink2D* link = nav_link.get()) link->set_navigation_layers(layers);
}

void MapGate::show_progress() {
    eng::AnimationState* state = get_animation_state();
    eng::TrackEntryRef entry = state ? state->get_current(0) : nullptr;
    if (!entry) return;
    entry->set_track_time(progress_);
    refresh_pose();
}

void MapGate::open() {
    if (opened_) return;
    // Holds the state the gate is heading for, not its pose: it is true from the first moment of
    // opening. Closing at progress 0.4 therefore runs back from 0.4 without a jump.
    opened_ = true;
    direction_ = 1;
    set_process(true);
    opening_started.emit();
    save_state();
}

void MapGate::close() {
    if (!opened_) return;
    opened_ = false;
    direction_ = -1;
    set_process(true);
    closing_started.emit();
    save_state();
}

void MapGate::lock() {
    if (locked_) return;
    // Set before close, so handlers of closing_started already see the gate as locked and a
    // presence signal cannot reopen it.
    locked_ = true;
    apply_navigation_layers();
    close();
    // Needed although close saves too: on a gate that is already closed, close returns before
    // saving.
    save_state();
    locked_changed.emit(true);
}

// Unlocking moves nothing; the gate opens at the next presence_entered or a direct call to open.
void MapGate::unlock() {
    if (!locked_) return;
    locked_ = false;
    apply_navigation_layers();
    save_state();
    locked_changed.emit(false);
}

void MapGate::on_presence_entered() {
    // The lock is tested here and not in open, so a direct call to open also moves a locked gate.
    if (!locked_ && !opened_) open();
}

void MapGate::on_presence_exited() {
    if (auto_close && opened_) close();
}

void MapGate::_process(double delta) {
    eng::SkeletalSprite::_process(delta);
    if (direction_ == 0) return;
    // With a length of 0.5, progress 0.45 and a delta of 0.1 give 0.55, clamped to 0.5, so the
    // opening finishes in this frame.
    progress_ = std::clamp(progress_ + direction_ * delta, 0.0, length_);
    show_progress();
    if (direction_ > 0 && progress_ >= length_) {
        // Movement is stopped before the signal, so a handler that calls close at once keeps the
        // new direction and processing it sets.
        direction_ = 0;
        set_process(false);
        opening_finished.emit();
    } else if (direction_ < 0 && progress_ <= 0.0) {
        direction_ = 0;
        set_process(false);
        closing_finished.emit();
    }
}

}  // namespace quib
