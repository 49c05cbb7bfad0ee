/*
 * Drives a unit's map space tracker through scripted enter and leave steps, then checks which
 * space it is parented under, which space it reports as last visited, and which change signals it
 * sent. The fixture puts a hero and three named spaces on a test field, and its signal handler
 * writes every change into a log as "from>to". Further tests check that the tracker keeps to the
 * body's position while parented elsewhere, and that it owns the stagger icon. Icons are removed
 * by queued deletion, so the field must tick before the child list is counted.
 */
#include "main/unit/unit_map_space_tracker.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "main/zone/map/map_nodes.h"
#include "tests/unit/test_field.h"

namespace quib::test {
namespace {

using eng::Vector2;

// A hero on the field with three map spaces A, B and C beside it, and the tracker's changes logged.
struct SpacedField {
    TestField field;
    UnitRoot* hero = nullptr;
    UnitMapSpaceTracker* tracker = nullptr;
    std::map<std::string, MapSpace*> spaces;
    std::vector<std::string> changes;

    SpacedField() {
        hero = field.spawn_hero({100, 100});
        tracker = hero->get_map_space_tracker();
        for (const char* name : {"A", "B", "C"}) {
            auto* space = field.map->create_child<MapSpace>();
            space->set_name(name);
            spaces[name] = space;
        }
        // The handler captures this, so a SpacedField must stay where it was built. A null space
        // is written "-", which makes the first entry into A read "->A".
        tracker->last_visited_map_space_changed.connect([this](MapSpaceBase* from, MapSpaceBase* to) {
            changes.push_back(name_of(from) + ">" + name_of(to));
        });
    }
    static std::string name_of(const eng::Node* n) { return n ? n->get_name() : "-"; }
    // "+A" enters A, "-A" leaves it.
    void run(const std::vector<std::string>& steps) {
        for (const std::string& step : steps) {
            // The name is the step without its sign. An unknown name makes at() throw instead of
            // passing a null space on.
            MapSpace* space = spaces.at(step.substr(1));
            if (step[0] == '+')
                tracker->map_space_entered(space);
            else
                tracker->map_space_exited(space);
        }
    }
};

TEST(UnitMapSpaceTrackerSpaces, TheTrackerSortsUnderTheRightSpace) {
    struct Case {
        std::vector<std::string> steps;
        const char* parent;
        const char* last;
        std::vector<std::string> changes;
    };
    // When a space is left, the earliest entered one still occupied takes over. In the first row
    // leaving C picks A, not B; in the third, leaving A moves the tracker from C to B although C
    // was not left.
    const Case cases[] = {
        {{"+A", "+B", "+C", "-C"}, "A", "A", {"->A", "A>B", "B>C", "C>A"}},
        {{"+A", "+B", "-A"}, "B", "B", {"->A", "A>B"}},
        {{"+A", "+B", "+C", "-A"}, "B", "B", {"->A", "A>B", "B>C", "C>B"}},
        // Leaving the only space keeps the tracker under it, but the unit stands in none.
        {{"+A", "-A"}, "A", "-", {"->A", "A>-"}},
        // Leaving a space never entered changes nothing.
        {{"+A", "-B"}, "A", "A", {"->A"}},
        // Entered twice, left once: still inside.
        {{"+A", "+A", "-A"}, "A", "A", {"->A"}},
    };
    for (const Case& c : cases) {
        SpacedField f;
        f.run(c.steps);
        std::string label;
        for (const std::string& s : c.steps) label += s + " ";
        EXPECT_EQ(SpacedField::name_of(f.tracker->get_parent()), c.parent) << label;
        EXPECT_EQ(SpacedField::name_of(f.tracker->get_last_visited_map_space()), c.last) << label;
        EXPECT_EQ(f.changes, c.changes) << label;
    }
}

TEST(UnitMapSpaceTrackerSpaces, TheTrackerFollowsTheBodyWhereverItSits) {
    SpacedField f;
    f.run({"+A"});
    UnitBody* body = f.hero->get_unit_body();
    f.field.press("move_down");
    UnitGlob::add_input_controller_to_unit(f.hero);
    f.field.tick(30);
    // The tracker now hangs under A and the body under the hero, so only global positions can be
    // compared.
    EXPECT_EQ(f.tracker->get_global_position(), body->get_global_position());
    EXPECT_EQ(f.tracker->get_parent(), f.spaces["A"]);
    EXPECT_EQ(body->get_parent(), f.hero) << "the body never changes parent";
}

TEST(UnitMapSpaceTrackerStagger, AStaggerShowsOneIconOverTheFigure) {
    SpacedField f;
    f.tracker->unstagger();
    EXPECT_EQ(f.tracker->staggered.get(), nullptr) << "nothing to take away";
    f.tracker->stagger();
    eng::Node2D* first = f.tracker->staggered.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_class_name(), "EffectIcon") << "the staggered effect's icon scene";
    EXPECT_EQ(first->get_parent(), f.tracker);
    // Negative y is up, so the icon sits three quarters of the model height above the tracker's
    // origin.
    EXPECT_DOUBLE_EQ(first->get_position().y, -0.75 * f.hero->get_skeleton()->model_height);
    f.tracker->stagger();
    // The first icon is only queued for deletion, so its pointer can still be read here and its
    // address cannot have been reused.
    EXPECT_NE(f.tracker->staggered.get(), first);
    EXPECT_TRUE(first->is_queued_for_deletion()) << "a second stagger replaces the icon";
    f.tracker->unstagger();
    // The tick carries out the queued deletions; without it both icons could still be among the
    // children.
    f.field.tick();
    int icons = 0;
    for (eng::Node* n : f.tracker->get_children()) icons += n->get_class_name() == "EffectIcon";
    EXPECT_EQ(icons, 0);
}

}  // namespace
}  // namespace quib::test
