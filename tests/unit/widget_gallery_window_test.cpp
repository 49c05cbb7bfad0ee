/*
 * Lays out skill cards, unit portraits and small widgets by hand in a hidden real window, then
 * runs the tree for a while and takes one screenshot. The units stand far off screen and are seen
 * only through the portraits that point at them. Battle state and targets are set after the
 * widgets are in the tree, so their marks have to come from reacting to a change. The checks cover
 * only that a frame runs and that the image is not empty; the looks are left to whoever opens the
 * PNG.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/platform/app.h"
#include "engine/render/image.h"
#include "engine/ui/color_rect.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_system.h"
#include "main/battle/interface/portrait/unit_portrait.h"
#include "main/game_types.h"
#include "main/glob.h"
#include "main/hero/hero_glob.h"
#include "main/rng/rng_system.h"
#include "main/skill/description/skill_description_box.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/skill/ui/framed_skill.h"
#include "main/targeting/player_targeting_system.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "main/ui/widget/hero_picker/hero_picker_widget.h"
#include "main/ui/widget/hero_stats/hero_stats_widget.h"
#include "main/ui/widget/on_off_indicator/on_off_ui_indicator.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"
#include "tests/support/hidden_window.h"
#include "tests/support/shot_path.h"

namespace quib {
namespace {

// Ownership moves to the parent, and the returned pointer is borrowed for as long as the parent
// keeps the node. The position is set after the node has been added, whereas callers set whatever
// else the node needs before they hand it over.
template <class T>
T* put(eng::Node* parent, std::unique_ptr<T> node, eng::Vector2 at) {
    auto* added = static_cast<T*>(parent->add_child(std::move(node)));
    added->set_position(at);
    return added;
}

// With autowrap off, a long heading stays on one line instead of spilling over the row below it.
std::unique_ptr<QuibTextLabel> caption(const std::string& text) {
    auto label = std::make_unique<QuibTextLabel>(text);
    label->set_font_size_id(FontGlob::XX_SMALL);
    label->set_autowrap(false);
    label->set_size({900, 26});
    return label;
}

// The skill, portrait and small widgets in a real window, in battle with a foe and an ally marked;
// with QUIB_SHOT_DIR set, the screen is kept there as a PNG to look at.
TEST(WidgetGalleryWindow, DrawsSkillCardsPortraitsAndSmallWidgets) {
    // Must come before the skeleton and widget scenes are built, since scenes name the game's node
    // types.
    register_game_types();
    // A machine that cannot open a window skips the test instead of failing it.
    eng::App app(test_support::hidden_window_settings());
    if (!app.init()) GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    {
        // The tree belongs to the app, so the raw node pointers below are kept to an inner block
        // that ends before the app does.
        eng::SceneTree& tree = app.get_tree();
        auto scene = std::make_unique<eng::Node>("Main");
        auto* streams = static_cast<RNGSystem*>(scene->add_child(std::make_unique<RNGSystem>()));
        auto* battle = static_cast<BattleSystem*>(scene->add_child(std::make_unique<BattleSystem>()));
        eng::Node* main = tree.get_root()->add_child(std::move(scene));
        Glob::get().set_root_scene(main);
        // A fixed name gives the random streams the same start on each run, which keeps shots
        // comparable.
        streams->seed_from_name("Gallery");

        auto spawn = [main](const std::string& name, const std::string& skeleton, UnitTeam team,
                            UnitRank rank) {
            auto data = std::make_shared<UnitData>();
            // The team alone decides the unit type, so the rat in the party counts as a hero here
            // too.
            data->unit_type = team == UnitTeam::PARTY ? UnitType::HERO : UnitType::FOE;
            data->team = team;
            data->rank = rank;
            data->level = 4;
            data->max_health = data->current_health = 30;
            data->stats = {6, 9, 4};
            auto root = UnitGlob::assemble_unit(data, UnitGlob::instantiate_skeleton(skeleton), name, team);
            // Off screen: only their portraits show.
            root->get_unit_body()->set_position({-3000, -3000});
            return static_cast<UnitRoot*>(main->add_child(std::move(root)));
        };
        UnitRoot* bandito =
            spawn("Bandito", HeroGlob::get_skeleton_scene(0, 0), UnitTeam::PARTY, UnitRank::TRAINED);
        UnitRoot* brutus =
            spawn("Brutus", HeroGlob::get_skeleton_scene(1, 0), UnitTeam::PARTY, UnitRank::LESSER);
        UnitRoot* spikeclops =
            spawn("Spikeclops", "main/foe/spikeclops/skeleton", UnitTeam::FOE, UnitRank::BOSS);
        UnitRoot* beaker = spawn("Beaker", "main/foe/beaker/skeleton", UnitTeam::FOE, UnitRank::WEAK);
        UnitRoot* rat =
            spawn("Rat", "main/merc/skeletons/knife_rat/skeleton", UnitTeam::PARTY, UnitRank::PATHETIC);

        // White, so that the backdrop colour multiplied onto it comes out unchanged. The widgets
        // are its children and are placed relative to its corner at 0, 0.
        auto* screen = put(main, std::make_unique<eng::ColorRect>(eng::Color(1, 1, 1)), {0, 0});
        screen->set_size({1408, 792});
        screen->set_self_modulate(UiGlob::get().get_color_from_enum(UiColor::BACKDROP));

        put(screen, caption("Framed skills: plain, named, cooling down, next to cast, on cooldown"), {30, 8});
        double x = 30;
        // The index picks the variant in the order the caption names them: 0 plain, 1 named, 2
        // cooling down, 3 tinted green, 4 greyed. At 130 apart the cards land at x 30, 160, 290,
        // 420 and 550.
        for (int i = 0; i < 5; ++i) {
            std::unique_ptr<FramedSkill> framed =
                SkillGlob::get().get_framed_skill(0, i == 1 ? "fox_fang" : "pounce");
            if (i == 1) framed->enable_name();
            if (i >= 2) framed->should_show_cooldown = true;
            if (i == 3) framed->alter_color({0.4, 1.0, 0.4, 1.0});
            if (i == 4) framed->alter_color({0.3, 0.3, 0.3, 0.8});
            FramedSkill* shown = put(screen, std::move(framed), {x, 38});
            // The numbers are given once the card is in the tree. Card 3 has its cooldown display
            // switched on but gets no numbers.
            if (i == 2 || i == 4) shown->update_cooldown(2.6, 7.5);
            x += 130;
        }

        put(screen, caption("Description cards: pounce at level 2, bullforce with its cooldown popup"),
            {30, 184});
        std::unique_ptr<SkillDescriptionBox> pounce =
            SkillGlob::get().get_description_box(SkillGlob::get().get_skill(0, "pounce"));
        // Set before the box enters the tree, so the card is at level 2 from the start.
        pounce->level_override = 2;
        put(screen, std::move(pounce), {30, 214});
        // The pointer is kept because the popup is opened on this card just before the frames run.
        auto* bullforce =
            put(screen, SkillGlob::get().get_description_box(SkillGlob::get().get_skill(1, "bullforce")),
                {510, 214});

        put(screen, caption("Portraits: countdown, foe target, ally target, compact"), {30, 560});
        // The unit and mode are set before the node joins the screen. Without a countdown the
        // portrait keeps its default info type.
        auto portrait = [screen](UnitRoot* unit, eng::Vector2 at, bool compact, bool countdown) {
            auto node = std::make_unique<UnitPortrait>();
            node->set_unit(unit);
            node->set_compact(compact);
            if (countdown) node->set_info_type(UnitPortrait::InfoType::COOLDOWN);
            put(screen, std::move(node), at);
        };
        bandito->get_unit_info()->set_current_overcast(1.5);
        // Full portraits stand 115 apart and compact ones 60 apart. Bandito, Spikeclops and Beaker
        // appear in both forms, so the two can be compared for one unit.
        portrait(bandito, {30, 592}, false, true);
        portrait(spikeclops, {145, 592}, false, true);
        portrait(brutus, {260, 592}, false, false);
        portrait(beaker, {375, 592}, false, false);
        portrait(rat, {490, 592}, false, false);
        portrait(bandito, {605, 592}, true, false);
        portrait(spikeclops, {665, 592}, true, false);
        portrait(beaker, {725, 592}, true, false);

        put(screen, caption("Hero picker, stats, lamps"), {1010, 8});
        put(screen, std::make_unique<HeroPickerWidget>(), {1010, 38});
        // The picker above stays as it comes, while this one is told which job to show.
        auto* jester = put(screen, std::make_unique<HeroPickerWidget>(), {1010, 400});
        jester->show_job(JobGlob::Job::JESTER);
        auto stats = std::make_unique<HeroStatsWidget>();
        // The widget reads Bandito's own record, and gets it before entering the tree.
        stats->data = bandito->unit_data;
        put(screen, std::move(stats), {1010, 560});
        auto on = UiGlob::OnOffIndicatorScene();
        on->set_is_active(true);
        put(screen, std::move(on), {1010, 640});
        put(screen, UiGlob::OnOffIndicatorScene(), {1050, 640});

        auto* targeting = battle->create_child<PlayerTargetingSystem>();
        // Only a weak reference: the targeting node is owned by the battle system as its child.
        battle->player_targeting = eng::WeakRef<PlayerTargetingSystem>(targeting);
        // The flag goes up before the signal, so listeners that ask find the battle already
        // active.
        battle->is_active = true;
        BattleGlob::get().battle_started.emit();
        targeting->set_enemy_target(spikeclops);
        targeting->set_ally_target(brutus);

        bullforce->open_popup("Cooldown", "Gain Speed to tick cooldown");
        // 90 steps of 1/60 s make 1.5 s of game time, which lets the popup and the target marks
        // appear before the shot.
        for (int i = 0; i < 90; ++i) tree.step(1.0 / 60);
        const std::string path = test_support::shot_path("widget_gallery.png");
        // This only asks for the shot. The frame run by iterate() produces it, so loading the file
        // has to wait until after that call.
        app.request_screenshot(path);
        ASSERT_TRUE(app.iterate());
        EXPECT_FALSE(eng::Image::load(path).is_empty());
        // The globs outlive this test, so the battle is ended and the root scene pointer cleared
        // while the tree still exists.
        battle->is_active = false;
        BattleGlob::get().battle_ended.emit();
        Glob::get().set_root_scene(nullptr);
    }
}

}  // namespace
}  // namespace quib
