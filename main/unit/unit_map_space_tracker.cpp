#include "main/unit/unit_map_space_tracker.h"

#include <algorithm>

#include "main/effect/effect_glob.h"
#include "engine/core/canvas_layer.h"
#include "main/ui/damage_number/damage_number.h"
#include "main/ui/effect_popup/effect_popup.h"
#include "main/ui/ui_glob.h"
#include "main/unit/unit_info.h"
#include "main/zone/zone_glob.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"
#include "main/zone/map/map_nodes.h"

namespace quib {

void UnitMapSpaceTracker::_ready() {
    if (UnitRoot* root = unit_root.get()) unit_body = root->get_unit_body();
    follow_body();
}

void UnitMapSpaceTracker::_process(double) { follow_body(); }

void UnitMapSpaceTracker::_physics_process(double) { follow_body(); }

void UnitMapSpaceTracker::follow_body() {
    // Map spaces sit at the map's origin, so the body's position holds under the hub and under a space.
    if (const UnitBody* body = unit_body.get()) set_global_position(body->get_global_position());
}

MapSpace* UnitMapSpaceTracker::get_last_visited_map_space() const { return last_visited_map_space.get(); }

double UnitMapSpaceTracker::model_height() const {
    const UnitRoot* root = unit_root.get();
    const UnitSkeleton* skeleton = root ? root->get_skeleton() : nullptr;
    return skeleton ? skeleton->model_height : 0.0;
}

void UnitMapSpaceTracker::set_last_visited(MapSpace* space, MapSpace* old_space) {
    last_visited_map_space = space;
    if (space != old_space) last_visited_map_space_changed.emit(old_space, space);
}

void UnitMapSpaceTracker::map_space_entered(MapSpace* map_space) {
    if (!map_space) return;
    MapSpace* old_space = last_visited_map_space.get();
    visited_map_spaces.emplace_back(map_space);
    if (get_parent() != map_space) reparent(map_space);
    set_last_visited(map_space, old_space);
}

void UnitMapSpaceTracker::map_space_exited(MapSpace* map_space) {
    MapSpace* old_space = last_visited_map_space.get();
    // Spaces freed meanwhile no longer count.
    std::erase_if(visited_map_spaces, [](const eng::WeakRef<MapSpace>& s) { return !s.get(); });
    auto it = std::find_if(visited_map_spaces.begin(), visited_map_spaces.end(),
                           [map_space](const eng::WeakRef<MapSpace>& s) { return s.get() == map_space; });
    if (it != visited_map_spaces.end()) visited_map_spaces.erase(it);
    MapSpace* now = old_space;
    if (!visited_map_spaces.empty()) {
        now = visited_map_spaces.front().get();
        if (get_parent() != now) reparent(now);
    } else if (map_space == old_space) {
        now = nullptr;
    }
    set_last_visited(now, old_space);
}

void UnitMapSpaceTracker::stagger() {
    if (eng::Node2D* shown = staggered.get()) shown->queue_free();
    staggered.reset();
    std::unique_ptr<eng::Node2D> icon = EffectGlob::get_icon_inst_from_key(EffectGlob::StaggerKey);
    if (!icon) return;
    icon->set_position({0.0, -StaggerIconHeight * model_height()});
    staggered = static_cast<eng::Node2D*>(add_child(std::move(icon)));
}

void UnitMapSpaceTracker::unstagger() {
    if (eng::Node2D* shown = staggered.get()) shown->queue_free();
    staggered.reset();
}

int UnitMapSpaceTracker::claim_slot(std::vector<bool>& slots) {
    auto free_slot = std::find(slots.begin(), slots.end(), false);
    if (free_slot != slots.end()) {
        *free_slot = true;
        return static_cast<int>(free_slot - slots.begin());
    }
    slots.push_back(true);
    return static_cast<int>(slots.size()) - 1;
}

void UnitMapSpaceTracker::release_slot(std::vector<bool>& slots, int index) {
    if (index >= 0 && index < static_cast<int>(slots.size())) slots[static_cast<size_t>(index)] = false;
}

void UnitMapSpaceTracker::drop_damage_number(int damage_amount, DamagePacket::DamageType damage_type) {
    std::unique_ptr<DamageNumber> number =
        UiGlob::get_damage_number(damage_amount, model_height() / DamageNumberLiftDivisor);
    const UnitRoot* root = unit_root.get();
    const UnitInfo* info = root ? root->get_unit_info() : nullptr;
    if (info) number->team = info->team;
    number->damage_type = damage_type;
    number->set_position(get_global_position());
    const int slot = claim_slot(damage_slots);
    number->slot_index = slot;
    eng::WeakRef<UnitMapSpaceTracker> self(this);
    number->done.connect([self, slot] {
        if (UnitMapSpaceTracker* tracker = self.get()) release_slot(tracker->damage_slots, slot);
    });
    add_to_ui_layer(std::move(number));
}

void UnitMapSpaceTracker::drop_effect_popup(const std::string& unique_key) {
    auto known = active_effect_popups.find(unique_key);
    if (known != active_effect_popups.end()) {
        if (EffectPopup* shown = known->second.get()) {
            shown->refresh();
            return;
        }
        active_effect_popups.erase(known);
    }
    std::unique_ptr<EffectPopup> popup = UiGlob::get_effect_popup(unique_key, unit_root.get());
    popup->set_position(get_global_position() + eng::Vector2(0.0, -EffectPopupHeight * model_height()));
    const int slot = claim_slot(effect_popup_slots);
    popup->slot_index = slot;
    active_effect_popups[unique_key] = popup.get();
    eng::WeakRef<UnitMapSpaceTracker> self(this);
    popup->done.connect([self, slot, unique_key] {
        UnitMapSpaceTracker* tracker = self.get();
        if (!tracker) return;
        release_slot(tracker->effect_popup_slots, slot);
        tracker->active_effect_popups.erase(unique_key);
    });
    add_to_ui_layer(std::move(popup));
}

void UnitMapSpaceTracker::add_to_ui_layer(std::unique_ptr<eng::Node> feedback) {
    // Without a zone system (a bare field) the root scene holds it, still apart from the unit.
    eng::Node* layer = ZoneGlob::get().ui_canvas();
    if (!layer) layer = Glob::get().root_scene();
    if (layer) layer->add_child(std::move(feedback));
}

}  // namespace quib
