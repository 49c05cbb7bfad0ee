/*
 * Stages one scene in a hidden real window, saves a picture of it and then checks the pointer
 * target, the cast's timing, the hero's position and the image. The scene tree is advanced by hand
 * in fixed steps of a sixtieth of a second, while the app's own iterate() runs the first frames
 * and the captured one. The input state and Glob's root scene are shared by the whole process, so
 * both are cleared before the final checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/nav/nav_map.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/app.h"
#include "engine/render/camera_2d.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "main/effect/effect_glob.h"
#include "main/game_types.h"
#include "main/glob.h"
#include "main/hero/hero_glob.h"
#include "main/input_map.h"
#include "main/job/job_glob.h"
#include "main/rng/rng_system.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/skill/ui/skill_cast_view.h"
#include "main/ui/unit_feedback/unit_feedback_view.h"
#include "main/unit/mount/mount_config.h"
#include "main/unit/skeleton/emote_bubble/emote_bubble.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_mount.h"
#include "tests/support/hidden_window.h"
#include "tests/support/shot_path.h"
#include "tests/unit/test_field.h"

namespace quib::test {
namespace {

// The field in a real window with the physics and navigation drawn: a hero walking round the
// pillar's foot towards a held pointer, dropping arrows, a skater following it; the hero is hit
// and buffed and casts, the skater shows an emote. Both wear their heroes' figures.
TEST(FieldInAWindow, AHeroWalksRoundThePillarOnScreen) {
    register_game_types();
    eng::App app(test_support::hidden_window_settings());
    // The skip returns from the test, so a failed init runs nothing below and reports no failure.
    if (!app.init()) GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    app.get_renderer().set_clear_color(eng::Color(0.06, 0.06, 0.08, 1));
    eng::SceneTree& tree = app.get_tree();
    auto scene = std::make_unique<eng::Node>("Main");
    auto* streams = static_cast<RNGSystem*>(scene->add_child(std::make_unique<RNGSystem>()));
    auto* feedback = scene->create_child<UnitFeedbackView>();
    scene->create_child<SkillCastView>();
    eng::Node* main = tree.get_root()->add_child(std::move(scene));
    Glob::get().set_root_scene(main);
    streams->seed_from_name("Field");
    eng::Input::get().reset();
    install_game_input_map();

    eng::Node2D* map = FieldLayout::build(main);
    auto* camera = main->create_child<eng::Camera2D>();
    camera->set_position({FieldLayout::Width / 2, FieldLayout::Height / 2});
    // The map owns the unit after add_child, and the caller gets a plain pointer. The body is
    // placed first, so the unit enters the tree already at its spot.
    auto spawn = [map](const std::string& name, eng::Vector2 at, JobGlob::Job job) {
        auto data = std::make_shared<UnitData>();
        data->unit_type = UnitType::HERO;
        data->job_id = static_cast<int>(job);
        data->max_health = data->current_health = 10;
        auto root = UnitGlob::assemble_unit(
            data, UnitGlob::instantiate_skeleton(HeroGlob::get_skeleton_scene(static_cast<int>(job), 0)),
            name, UnitTeam::PARTY);
        root->get_unit_body()->set_position(at);
        return static_cast<UnitRoot*>(map->add_child(std::move(root)));
    };
    UnitRoot* hero = spawn("Hero", {100, 100}, JobGlob::Job::MONK);
    UnitRoot* skater = spawn("Skater", {60, 160}, JobGlob::Job::BANDIT);
    UnitGlob::add_input_controller_to_unit(hero);
    UnitGlob::create_follow_node(skater, hero, 50.0, false);
    skater->unit_mount->mount(MountConfig::skateboard());
    eng::PhysicsWorld::of(tree)->set_debug_draw(true);
    eng::NavMap::of(tree)->set_debug_draw(true);

    // The first frames put the camera's view into the input and take the window's own pointer events;
    // then the pointer goes over the far side of the pillar.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.iterate());
    // Mouse events carry window positions, so the map point goes through the canvas transform
    // first. At (700, 120) it lies east of the pillar and above its foot, which puts the pillar
    // between it and the hero's start at (100, 100).
    const eng::Vector2 far_side = eng::Input::get().get_canvas_transform().xform(eng::Vector2(700, 120));
    eng::Input::get().parse_input_event(eng::InputEventMouseMotion(far_side));
    // The action is pressed and not released, so it stays held until the input reset.
    eng::Input::get().inject_action(tree, "targeted_move", true);
    for (int i = 0; i < 80; ++i) tree.step(1.0 / 60);
    feedback->drop_damage_number(hero, 12, DamagePacket::DamageType::DIRECT);
    feedback->drop_damage_number(hero, 140, DamagePacket::DamageType::DIRECT);
    feedback->drop_damage_number(hero, 4, DamagePacket::DamageType::DOT);
    feedback->drop_effect_popup(hero, EffectGlob::get_buff_key(BuffType::QUICK));
    feedback->drop_effect_popup(hero, EffectGlob::get_debuff_key(DebuffType::SLOW));
    EmoteBubble::spawn(skater, EmoteBubble::Kind::HEART, 0.0);
    // The cast from its own skill, caught between its two hits.
    std::unique_ptr<Skill> stab = SkillGlob::get().get_skill(SkillGlob::BaseSkillIndex, "stab");
    int hits = 0;
    hero->get_skeleton()->skill_event.connect([&hits](const std::string&) { ++hits; });
    hero->get_skeleton()->play_skill_animation(stab.get());
    // Stops at the first hit, after at most one second of game time. Four more steps, about 0.07
    // seconds, move past that hit; a second hit within them would make the count 2 and fail the
    // check.
    for (int i = 0; i < 60 && hits == 0; ++i) tree.step(1.0 / 60);
    for (int i = 0; i < 4; ++i) tree.step(1.0 / 60);
    // Copied before the captured frame, so a hit landing during that frame cannot change the value
    // compared below.
    const int hits_before_shot = hits;
    const std::string path = test_support::shot_path("quib_unit_field.png");
    // The next iterate() takes the picture, so the file can be loaded only after that frame.
    app.request_screenshot(path);
    ASSERT_TRUE(app.iterate());
    eng::Input::get().reset();
    Glob::get().set_root_scene(nullptr);

    EXPECT_EQ(hero->input_controller->mouse_target, eng::Vector2(700, 120));
    EXPECT_EQ(hits_before_shot, 1) << "the screenshot catches the cast between its hits";
    const eng::Vector2 at = hero->get_unit_body()->get_position();
    // The hero starts at y 100 and aims for y 120, so a y above 310 shows the detour.
    EXPECT_GT(at.y, FieldLayout::PillarFoot - 40.0) << "the hero heads down round the pillar";
    eng::Image shot = eng::Image::load(path);
    ASSERT_FALSE(shot.is_empty());
}

}  // namespace
}  // namespace quib::test
