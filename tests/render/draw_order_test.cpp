/*
 * Checks in what order, where, in which colour and how often a renderer draws the items of a scene
 * tree. Most tests build Drawn nodes under a HeadlessScene root, draw a frame, and compare the
 * backend's item order with ids() or read one item's records for its bounds, modulate, layer or
 * target. Those records describe the latest frame, so a test that changes the tree draws again
 * before it looks. Where vertices matter, a Spy backend with a renderer of its own copies them.
 * Expected camera and window positions rest on a design area of 1408 by 792, whose centre is (704,
 * 396).
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/canvas_layer.h"
#include "engine/render/camera_2d.h"
#include "engine/render/light_2d.h"
#include "engine/render/render_target.h"
#include "tests/render/render_fixture.h"

namespace eng::test {
namespace {

// Turns the expected items, listed in drawing order, into instance ids, the form in which the
// backend reports its order. The pointers are dereferenced at once, so none may be null.
std::vector<uint64_t> ids(std::initializer_list<const Object*> items) {
    std::vector<uint64_t> out;
    for (const Object* o : items) out.push_back(o->get_instance_id());
    return out;
}

TEST(DrawOrder, LayersDrawBottomToTopWhateverTheirPlaceInTheTree) {
    HeadlessScene s;
    // The layers are created as 10, 1 and -1, with a plain item in between, so tree order and
    // layer order disagree. An item under no CanvasLayer counts as layer 0, which puts it between
    // -1 and 1.
    auto* top = s.root()->create_child<CanvasLayer>();
    top->set_layer(10);
    Drawn* on_top = top->create_child<Drawn>(square());
    Drawn* on_default = s.root()->create_child<Drawn>(square());
    auto* map = s.root()->create_child<CanvasLayer>();
    map->set_layer(1);
    Drawn* on_map = map->create_child<Drawn>(square());
    auto* below = s.root()->create_child<CanvasLayer>();
    below->set_layer(-1);
    Drawn* under_all = below->create_child<Drawn>(square());
    s.frame();
    EXPECT_EQ(s.backend.item_order(), ids({under_all, on_default, on_map, on_top}));
    EXPECT_EQ(s.of(on_top).at(0).layer, 10);
    EXPECT_EQ(s.of(on_default).at(0).layer, 0);
}

TEST(DrawOrder, LayersOfTheSameNumberKeepTreeOrder) {
    HeadlessScene s;
    auto* a = s.root()->create_child<CanvasLayer>();
    auto* b = s.root()->create_child<CanvasLayer>();
    a->set_layer(4);
    b->set_layer(4);
    // The item in b is created before the one in a, so creation order would give the wrong answer.
    // What decides is that layer a precedes layer b in the tree.
    Drawn* in_b = b->create_child<Drawn>(square());
    Drawn* in_a = a->create_child<Drawn>(square());
    s.frame();
    EXPECT_EQ(s.backend.item_order(), ids({in_a, in_b}));
}

TEST(DrawOrder, ZIndexOrdersInsideALayerAndAddsToTheParentsWhenRelative) {
    HeadlessScene s;
    Drawn* raised = s.root()->create_child<Drawn>(square());
    raised->set_z_index(5);
    Drawn* plain = s.root()->create_child<Drawn>(square());
    Drawn* lowered = s.root()->create_child<Drawn>(square());
    lowered->set_z_index(-2);
    // z 5 + 1 = 6: above the raised item although drawn earlier in the tree.
    Drawn* child_of_raised = raised->create_child<Drawn>(square());
    child_of_raised->set_z_index(1);
    // Absolute z 3 ignores the parent's 5.
    Drawn* absolute = raised->create_child<Drawn>(square());
    absolute->set_z_index(3);
    // Without this the item would add its parent's 5 to its own 3 and draw last at 8. As an
    // absolute 3 it falls behind its own parent.
    absolute->set_z_as_relative(false);
    s.frame();
    // The final z values are -2, 0, 3, 5 and 6, which is the order listed.
    EXPECT_EQ(s.backend.item_order(), ids({lowered, plain, absolute, raised, child_of_raised}));
}

// Items of one z keep their tree order among the others, whether a layer holds a few z or a great many.
TEST(DrawOrder, ItemsOfOneZKeepTreeOrderAmongFewOrManyOtherZ) {
    // Three items share each z, so the runs cover 9 items on 3 levels and 60 items on 20. Sorting
    // that is correct but not stable would fail here.
    for (int levels : {3, 20}) {
        HeadlessScene s;
        std::vector<Drawn*> items;
        for (int i = 0; i < 3 * levels; ++i) {
            Drawn* d = s.root()->create_child<Drawn>(square());
            d->set_z_index(levels - 1 - i % levels);  // highest first in the tree
            items.push_back(d);
        }
        // Builds the expected order by collecting one z at a time in tree order. With three levels
        // the items have z 2, 1, 0, 2, 1, 0, 2, 1, 0, so the order by position in the tree is 2,
        // 5, 8, then 1, 4, 7, then 0, 3, 6.
        std::vector<uint64_t> expected;
        for (int z = 0; z < levels; ++z)
            for (Drawn* d : items)
                if (d->get_z_index() == z) expected.push_back(d->get_instance_id());
        s.frame();
        EXPECT_EQ(s.backend.item_order(), expected) << levels << " z";
    }
}

TEST(DrawOrder, ChildrenDrawAfterTheirParentInTreeOrder) {
    HeadlessScene s;
    Drawn* parent = s.root()->create_child<Drawn>(square());
    Drawn* first = parent->create_child<Drawn>(square());
    // The grandchild is created before second, but what counts is the walk: a child's whole
    // subtree draws before the parent's next child.
    Drawn* grandchild = first->create_child<Drawn>(square());
    Drawn* second = parent->create_child<Drawn>(square());
    Drawn* sibling = s.root()->create_child<Drawn>(square());
    s.frame();
    EXPECT_EQ(s.backend.item_order(), ids({parent, first, grandchild, second, sibling}));
}

TEST(DrawOrder, YSortedParentOrdersChildrenByYAndMovesEachSubtreeAsOneBlock) {
    HeadlessScene s;
    // The map has no paint function, so it sorts its children without showing up in the order
    // itself.
    Drawn* map = s.root()->create_child<Drawn>();
    map->set_y_sort_enabled(true);
    Drawn* low = map->create_child<Drawn>(square());
    low->set_position({0, 300});
    Drawn* low_shadow = low->create_child<Drawn>(square());
    // This puts the shadow at a global y of -100, above everything else. Sorted by itself it would
    // draw first, yet it has to follow low at 300.
    low_shadow->set_position({0, -400});  // its own y does not matter: it goes with its parent
    Drawn* high = map->create_child<Drawn>(square());
    high->set_position({0, 100});
    Drawn* middle = map->create_child<Drawn>(square());
    middle->set_position({0, 200});
    Drawn* tie = map->create_child<Drawn>(square());
    tie->set_position({50, 200});  // equal y keeps tree order
    s.frame();
    EXPECT_EQ(s.backend.item_order(), ids({high, middle, tie, low, low_shadow}));

    // Only a position changes, with no redraw queued. The order must be worked out again from
    // current positions, even though the drawing commands can be kept.
    high->set_position({0, 900});
    s.frame();
    EXPECT_EQ(s.backend.item_order(), ids({middle, tie, low, low_shadow, high}));
}

// A camp inside the hall sorts its own walkers and moves among the hall's as one block, by its own y.
TEST(DrawOrder, AYSortedChildOfAYSortedParentSortsItsOwnBlockAndMovesAsOne) {
    HeadlessScene s;
    Drawn* hall = s.root()->create_child<Drawn>();
    hall->set_y_sort_enabled(true);
    Drawn* guard = hall->create_child<Drawn>(square());
    guard->set_position({0, 250});
    Drawn* camp = hall->create_child<Drawn>(square());
    camp->set_position({0, 200});
    camp->set_y_sort_enabled(true);
    // With the camp at 200, far stands at a global y of 290 and near at 150. Mixed in with the
    // hall's children they would land on either side of the guard at 250. As one block they stay
    // directly behind the camp, sorted between themselves.
    Drawn* far = camp->create_child<Drawn>(square());
    far->set_position({0, 90});
    Drawn* near = camp->create_child<Drawn>(square());
    near->set_position({0, -50});
    Drawn* door = hall->create_child<Drawn>(square());
    door->set_position({0, 100});
    s.frame();
    EXPECT_EQ(s.backend.item_order(), ids({door, camp, near, far, guard}));

    // The whole block now belongs after the guard. The children moved by the same 100, so near
    // still comes before far.
    camp->set_position({0, 300});
    s.frame();
    EXPECT_EQ(s.backend.item_order(), ids({door, guard, camp, near, far}));
}

TEST(DrawOrder, YSortUsesGlobalYUnderAMovedParent) {
    HeadlessScene s;
    Drawn* holder = s.root()->create_child<Drawn>();
    holder->set_position({0, 1000});
    // Under the holder the global y values are 1020 for a and 980 for b, so b draws first although
    // a comes first in the tree.
    holder->set_y_sort_enabled(true);
    Drawn* a = holder->create_child<Drawn>(square());
    a->set_position({0, 20});
    Drawn* b = holder->create_child<Drawn>(square());
    b->set_position({0, -20});
    s.frame();
    EXPECT_EQ(s.backend.item_order(), ids({b, a}));
}

TEST(DrawOrder, TopLevelItemIgnoresItsParentsTransformButKeepsItsPlaceAndModulate) {
    HeadlessScene s;
    Drawn* parent = s.root()->create_child<Drawn>(square());
    parent->set_position({100, 100});
    parent->set_scale({2, 2});
    parent->set_modulate(Color(0.5, 0.5, 0.5, 1));
    Drawn* cursor = parent->create_child<Drawn>(square());
    // Drops the parent's offset and scale but not its colour or its place in the order: the cursor
    // still draws between its parent and the next child, at half brightness.
    cursor->set_as_top_level(true);
    cursor->set_position({5, 7});
    Drawn* normal = parent->create_child<Drawn>(square());
    normal->set_position({5, 7});
    s.frame();
    EXPECT_EQ(s.backend.item_order(), ids({parent, cursor, normal}));
    Rect2 top = s.of(cursor).at(0).bounds;
    EXPECT_EQ(top.position, Vector2(5, 7));
    EXPECT_EQ(top.size, Vector2(10, 10));
    Rect2 inner = s.of(normal).at(0).bounds;
    // The child's position is scaled by the parent before the offset is added: 100 + 5 * 2 = 110
    // and 100 + 7 * 2 = 114. The 10-unit square doubles as well.
    EXPECT_EQ(inner.position, Vector2(110, 114));
    EXPECT_EQ(inner.size, Vector2(20, 20));
    EXPECT_EQ(s.of(cursor).at(0).modulate, Color(0.5, 0.5, 0.5, 1));
}

TEST(Modulate, PassesToChildrenWhileSelfModulateStaysWithTheItem) {
    HeadlessScene s;
    Drawn* parent = s.root()->create_child<Drawn>(square());
    parent->set_modulate(Color(0.5, 1, 1, 1));
    parent->set_self_modulate(Color(1, 0.25, 1, 1));
    Drawn* child = parent->create_child<Drawn>(square());
    child->set_modulate(Color(1, 1, 0.5, 0.5));
    Drawn* grandchild = child->create_child<Drawn>(square());
    // Colours above 1 stay above 1: the shader brightens with them.
    grandchild->set_self_modulate(Color(3, 1, 1, 1));
    s.frame();
    // The parent's own draw multiplies both of its colours, so green is 1 * 0.25. The child
    // inherits just the modulate, which is why its green is back at 1. The grandchild's red is 0.5
    // * 3 = 1.5, with no clamping to 1.
    EXPECT_EQ(s.of(parent).at(0).modulate, Color(0.5, 0.25, 1, 1));
    EXPECT_EQ(s.of(child).at(0).modulate, Color(0.5, 1, 0.5, 0.5));
    EXPECT_EQ(s.of(grandchild).at(0).modulate, Color(1.5, 1, 0.5, 0.5));
    // The node can work out its colour without a renderer, and the two results have to agree.
    EXPECT_TRUE(grandchild->get_draw_modulate().is_equal_approx(s.of(grandchild).at(0).modulate));
}

TEST(Modulate, PlainNodesAndLayersStartTheChainAfresh) {
    HeadlessScene s;
    Drawn* tinted = s.root()->create_child<Drawn>(square());
    tinted->set_modulate(Color(0.5, 0.5, 0.5, 1));
    // A node that is no canvas item breaks the chain, so the item below it starts from an
    // untouched Color() instead of the grey two levels up. The layer further down does the same.
    Node* plain = tinted->create_child<Node>();
    Drawn* below_plain = plain->create_child<Drawn>(square());
    auto* layer = tinted->create_child<CanvasLayer>();
    Drawn* in_layer = layer->create_child<Drawn>(square());
    s.frame();
    EXPECT_EQ(s.of(below_plain).at(0).modulate, Color());
    EXPECT_EQ(s.of(in_layer).at(0).modulate, Color());
}

TEST(Modulate, VertexColoursCarryTheModulate) {
    HeadlessScene s;
    Drawn* item =
        s.root()->create_child<Drawn>([](Canvas& c) { c.draw_rect(Rect2(0, 0, 4, 4), Color(0.5, 1, 1, 1)); });
    item->set_modulate(Color(2, 0.5, 1, 1));
    // The null backend keeps no vertices, so read them through a backend of our own.
    struct Spy : NullBackend {
        Vertex first{};
        void draw(const DrawBatch& b) override {
            NullBackend::draw(b);
            // Each batch overwrites the last, which is enough for a scene with one rectangle.
            // Reading element 0 needs a batch that has vertices.
            first = b.vertices[0];
        }
    } spy;
    Renderer r(spy);
    r.draw_frame(s.root());
    // The rectangle's own red of 0.5 times the modulate's 2 gives 1, and green is 1 * 0.5. The
    // colours arrive already multiplied in the vertices.
    EXPECT_FLOAT_EQ(spy.first.r, 1.0f);
    EXPECT_FLOAT_EQ(spy.first.g, 0.5f);
}

TEST(Visibility, HiddenItemsHideTheirSubtreeAndHiddenLayersDrawNothing) {
    HeadlessScene s;
    Drawn* hidden = s.root()->create_child<Drawn>(square());
    Drawn* under_hidden = hidden->create_child<Drawn>(square());
    hidden->hide();
    auto* layer = s.root()->create_child<CanvasLayer>();
    Drawn* in_hidden_layer = layer->create_child<Drawn>(square());
    layer->hide();
    Drawn* shown = s.root()->create_child<Drawn>(square());
    Drawn* leaving = s.root()->create_child<Drawn>(square());
    leaving->queue_free();
    // The renderer is called directly after queue_free, with no tree step in between. Leaving out
    // the item that is about to go is therefore the renderer's own job.
    s.renderer.draw_frame(s.tree);
    EXPECT_EQ(s.backend.item_order(), ids({shown}));
    (void)under_hidden;
    (void)in_hidden_layer;
}

TEST(Views, ViewsDrawInnermostFirstEvenUnderAHiddenOrDepartingBranch) {
    // A portrait view inside a closed menu, one inside a freed panel, and a view nested in a view:
    // each still draws its picture for whoever shows it, inner views before the views holding them.
    HeadlessScene s;
    auto* menu = s.root()->create_child<Drawn>(square());
    auto* portrait = menu->create_child<RenderTarget>(Vector2i{16, 16});
    Drawn* face = portrait->create_child<Drawn>(square());
    menu->hide();
    auto* panel = s.root()->create_child<Drawn>(square());
    auto* badge = panel->create_child<RenderTarget>(Vector2i{16, 16});
    Drawn* emblem = badge->create_child<Drawn>(square());
    auto* outer = s.root()->create_child<RenderTarget>(Vector2i{32, 32});
    Drawn* frame = outer->create_child<Drawn>(square());
    auto* inner = outer->create_child<RenderTarget>(Vector2i{16, 16});
    Drawn* eye = inner->create_child<Drawn>(square());
    Drawn* world = s.root()->create_child<Drawn>(square());
    s.frame();
    // The panel leaves after one complete frame, and draw_frame then runs with no step in between.
    // The badge inside it has to be drawn a second time from a branch that is already marked for
    // removal.
    panel->queue_free();
    s.renderer.draw_frame(s.tree);

    // The squares of the hidden menu and of the leaving panel are missing, but the views inside
    // them are drawn. The eye precedes the frame because its view sits inside the outer one, whose
    // picture may show it. The window's own item comes last.
    EXPECT_EQ(s.backend.item_order(), ids({face, emblem, eye, frame, world}));
    // Two frames, two pictures for each view: being hidden, leaving or nested makes a view neither
    // skip a frame nor draw twice.
    for (const RenderTarget* v : {portrait, badge, outer, inner}) EXPECT_EQ(v->get_frames_drawn(), 2u);
    for (const Drawn* d : {face, emblem, eye, frame}) EXPECT_TRUE(s.of(d).at(0).in_target);
    EXPECT_FALSE(s.of(world).at(0).in_target);
}

TEST(Redraw, ItemsDrawAgainOnlyWhenARedrawIsQueued) {
    HeadlessScene s;
    Drawn* item = s.root()->create_child<Drawn>(square());
    s.frame();
    s.frame();
    s.frame();
    EXPECT_EQ(item->draws, 1);
    EXPECT_EQ(s.backend.total_draws(), 1);  // kept commands still draw every frame
    item->queue_redraw();
    s.frame();
    EXPECT_EQ(item->draws, 2);
    // Giving the item another paint function is enough to queue a redraw; no queue_redraw follows.
    // The new function issues two commands, so the total shows that the old one was replaced, not
    // added to.
    item->set_paint([](Canvas& c) {
        c.draw_rect(Rect2(0, 0, 1, 1), Color());
        c.draw_circle({0, 0}, 4, Color());
    });
    s.frame();
    EXPECT_EQ(s.backend.total_draws(), 2);
}

// Kept commands belong to their item: one drawn by a second renderer between frames keeps them in
// both, and one hidden long enough to lose them draws anew without taking another item's.
TEST(Redraw, KeptCommandsStayWithTheirItem) {
    HeadlessScene s;
    Drawn* banner = s.root()->create_child<Drawn>(square(Color(1, 0, 0, 1)));
    NullBackend other_backend;
    Renderer other(other_backend);
    // The two renderers take turns for three rounds. If a draw by one made the other's kept
    // commands stale, the count would reach 6 instead of 2.
    for (int i = 0; i < 3; ++i) {
        s.frame();
        other.draw_frame(s.root());
    }
    EXPECT_EQ(banner->draws, 2) << "once for each renderer";
    ASSERT_EQ(other_backend.total_draws(), 1);
    EXPECT_EQ(other_backend.records()[0].modulate, Color(1, 1, 1, 1));

    banner->hide();
    // The wait must be long enough for the renderer to give up the hidden banner's commands. The
    // flag is created only afterwards, so it could move into whatever storage was released.
    for (int i = 0; i < 240; ++i) s.frame();
    // Two commands against the banner's one: the record counts at the end would show at once if
    // either item had picked up the other's drawing.
    Drawn* flag = s.root()->create_child<Drawn>([](Canvas& c) {
        c.draw_rect(Rect2(0, 0, 4, 4), Color(0, 1, 0, 1));
        c.draw_circle({2, 2}, 2, Color(0, 1, 0, 1));
    });
    s.frame();
    banner->show();
    s.frame();
    s.frame();
    // Two draws from the rounds above plus one after it reappears. The second renderer draws no
    // more frames, so it adds nothing.
    EXPECT_EQ(banner->draws, 3) << "its commands were dropped while hidden";
    EXPECT_EQ(flag->draws, 1);
    EXPECT_EQ(s.of(banner).size(), 1u);
    EXPECT_EQ(s.of(flag).size(), 2u);
}

TEST(Redraw, AnItemWhoseRedrawAnEarlierDrawQueuesDrawsAgainInThatFrame) {
    HeadlessScene s;
    Drawn* first = s.root()->create_child<Drawn>(square());
    Drawn* second = s.root()->create_child<Drawn>(square());
    s.frame();
    // The first item draws before the second and asks for its redraw halfway through the frame.
    // The renderer therefore has to check for a queued redraw when it reaches an item, not just
    // once at the start.
    first->set_paint([second](Canvas& c) {
        c.draw_rect(Rect2(0, 0, 10, 10), Color(1, 0, 0, 1));
        second->queue_redraw();
    });
    s.frame();
    EXPECT_EQ(first->draws, 2);
    EXPECT_EQ(second->draws, 2) << "queued after the frame's items were gathered";
}

TEST(Redraw, SmallItemsKeepTheirOwnLookWhileManyMoreAppearAndChange) {
    HeadlessScene s;
    struct Spy : NullBackend {
        std::map<uint64_t, std::vector<Vertex>> seen;
        void draw(const DrawBatch& b) override {
            NullBackend::draw(b);
            // Keeps the latest vertices by item, replacing earlier ones, so one frame with
            // hundreds of items can be inspected afterwards.
            seen[b.item_id].assign(b.vertices, b.vertices + b.vertex_count);
        }
    } spy;
    Renderer r(spy);
    Drawn* banner =
        s.root()->create_child<Drawn>([](Canvas& c) { c.draw_rect(Rect2(5, 6, 10, 10), Color(1, 0, 0, 1)); });
    r.draw_frame(s.root());
    // Enough newcomers that the renderer's kept commands move to larger storage.
    std::vector<Drawn*> crowd;
    // The newcomers are blue and start at another corner, so the banner's position and its red
    // would both give away a mix-up.
    for (int i = 0; i < 300; ++i) crowd.push_back(s.root()->create_child<Drawn>(square(Color(0, 0, 1, 1))));
    r.draw_frame(s.root());
    // References into a std::map survive later insertions, but the contents behind this one change
    // with the banner's next draw. The checks must therefore come before the following draw_frame.
    const auto& corners = spy.seen[banner->get_instance_id()];
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_FLOAT_EQ(corners[0].x, 5.0f);
    EXPECT_FLOAT_EQ(corners[0].y, 6.0f);
    EXPECT_FLOAT_EQ(corners[2].x, 15.0f);
    EXPECT_FLOAT_EQ(corners[0].r, 1.0f);
    EXPECT_FLOAT_EQ(corners[0].b, 0.0f);

    // From a box to a disc and back to a smaller box.
    banner->set_paint([](Canvas& c) { c.draw_circle({0, 0}, 8, Color(0, 1, 0, 1)); });
    r.draw_frame(s.root());
    // A disc needs more than the four vertices of the box, so the kept commands must grow in place
    // of the old ones. Going back to a box then checks that no vertices of the disc are left over.
    EXPECT_GT(spy.seen[banner->get_instance_id()].size(), 4u);
    banner->set_paint([](Canvas& c) { c.draw_rect(Rect2(1, 2, 3, 4), Color(0, 1, 0, 1)); });
    r.draw_frame(s.root());
    const auto& small = spy.seen[banner->get_instance_id()];
    ASSERT_EQ(small.size(), 4u);
    // The far corner is position plus size: 1 + 3 = 4 and 2 + 4 = 6.
    EXPECT_FLOAT_EQ(small[2].x, 4.0f);
    EXPECT_FLOAT_EQ(small[2].y, 6.0f);
    EXPECT_FLOAT_EQ(small[0].g, 1.0f);
    EXPECT_EQ(spy.seen[crowd.back()->get_instance_id()].size(), 4u);
}

TEST(Camera, TheCurrentCameraCentresItsPositionAndZoomsTheDefaultLayer) {
    HeadlessScene s;
    auto* cam = s.root()->create_child<Camera2D>();
    cam->set_position({1000, 500});
    cam->set_zoom({2, 2});
    // The offset is added to the position, so the view centres on (1010, 500). The world item
    // stands exactly there, which puts its corner in the middle of the design area.
    cam->set_offset({10, 0});
    Drawn* world = s.root()->create_child<Drawn>(square());
    world->set_position({1010, 500});
    auto* hud = s.root()->create_child<CanvasLayer>();
    Drawn* on_screen = hud->create_child<Drawn>(square());
    on_screen->set_position({20, 30});
    auto* follows = s.root()->create_child<CanvasLayer>();
    follows->set_follow_viewport(true);
    Drawn* following = follows->create_child<Drawn>(square());
    following->set_position({1010, 500});
    s.frame();

    EXPECT_TRUE(cam->is_current());
    // The zoom doubles the 10-unit square but leaves the centred corner at (704, 396). A layer
    // that follows the viewport gets the same result, while the plain one keeps its screen
    // position and size.
    EXPECT_EQ(s.of(world).at(0).bounds, Rect2(704, 396, 20, 20));
    EXPECT_EQ(s.of(following).at(0).bounds, Rect2(704, 396, 20, 20));
    EXPECT_EQ(s.of(on_screen).at(0).bounds, Rect2(20, 30, 10, 10));
    Transform2D t = s.renderer.get_canvas_transform();
    EXPECT_EQ(t.xform(Vector2(1010, 500)), Vector2(704, 396));
    // At zoom 2 the window shows half the design area, 704 by 396 world units. It begins half of
    // that before the centre, at (658, 302).
    Rect2 visible = s.renderer.get_visible_rect();
    EXPECT_EQ(visible.position, Vector2(1010 - 352, 500 - 198));
    EXPECT_EQ(visible.size, Vector2(704, 396));
}

TEST(Camera, TheLastCameraMadeCurrentWinsAndDisabledCamerasNeverDo) {
    HeadlessScene s;
    auto* first = s.root()->create_child<Camera2D>();
    auto* second = s.root()->create_child<Camera2D>();
    // The first camera to enter becomes current by itself, and a second one does not take over
    // until it asks.
    EXPECT_EQ(Camera2D::get_current(&s.tree), first);
    second->make_current();
    EXPECT_EQ(Camera2D::get_current(&s.tree), second);
    EXPECT_FALSE(first->is_current());
    // Disabling the current camera hands the role back to the one that is still enabled.
    second->set_enabled(false);
    EXPECT_EQ(Camera2D::get_current(&s.tree), first);
    // With the first camera gone and the second still disabled, no candidate is left. The canvas
    // then falls back to the identity transform.
    first->queue_free();
    s.frame();
    EXPECT_EQ(Camera2D::get_current(&s.tree), nullptr);
    EXPECT_EQ(s.renderer.get_canvas_transform(), Transform2D());
}

TEST(Camera, ACameraInsideAnOffScreenViewFramesThatViewAndNeverTheWindow) {
    HeadlessScene s;
    auto* view = s.root()->create_child<RenderTarget>(Vector2i{64, 64});
    auto* portrait_cam = view->create_child<Camera2D>();  // enters first and is made current
    portrait_cam->set_position({500, 500});
    portrait_cam->make_current();
    Drawn* subject = view->create_child<Drawn>(square());
    subject->set_position({500, 500});
    // This camera enters after another has already been made current, but that one belongs to the
    // view. The window still has no camera, so this one takes the role without asking.
    auto* main_cam = s.root()->create_child<Camera2D>();
    main_cam->set_position({100, 100});
    Drawn* world = s.root()->create_child<Drawn>(square());
    world->set_position({100, 100});
    s.frame();

    EXPECT_TRUE(main_cam->is_current());
    EXPECT_TRUE(portrait_cam->is_current()) << "current in its own view";
    EXPECT_EQ(Camera2D::get_current(&s.tree), main_cam);
    // Passing a view asks for the camera of that view, and leaving it out asks for the window's.
    // Both can be current at the same time.
    EXPECT_EQ(Camera2D::get_current(&s.tree, view), portrait_cam);
    EXPECT_EQ(s.of(world).at(0).bounds, Rect2(704, 396, 10, 10));
    NullBackend::Record in_view = s.of(subject).at(0);
    EXPECT_TRUE(in_view.in_target);
    EXPECT_EQ(in_view.bounds, Rect2(32, 32, 10, 10)) << "centred in the 64 × 64 picture";
}

TEST(Viewport, TheDesignAreaIsFittedToTheWindowWithItsAspectKept) {
    NullBackend backend;
    Renderer r(backend);
    struct Case {
        Vector2i window;
        Rect2 expected;
    };
    // The scale is the smaller of the two ratios. A 1408 by 1000 window keeps scale 1 and splits
    // the spare 208 rows into bars of 104. At 1000 by 792 the width decides: 792 * 1000 / 1408 =
    // 562.5 high. Half of the spare 229.5 is 114.75, and the expected offset is the whole pixel
    // below it.
    for (const Case& c :
         {Case{{1408, 792}, Rect2(0, 0, 1408, 792)}, Case{{2816, 1584}, Rect2(0, 0, 2816, 1584)},
          Case{{1408, 1000}, Rect2(0, 104, 1408, 792)}, Case{{1000, 792}, Rect2(0, 114, 1000, 562.5)}}) {
        r.set_window_size(c.window);
        Rect2 vp = r.get_viewport_rect();
        EXPECT_NEAR(vp.position.x, c.expected.position.x, 0.01) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(vp.position.y, c.expected.position.y, 0.01) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(vp.size.x, c.expected.size.x, 0.01);
        EXPECT_NEAR(vp.size.y, c.expected.size.y, 0.01);
    }
    r.set_window_size({1408, 1000});
    // The bar above the picture is taken off before scaling, so window row 104 is design row 0.
    EXPECT_EQ(r.window_to_design({704, 104}), Vector2(704, 0));
}

TEST(Lights, PointLightsLightTheirLayerOverTheAmbientModulation) {
    HeadlessScene s;
    auto* ambient = s.root()->create_child<CanvasModulate>();
    ambient->set_color(Color(0.2, 0.2, 0.3, 1));
    Drawn* lit = s.root()->create_child<Drawn>(square());
    auto* light = s.root()->create_child<PointLight2D>();
    light->set_energy(1.5);
    // The second layer has an ambient colour but no light of its own. The light on the default
    // layer must not reach it.
    auto* dark_layer = s.root()->create_child<CanvasLayer>();
    auto* dark_ambient = dark_layer->create_child<CanvasModulate>();
    dark_ambient->set_color(Color(0.5, 0.5, 0.5, 1));
    Drawn* unlit = dark_layer->create_child<Drawn>(square());
    s.frame();
    EXPECT_TRUE(s.of(lit).at(0).lit);
    // With a light present the ambient colour is handed to the backend separately. Multiplying it
    // into the item as well would darken the item twice.
    EXPECT_EQ(s.of(lit).at(0).modulate, Color());  // the light pass applies the ambient
    EXPECT_FALSE(s.of(unlit).at(0).lit);
    EXPECT_EQ(s.of(unlit).at(0).modulate, Color(0.5, 0.5, 0.5, 1));  // folded in without lights
    EXPECT_EQ(s.backend.lights_drawn(), 1);
    EXPECT_EQ(s.backend.last_ambient(), Color(0.2, 0.2, 0.3, 1));

    // Without an enabled light there is no light pass to apply the ambient colour, so the item's
    // modulate has to carry it from this frame on.
    light->set_enabled(false);
    s.frame();
    EXPECT_EQ(s.backend.lights_drawn(), 0);
    EXPECT_EQ(s.of(lit).at(0).modulate, Color(0.2, 0.2, 0.3, 1));
}

TEST(Lights, ALightAfterNestedLayersStillLightsItsOwnLayer) {
    HeadlessScene s;
    // Many layers nested under items of the default canvas, met before the default canvas's light.
    for (int i = 0; i < 40; ++i) {
        Drawn* holder = s.root()->create_child<Drawn>(square());
        auto* nested = holder->create_child<CanvasLayer>();
        nested->set_layer(2 + i);
        nested->create_child<Drawn>(square());
    }
    Drawn* lit = s.root()->create_child<Drawn>(square());
    s.root()->create_child<PointLight2D>();
    s.frame();
    EXPECT_EQ(s.backend.lights_drawn(), 1);
    EXPECT_TRUE(s.of(lit).at(0).lit);
}

}  // namespace
}  // namespace eng::test
