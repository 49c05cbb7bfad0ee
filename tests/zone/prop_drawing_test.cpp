// How scattered props draw: trees sorting among the units of their map space, a grass patch in one
// batched draw, and blades swaying from their feet.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/skeletal_sprite.h"
#include "engine/core/scene_tree.h"
#include "engine/render/gl_backend.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/multimesh_instance_2d.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "main/game_types.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/map_nodes/dist_polygon/dist_polygon.h"
#include "main/zone/map_nodes/dist_polygon/prop_factory.h"
#include "main/zone/map_nodes/props/prop.h"
#include "main/zone/zone_glob.h"
#include "tests/support/shot_window.h"

namespace quib::test {
namespace {

using eng::Vector2;

struct HeadlessField {
    HeadlessField() {
        register_game_types();
        renderer.attach(tree);
        space = tree.get_root()->create_child<MapSpace>();
    }
    // Where an item first drew this frame, or -1.
    int drawn_at(const eng::Object* item) const {
        const std::vector<uint64_t> order = backend.item_order();
        auto it = std::find(order.begin(), order.end(), item->get_instance_id());
        return it == order.end() ? -1 : int(it - order.begin());
    }
    eng::SceneTree tree;
    eng::NullBackend backend;
    eng::Renderer renderer{backend};
    MapSpace* space = nullptr;
};

TEST(PropDrawing, AGrovesTreesDrawOneByOneAmongTheUnitsOfTheirMapSpace) {
    HeadlessField field;
    auto grove = std::make_unique<DistPolygon>();
    grove->set_distribution_type(DistPolygon::Types::TREES);
    grove->did_calculate = true;
    std::unique_ptr<eng::Node2D> baked = GroveTreeFactory().bake_container({{120, 300}, {100, 100}});
    ASSERT_EQ(baked->get_child_count(), 2);
    auto* far_tree = static_cast<eng::Node2D*>(baked->get_child(0));
    auto* near_tree = static_cast<eng::Node2D*>(baked->get_child(1));
    grove->add_child(std::move(baked));
    field.space->add_child(std::move(grove));
    auto* hero = field.space->create_child<eng::SkeletalSprite>();
    hero->set_figure_path("data/figures/hero/brutes/brutus.figure.json");
    hero->set_position({110, 200});
    field.tree.step(1.0 / 60);
    field.tree.step(1.0 / 60);

    const int far_at = field.drawn_at(far_tree->first_child_of<eng::SkeletalSprite>());
    const int hero_at = field.drawn_at(hero);
    const int near_at = field.drawn_at(near_tree->first_child_of<eng::SkeletalSprite>());
    ASSERT_GE(far_at, 0);
    ASSERT_GE(near_at, 0);
    EXPECT_LT(far_at, hero_at) << "the hero stands in front of the tree above it";
    EXPECT_LT(hero_at, near_at) << "and behind the tree below it";
    hero->set_position({110, 380});
    field.tree.step(1.0 / 60);
    EXPECT_GT(field.drawn_at(hero), field.drawn_at(near_tree->first_child_of<eng::SkeletalSprite>()))
        << "walking below both trees, it draws over them";
}

// A tree sorts by its origin, so its trunk's foot must stand there: on the meadow, a hero a step
// above a trunk's foot draws behind the tree and a step below it in front.
TEST(PropDrawing, AMeadowTreeSortsByItsTrunksFoot) {
    HeadlessField field;
    eng::Node* map =
        field.tree.get_root()->add_child(ZoneGlob::create_map(ZoneGlob::Zone::DEBUG_ZONE, "tutorial"));
    auto* space = map->get_node_as<MapSpace>("MeadowSpace");
    ASSERT_NE(space, nullptr);
    auto* hero = space->create_child<eng::SkeletalSprite>();
    hero->set_figure_path("data/figures/hero/brutes/brutus.figure.json");
    field.tree.step(1.0 / 60);
    int trees = 0;
    for (eng::Node* child : space->get_children()) {
        auto* grove_tree = dynamic_cast<Prop*>(child);
        if (!grove_tree) continue;
        ++trees;
        const eng::SkeletalSprite* sprite = grove_tree->marrow.get();
        ASSERT_NE(sprite, nullptr);
        const Vector2 foot = grove_tree->get_global_position();
        for (double step : {-8.0, 8.0}) {
            hero->set_global_position(foot + Vector2(20, step));
            field.tree.step(1.0 / 60);
            ASSERT_GE(field.drawn_at(hero), 0);
            ASSERT_GE(field.drawn_at(sprite), 0);
            const bool hero_first = field.drawn_at(hero) < field.drawn_at(sprite);
            EXPECT_EQ(hero_first, step < 0) << child->get_name() << " at " << foot.y << ", hero " << step;
        }
    }
    EXPECT_EQ(trees, 3);
}

std::vector<Vector2> patch(int blades) {
    std::vector<Vector2> at;
    for (int i = 0; i < blades; ++i) at.push_back({20.0 + (i * 53) % 500, 300.0 + (i * 31) % 200});
    return at;
}

TEST(PropDrawing, AGrassPatchIsOneDrawOfEveryBladeThroughTheWind) {
    HeadlessField field;
    std::unique_ptr<eng::Node2D> grass = MultiMeshGrassFactory().bake_container(patch(400));
    auto* blades = grass->first_child_of<eng::MultiMeshInstance2D>();
    ASSERT_NE(blades, nullptr);
    field.space->add_child(std::move(grass));
    field.tree.step(1.0 / 60);
    int draws = 0;
    for (const eng::NullBackend::Record& r : field.backend.records()) {
        if (r.item_id != blades->get_instance_id()) continue;
        ++draws;
        EXPECT_EQ(r.vertex_count, 400u * 4);
        ASSERT_NE(r.material, nullptr);
        EXPECT_EQ(r.material->get_shader(), eng::Shader::wind());
        ASSERT_NE(r.texture, nullptr) << "the atlas is found";
    }
    EXPECT_EQ(draws, 1);
}

// The leftmost lit column of a screen row, or -1.
int leftmost(const eng::Image& shot, int row, eng::Color ground) {
    for (int x = 0; x < shot.get_width(); ++x) {
        const eng::Color c = shot.get_pixel(x, row);
        if (std::abs(c.g - ground.g) > 0.08 || std::abs(c.r - ground.r) > 0.08) return x;
    }
    return -1;
}

// One blade of the atlas, drawn eight times its size and leaning as far as the wind takes it: its
// feet stay where they stand and only its upper part moves. Also the GPU draws a whole patch of grass
// in one call.
TEST(PropDrawing, InAWindowBladesSwayFromTheirFeetAndAPatchIsOneDrawCall) {
    test_support::ShotWindow window;
    const eng::Color ground(0.2, 0.2, 0.24);
    if (!window.open(ground)) GTEST_SKIP() << "no window can be opened here";
    register_game_types();
    eng::Node* root = window.app.get_tree().get_root();
    std::unique_ptr<eng::Node2D> grass = MultiMeshGrassFactory().bake_container({{0, 0}});
    auto* blade = grass->first_child_of<eng::MultiMeshInstance2D>();
    ASSERT_NE(blade, nullptr);
    eng::MultiMesh& mesh = *blade->get_multimesh();
    mesh.set_instance_transform(0, eng::Transform2D::from_parts({400, 600}, 0.0, {8, 8}));
    // At this phase and a standstill wind the sway sits at its full strength.
    mesh.set_instance_custom_data(0, eng::Color(0.25, 0, 0, 0));
    blade->get_material()->set_shader_parameter("speed", 0.0001);
    root->add_child(std::move(grass));

    auto shot_at = [&](double strength) {
        blade->get_material()->set_shader_parameter("strength", strength);
        window.app.iterate();
        return window.app.get_backend().read_screen();
    };
    const eng::Image still = shot_at(0.0), blown = shot_at(40.0);
    ASSERT_FALSE(still.is_empty());
    // Screen rows: the feet stand on row 600, the region is 24 atlas rows (192 here) tall.
    const int feet = 598, upper = 600 - 150;
    ASSERT_GE(leftmost(still, feet, ground), 0);
    ASSERT_GE(leftmost(still, upper, ground), 0);
    EXPECT_NEAR(leftmost(blown, feet, ground), leftmost(still, feet, ground), 2) << "the feet stay put";
    EXPECT_GT(leftmost(blown, upper, ground) - leftmost(still, upper, ground), 20) << "the blade leans";

    root->get_child(0)->queue_free();
    root->add_child(MultiMeshGrassFactory().bake_container(patch(600)));
    window.app.iterate();
    window.app.iterate();
    EXPECT_EQ(window.app.get_backend().get_draw_calls(), 1);
    window.save("prop_drawing_grass_patch.png");
}

}  // namespace
}  // namespace quib::test
