#include "ai/tasks/a_unit/field_task_helpers.h"

#include "main/unit/unit_root.h"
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

UnitRoot* nearest_unit(const UnitRoot* unit, double radius) {
    if (!unit) return nullptr;
    const eng::Vector2 from = unit->get_global_position();
    UnitRoot* best = nullptr;
    double best_sq = radius * radius;
    for (UnitRoot* other : other_units(unit)) {
        const double d = (other->get_global_position() - from).length_squared();
        if (d < best_sq) {
            best_sq = d;
            best = other;
        }
    }
    return best;
}

bool polygon_bounds(const eng::PackedVector2Array& polygon) { return polygon.size() >= 3; }

bool has_chat_partner(const UnitRoot* unit) { return unit && unit->chat_partner.get() != nullptr; }

}  // namespace quib::field_tasks
