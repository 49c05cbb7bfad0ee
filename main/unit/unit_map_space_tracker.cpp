/*
 * Copies the body's position onto the tracker in both the frame and the physics step, and moves
 * the tracker in the node tree as the body enters and leaves map spaces. Entering appends to a
 * list and leaving removes from it; the list then decides the parent and the last visited space.
 * The stagger icon is a child of the tracker, so it travels along through both kinds of movement.
 */
#include "main/unit/unit_map_space_tracker.h"

#include <algorithm>

#include "main/effect/effect_glob.h"
#include "main/unit/map_space_visitor.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

void UnitMapSpaceTracker::_ready() {
    if (UnitRoot* root = unit_root.get()) unit_body = root->get_unit_body();
    // Places the tracker at once, so it does not wait for the first step to reach the body.
    follow_body();
}

void UnitMapSpaceTracker::_process(double) { follow_body(); }

void UnitMapSpaceTracker::_physics_process(double) { follow_body(); }

void UnitMapSpaceTracker::follow_body() {
    // Map spaces sit at the map's origin, so the body's position holds under the hub and under a space.
    if (const UnitBody* body = unit_body.get()) set_global_position(body->get_global_position());
}

MapSpaceBase* UnitMapSpaceTracker::get_last_visited_map_space() const { return last_visited_map_space.get(); }

double UnitMapSpaceTracker::model_height() const {
    const UnitRoot* root = unit_root.get();
    const UnitSkeleton* skeleton = root ? root->get_skeleton() : nullptr;
    // Without a unit or a skeleton the height is 0, which puts the stagger icon at the tracker's
    // own origin.
    return skeleton ? skeleton->model_height : 0.0;
}

void UnitMapSpaceTracker::set_last_visited(MapSpaceBase* space, MapSpaceBase* old_space) {
    last_visited_map_space = space;
    // The field is already updated when the signal goes out, so a listener that asks for the last
    // visited space gets the new one. Entering the same space again emits nothing.
    if (space != old_space) last_visited_map_space_changed.emit(old_space, space);
}

void UnitMapSpaceTracker::map_space_entered(MapSpaceBase* map_space) {
    if (!map_space) return;
    MapSpaceBase* old_space = last_visited_map_space.get();
    visited_map_spaces.emplace_back(map_space);
    if (get_parent() != map_space) reparent(map_space);
    set_last_visited(map_space, old_space);
}

// Falls back to the earliest entered space still occupied: after entering A, B and C, leaving C
// makes A the parent and the last visited space. A space listed twice loses one entry per exit, so
// it stays occupied after the first.
void UnitMapSpaceTracker::map_space_exited(MapSpaceBase* map_space) {
    MapSpaceBase* old_space = last_visited_map_space.get();
    // Spaces freed meanwhile no longer count.
    std::erase_if(visited_map_spaces, [](const eng::WeakRef<MapSpaceBase>& s) { return !s.get(); });
    auto it = std::find_if(visited_map_spaces.begin(), visited_map_spaces.end(),
                           [map_space](const eng::WeakRef<MapSpaceBase>& s) { return s.get() == map_space; });
    if (it != visited_map_spaces.end()) visited_map_spaces.erase(it);
    MapSpaceBase* now = old_space;
    if (!visited_map_spaces.empty()) {
        now = visited_map_spaces.front().get();
        if (get_parent() != now) reparent(now);
    } else if (map_space == old_space) {
        // With the list empty, the last visited space is cleared only if it is the one being left;
        // the tracker keeps its present parent.
        now = nullptr;
    }
    set_last_visited(now, old_space);
}

void UnitMapSpaceTracker::stagger() {
    if (eng::Node2D* shown = staggered.get()) shown->queue_free();
    staggered.reset();
    std::unique_ptr<eng::Node2D> icon = EffectGlob::get_icon_inst_from_key(EffectGlob::StaggerKey);
    if (!icon) return;
    // Negative y is up: a figure 80 high gets its icon at -60.
    icon->set_position({0.0, -StaggerIconHeight * model_height()});
    staggered = static_cast<eng::Node2D*>(add_child(std::move(icon)));
}

void UnitMapSpaceTracker::unstagger() {
    if (eng::Node2D* shown = staggered.get()) shown->queue_free();
    staggered.reset();
}

}  // namespace quib
