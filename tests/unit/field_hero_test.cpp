// A hero in its own figure on the field: the walk shows the move and idle of the way it faces, a cast
// plays its attack with its hits and floats its label, and the arrow rides over the figure's head.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/track_entry.h"
#include "engine/ui/rich_text_label.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/skill/ui/skill_casted_ui.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_arrow.h"
#include "main/unit/unit_map_space_tracker.h"
#include "tests/unit/test_field.h"

namespace quib::test {
namespace {

// Gives the name of the animation on a track, or an empty string both when the track has no entry
// and when it holds the empty animation, so callers need no null check.
std::string on_track(UnitSkeleton* s, int track) {
    eng::TrackEntryRef entry = s->get_animation_state()->get_current(track);
    return entry && !entry->is_empty_animation() ? entry->get_animation_name() : "";
}

// Walks one way per case and compares the movement track while the key is held and after it is let
// go.
TEST(FieldHero, WalkingUnderKeysShowsTheMoveOfItsFacingAndStoppingItsIdle) {
    struct Case {
        const char* key;
        UnitFacing facing;
        const char* move;
        const char* idle;
    } cases[] = {{"move_right", UnitFacing::RIGHT, "right/move", "right/idle"},
                 {"move_down", UnitFacing::DOWN, "down/move", "down/idle"},
                 {"move_left", UnitFacing::LEFT, "left/move", "left/idle"},
                 {"move_up", UnitFacing::UP, "up/move", "up/idle"}};
    for (const Case& c : cases) {
        // A new field and hero for each direction, so every case starts from the same "down/idle"
        // and no facing carries over.
        TestField field;
        UnitRoot* hero = field.spawn_hero({200, 200});
        UnitGlob::add_input_controller_to_unit(hero);
        UnitSkeleton* s = hero->get_skeleton();
        ASSERT_NE(s->get_figure(), nullptr);
        EXPECT_EQ(on_track(s, UnitSkeleton::MOVEMENT), "down/idle");
        field.press(c.key);
        // The animation is read after several ticks, which gives the movement time to reach the
        // figure; the same wait follows the release.
        field.tick(20);
        EXPECT_EQ(s->current_facing, c.facing) << c.key;
        EXPECT_EQ(on_track(s, UnitSkeleton::MOVEMENT), c.move) << c.key;
        field.release(c.key);
        field.tick(20);
        EXPECT_EQ(on_track(s, UnitSkeleton::MOVEMENT), c.idle) << c.key;
    }
}

// Records the animations shown along a path with turns in it, where a single look at the end would
// miss the legs between.
TEST(FieldHero, AClickedWalkRoundThePillarTurnsTheFigureOnTheWay) {
    TestField field;
    UnitRoot* hero = field.spawn_hero({100, 100});
    InputController* input = UnitGlob::add_input_controller_to_unit(hero);
    UnitSkeleton* s = hero->get_skeleton();
    std::vector<std::string> shown;
    field.click({700, 100});
    // The bound of 600 ticks ends the loop even if the hero never arrives.
    for (int i = 0; i < 600 && input->is_following_target; ++i) {
        field.tick();
        const std::string now = on_track(s, UnitSkeleton::MOVEMENT);
        // Only changes are stored, so a long leg counts once: right, right, down gives two
        // entries.
        if (shown.empty() || shown.back() != now) shown.push_back(now);
    }
    // Following has ended, but the figure gets some ticks to settle before its final animation is
    // added.
    field.tick(10);
    shown.push_back(on_track(s, UnitSkeleton::MOVEMENT));
    // Down round the pillar's foot, east under it, back up to the target: each leg in its own folder.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "right/move"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "down/move"), shown.end());
    // Just the part from the slash on is compared, so any facing at the end is accepted.
    EXPECT_EQ(shown.back().substr(shown.back().find('/')), "/idle") << "it idles where it stops";
    for (const std::string& name : shown) EXPECT_FALSE(name.empty()) << "the movement track never falls empty";
}

// Emits the deck's signal directly, so the figure and the label are tested without going through
// whatever decides that a skill may be cast.
TEST(FieldHero, ACastPlaysItsAttackWithEachHitAndFloatsItsLabel) {
    TestField field;
    UnitRoot* hero = field.spawn_hero({200, 200});
    UnitSkeleton* s = hero->get_skeleton();
    // Facing left before the cast is what makes "left/attack2" the expected name below.
    s->request_facing_update(UnitFacing::LEFT);
    std::unique_ptr<Skill> stab = SkillGlob::get().get_skill(SkillGlob::BaseSkillIndex, "stab");
    ASSERT_NE(stab, nullptr);
    ASSERT_EQ(stab->events.size(), 2u);
    std::vector<std::string> heard;
    // Both handlers write to one list, which therefore keeps the order of hits and completion.
    // They are connected before the cast so that no event is missed.
    s->skill_event.connect([&](const std::string& name) { heard.push_back(name); });
    s->skill_complete.connect([&] { heard.push_back("complete"); });
    // The deck announces the cast: the figure plays it and the cast view floats the label.
    hero->get_skill_deck()->skill_cast.emit(stab.get());
    EXPECT_EQ(on_track(s, UnitSkeleton::SKILL), "left/attack2");
    SkillCastedUi* label = nullptr;
    // The label is found by its type among the tracker's children, as the cast hands back no
    // pointer to it.
    for (eng::Node* child : hero->get_map_space_tracker()->get_children())
        if (auto* l = dynamic_cast<SkillCastedUi*>(child)) label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->height, s->model_height);
    field.tick(1);
    EXPECT_EQ(label->text()->get_text(), "Stab");
    // Waits for three entries, two hits and the completion, but gives up after 180 ticks, and the
    // comparison then shows what was heard.
    for (int i = 0; i < 180 && heard.size() < 3; ++i) field.tick();
    EXPECT_EQ(heard, (std::vector<std::string>{"hit", "hit", "complete"}));
    EXPECT_EQ(on_track(s, UnitSkeleton::MOVEMENT), "left/idle") << "the idle runs on under the cast";
}

// Tries three jobs, since the arrow has to follow each figure's own height and not a fixed offset.
TEST(FieldHero, TheArrowRidesJustOverTheFiguresHead) {
    TestField field;
    for (JobGlob::Job job : {JobGlob::Job::MONK, JobGlob::Job::BRUTE, JobGlob::Job::RANGER}) {
        UnitRoot* hero = field.spawn_hero({200, 200}, "Hero", job);
        UnitSkeleton* s = hero->get_skeleton();
        UnitArrow* arrow = hero->get_unit_arrow();
        ASSERT_NE(arrow, nullptr);
        // The bone's position is relative to the skeleton, so the skeleton's own is added before
        // comparing with the arrow's global one.
        const double head = s->get_global_position().y + s->get_bone_position("overhead").y;
        const double over = arrow->get_global_position().y;
        // Height may differ by up to 8 units, while the horizontal check below demands the same x.
        EXPECT_NEAR(over, head, 8.0) << static_cast<int>(job) << ": the arrow starts at the top of the head";
        EXPECT_NEAR(arrow->get_global_position().x, s->get_global_position().x, 1e-6);
        // The removal is queued, so a tick follows to let it happen before the next hero is
        // spawned on the same spot.
        hero->queue_free();
        field.tick();
    }
}

}  // namespace
}  // namespace quib::test
