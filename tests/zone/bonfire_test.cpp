/*
 * Tests a packaged bonfire inside the gatehouse map by emitting its area's signals directly, with
 * no hero walking up to it. The fixture builds the map, adds the fire and records rest events and
 * save requests in two lists, which the tests compare after stepping the clock. The fire heeds
 * presence only once the terrain-ready signal has gone out, so the tests send that first. From
 * there they follow the cameras and cinematic bars, the chain from rewards through saving to the
 * menu, and the light.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/render/light_2d.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/base_button.h"
#include "main/game_types.h"
#include "main/glob.h"
#include "main/zone/bonfire_map_node.h"
#include "main/zone/camera_glob.h"
#include "main/zone/camera_system.h"
#include "main/zone/cinematic_bars.h"
#include "main/zone/map/map.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"
#include "tests/chief/service_world.h"
#include "tests/support/frames.h"

namespace quib::test {
namespace {

using test_clock::Frame;

// The reward screens, shown until the player accepts them.
eng::Task<void> rewards_shown_until(eng::Signal<>* accepted) { co_await *accepted; }

// The gatehouse with its packaged bonfire and its map camera, with no hero to follow; saves counted.
class BonfireTest : public ::testing::Test {
protected:
    BonfireTest() {
        register_game_types();
        world.zone->current_zone = Zone::IMPERIUM_PRISON;
        world.zone->current_map = "prison_gatehouse";
        // The raw pointer is taken before ownership moves to the map canvas, and stays good while
        // the world keeps the map.
        auto owned = ZoneGlob::create_map(Zone::IMPERIUM_PRISON, "prison_gatehouse");
        map = owned.get();
        world.zone->map = world.zone->map_canvas->add_child(std::move(owned));
        // Every map brings its own camera for the led hero.
        map_camera = dynamic_cast<QuibCamera2D*>(map->get_node_or_null("MapCamera"));
        auto built = eng::ResourceLoader::load_scene("main/zone/map_nodes/bonfire/bonfire")->instantiate();
        bonfire = static_cast<BonfireMapNode*>(built.get());
        // The id and position are in place before the node enters the map. This id is the one the
        // tests expect to find in the saves.
        bonfire->bonfire_id = "gatehouse_fire";
        bonfire->set_position({600, 300});
        map->add_child(std::move(built));
        // Both signals write to one list, so a test can check their order as well as their number.
        bonfire->rest_started.connect(world.main, [this] { events.push_back("rest_started"); });
        bonfire->rest_ended.connect(world.main, [this] { events.push_back("rest_ended"); });
        // The id is read at the moment of the request, which proves it was set before saving
        // began. Refused saves are recorded too, so the list counts attempts, not successes.
        Glob::get().set_save_request_handler([this] {
            saved_ids.push_back(world.zone->bonfire_save_id);
            return save_works;
        });
    }
    ~BonfireTest() override {
        // The handler captures this fixture while the glob outlives it, so it is removed before
        // the members go.
        Glob::get().set_save_request_handler(nullptr);
        world.zone->map = nullptr;
    }
    void terrain_ready() { ZoneGlob::get().emit_map_terrain_ready(); }
    // Adding half a frame before the cast rounds to the nearest whole frame, so a quotient that
    // lands a hair under a whole number does not lose one.
    void seconds(double s) { world.step(Frame, static_cast<int>(s / Frame + 0.5)); }
    CinematicBars* bars() const { return world.cameras->bars.get(); }
    QuibCamera2D* rest() const { return bonfire->rest_camera(); }
    OnOffArea* area() const { return bonfire->on_off_area(); }
    // Looked up afresh on each call, and null while no menu is open.
    eng::Node* menu() const { return world.zone->map_overlay_canvas->get_node_or_null("BonfireMenu"); }
    // The player leaves the bonfire menu by its Cancel button.
    void cancel_menu() {
        eng::Node* open = menu();
        auto* cancel = open ? dynamic_cast<eng::BaseButton*>(open->find_child("CancelButton")) : nullptr;
        // A menu that is not open and a missing button both end up as null and stop here, before
        // the signal is emitted.
        ASSERT_NE(cancel, nullptr);
        cancel->pressed.emit();
    }

    // Declared first and so destroyed last; the raw pointers below point to nodes it holds.
    ServiceWorld world;
    Map* map = nullptr;
    QuibCamera2D* map_camera = nullptr;
    BonfireMapNode* bonfire = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> saved_ids;
    bool save_works = true;
};

TEST_F(BonfireTest, StandingAtTheFireTweensInTheRestCameraAndBarsAndLeavingGivesThemBack) {
    ASSERT_NE(map_camera, nullptr);
    ASSERT_NE(rest(), nullptr);
    EXPECT_EQ(rest()->natural_zoom(), eng::Vector2(1.6, 1.6));
    EXPECT_TRUE(bonfire->get_configuration_warnings().empty());
    area()->presence_entered.emit();
    EXPECT_TRUE(events.empty()) << "presence before the terrain is ready is not seen";
    terrain_ready();

    // The same signal as before now counts, and the single entry shows that the earlier one was
    // not queued up.
    area()->presence_entered.emit();
    EXPECT_EQ(events, std::vector<std::string>{"rest_started"});
    EXPECT_EQ(CameraGlob::get().current_camera(), rest());
    // Halfway through the 1.2 s tween, so the bars must be strictly between 0 and their full 79.2.
    seconds(0.6);
    EXPECT_TRUE(rest()->is_activating()) << "a walk-up rest tweens for 1.2 s";
    ASSERT_NE(bars(), nullptr);
    EXPECT_GT(bars()->top_height(), 0.0);
    EXPECT_LT(bars()->top_height(), 79.2);
    // 1.3 s in total, just past the end of the tween.
    seconds(0.7);
    EXPECT_FALSE(rest()->is_activating());
    EXPECT_DOUBLE_EQ(bars()->top_height(), 792 * 0.1);

    // A battle takes the view and, once over, the rest camera has it again.
    QuibCamera2D* battle = map->create_child<QuibCamera2D>();
    // The view goes by priority: raising this camera takes it, and dropping it to 0 hands it back
    // although the camera stays in the map.
    battle->set_priority(CameraGlob::PRIORITY_BATTLE);
    EXPECT_EQ(CameraGlob::get().current_camera(), battle);
    battle->set_priority(0);
    EXPECT_EQ(CameraGlob::get().current_camera(), rest());

    area()->presence_exited.emit();
    EXPECT_EQ(events, (std::vector<std::string>{"rest_started", "rest_ended"}));
    EXPECT_EQ(CameraGlob::get().current_camera(), map_camera);
    // The rest camera gives up the view by falling to priority 0, which lets the map camera win
    // again.
    EXPECT_EQ(rest()->priority(), 0);
    seconds(0.55);
    EXPECT_EQ(bars()->top_height(), 0.0);
}

TEST_F(BonfireTest, APartyPlacedAtTheFireRestsAtOnceThenLaterRestsTween) {
    // Making the fire the spawn anchor before the terrain is ready is what marks the party as
    // placed here.
    map->spawn_anchor = eng::WeakRef<eng::Node2D>(bonfire);
    terrain_ready();
    area()->presence_entered.emit();
    EXPECT_FALSE(rest()->is_activating());
    // No frame has run yet, so the camera was put there directly: 20 below the fire at 600, 300.
    EXPECT_EQ(rest()->get_global_position(), eng::Vector2(600, 320));
    ASSERT_NE(bars(), nullptr);
    EXPECT_DOUBLE_EQ(bars()->top_height(), 792 * 0.1) << "bars in place in the same frame";

    area()->presence_exited.emit();
    seconds(0.7);
    // The anchor is still set, so it is the first rest alone that skips the tween.
    area()->presence_entered.emit();
    EXPECT_TRUE(rest()->is_activating()) << "walking back later tweens";
}

TEST_F(BonfireTest, UsingTheFireSettlesRewardsFirstThenSavesOpensTheMenuAndSavesAgain) {
    // The waiting coroutine holds only a pointer to this signal, so the signal must live until it
    // has been emitted.
    eng::Signal<> rewards_accepted;
    world.zone->order_hooks.activate_rewards = [&rewards_accepted] {
        return rewards_shown_until(&rewards_accepted);
    };
    terrain_ready();
    area()->interact_triggered.emit();
    EXPECT_EQ(area()->interact_blocks(), 1);
    EXPECT_EQ(map->last_visited_bonfire.get(), bonfire);
    EXPECT_TRUE(saved_ids.empty()) << "the reward screens come first";
    EXPECT_EQ(menu(), nullptr);

    // Emitting resumes the waiting use at once: the save and the menu are checked without a single
    // frame in between.
    rewards_accepted.emit();
    EXPECT_EQ(saved_ids, std::vector<std::string>{"gatehouse_fire"});
    EXPECT_EQ(world.zone->bonfire_save_map, "prison_gatehouse");
    EXPECT_EQ(world.zone->bonfire_save_zone, static_cast<int>(Zone::IMPERIUM_PRISON));
    ASSERT_NE(menu(), nullptr) << "the bonfire menu opens on the map overlay";
    EXPECT_EQ(area()->interact_blocks(), 1) << "no second use while the menu is open";

    // Time alone must not bring the second save; only closing the menu does.
    seconds(0.1);
    EXPECT_EQ(saved_ids.size(), 1u) << "the menu stays open until the player leaves it";
    cancel_menu();
    seconds(0.1);
    EXPECT_EQ(saved_ids.size(), 2u) << "saved again once the menu has closed";
    EXPECT_EQ(area()->interact_blocks(), 0);
}

TEST_F(BonfireTest, AFailedSaveIsNotTakenAsARestSaved) {
    // Both saves are still attempted, before and after the menu, and the block on the fire is
    // lifted even though each one is refused.
    save_works = false;
    terrain_ready();
    area()->interact_triggered.emit();
    seconds(0.1);
    cancel_menu();
    seconds(0.1);
    EXPECT_EQ(saved_ids.size(), 2u);
    EXPECT_EQ(area()->interact_blocks(), 0) << "the fire can be used again to retry";
    // With no handler at all, the zone itself has to report failure.
    Glob::get().set_save_request_handler(nullptr);
    EXPECT_FALSE(world.zone->save_bonfire_point(Zone::IMPERIUM_PRISON, "prison_gatehouse", "gatehouse_fire"))
        << "no session to save through is no save";
}

TEST_F(BonfireTest, TheFireLightFlickersDownAndBack) {
    eng::PointLight2D* light = bonfire->light();
    ASSERT_NE(light, nullptr);
    // Read before the terrain is ready, as the level the flicker starts from and returns to.
    const double energy = light->get_energy();
    terrain_ready();
    // Each leg lasts ETime: down by EAmount, back up, then down again. The third leg shows that
    // the cycle repeats, and the 0.01 margin absorbs rounding to whole frames.
    seconds(BonfireMapNode::ETime);
    EXPECT_NEAR(light->get_energy(), energy - BonfireMapNode::EAmount, 0.01);
    seconds(BonfireMapNode::ETime);
    EXPECT_NEAR(light->get_energy(), energy, 0.01);
    seconds(BonfireMapNode::ETime);
    EXPECT_NEAR(light->get_energy(), energy - BonfireMapNode::EAmount, 0.01) << "forever";
}

}  // namespace
}  // namespace quib::test
