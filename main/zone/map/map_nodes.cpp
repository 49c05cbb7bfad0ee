/*
 * Fills a map with foes and characters, and tells walking bodies which space they stand in. Both
 * spawners wait for ZoneGlob's map_units_placed, assemble their units, hand them to the Map
 * through place_unit and give them field behaviour. FoeSpawner first looks in the act tracker's
 * partial encounter, so a foe may return hurt or be left out. NpcSpawner makes one character per
 * place and keeps a count of running chats. MapSpace passes the overlap signals of its child areas
 * on to bodies that implement MapSpaceVisitor.
 */
#include "main/zone/map/map_nodes.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object_ref.h"
#include "engine/physics/area_2d.h"
#include "engine/scene/node_registry.h"
#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/foe/foe_glob.h"
#include "main/helper/math_glob.h"
#include "main/npc/npc_glob.h"
#include "main/npc/npc_system.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"
#include "main/zone/map/map.h"
#include "main/zone/map_nodes/dist_polygon/dist_polygon.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"

namespace quib {

const eng::ClassInfo& SpawnPoint::static_class_info() {
    // The static reference makes the registration run once, on the first call. The defaults given
    // to the fields repeat the header's initialisers, so a change to one has to be made in both.
    static const eng::ClassInfo& info =
        eng::ClassBuilder<SpawnPoint>::make("SpawnPoint", [](eng::ClassBuilder<SpawnPoint>& c) {
            c.field("facing", &SpawnPoint::facing, UnitFacing::RIGHT)
                .field("last_map_name", &SpawnPoint::last_map_name)
                .field("set_as_default", &SpawnPoint::set_as_default, false)
                .base<eng::Node2D>();
        });
    return info;
}

std::vector<eng::Vector2> SpawnPoint::get_spawn_positions_for_circle(double radius, int count) const {
    return MathGlob::get_positions_around_circle(radius, count, UnitGlob::get_rotation_from_facing(facing),
                                                 get_global_position());
}

const eng::ClassInfo& FoeSpawner::static_class_info() {
    static const eng::ClassInfo& info =
        eng::ClassBuilder<FoeSpawner>::make("FoeSpawner", [](eng::ClassBuilder<FoeSpawner>& c) {
            c.field("facing", &FoeSpawner::facing, UnitFacing::DOWN)
                .field("foe_id", &FoeSpawner::foe_id, 0)
                .field("foe_name", &FoeSpawner::foe_name)
                .field("level", &FoeSpawner::level, 1)
                .field("unit_rank", &FoeSpawner::unit_rank, UnitRank::PATHETIC)
                .field("encounter_id", &FoeSpawner::encounter_id, 0)
                .base<eng::Node2D>();
        });
    return info;
}

void FoeSpawner::_ready() {
    ZoneGlob::get().map_units_placed.connect(this, &FoeSpawner::on_map_units_placed);
}

namespace {

// Puts a unit built for a spawner at `position`, facing its way, among the map's units.
UnitRoot* place_unit(std::unique_ptr<UnitRoot> owned, eng::Vector2 position, UnitFacing facing) {
    Map* map = ZoneGlob::get().get_map();
    // Without a map the unit is destroyed together with `owned`, and the null return tells the
    // spawner to skip its signal and the behaviour.
    if (!owned || !map) return nullptr;
    // Taken before the move below, which leaves `owned` empty; after it the unit is reached
    // through this pointer alone.
    UnitRoot* unit = owned.get();
    if (UnitBody* body = unit->get_unit_body()) body->set_global_position(position);
    map->add_unit_to_map(std::move(owned));
    if (UnitSkeleton* skeleton = unit->get_skeleton()) skeleton->current_facing = facing;
    return unit;
}

// The unit's field life: wandering, and still while a battle runs.
void give_map_behavior(UnitRoot& unit) {
    // A null machine is accepted: the unit then stands on the map without field behaviour.
    if (std::unique_ptr<eng::Node> machine = ZoneGlob::create_map_behavior(unit))
        unit.add_child(std::move(machine));
}

}  // namespace

void FoeSpawner::on_map_units_placed() {
    std::unique_ptr<UnitRoot> foe = FoeGlob::get().assemble_base_foe(
        static_cast<FoeGlob::Foe>(foe_id), foe_name, level, unit_rank, encounter_id);
    if (!foe) return;
    // place_unit sets the position again for a living foe, but the branch for a fallen one never
    // gets there and relies on this line.
    if (UnitBody* body = foe->get_unit_body()) body->set_global_position(get_global_position());
    ActTracker* tracker = ActGlob::get().get_tracker();
    const ZoneSystem* zone = ZoneGlob::get().system();
    // An encounter_id of 0 skips the lookup, so such a foe appears with the health it was
    // assembled with.
    if (tracker && zone && encounter_id != 0) {
        const eng::Dictionary partial = tracker->get_partial_encounter(static_cast<int>(zone->current_zone),
                                                                       zone->current_map, encounter_id);
        // Keyed by the foe's place among the encounter's registered foes; an older snapshot by name.
        const int index = FoeGlob::registration_index(foe.get());
        // With index 2 and an entry under 2, that entry is read. Without one the name is tried,
        // and foes sharing a name then read the same entry. If neither key is there, the health
        // stays as assembled.
        const eng::Variant key = partial.has(index) ? eng::Variant(index) : eng::Variant(foe_name);
        if (partial.has(key)) {
            const int64_t health = partial.get(key).as_int();
            if (health <= 0) {
                // It fell in the battle the party lost today: it stays out of the encounter.
                UnitRoot* fallen = foe.get();
                eng::Node* holder = ZoneGlob::get().get_map();
                // The move happens only when there is a map. Otherwise `foe` still owns the unit
                // until the return, so `fallen` points to a live unit in both cases when
                // remove_foe gets it.
                if (holder) holder->add_child(std::move(foe));
                FoeGlob::get().remove_foe(fallen, encounter_id);
                return;
            }
            // Only health above 0 gets here: a stored 35 makes the foe start with 35.
            if (foe->unit_data) foe->unit_data->current_health = static_cast<int>(health);
        }
    }
    UnitRoot* unit = place_unit(std::move(foe), get_global_position(), facing);
    if (!unit) return;
    // The signal goes out before the behaviour is attached; NpcSpawner does these two steps the
    // other way round.
    foe_added_to_map.emit(unit);
    give_map_behavior(*unit);
}

const eng::ClassInfo& NpcSpawner::static_class_info() {
    static const eng::ClassInfo& info =
        eng::ClassBuilder<NpcSpawner>::make("NpcSpawner", [](eng::ClassBuilder<NpcSpawner>& c) {
            c.field("npc_name", &NpcSpawner::npc_name, std::string("Npc"))
                .field("facing", &NpcSpawner::facing, UnitFacing::RIGHT)
                .field("skeleton_scene", &NpcSpawner::skeleton_scene)
                .field("map_task_tags", &NpcSpawner::map_task_tags)
                .property(
                    "anchor_nodes",
                    [](const NpcSpawner& s) {
                        eng::Array out;
                        // The anchors are weak references, so they pass through the class info as
                        // variants, one per anchor and in the same order.
                        for (const auto& ref : s.anchor_nodes) out.push_back(eng::ref_to_variant(ref));
                        return out;
                    },
                    [](NpcSpawner& s, eng::Array nodes) {
                        // Assigning the property replaces the whole list; without the clear, a
                        // second assignment would add to the first.
                        s.anchor_nodes.clear();
                        for (size_t i = 0; i < nodes.size(); ++i)
                            s.anchor_nodes.push_back(eng::ref_from_variant<eng::Node2D>(nodes[i]));
                    })
                .property(
                    "wander_polygon",
                    [](const NpcSpawner& s) { return eng::ref_to_variant(s.wander_polygon); },
                    [](NpcSpawner& s, eng::Variant node) {
                        s.wander_polygon = eng::ref_from_variant<eng::Node2D>(node);
                    })
                .field("dialogue_id", &NpcSpawner::dialogue_id)
                .field("max_chats", &NpcSpawner::max_chats, 1)
                .base<eng::Node2D>();
        });
    return info;
}

bool NpcSpawner::try_acquire_chat_slot() {
    // With max_chats 1 the first call raises active_chats from 0 to 1 and returns true; the next
    // returns false until a release. With max_chats 0 the test is skipped, but chats are still
    // counted. Each true needs one release_chat_slot.
    if (max_chats > 0 && active_chats >= max_chats) return false;
    ++active_chats;
    return true;
}

// The floor at 0 keeps a surplus release from widening the limit: at -1, a max_chats of 1 would
// let two chats start.
void NpcSpawner::release_chat_slot() { active_chats = std::max(0, active_chats - 1); }

void NpcSpawner::_ready() {
    // Returning before the connect means a spawner without a skeleton scene logs the error and
    // puts no characters on the map.
    if (skeleton_scene.empty()) {
        ZoneGlob::Log.error(eng::strf("NpcSpawner '%s' has no skeleton_scene assigned", npc_name.c_str()));
        return;
    }
    ZoneGlob::get().map_units_placed.connect(this, &NpcSpawner::on_map_units_placed);
}

namespace {

// The polygon node's points in map coordinates, through its registered "polygon" field.
std::vector<eng::Vector2> global_polygon(eng::Node2D* node) {
    std::vector<eng::Vector2> points;
    // A null node, an unregistered type, a missing "polygon" field or a value of another type all
    // give an empty list, not an error.
    const eng::NodeTypeInfo* type = node ? eng::node_registry().find_for(*node) : nullptr;
    const eng::FieldRef field = type ? type->find_field("polygon") : eng::FieldRef();
    if (!field) return points;
    const eng::Variant value = field.get(node);
    if (const auto* packed = value.get_if<eng::PackedVector2Array>()) {
        // For an unrotated, unscaled node at (100, 50), the point (10, 0) becomes (110, 50).
        for (const eng::Vector2& point : *packed) points.push_back(node->to_global(point));
    }
    return points;
}

}  // namespace

void NpcSpawner::on_map_units_placed() {
    std::vector<eng::Vector2> anchors;
    for (const auto& anchor : anchor_nodes) {
        // Anchors whose node no longer exists are passed over, so the list can be shorter than
        // anchor_nodes.
        if (eng::Node2D* node = anchor.get()) anchors.push_back(node->get_global_position());
    }
    const std::vector<eng::Vector2> polygon = global_polygon(wander_polygon.get());
    // An anchor polygon gives one place per anchor; without any, the spawner's own place.
    std::vector<eng::Vector2> places;
    // The cast gives null for an unset reference as well as for another node type, and both leave
    // `places` empty.
    if (const auto* dist = dynamic_cast<const DistPolygon*>(wander_polygon.get());
        dist && dist->get_distribution_type() == DistPolygon::Types::NODE2D_ANCHORS)
        places = dist->get_anchor_positions();
    // This also covers an anchor polygon that has no positions, so at least one character is
    // attempted.
    if (places.empty()) places.push_back(get_global_position());
    // Three places give three characters with the same name, dialogue, anchors and polygon; they
    // differ only in where they start. One that fails to assemble is skipped and the rest still
    // come.
    for (const eng::Vector2& place : places) {
        std::unique_ptr<UnitRoot> npc =
            UnitGlob::assemble_npc(npc_name, skeleton_scene, map_task_tags, anchors, polygon, dialogue_id);
        if (!npc) continue;
        NpcGlob::get().register_unit(npc.get(), this);
        UnitRoot* unit = place_unit(std::move(npc), place, facing);
        if (!unit) continue;
        give_map_behavior(*unit);
        npc_added_to_map.emit(unit);
    }
}

void MapSpace::_on_body_entered(eng::Node* body) {
    // Bodies that are not MapSpaceVisitors are ignored.
    if (auto* visitor = dynamic_cast<MapSpaceVisitor*>(body)) visitor->map_space_entered(this);
}

void MapSpace::_on_body_exited(eng::Node* body) {
    if (auto* visitor = dynamic_cast<MapSpaceVisitor*>(body)) visitor->map_space_exited(this);
}

void MapSpace::_ready() {
    // Spaces nested under another node may have an offset; only a direct child of the map is
    // checked.
    ENG_DEV_CHECK(!dynamic_cast<const Map*>(get_parent()) || get_position() == eng::Vector2(),
                  "MapSpace: a map space directly under the map sits at the origin");
    set_y_sort_enabled(true);
    // Its overlap areas tell the bodies walking in and out which space they stand in.
    for (eng::Node* child : get_children()) {
        // Only direct children are looked at; an area deeper in the tree stays unconnected.
        auto* area = dynamic_cast<eng::Area2D*>(child);
        if (!area) continue;
        // Dropping this space's earlier connections first keeps a repeated _ready from reporting
        // each body twice.
        area->body_entered.disconnect_all(this);
        area->body_exited.disconnect_all(this);
        area->body_entered.connect(this, [this](eng::PhysicsBody2D* body) { _on_body_entered(body); });
        area->body_exited.connect(this, [this](eng::PhysicsBody2D* body) { _on_body_exited(body); });
    }
}

}  // namespace quib
