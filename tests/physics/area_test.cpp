/*
 * Exercises how areas notice bodies and other areas, by changing a small physics map, ticking it
 * and reading a log of entries and exits such as "+Hero -Hero". Taking the log also empties it, so
 * each check covers only what happened since the previous one. Changes to layers, shapes,
 * monitoring or position are reported at the next tick, not inside the call that made them. Two
 * tests look at the broad phase instead: one counts the pairs tested, the other queries the grid
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/physics/broad_phase.h"
#include "tests/physics/physics_fixture.h"

namespace eng::test {
namespace {

TEST(AreaOverlaps, ABodyWalkingThroughAnAreaEntersAndLeavesOnce) {
    PhysicsMap m;
    Area2D* exit = m.area({100, 0}, rect(40, 40), "Exit");
    AreaLog log(*exit);
    CharacterBody2D* hero = m.body({0, 0}, 10, "Hero");
    m.tick();
    EXPECT_EQ(log.take(), "");
    // The area spans x 80 to 120 and the hero has radius 10, so they overlap while the hero's
    // centre is between about 70 and 130. With steps of 1/60 s, velocity 240 moves 4 units a step:
    // 84 after the 21st move, which is inside, and 240 at the end, well past.
    for (int i = 0; i < 60; ++i) {
        hero->set_velocity({240, 0});
        hero->move_and_slide();
        m.tick();
        if (i == 20) {
            EXPECT_TRUE(exit->overlaps_body(hero));
            EXPECT_EQ(exit->get_overlapping_bodies(), std::vector<PhysicsBody2D*>{hero});
        }
    }
    // One entry and one exit over the whole walk; an area that reported again on every tick spent
    // inside would fail here.
    EXPECT_EQ(log.take(), "+Hero -Hero");
    EXPECT_FALSE(exit->has_overlapping_bodies());
}

// An area detects a body when its mask and the body's layer share at least one bit. For example,
// 0b1010 and 0b0110 share 0b0010.
struct LayerCase {
    const char* what;
    uint32_t area_mask, body_layer;
    bool detected;
};

TEST(AreaOverlaps, AnAreaSeesOnlyBodiesOnLayersItsMaskNames) {
    const LayerCase cases[] = {
        {"same single layer", 1u << 2, 1u << 2, true},
        {"different layers", 1u << 2, 1u << 5, false},
        {"one shared bit of several", 0b1010u, 0b0110u, true},
        {"the top layer, bit 32", 0x80000000u, 0x80000000u, true},
        {"an empty mask", 0u, 0xFFFFFFFFu, false},
    };
    for (const auto& c : cases) {
        // A new map for each case keeps bodies and areas of earlier cases out of the result.
        PhysicsMap m;
        Area2D* a = m.area({0, 0}, circle(30));
        a->set_collision_mask(c.area_mask);
        CharacterBody2D* b = m.body({5, 0});
        b->set_collision_layer(c.body_layer);
        m.tick();
        EXPECT_EQ(a->overlaps_body(b), c.detected) << c.what;
    }
}

TEST(AreaOverlaps, ChangingABodysLayerAtRunTimeMovesItInOrOut) {
    PhysicsMap m;
    Area2D* a = m.area({0, 0}, circle(30), "Camera");
    a->set_collision_mask_value(3, true);
    AreaLog log(*a);
    CharacterBody2D* b = m.body({5, 0}, 10, "Hero");
    // With no layer bits set, the body matches no mask, so it goes unseen although it stands
    // inside the circle.
    b->set_collision_layer(0);
    m.tick();
    EXPECT_EQ(log.take(), "");
    b->set_collision_layer_value(3, true);
    m.tick();
    EXPECT_EQ(log.take(), "+Hero");
    b->set_collision_layer_value(3, false);
    m.tick();
    EXPECT_EQ(log.take(), "-Hero");
}

TEST(AreaOverlaps, AreasSeeMonitorableAreasOnly) {
    PhysicsMap m;
    Area2D* space = m.area({0, 0}, rect(200, 200), "Space");
    AreaLog log(*space);
    Area2D* arrow = m.area({10, 10}, circle(4), "Arrow");
    Area2D* hidden = m.area({-10, 10}, circle(4), "Hidden");
    // Hidden lies within Space just as Arrow does, so being monitorable is the only thing that
    // keeps it out of the log.
    hidden->set_monitorable(false);
    m.tick();
    EXPECT_EQ(log.take(), "+Arrow");
    EXPECT_EQ(space->get_overlapping_areas(), std::vector<Area2D*>{arrow});
    hidden->set_monitorable(true);
    m.tick();
    EXPECT_EQ(log.take(), "+Hidden");
}

TEST(AreaMonitoring, SwitchingOffReportsEveryBodyLeavingAtTheEndOfTheFrame) {
    PhysicsMap m;
    Area2D* a = m.area({0, 0}, rect(200, 200), "Door");
    AreaLog log(*a);
    m.body({-20, 0}, 10, "Hero");
    m.body({20, 0}, 10, "Foe");
    m.tick();
    EXPECT_EQ(log.take(), "+Hero +Foe");

    bool exited_during_call = false;
    // A second listener beside the log, to catch a signal sent from inside set_monitoring itself.
    a->body_exited.connect([&](PhysicsBody2D*) { exited_during_call = true; });
    a->set_monitoring(false);
    EXPECT_FALSE(exited_during_call) << "nothing is reported before the frame ends";
    // The overlap list is held back together with the signals, so both still describe the old
    // state until the tick.
    EXPECT_EQ(a->get_overlapping_bodies().size(), 2u);
    m.tick();
    EXPECT_EQ(log.take(), "-Hero -Foe");
    EXPECT_FALSE(a->has_overlapping_bodies());
    m.tick(3);
    EXPECT_EQ(log.take(), "") << "a switched-off area reports nothing";

    a->set_monitoring(true);
    m.tick();
    // The bodies have not moved; switching monitoring on reports whoever is already inside as
    // newly entered.
    EXPECT_EQ(log.take(), "+Hero +Foe");
}

TEST(AreaMonitoring, OffAndOnAgainInOneFrameChangesNothing) {
    PhysicsMap m;
    Area2D* a = m.area({0, 0}, rect(200, 200), "Door");
    AreaLog log(*a);
    m.body({0, 0}, 10, "Hero");
    m.tick();
    log.take();
    a->set_monitoring(false);
    a->set_monitoring(true);
    // Only the state at the end of the frame counts, so no exit followed by a fresh entry may
    // appear.
    m.tick();
    EXPECT_EQ(log.take(), "");
    EXPECT_TRUE(a->has_overlapping_bodies());
}

TEST(AreaOverlaps, ABodyFreedInsideIsReportedLeavingAndLeavesNoTrace) {
    PhysicsMap m;
    Area2D* a = m.area({0, 0}, rect(200, 200), "Encounter");
    AreaLog log(*a);
    CharacterBody2D* foe = m.body({0, 0}, 10, "Foe");
    m.tick();
    EXPECT_EQ(log.take(), "+Foe");
    bool body_still_valid = false;
    // The handler reads the body's name, which shows that the exit is reported while the freed
    // body can still be used.
    a->body_exited.connect([&](PhysicsBody2D* b) { body_still_valid = b->get_name() == "Foe"; });
    foe->queue_free();
    m.tick();
    EXPECT_EQ(log.take(), "-Foe");
    EXPECT_TRUE(body_still_valid);
    EXPECT_TRUE(a->get_overlapping_bodies().empty());
    m.tick(2);
    EXPECT_EQ(log.take(), "");
}

TEST(AreaOverlaps, AnAreaFreedWhileABodyIsInsideLetsTheBodyGo) {
    PhysicsMap m;
    Area2D* a = m.area({0, 0}, rect(200, 200), "Trigger");
    CharacterBody2D* hero = m.body({0, 0}, 10, "Hero");
    m.tick();
    ASSERT_TRUE(a->overlaps_body(hero));
    // Frees the area at once rather than at the end of the frame, while the hero is still inside
    // it. The ticks that follow must work without it.
    a->free();
    Area2D* b = m.area({0, 0}, rect(200, 200), "Next");
    m.tick();
    // At 1/60 s a step, 600 covers 10 units, so 30 steps carry the hero 300 units, past the 110 at
    // which it clears the second area.
    hero->set_velocity({600, 0});
    for (int i = 0; i < 30; ++i) {
        hero->move_and_slide();
        m.tick();
    }
    EXPECT_FALSE(b->overlaps_body(hero));
}

TEST(AreaOverlaps, ATreeTornDownWithBodiesInsideAreasEndsCleanly) {
    auto m = std::make_unique<PhysicsMap>();
    m->area({0, 0}, rect(200, 200));
    m->body({0, 0});
    m->tick();
    // Destroys the map while an overlap is still active. The second map then shows that overlaps
    // work normally after such a teardown.
    m.reset();
    PhysicsMap again;
    Area2D* a = again.area({0, 0}, rect(50, 50));
    again.body({0, 0});
    again.tick();
    EXPECT_TRUE(a->has_overlapping_bodies());
}

TEST(AreaOverlaps, AnAreaDisabledShapeStopsCovering) {
    PhysicsMap m;
    Area2D* a = m.area({0, 0}, rect(100, 100), "Zone");
    AreaLog log(*a);
    m.body({0, 0}, 10, "Hero");
    m.tick();
    EXPECT_EQ(log.take(), "+Hero");
    a->first_child_of<CollisionShape2D>()->set_disabled(true);
    m.tick();
    EXPECT_EQ(log.take(), "-Hero");
}

TEST(BroadPhase, FarAwayObjectsAreNeverTestedAgainstEachOther) {
    // Places 400 areas of side 60 at a spacing of 300. The hero at (150, 150) stands in the gap
    // between four of them, 120 units from their nearest sides on each axis.
    PhysicsMap m;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) m.area({i * 300.0, j * 300.0}, rect(60, 60));
    CharacterBody2D* hero = m.body({150, 150});
    m.tick();
    hero->set_velocity({60, 0});
    hero->move_and_slide();
    m.tick();
    // Testing the hero against every area would take 400 pair tests; the limit of 10 holds only if
    // distant objects are skipped.
    EXPECT_LT(m.world().get_last_pair_tests(), 10u) << "one moving body near a handful of areas";
}

TEST(AreaOverlaps, AnAreaCarriedByItsParentsCoversWhereverTheyTakeIt) {
    PhysicsMap m;
    m.body({0, 0}, 10, "Hero");
    auto* squad = add<Node2D>(m.map, "Squad");
    auto* carrier = add<Node2D>(squad, "Carrier");
    auto* zone = add<Area2D>(carrier, "Zone");
    auto* shape = zone->create_child<CollisionShape2D>(rect(40, 40));
    AreaLog log(*zone);
    carrier->set_position({300, 0});
    m.tick();
    EXPECT_EQ(log.take(), "");
    // Makes one change, ticks once and returns what that change alone caused. The steps build on
    // each other, so their order matters.
    auto seen_after = [&](std::function<void()> move) {
        move();
        m.tick();
        return log.take();
    };
    EXPECT_EQ(seen_after([&] {
                  carrier->set_position({10, 0});
              }),
              "+Hero")
        << "the carrier walks onto the hero";
    EXPECT_EQ(seen_after([&] { squad->set_position({0, 200}); }), "-Hero") << "the squad steps aside";
    // The hero belongs to the map as well, so the distance of 200 between it and the squad does
    // not change.
    EXPECT_EQ(seen_after([&] {
                  m.map->set_position({0, -200});
              }),
              "")
        << "the map moves hero and squad alike";
    EXPECT_EQ(seen_after([&] { squad->set_position({0, 0}); }), "+Hero") << "the squad steps back";
    // The zone sits at x 10, so the shape now spans 90 to 130, clear of a hero that reaches only
    // to 10.
    EXPECT_EQ(seen_after([&] { shape->set_position({100, 0}); }), "-Hero") << "the shape alone moves off";
    EXPECT_EQ(seen_after([&] { squad->set_rotation(3.14159265358979); }), "")
        << "the squad turns about, carrying the shape to the other side";
    // The shape's -10 cancels the carrier's 10 within the squad, so the half turn leaves it
    // centred on the hero.
    EXPECT_EQ(seen_after([&] {
                  shape->set_position({-10, 0});
              }),
              "+Hero")
        << "the shape steps back over the hero, seen through the turn";
}

TEST(BroadPhase, QueriesFindWhatIsNearWhereverOnThePlaneAndAfterMoves) {
    BroadPhase grid(100);
    auto found = [&](const Rect2& where) {
        std::vector<uint32_t> out;
        grid.query(where, out);
        // Sorted so that the checks do not depend on the order in which the grid yields ids.
        std::sort(out.begin(), out.end());
        return out;
    };
    grid.insert(0, Rect2(10, 10, 20, 20));
    grid.insert(1, Rect2(-5000, -5000, 20, 20));      // the array grows to the far corner
    grid.insert(2, Rect2(1e9, 1e9, 20, 20));          // too far out for the array
    grid.insert(3, Rect2(-3000, -3000, 6000, 6000));  // covers very many cells
    // A query returns candidates, not exact hits: the first one ends at 5 while item 0 begins at
    // 10, yet item 0 is expected because it is near.
    struct Case {
        const char* what;
        Rect2 where;
        std::vector<uint32_t> want;
    };
    const Case cases[] = {
        {"near the first", Rect2(0, 0, 5, 5), {0, 3}},
        {"at the far corner", Rect2(-4990, -4990, 1, 1), {1}},
        {"far out", Rect2(1e9 + 5, 1e9 + 5, 1, 1), {2}},
        {"nowhere", Rect2(4000, -4500, 1, 1), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(found(c.where), c.want) << c.what;

    // These updates cross between near and far storage in both directions of travel: item 0 goes
    // far from its start, and item 2 comes back from beyond the array.
    grid.update(0, Rect2(9000, 9000, 20, 20));
    grid.update(2, Rect2(-4950, -4950, 10, 10));
    grid.remove(1);
    EXPECT_EQ(found(Rect2(0, 0, 5, 5)), (std::vector<uint32_t>{3})) << "the first has left";
    EXPECT_EQ(found(Rect2(9005, 9005, 1, 1)), (std::vector<uint32_t>{0})) << "and is found where it went";
    EXPECT_EQ(found(Rect2(-4990, -4990, 100, 100)), (std::vector<uint32_t>{2}))
        << "the far one came near; the removed one is gone";
    // Item 3 covers many cells and still has to appear only once.
    EXPECT_EQ(found(Rect2(-1e6, -1e6, 2e6, 2e6)), (std::vector<uint32_t>{0, 2, 3})) << "a huge query";
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST(AreaOverlaps, AShapeTakenOffAnAreaStopsCoveringAtOnce) {
    PhysicsMap m;
    Area2D* a = m.area({0, 0}, rect(100, 100), "Zone");
    AreaLog log(*a);
    m.body({0, 0}, 10, "Hero");
    m.tick();
    EXPECT_EQ(log.take(), "+Hero");
    a->first_child_of<CollisionShape2D>()->free();
    // The area loses its shape immediately, while the exit is reported at the next tick.
    EXPECT_FALSE(a->has_shapes());
    m.tick();
    EXPECT_EQ(log.take(), "-Hero");
    auto shape = a->create_child<CollisionShape2D>(rect(100, 100));
    m.tick();
    EXPECT_EQ(log.take(), "+Hero");
    // Holding the returned shape keeps it alive, so the exit comes from detaching it and not from
    // destroying it.
    auto kept = a->remove_child(shape);
    m.tick();
    EXPECT_EQ(log.take(), "-Hero");
}

}  // namespace
}  // namespace eng::test
