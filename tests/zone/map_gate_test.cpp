/*
 * Places a gate scene in a small service world and checks how its lock, its animation and its
 * saved state fit together. The tests act on a gate through its area's presence signals or through
 * open(), lock() and unlock(), step time in whole frames, then read its progress, navigation
 * layers, zone data and the ordered list of signals it sent. The fixture's place() does the shared
 * wiring; any state a gate should restore has to be in the zone data before that call.
 */
#include "main/zone/map_gate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/nav/navigation_link_2d.h"
#include "engine/nav/navigation_region_2d.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resource_loader.h"
#include "main/game_types.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/zone_data.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"
#include "tests/chief/service_world.h"
#include "tests/support/frames.h"

namespace quib::test {
namespace {

using test_clock::Frame;

// The yard's gate, packaged as every map places it, with the passage it guards.
class MapGateTest : public ::testing::Test {
protected:
    MapGateTest() {
        register_game_types();
        world.zone->current_zone = Zone::IMPERIUM_PRISON;
        world.zone->current_map = "jailyard";
        world.zone->set_zone_as_visited(Zone::IMPERIUM_PRISON);
        region = world.main->create_child<eng::NavigationRegion2D>();
        link = world.main->create_child<eng::NavigationLink2D>();
    }
    // Returns null when the scene does not load, does not build or has no MapGate at its root.
    // Every gate placed gets the fixture's one region and one link.
    MapGate* place(const std::string& id, bool auto_close = true, bool starts_locked = false) {
        auto scene = eng::ResourceLoader::load_scene("main/zone/map_nodes/gate/map_gate");
        auto built = scene ? scene->instantiate() : nullptr;
        auto* gate = dynamic_cast<MapGate*>(built.get());
        if (!gate) return nullptr;
        // Set before add_child, so the gate has its identifier, its lock setting and its
        // navigation nodes when it enters the tree.
        gate->gate_id = id;
        gate->auto_close = auto_close;
        gate->starts_locked = starts_locked;
        gate->nav_region = eng::WeakRef<eng::NavigationRegion2D>(region);
        gate->nav_link = eng::WeakRef<eng::NavigationLink2D>(link);
        world.main->add_child(std::move(built));
        // Connected before the terrain signal below, so an opening or closing sent in answer to it
        // would show up in events. Gates placed in the same test share that list.
        gate->opening_started.connect(world.main, [this] { events.push_back("opening_started"); });
        gate->opening_finished.connect(world.main, [this] { events.push_back("opening_finished"); });
        gate->closing_started.connect(world.main, [this] { events.push_back("closing_started"); });
        gate->closing_finished.connect(world.main, [this] { events.push_back("closing_finished"); });
        ZoneGlob::get().emit_map_terrain_ready();
        return gate;
    }
    ZoneData& record() { return *ZoneGlob::get().get_current_zone_data(); }
    // Rounds to the nearest whole frame, so a wait may fall up to half a frame short; adding one
    // Frame makes it outlast an animation.
    void seconds(double s) { world.step(Frame, static_cast<int>(s / Frame + 0.5)); }

