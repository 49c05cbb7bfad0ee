// Props: their factories, the fade while units stand behind them, and units drawn in front of them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "engine/anim/skeletal_sprite.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/character_body_2d.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/render/image.h"
#include "engine/render/multimesh_instance_2d.h"
#include "engine/render/on_screen_enabler_2d.h"
#include "engine/render/polygon_2d.h"
#include "main/game_types.h"
#include "main/unit/map_space_visitor.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/map_nodes/dist_polygon/prop_factory.h"
#include "main/zone/map_nodes/dist_polygon/prop_modulate_area.h"
#include "main/zone/map_nodes/props/prop.h"
#include "main/zone/map_nodes/props/prop_sort_body.h"

namespace quib::test {
namespace {

using eng::Vector2;
using Types = DistPolygon::Types;

// The class name shows which factory was picked; anchors share the tree factory and its area with
// the tree type.
TEST(PropFactories, EachDistributionTypeGetsItsFactoryAndAreaPerProp) {
    struct Case {
        Types type;
        const char* factory;
        double area;
    };
    for (const Case& c :
         {Case{Types::GRASS, "TutorialGrassFactory", 2250.0}, Case{Types::TREES, "GroveTreeFactory", 9000.0},
          Case{Types::GRASS_MULTIMESH, "MultiMeshGrassFactory", 2250.0},
          Case{Types::FLOOR_DECALS, "FloorDecalFactory", 8000.0},
          Case{Types::NODE2D_ANCHORS, "GroveTreeFactory", 9000.0}}) {
        std::unique_ptr<PropFactory> f = PropFactory::get_factory(c.type);
        EXPECT_EQ(f->get_class_name(), c.factory);
        EXPECT_EQ(f->get_default_area_per_prop(), c.area) << c.factory;
    }
    // The base factory has a default of its own, which applies where a subclass gives no other.
    EXPECT_EQ(PropFactory().get_default_area_per_prop(), 5000.0);
}

// No points still give a container, empty but not null, so a caller can add it without a check.
// With points, the props are ordered by rising y whatever order the points came in: 30, -10, 12
// becomes -10, 12, 30.
TEST(PropFactories, ABakedContainerHoldsItsPropsFromTheTopOfTheMapDown) {
    PropFactory plain;
    std::unique_ptr<eng::Node2D> none = plain.bake_container({});
    EXPECT_EQ(none->get_name(), "Props");
    EXPECT_EQ(none->get_child_count(), 0);

    std::unique_ptr<eng::Node2D> props = plain.bake_container({{0, 30}, {5, -10}, {9, 12}});
    ASSERT_EQ(props->get_child_count(), 3);
    std::vector<double> ys;
    for (eng::Node* child : props->get_children())
        ys.push_back(static_cast<eng::Node2D*>(child)->get_position().y);
    EXPECT_EQ(ys, (std::vector<double>{-10, 12, 30}));
}

TEST(PropFactories, BatchedGrassIsOneSwayingMultiMeshOfSmallJitteredBlades) {
    // Seeding the global generator makes the random values drawn from it repeat from run to run.
    eng::global_rng().set_seed(5);
    std::vector<Vector2> spots;
    // The spots already rise in y, so a bake that orders by y leaves spot i at instance i, which
    // the origin check below relies on.
    for (int i = 0; i < 200; ++i) spots.push_back({i * 3.0, i * 2.0});
    std::unique_ptr<eng::Node2D> props = MultiMeshGrassFactory().bake_container(spots);
    EXPECT_EQ(props->get_name(), "Props");
    ASSERT_EQ(props->get_child_count(), 1);
    auto* grass = dynamic_cast<eng::MultiMeshInstance2D*>(props->get_child(0));
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(grass->get_name(), "MultiMeshGrass");
    ASSERT_TRUE(grass->get_material());
    EXPECT_EQ(grass->get_material()->get_shader(), eng::Shader::wind());
    const eng::MultiMesh& mesh = *grass->get_multimesh();
    // Up is negative y. With the bottom edge at y = 0 the instance's origin is the blade's foot,
    // so rotation and scale leave the foot on its spot.
    EXPECT_EQ(mesh.vertices, (std::vector<Vector2>{{-9.5, -24}, {9.5, -24}, {9.5, 0}, {-9.5, 0}}))
        << "the blade stands on its bottom edge";
    // Two triangles that share the diagonal from corner 0 to corner 2 make up the quad.
    EXPECT_EQ(mesh.indices, (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(mesh.get_instance_count(), 200);
    std::set<double> phases;
    for (int i = 0; i < 200; ++i) {
        const eng::Transform2D t = mesh.get_instance_transform(i);
        EXPECT_EQ(t.origin, spots[size_t(i)]);
        // The tilt is in radians, about 3.4 degrees either way. The tiny slack here and below
        // allows for rounding when angle and scale are worked back out of the transform.
        EXPECT_LE(std::abs(t.get_rotation()), 0.06 + 1e-9);
        const double s = t.get_scale().x;
        // A base scale of 0.66 with a tenth of play either way, so 0.594 to 0.726.
        EXPECT_GE(s, 0.66 * 0.9 - 1e-9);
        EXPECT_LE(s, 0.66 * 1.1 + 1e-9);
        const eng::Color custom = mesh.get_instance_custom_data(i);
        // The red channel of the custom data carries the sway phase, from 0 up to but not
        // including 1.
        EXPECT_GE(custom.r, 0.0);
        EXPECT_LT(custom.r, 1.0);
        phases.insert(custom.r);
    }
    // The set drops repeated phases, so a shared constant would leave one entry; the margin below
    // 200 leaves room for chance repeats.
    EXPECT_GT(phases.size(), 150u) << "each blade sways on its own phase";
}

// A missing skin and a skin with an empty pool both end in a container without children, not in a
// null result or a crash. Otherwise the spots are split by texture, one multimesh child for each
// texture drawn.
TEST(PropFactories, FloorDecalsBatchPerTextureWithinTheSkinsJitterAndBakeNothingWithoutASkin) {
    FloorDecalFactory factory;
    EXPECT_EQ(factory.bake_container({{1, 1}})->get_child_count(), 0) << "no skin";
    factory.skin = std::make_shared<FloorDecalSkin>();
    EXPECT_EQ(factory.bake_container({{1, 1}})->get_child_count(), 0) << "empty pool";

    const eng::TextureRef a = eng::Texture::from_image(eng::Image(8, 8));
    const eng::TextureRef b = eng::Texture::from_image(eng::Image(4, 4));
    factory.skin->decal_pool = {a, b};
    factory.skin->rotation_max_deg = 10;
    // Sixty spots make it all but certain that both textures get picked. They all share one
    // position, so this also shows that duplicate spots aren't merged.
    std::vector<Vector2> spots(60, {5, 5});
    std::unique_ptr<eng::Node2D> props = factory.bake_container(spots);
    EXPECT_EQ(props->get_name(), "Props");
    ASSERT_EQ(props->get_child_count(), 2) << "both textures drawn, one batch each";
    int total = 0;
    for (eng::Node* child : props->get_children()) {
        const eng::MultiMesh& mesh = *static_cast<eng::MultiMeshInstance2D*>(child)->get_multimesh();
        // The total counts on across both batches, while i starts again for each.
        for (int i = 0; i < mesh.get_instance_count(); ++i, ++total) {
            const eng::Transform2D t = mesh.get_instance_transform(i);
            // The skin's limit is in degrees and the transform's rotation in radians, so 10
            // becomes about 0.175.
            EXPECT_LE(std::abs(t.get_rotation()), 10 * M_PI / 180 + 1e-9);
            // Only the rotation limit was set above, so 0.8 to 1.2 is the scale range the skin has
            // by default.
            EXPECT_GE(t.get_scale().x, 0.8 - 1e-9);
            EXPECT_LE(t.get_scale().x, 1.2 + 1e-9);
            EXPECT_NEAR(t.get_scale().x, t.get_scale().y, 1e-9) << "no stretching";
        }
    }
    EXPECT_EQ(total, 60);
}

TEST(PropFactories, AnimatedGrassIsASmallTuftThatSleepsOffScreen) {
    // Makes a single prop without baking a container; the sprite and enabler pointers below are
    // valid only as long as tuft lives.
    std::unique_ptr<eng::Node2D> tuft = TutorialGrassFactory()._get_instance();
    auto* sprite = tuft->first_child_of<eng::SkeletalSprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->get_scale(), Vector2(0.66, 0.66));
    auto* enabler = tuft->first_child_of<eng::OnScreenEnabler2D>();
    ASSERT_NE(enabler, nullptr);
    // Position then size: the rectangle runs from -20 to 0 on both axes, up and left of the tuft's
    // origin.
    EXPECT_EQ(enabler->get_rect(), eng::Rect2(-20, -20, 20, 20));
}

// Gives each test a fresh tree with one map node, and moves time on only when frame() is called.
class PropsInTheField : public ::testing::Test {
protected:
    PropsInTheField() {
        register_game_types();
        map = tree.get_root()->create_child<eng::Node2D>();
        map->set_name("Map");
    }
    // The whole time passes in a single step, so a test can jump past a fade with one call.
    void frame(double seconds = 1.0 / 60) { tree.step(seconds); }

    eng::SceneTree tree;
    eng::Node2D* map = nullptr;
};

// The fade area counts the units inside it: the prop stays faded while the count is above zero and
// returns once it reaches zero. The test emits the enter and exit signals by hand, so no body has
// to be moved into place.
TEST_F(PropsInTheField, APropFadesWhileAnyUnitStandsBehindItAndWallsNeverFadeIt) {
    auto* tree_prop = map->create_child<eng::Node2D>();
    PropModulateArea* fade = PropModulateArea::create_and_add_as_child(*tree_prop, 70.0);
    frame();
    ASSERT_EQ(fade->get_child_count(), 1);
    auto* circle = dynamic_cast<eng::CollisionShape2D*>(fade->get_child(0));
    ASSERT_NE(circle, nullptr);
    // The area watches for bodies but isn't itself there for other areas to find.
    EXPECT_FALSE(fade->is_monitorable());

    // These bodies never join the tree; they serve only as the signals' arguments.
    eng::StaticBody2D wall;
    eng::CharacterBody2D first, second;
    fade->body_entered.emit(&wall);
    frame(0.3);
    EXPECT_DOUBLE_EQ(tree_prop->get_modulate().a, 1.0) << "a wall's body is ignored";

    fade->body_entered.emit(&first);
    fade->body_entered.emit(&second);
    frame(0.3);
    // Two units are counted now, and 0.3 s is long enough for the fade to reach its end.
    EXPECT_NEAR(tree_prop->get_modulate().a, 0.09, 1e-9);
    fade->body_exited.emit(&first);
    frame(0.3);
    EXPECT_NEAR(tree_prop->get_modulate().a, 0.09, 1e-9) << "one unit still stands behind it";
    // The wall's exit must be ignored just as its entry was. If it counted, the count would go 2,
    // 1, 0, -1, and the final check for zero would fail.
    fade->body_exited.emit(&wall);
    fade->body_exited.emit(&second);
    // The return has run 0.125 s here and is complete by 0.255 s, after the next frame.
    frame(0.125);
    EXPECT_GT(tree_prop->get_modulate().a, 0.09);
    EXPECT_LT(tree_prop->get_modulate().a, 1.0) << "halfway back";
    frame(0.13);
    EXPECT_DOUBLE_EQ(tree_prop->get_modulate().a, 1.0);
    EXPECT_EQ(fade->body_count, 0);
}

// A body that keeps the spaces it was told it stands in.
class Walker : public eng::CharacterBody2D, public MapSpaceVisitor {
public:
    // Entries aren't filtered on the way in, so being told twice about one space would show as two
    // entries.
    std::vector<MapSpaceBase*> spaces;
    void map_space_entered(MapSpaceBase* s) override { spaces.push_back(s); }
    void map_space_exited(MapSpaceBase* s) override { std::erase(spaces, s); }
};

TEST_F(PropsInTheField, AMapSpaceTellsTheBodiesOnItsGroundOnceThatTheyStandInIt) {
    // The ground area and its polygon are in place before the space enters the tree, so the space
    // can find them when it does.
    auto made = std::make_unique<MapSpace>();
    auto* area = made->create_child<eng::Area2D>();
    area->create_child<eng::CollisionPolygon2D>(std::vector<Vector2>{{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    auto* space = static_cast<MapSpace*>(map->add_child(std::move(made)));
    frame();
    EXPECT_TRUE(space->is_y_sort_enabled());

    Walker walker;
    area->body_entered.emit(&walker);
    // Comparing the whole list checks that the space reported itself, and only once.
    EXPECT_EQ(walker.spaces, std::vector<MapSpaceBase*>{space});
    area->body_exited.emit(&walker);
    EXPECT_TRUE(walker.spaces.empty());
}

// Built whole before it joins the map, as a map scene brings it.
PropSortBody* sort_body(eng::Node& parent, Vector2 at) {
    // The parent takes ownership and the caller gets a plain pointer. The ground is a 20 by 20
    // square that starts at the body's own height and reaches down, in front of the prop.
    auto body = std::make_unique<PropSortBody>();
    body->set_position(at);
    auto* area = body->create_child<eng::Area2D>();
    area->create_child<eng::CollisionPolygon2D>(std::vector<Vector2>{{-10, 0}, {10, 0}, {10, 20}, {-10, 20}});
    return static_cast<PropSortBody*>(parent.add_child(std::move(body)));
}

// The sort body makes a second map space from its ground and puts it next to the prop's space.
// Siblings draw in order, so units in the new space come out over everything in the first one.
TEST_F(PropsInTheField, UnitsInFrontOfAPropGetASpaceOfTheirOwnDrawnAfterThePropsSpace) {
    auto* space = map->create_child<MapSpace>();
    // A sibling that was there before shows that the new space goes in right behind the prop's
    // space and not at the end of the map.
    auto* later = map->create_child<MapSpace>();
    auto* prop = space->create_child<eng::Node2D>();
    prop->set_position({100, 50});
    PropSortBody* body = sort_body(*prop, {0, 5});
    frame();

    ASSERT_EQ(map->get_child_count(), 3);
    auto* front = dynamic_cast<MapSpace*>(map->get_child(1));
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->get_name(), "PropSortFront");
    EXPECT_EQ(map->get_child(2), later);
    EXPECT_EQ(body->front_space.get(), front);
    auto* area = front->first_child_of<eng::Area2D>();
    ASSERT_NE(area, nullptr);
    // On no layer, the area can't be detected by others; it only looks for bodies through its
    // mask.
    EXPECT_EQ(area->get_collision_layer(), 0u);
    EXPECT_EQ(area->get_collision_mask(), 17u);
    // Prop (100, 50) plus body (0, 5) plus first corner (-10, 0).
    EXPECT_EQ(area->first_child_of<eng::CollisionPolygon2D>()->get_polygon()[0], Vector2(90, 55))
        << "the ground in front, in the map's coordinates";
    // The body's original area stops watching once the copy does, so the same ground isn't
    // reported twice.
    EXPECT_FALSE(body->first_child_of<eng::Area2D>()->is_monitoring());

    Walker walker;
    area->body_entered.emit(&walker);
    EXPECT_EQ(walker.spaces, std::vector<MapSpaceBase*>{front});
    area->body_exited.emit(&walker);
    EXPECT_TRUE(walker.spaces.empty());

    // The front space is a child of the map and not of the body, so freeing the body has to remove
    // it explicitly.
    body->free();
    frame();
    EXPECT_EQ(map->get_child_count(), 2) << "the front space goes with its sort body";
}

// Only the figure survives the move: it goes straight under the map space, keeping its world
// position, and the holder is removed. After the frames, holder, crate and plain may no longer be
// used.
TEST_F(PropsInTheField, AHandPlacedPropsFigureMovesIntoItsMapSpaceWhereItSortsAmongTheUnits) {
    auto* space = map->create_child<MapSpace>();
    auto holder = std::make_unique<PropHolder>();
    holder->set_position({40, 0});
    auto* crate = holder->create_child<Prop>();
    crate->set_position({0, 30});
    auto* figure = crate->create_child<eng::SkeletalSprite>();
    crate->marrow = figure;
    auto* plain = holder->create_child<Prop>();
    // With this flag off the prop's sprite isn't moved and goes away with the holder, which is why
    // the space ends up with a single child.
    plain->is_marrow = false;
    plain->create_child<eng::SkeletalSprite>();
    space->add_child(std::move(holder));
    frame();
    frame();
    EXPECT_EQ(figure->get_parent(), space);
    // Holder (40, 0) plus crate (0, 30), although the parent has changed.
    EXPECT_EQ(figure->get_global_position(), Vector2(40, 30)) << "where it was placed";
    EXPECT_EQ(space->get_child_count(), 1) << "the holder went, with what was left of its props";
}

TEST_F(PropsInTheField, ASortBodyOutsideAnyMapSpaceOrWithoutAnOutlineOnlyWarns) {
    // Must exist before the first frame, since the warnings come while the bodies enter and run.
    eng::LogCapture log;
    PropSortBody* outside = sort_body(*map, {});
    frame();
    EXPECT_TRUE(log.contains("PropSortBody: no parent MapSpace found"));
    EXPECT_EQ(outside->front_space.get(), nullptr);
    // With no front space to take over, the body's own area is left watching.
    EXPECT_TRUE(outside->first_child_of<eng::Area2D>()->is_monitoring());

    auto* space = map->create_child<MapSpace>();
    auto bare = std::make_unique<PropSortBody>();
    // This one does stand in a map space, but its area has no polygon, which leads to the second
    // warning.
    bare->create_child<eng::Area2D>();
    space->add_child(std::move(bare));
    frame();
    EXPECT_TRUE(log.contains("PropSortBody: no collision polygon defined"));
    // The outside body and the space itself, with no front space added for either case.
    EXPECT_EQ(map->get_child_count(), 2);
}

}  // namespace
}  // namespace quib::test
