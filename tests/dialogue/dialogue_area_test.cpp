/*
 * Plays conversations that start on or affect the map: a dialogue area the hero stands in opens
 * one on the interact action, and a running one blocks the map's areas and raises the speaker's
 * camera. The tests place nodes, press actions and step frames until a box or balloon is ready,
 * then read the handle, the areas and the camera. Lines of a speaker bound to a node appear in
 * speech boxes on the map's interface layer, the others in a balloon under the root scene.
 */
#include <gtest/gtest.h>

#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/shape_2d.h"
#include "main/dialogue/balloon/balloon.h"
#include "main/dialogue/balloon/quib_dialogue_responses_menu.h"
#include "main/dialogue/balloon/response_button.h"
#include "main/dialogue/dialogue_on_off_area.h"
#include "main/dialogue/speechbox/dialogue_speechbox.h"
#include "main/unit/unit_body.h"
#include "main/zone/map/map.h"
#include "main/zone/quib_camera_2d.h"
#include "tests/dialogue/dialogue_fixture.h"

namespace quib::test {
namespace {

// Returns the first open box among the direct children, or null. A box that is closing can still
// be a child of the layer, so it is skipped to avoid sending input to a finished line.
DialogueSpeechbox* find_box(eng::Node* layer) {
    for (int i = 0; i < layer->get_child_count(); ++i)
        if (auto* b = dynamic_cast<DialogueSpeechbox*>(layer->get_child(i)); b && !b->is_closing()) return b;
    return nullptr;
}

// The mess-hall guard talks from his area: the hero walks in, uses it, and picks the fight.
TEST_F(DialogueTest, AHeroUsingADialogueAreaTalksWithItsSpeakerAndChoosesAResponse) {
    auto* area = zone->map_canvas->create_child<DialogueOnOffArea>();
    area->set_collision_mask(UnitBody::UnitCollisionLayer);
    area->create_child<eng::CollisionShape2D>(
        std::make_shared<eng::RectangleShape2D>(eng::Vector2(100, 100)));
    area->set_position({400, 400});
    area->dialogue_id = "imperium_prison";
    area->title = "mess_hall_gate";
    // The path "." stands for the area itself, which is why the box is expected over the area
    // further down.
    area->ensure_speech().set_saved_paths(eng::Dictionary{{eng::Variant("Guard"), eng::Variant(".")}});
    auto* body = zone->map_canvas->create_child<UnitBody>();
    // The body starts far outside the 100 by 100 area and gets a frame there, so the move to 400,
    // 400 is a real entry.
    body->set_global_position({900, 900});
    frame();
    body->set_global_position({400, 400});
    frame();
    ASSERT_TRUE(area->is_occupied());

    eng::Input::get().inject_action(tree, OnOffArea::InteractAction, true);
    frame();
    eng::Input::get().inject_action(tree, OnOffArea::InteractAction, false);
    auto handle = area->last_handle();
    ASSERT_TRUE(handle);
    EXPECT_TRUE(DiaGlob::get().has_active_blocking());
    frames(2);
    EXPECT_EQ(area->monitoring_blocks(), 1) << "the area stays off while its conversation runs";

    DialogueSpeechbox* box = nullptr;
    // The wait lasts until the first button has focus, because ui_accept goes to the focused
    // control and would not choose a response before that.
    frames_until([&] {
        box = find_box(zone->map_ui_canvas);
        return box && box->responses_menu()->is_visible() && !box->responses_menu()->buttons().empty() &&
               box->responses_menu()->buttons()[0]->has_focus();
    });
    ASSERT_TRUE(box);
    // The area stands at y 400 and y grows downwards, so the anchor height of 60 and the head
    // offset are both subtracted.
    EXPECT_EQ(box->get_global_position().y, 400 - 60.0 - DialogueSpeechbox::_HEAD_OFFSET_PIXELS)
        << "the box hangs over the area at its anchor height";
    press("ui_accept");
    frames_until([&] {
        // The box is looked up again in each pass, since the one found earlier may be closing or
        // gone by now.
        DialogueSpeechbox* b = find_box(zone->map_ui_canvas);
        if (b && b->is_waiting()) press("ui_accept");
        return !handle->is_active;
    });
    EXPECT_EQ(handle->get_var("gate_choice"), eng::Variant(std::string("fight")));
    EXPECT_EQ(handle->end_title, eng::StringName("mess_hall_gate_fight"));
    EXPECT_FALSE(DiaGlob::get().has_active_blocking());
    EXPECT_EQ(area->monitoring_blocks(), 0);
}

}  // namespace
}  // namespace quib::test

namespace quib::test {
namespace {

// While a conversation holds the foreground the map's areas stop watching, and a speaker's own
// camera is raised for its lines only.
TEST_F(DialogueTest, TheForegroundSwitchesTheMapsAreasOffAndFramesTheSpeaker) {
    // The area is added while the map is still outside the tree; one frame after the map joins,
    // its list is expected to hold that area.
    auto made = std::make_unique<Map>();
    auto* area = made->create_child<OnOffArea>();
    auto* map = static_cast<Map*>(zone->map_canvas->add_child(std::move(made)));
    zone->map = map;
    frame();
    ASSERT_EQ(map->on_off_areas.size(), 1u);
    eng::Node2D* guard = speaker_at({300, 300});
    auto* cam = guard->create_child<QuibCamera2D>();
    cam->set_name("DialogueCam");
    // Guard is bound to a node below and Narrator is not, so the first line goes to a speech box
    // and the second to a balloon.
    auto def = parse("~ a\n@character Guard: npc\nGuard: Eyes on me.\nNarrator: And done.\n");
    DialogueOptions opts;
    opts.auto_frame = true;
    opts.speakers = {{eng::StringName("Guard"), guard}};
    auto handle = DiaGlob::get().start(def, opts);
    EXPECT_EQ(area->monitoring_blocks(), 1);
    EXPECT_EQ(cam->priority(), DiaGlob::FrameCameraRaise);
    // While the conversation runs, end_title names the line reached, and a__1 is the generated
    // title of the second line.
    frames_until([&] {
        DialogueSpeechbox* b = find_box(zone->map_ui_canvas);
        if (b && b->is_waiting()) press("ui_accept");
        return handle->end_title == eng::StringName("a__1");
    });
    EXPECT_EQ(cam->priority(), 0) << "the balloon line is not framed";
    frames_until([&] {
        for (int i = 0; i < root->get_child_count(); ++i)
            if (auto* b = dynamic_cast<Balloon*>(root->get_child(i)); b && b->is_waiting())
                press("ui_accept");
        return !handle->is_active;
    });
    EXPECT_EQ(area->monitoring_blocks(), 0);
    // The pointer was set by hand, so it is cleared by hand before the fixture goes down.
    zone->map = nullptr;
}

}  // namespace
}  // namespace quib::test