    ServiceWorld world;
    eng::NavigationRegion2D* region = nullptr;
    eng::NavigationLink2D* link = nullptr;
    std::vector<std::string> events;
};

TEST_F(MapGateTest, ALockedGateStaysShutAndBarsOnlyThePartysWay) {
    MapGate* gate = place("yard_gate", true, true);
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(gate->area(), nullptr);
    EXPECT_TRUE(gate->is_locked());
    // The lock narrows both the region and the link to the non-party layer rather than switching
    // them off, so other units keep their way through.
    EXPECT_EQ(region->get_navigation_layers(), NavLayer::NON_PARTY);
    EXPECT_EQ(link->get_navigation_layers(), NavLayer::NON_PARTY);

    gate->area()->presence_entered.emit();
    seconds(1.0);
    EXPECT_FALSE(gate->is_opened()) << "a body at a locked gate";

    // Connected after place(), so the lock the gate started with is not counted: the list holds
    // false from unlock() and true from the lock() at the end.
    std::vector<bool> lock_changes;
    gate->locked_changed.connect(world.main, [&](bool now) { lock_changes.push_back(now); });
    gate->unlock();
    EXPECT_EQ(region->get_navigation_layers(), NavLayer::ALL_UNITS);
    EXPECT_EQ(link->get_navigation_layers(), NavLayer::ALL_UNITS);
    EXPECT_FALSE(gate->is_opened()) << "unlocking does not open it";
    // The fallback is true, so only an entry really stored as false passes.
    EXPECT_FALSE(record().get_map_entry("yard_gate_locked").as_bool(true));
    EXPECT_FALSE(record().has_map_entry("yard_gate_opened"))
        << "a gate that closes itself keeps no open state";

    gate->open();
    seconds(gate->animation_length() + Frame);
    EXPECT_EQ(gate->progress(), gate->animation_length());
    gate->area()->presence_exited.emit();
    seconds(gate->animation_length() + Frame);
    EXPECT_EQ(gate->progress(), 0.0);
    gate->lock();
    EXPECT_EQ(lock_changes, (std::vector<bool>{false, true}));
    // One full cycle and nothing more: the body at the locked gate, the unlocking and the locking
    // of a shut gate added no event.
    EXPECT_EQ(events, (std::vector<std::string>{"opening_started", "opening_finished", "closing_started",
                                                "closing_finished"}));
}

TEST_F(MapGateTest, AGateOpensInItsAnimationsLengthAndALockHalfWayReversesIt) {
    MapGate* gate = place("yard_gate");
    ASSERT_NE(gate, nullptr);
    ASSERT_GT(gate->animation_length(), 0.5) << "the figure's open animation";
    const double length = gate->animation_length();
    gate->area()->presence_entered.emit();
    EXPECT_TRUE(gate->is_opened());
    seconds(length / 2);
    const double half = gate->progress();
    // The wait is rounded to whole frames, hence the tolerance of two; the skeleton's track time
    // must follow progress far more closely.
    EXPECT_NEAR(half, length / 2, 2 * Frame);
    EXPECT_NEAR(gate->get_animation_state()->get_current(0)->get_track_time(), half, 1e-9);

    // Locking counts as closing at once, while the pose runs back from where it stood. That is why
    // opening_finished is missing from the events below.
    gate->lock();
    EXPECT_FALSE(gate->is_opened());
    world.step(Frame);
    EXPECT_LT(gate->progress(), half) << "closing from the half-open pose";
    seconds(length);
    EXPECT_EQ(gate->progress(), 0.0);
    EXPECT_EQ(events, (std::vector<std::string>{"opening_started", "closing_started", "closing_finished"}));
    EXPECT_TRUE(record().get_map_entry("yard_gate_locked").as_bool());
}

TEST_F(MapGateTest, TheZoneDataBringsBackTheLockAndTheOpenStateOfGatesThatStayOpen) {
    struct Case {
        const char* name;
        bool auto_close;
        bool starts_locked;
        bool saved_open;
        std::optional<bool> saved_lock;
        bool opened;
        bool locked;
    };
    // In order: a saved open state is restored; the same state is ignored by a gate that closes
    // itself; a saved unlock overrides starts_locked; with no saved lock, starts_locked decides.
    const Case cases[] = {
        {"stays_open", false, false, true, false, true, false},
        {"closes_itself", true, false, true, false, false, false},
        {"story_unlocked", false, true, false, false, false, false},
        {"never_saved", true, true, false, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        record().save_map_entry(std::string(c.name) + "_opened", eng::Variant(c.saved_open));
        if (c.saved_lock)
            record().save_map_entry(std::string(c.name) + "_locked", eng::Variant(*c.saved_lock));
        MapGate* gate = place(c.name, c.auto_close, c.starts_locked);
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->is_opened(), c.opened) << c.name;
        EXPECT_EQ(gate->is_locked(), c.locked) << c.name;
        // No frame has been stepped since place(), so a restored gate must already stand at the
        // end of its animation instead of playing it.
        EXPECT_EQ(gate->progress(), c.opened ? gate->animation_length() : 0.0) << c.name << ": in its pose";
        gate->free();
    }
    MapGate* nameless = place("");
    EXPECT_EQ(nameless->get_configuration_warnings(),
              std::vector<std::string>{"gate_id must be set (unique per map)."});
    // For a gate with an identifier, lock() writes an entry to the zone data, as the test above
    // shows.
    nameless->open();
    nameless->lock();
    EXPECT_FALSE(record().has_map_entry("_locked")) << "a gate without an identifier keeps nothing";
}

}  // namespace
}  // namespace quib::test
