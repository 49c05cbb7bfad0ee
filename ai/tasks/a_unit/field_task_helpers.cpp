/*
 * Answers the questions the field tasks share about units, cooldowns and dialogues. The unit
 * searches walk the current map's list and skip empty entries, the asking unit and units queued
 * for deletion. Cooldowns are stored as end times on the clock of now_seconds, so a stamp means
 * something only when compared with that same clock.
 */
#include "ai/tasks/a_unit/field_task_helpers.h"

#include "engine/ai/blackboard.h"
#include "engine/core/scene_tree.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_def.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"
#include "main/zone/zone_glob.h"

namespace quib::field_tasks {

std::vector<UnitRoot*> other_units(const UnitRoot* unit) {
    std::vector<UnitRoot*> units;
    const Map* map = ZoneGlob::get().get_map();
    if (!map) return units;
    for (const auto& ref : map->map_units) {
        UnitRoot* other = ref.get();
        if (other && other != unit && !other->is_queued_for_deletion()) units.push_back(other);
    }
    return units;
}

UnitRoot* nearest_unit_where(const UnitRoot* unit, double radius,
                             const std::function<bool(UnitRoot*)>& keep) {
    if (!unit) return nullptr;
    const Map* map = ZoneGlob::get().get_map();
    if (!map) return nullptr;
    const eng::Vector2 from = unit->get_global_position();
    UnitRoot* best = nullptr;
    // Starting from the squared radius makes the range limit and the best distance so far one
    // test, with no square roots.
    double best_sq = radius * radius;
    for (const auto& ref : map->map_units) {
        UnitRoot* other = ref.get();
        if (!other || other == unit || other->is_queued_for_deletion()) continue;
        const double d = (other->get_global_position() - from).length_squared();
        // The filter runs after the distance test, so it is asked only about a unit that would
        // become the new best. An empty filter lets each unit pass.
        if (d < best_sq && (!keep || keep(other))) {
            best_sq = d;
            best = other;
        }
    }
    return best;
}

UnitRoot* nearest_unit(const UnitRoot* unit, double radius) { return nearest_unit_where(unit, radius, {}); }

bool polygon_bounds(const eng::PackedVector2Array& polygon) { return polygon.size() >= 3; }

bool has_chat_partner(const UnitRoot* unit) { return unit && unit->chat_partner.get() != nullptr; }

UnitRoot* live(UnitRoot* unit) { return unit && !unit->is_queued_for_deletion() ? unit : nullptr; }

bool is_live_npc(const UnitRoot* unit) {
    if (!unit || !unit->unit_data || unit->unit_data->unit_type != UnitType::NPC) return false;
    const UnitInfo* info = unit->get_unit_info();
    // A unit without info counts as alive; only an is_dead mark rules it out.
    return !(info && info->is_dead);
}

double now_seconds() {
    const eng::SceneTree* tree = eng::SceneTree::current();
    // Milliseconds become seconds, so 2500 reads as 2.5; without a scene tree the clock stands at
    // 0.
    return tree ? static_cast<double>(tree->get_ticks_msec()) / 1000.0 : 0.0;
}

bool on_cooldown(const eng::Blackboard& vars, const eng::StringName& var) {
    if (!vars.has(var)) return false;
    // A 2 second stamp set at 10.0 holds 12.0: 11.9 is still barred, 12.0 is free.
    return now_seconds() < vars.get(var).as_float(0.0);
}

void stamp_cooldown(eng::Blackboard& vars, const eng::StringName& var, double seconds) {
    vars.set(var, now_seconds() + seconds);
}

double sociability_weight(const eng::Blackboard& vars) {
    // A missing variable reads as 0 and gives the middle weight of 0.5.
    return (vars.get("wander_sociability", 0.0).as_float(0.0) + 1.0) / 2.0;
}

void turn_toward(UnitRoot* unit, eng::Vector2 point) {
    UnitSkeleton* skeleton = unit ? unit->get_skeleton() : nullptr;
    if (!skeleton) return;
    const eng::Vector2 offset = point - unit->get_global_position();
    if (offset != eng::Vector2()) skeleton->request_facing_from_vector(offset);
}

bool has_conversations(std::string_view dialogue_id, std::string_view prefix) {
    if (dialogue_id.empty() || !DiaGlob::has_dialogue(dialogue_id)) return false;
    const auto def = DiaGlob::get().get_def(dialogue_id);
    return def && !def->get_titles_with_prefix(prefix).empty();
}

bool StandstillWait::step(const UnitRoot* unit) {
    if (settled_) return true;
    const UnitBody* body = unit ? unit->get_unit_body() : nullptr;
    // A unit without a body has nothing to wait for and settles too. The tick that settles still
    // returns false, which gives the extra frame; later calls return true without looking at the
    // body again until reset.
    if (!body || body->is_stopped) settled_ = true;
    return false;
}

}  // namespace quib::field_tasks
