/*
 * Drives the guest session through the signals of NetGlob and PartyGlob and checks which hero the
 * guest owns, how far that hero may go and whose input moves it. A claim is not made inside the
 * signal that causes it, so the tests step the world before they expect one. The session, the
 * globs and the input are shared through get(), so a test in which a guest joins also lets it
 * leave.
 */
#include "main/session/guest_session.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "main/net/net_glob.h"
#include "main/party/party_glob.h"
#include "main/session/session_system.h"
#include "main/unit/controller/input_controller.h"
#include "main/unit/controller/move_to_controller.h"
#include "main/unit/unit_body.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

// The session system listens for the guest and keeps its hero.
void add_session_system(ServiceWorld& world) {
    world.main->add_child(std::make_unique<SessionSystem>())->set_name(SessionSystem::NodeName);
}

TEST(GuestSessionTest, TheGuestSteersTheSecondHeroUntilItLeaves) {
    ServiceWorld world;
    add_session_system(world);
    GuestSession& guest = GuestSession::get();
    NetGlob& net = NetGlob::get();
    UnitRoot* led = world.spawn_hero(1, 50, 50);
    net.guest_joined.emit();
    EXPECT_EQ(guest.claimed_hero(), nullptr) << "one hero: nothing to claim";
    UnitRoot* second = world.spawn_hero(2, 50, 50);
    eng::LogCapture log;
    // The led hero is settled before the heroes are announced, and the claim then falls on the one
    // that is not led.
    world.party->make_hero_active(led, false);
    PartyGlob::get().emit_heroes_added_to_map();
    EXPECT_EQ(guest.claimed_hero(), nullptr) << "the claim waits for the end of the frame";
    world.step(0.016);
    ASSERT_EQ(guest.claimed_hero(), second);
    EXPECT_EQ(second->unit_data->owner_player_id, NetGlob::PLAYER_GUEST);
    EXPECT_TRUE(second->remote_input_controller);
    EXPECT_TRUE(log.contains("[GuestSession] claimed slot 1 hero (id=2)"));

    // A click far away walks the hero only to the leash around the led hero.
    led->get_unit_body()->set_global_position({0, 0});
    net.guest_move_to_received.emit({2000, 0});
    ASSERT_TRUE(second->move_to_controller);
    // The clicked point (2000, 0) is shortened along the line from the led hero. That hero was put
    // at the origin, so the result is the leash length along x.
    EXPECT_EQ(second->move_to_controller->move_to_point, eng::Vector2(GuestSession::LEASH_RADIUS, 0));

    net.guest_left.emit();
    EXPECT_EQ(guest.claimed_hero(), nullptr);
    EXPECT_EQ(second->unit_data->owner_player_id, NetGlob::PLAYER_HOST);
    EXPECT_FALSE(second->remote_input_controller);
    EXPECT_TRUE(log.contains("[GuestSession] released hero (id=2)"));
}

TEST(GuestSessionTest, TheHostsKeysNeverSteerTheGuestsHero) {
    ServiceWorld world;
    add_session_system(world);
    GuestSession& guest = GuestSession::get();
    // Input is shared state, so it is reset here and again at the end to keep held keys and added
    // actions from reaching other tests.
    eng::Input::get().reset();
    eng::Input::get().add_action("move_right");
    UnitRoot* led = world.spawn_hero(1, 50, 50);
    UnitRoot* second = world.spawn_hero(2, 50, 50);
    world.party->make_hero_active(led);
    NetGlob::get().guest_joined.emit();
    PartyGlob::get().emit_heroes_added_to_map();
    world.step(0.016);
    ASSERT_EQ(guest.claimed_hero(), second);
    ASSERT_TRUE(second->remote_input_controller);
    // One key press goes into the tree both heroes live in. The guest's controller must still read
    // zero while the led hero's reads (1, 0).
    eng::Input::get().inject_action(world.tree, "move_right", true);
    EXPECT_EQ(second->remote_input_controller->get_move_direction(), eng::Vector2());
    ASSERT_TRUE(led->input_controller);
    EXPECT_EQ(led->input_controller->get_move_direction(), eng::Vector2(1, 0));
    NetGlob::get().guest_left.emit();
    eng::Input::get().reset();
}

TEST(GuestSessionTest, TheSoftLeashTakesAwayTheOutwardPushThenPullsBack) {
    struct Case {
        const char* name;
        eng::Vector2 input;
        double distance;  // body at (-distance, 0), leader at the origin
        eng::Vector2 expected;
    };
    // The body is on the negative x side, so input -1 points away from the leader. At 455 the
    // outward part is halved, giving -0.5, while (0, 1) has no outward part and stays whole. At
    // 600 the input no longer matters and the result points back to the leader, (1, 0).
    const Case cases[] = {
        {"inside the inner radius", {-1, 0}, 300, {-1, 0}},
        {"half way through the soft zone", {-1, 0}, 455, {-0.5, 0}},
        {"sideways input is kept", {0, 1}, 455, {0, 1}},
        {"past the leash the leader pulls", {-1, 0}, 600, {1, 0}},
        {"no input past the leash", {0, 0}, 600, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::Vector2 m = GuestSession::soft_leash_clamp(c.input, {-c.distance, 0}, {0, 0});
        EXPECT_NEAR(m.x, c.expected.x, 1e-9);
        EXPECT_NEAR(m.y, c.expected.y, 1e-9);
    }
}

}  // namespace
}  // namespace quib::test
