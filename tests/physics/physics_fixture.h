#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/character_body_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/physics_world.h"

namespace eng::test {

// A child of `parent` under the given name.
template <class T>
T* add(Node* parent, std::string name) {
    T* n = parent->create_child<T>();
    n->set_name(name);
    return n;
}

// A map root in a fresh tree, with helpers that place shaped objects on it.
struct PhysicsMap {
    SceneTree tree;
    Node2D* map = nullptr;

    PhysicsMap() { map = add<Node2D>(tree.get_root(), "Map"); }

    template <class T>
    T* place(Vector2 at, ShapeRef shape, std::string name = {}) {
        auto* o = map->create_child<T>();
        if (!name.empty()) o->set_name(name);
        o->set_position(at);
        o->template create_child<CollisionShape2D>(std::move(shape));
        return o;
    }
    Area2D* area(Vector2 at, ShapeRef shape, std::string name = {}) {
        return place<Area2D>(at, std::move(shape), std::move(name));
    }
    CharacterBody2D* body(Vector2 at, double radius = 10.0, std::string name = {}) {
        return place<CharacterBody2D>(at, std::make_shared<CircleShape2D>(radius), std::move(name));
    }
    StaticBody2D* wall(std::vector<Vector2> outline, CollisionPolygon2D::BuildMode mode) {
        auto* w = map->create_child<StaticBody2D>();
        w->create_child<CollisionPolygon2D>(std::move(outline), mode);
        return w;
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) tree.step(1.0 / 60.0);
    }
    PhysicsWorld& world() { return *PhysicsWorld::of(tree); }
};

inline ShapeRef circle(double r) { return std::make_shared<CircleShape2D>(r); }
inline ShapeRef rect(double w, double h) { return std::make_shared<RectangleShape2D>(Vector2(w, h)); }

// An area's reports by name of the other object, in order. The lines outlive the log, since the
// tree's teardown at the end of a test still reports bodies leaving.
struct AreaLog {
    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
    explicit AreaLog(Area2D& a) {
        auto l = lines;
        a.body_entered.connect([l](PhysicsBody2D* b) { l->push_back("+" + b->get_name()); });
        a.body_exited.connect([l](PhysicsBody2D* b) { l->push_back("-" + b->get_name()); });
        a.area_entered.connect([l](Area2D* o) { l->push_back("+" + o->get_name()); });
        a.area_exited.connect([l](Area2D* o) { l->push_back("-" + o->get_name()); });
    }
    std::string take() {
        std::string s;
        for (auto& line : *lines) s += (s.empty() ? "" : " ") + line;
        lines->clear();
        return s;
    }
};

}  // namespace eng::test
