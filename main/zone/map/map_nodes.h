#pragma once

#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "main/unit/map_space_visitor.h"
#include "main/unit/unit_enums.h"
// Bonfires keep their own files; map code finds them here with the other map nodes.
#include "main/zone/bonfire_map_node.h"

namespace quib {

// Where arriving heroes are placed; chosen by the map the party came from.
class SpawnPoint : public eng::Node2D {
public:
    static const eng::ClassInfo& static_class_info();

    std::string last_map_name;
    bool set_as_default = false;
    // The party's facing on arrival; the circle of positions turns with it.
    UnitFacing facing = UnitFacing::RIGHT;

    // `count` points on a circle of that radius around the spawn point, the first straight ahead;
    // the point itself for one.
    std::vector<eng::Vector2> get_spawn_positions_for_circle(double radius, int count) const;
};

// Puts one foe of an encounter on the map once the party is placed, with the health it kept from a
// battle lost to it today.
class FoeSpawner : public eng::Node2D {
public:
    static const eng::ClassInfo& static_class_info();

    UnitFacing facing = UnitFacing::DOWN;
    int foe_id = 0;
    std::string foe_name;
    int level = 1;
    UnitRank unit_rank = UnitRank::PATHETIC;
    int encounter_id = 0;

    eng::Signal<eng::Node*> foe_added_to_map;

protected:
    void _ready() override;

private:
    void on_map_units_placed();
};

// Puts non-player characters on the map and limits how many of them chat at once.
class NpcSpawner : public eng::Node2D {
public:
    static const eng::ClassInfo& static_class_info();

    std::string npc_name = "Npc";
    UnitFacing facing = UnitFacing::RIGHT;
    std::string skeleton_scene;
    std::vector<std::string> map_task_tags;
    std::vector<eng::WeakRef<eng::Node2D>> anchor_nodes;
    // A node holding a "polygon" field (points in its own space): where the characters wander.
    eng::WeakRef<eng::Node2D> wander_polygon;
    std::string dialogue_id;
    // 0 or less: no limit.
    int max_chats = 1;
    int active_chats = 0;

    eng::Signal<eng::Node*> npc_added_to_map;

    // False when the chats of this spawner's characters are at their limit; else counts one more.
    bool try_acquire_chat_slot();
    void release_chat_slot();

protected:
    void _ready() override;

private:
    void on_map_units_placed();
};

// A y-sorted region of a map; announces when the led hero enters or leaves it.
class MapSpace : public MapSpaceBase {
public:
    // A space's overlap area reports the bodies that step into it and out of it.
    void _on_body_entered(eng::Node* body);
    void _on_body_exited(eng::Node* body);

protected:
    void _ready() override;
};

}  // namespace quib
