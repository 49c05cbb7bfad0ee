/*
 * Tests the helpers gathered in Glob: finding a facade's system under the root scene, turning enum
 * keys into names, listing reflected fields, awaiting timers, freeing children and telling whether
 * a node still exists. A small facade and system pair takes the place of the game's own, so that
 * the lookup can be tried with its owner missing, freed, renamed or moved. Tests that build their
 * own tree step it by hand, and timers and queued deletions advance only on those steps. The last
 * test runs the whole game to follow a save request.
 */
#include "main/glob.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/node2d.h"
#include "engine/core/scene_tree.h"
#include "engine/core/task.h"
#include "engine/core/timer.h"
#include "main/save/save_system.h"
#include "main/ui/save_indicator.h"
#include "main/ui/transition.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {

class GlobBaseRecord : public eng::Reflected {
    ENG_CLASS(GlobBaseRecord)
public:
    int first_base = 0;
    int second_base = 0;
};

class GlobRecord : public GlobBaseRecord {
    ENG_CLASS(GlobRecord)
public:
    // Declared and registered z before a, so a list in declared order can be told from a sorted
    // one.
    int own_z = 0;
    int own_a = 0;
};

ENG_DEFINE_CLASS(GlobBaseRecord, "GlobBaseRecord") {
    c.field("first_base", &GlobBaseRecord::first_base).field("second_base", &GlobBaseRecord::second_base);
}

ENG_DEFINE_CLASS(GlobRecord, "GlobRecord") {
    // The strings given here are the names the field list returns, own fields in the order of
    // these calls and the base's after them.
    c.field("own_z", &GlobRecord::own_z).field("own_a", &GlobRecord::own_a).base<GlobBaseRecord>();
}

// A system node a test facade keeps its state in.
class TallySystem : public eng::Node {
public:
    // The lookup goes by this name, so an instance must be given it to be found, and it must also
    // be of this type.
    static constexpr std::string_view NodeName = "TallySystem";
    int tally = 0;
};

// A facade that owns nothing: it forwards to TallySystem, or drops the call when it is absent.
struct TallyGlob {
    // Opens each warning; with the call's name and the system's it makes "[Tally] add: no
    // TallySystem under the root scene".
    static constexpr LogTag Log{"[Tally]"};
    void add() const {
        // The system is looked up at each call and not kept, so a freed or replaced one is never
        // reached through an old pointer.
        if (TallySystem* system = Glob::get().owner<TallySystem>(Log, "add")) ++system->tally;
    }
    int tally() const {
        // Passes its own call name, so a missing system is reported separately for reads and for
        // adds.
        TallySystem* system = Glob::get().owner<TallySystem>(Log, "tally");
        return system ? system->tally : 0;
    }
};

namespace {

// Three adds give one warning and two reads give one more, so the total is 2: the once-only rule
// counts by call name, not by facade.
TEST(GlobOwner, AFacadeWithoutItsOwnerLogsOnceAndAnswersTheSafeDefault) {
    eng::SceneTree tree;
    eng::Node* root = tree.get_root()->create_child<eng::Node>();
    Glob::get().set_root_scene(root);
    const TallyGlob facade;
    {
        eng::LogCapture log;
        for (int i = 0; i < 3; ++i) facade.add();
        ASSERT_EQ(log.count(eng::LogLevel::WARNING), 1u) << "one line however often the call is made";
        EXPECT_TRUE(log.contains("[Tally] add: no TallySystem under the root scene", eng::LogLevel::WARNING));
        EXPECT_EQ(facade.tally(), 0);
        EXPECT_EQ(facade.tally(), 0);
        EXPECT_EQ(log.count(eng::LogLevel::WARNING), 2u) << "each call names itself once";
    }

    auto owned = std::make_unique<TallySystem>();
    // Named before it enters the tree, so it can be found as soon as it is added. The root owns it
    // from then on and the returned pointer only refers to it.
    owned->set_name(TallySystem::NodeName);
    TallySystem* system = static_cast<TallySystem*>(root->add_child(std::move(owned)));
    facade.add();
    facade.add();
    EXPECT_EQ(system->tally, 2);
    EXPECT_EQ(facade.tally(), 2);

    // A new root scene without the owner is reported afresh.
    eng::Node* second = tree.get_root()->create_child<eng::Node>();
    Glob::get().set_root_scene(second);
    {
        eng::LogCapture log;
        EXPECT_EQ(facade.tally(), 0);
        EXPECT_TRUE(log.contains("[Tally] tally: no TallySystem", eng::LogLevel::WARNING));
    }
    // Glob would otherwise keep pointing at a root that is freed with the local tree.
    Glob::get().set_root_scene(nullptr);
}

// An owner counts only while it sits directly under the current root scene with the right name and
// type. Each condition is broken in turn, and the facade must then answer 0.
TEST(GlobOwner, AFacadeFollowsItsOwnerWhenItIsFreedReplacedOrMovedAway) {
    eng::SceneTree tree;
    eng::Node* root = tree.get_root()->create_child<eng::Node>();
    Glob::get().set_root_scene(root);
    const TallyGlob facade;
    // Returns a plain pointer to a system owned by its parent, valid until that parent or the test
    // frees it.
    auto add_owner = [&](eng::Node& parent) {
        auto owned = std::make_unique<TallySystem>();
        owned->set_name(TallySystem::NodeName);
        return static_cast<TallySystem*>(parent.add_child(std::move(owned)));
    };
    eng::LogCapture log;

    TallySystem* first = add_owner(*root);
    facade.add();
    EXPECT_EQ(first->tally, 1);

    // Freed, then a stand-in of another kind under the same name: nothing answers for the owner.
    first->free();
    EXPECT_EQ(facade.tally(), 0);
    root->create_child<eng::Node>()->set_name(TallySystem::NodeName);
    EXPECT_EQ(facade.tally(), 0);
    root->get_node(TallySystem::NodeName)->free();

    // A new owner is found, and stops being found once renamed or moved below another node.
    TallySystem* second = add_owner(*root);
    facade.add();
    EXPECT_EQ(second->tally, 1);
    second->set_name("Retired");
    EXPECT_EQ(facade.tally(), 0);
    second->set_name(TallySystem::NodeName);
    // The count from before the renaming is back, since it is held by the system and not by the
    // facade.
    EXPECT_EQ(facade.tally(), 1);
    eng::Node* shelf = root->create_child<eng::Node>();
    // Removing hands over ownership and adding takes it, so the system stays alive throughout but
    // is now one level too deep to be found.
    shelf->add_child(root->remove_child(second));
    EXPECT_EQ(facade.tally(), 0);

    // Under another root scene the old one's owner is not the answer.
    TallySystem* third = add_owner(*root);
    // A value other than 0 tells a system that was not found from one that was found empty.
    third->tally = 5;
    EXPECT_EQ(facade.tally(), 5);
    eng::Node* other_root = tree.get_root()->create_child<eng::Node>();
    Glob::get().set_root_scene(other_root);
    EXPECT_EQ(facade.tally(), 0);
    Glob::get().set_root_scene(nullptr);
}

// The pretty form breaks at underscores and where a capital follows a small letter, and drops
// spare underscores: "DEBUG__ZONE_" gives "Debug Zone". The folder form only lowers the letters,
// so the same key keeps its underscores as "debug__zone_" and "ShieldBash" becomes "shieldbash".
TEST(GlobNames, PrettyEnumMakesDisplayNamesAndDirEnumFolderNames) {
    struct Case {
        const char* key;
        const char* pretty;
        const char* dir;
    };
    const std::vector<Case> cases{
        {"IMPERIUM_PRISON", "Imperium Prison", "imperium_prison"},
        {"BANDITO", "Bandito", "bandito"},
        {"ShieldBash", "Shield Bash", "shieldbash"},
        {"DEBUG__ZONE_", "Debug Zone", "debug__zone_"},
        {"HP2_MAX", "Hp2 Max", "hp2_max"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Glob::pretty_enum(c.key), c.pretty);
        EXPECT_EQ(Glob::dir_enum(c.key), c.dir);
    }
}

TEST(GlobFields, OwnClassFieldsComeFirstThenTheBaseClassMinusTheExcluded) {
    GlobRecord record;
    EXPECT_EQ(Glob::get_list_of_variables(record),
              (std::vector<std::string>{"own_z", "own_a", "first_base", "second_base"}));
    // Excluded names may come from either class, and one that matches no field is ignored.
    EXPECT_EQ(Glob::get_list_of_variables(record, {"own_a", "first_base", "not_a_field"}),
              (std::vector<std::string>{"own_z", "second_base"}));
}

// Runs at once up to its co_await, which puts the timer under the parent, then returns to the
// caller and goes on when time is up. The wait continues even if the returned task is dropped, so
// the counter must outlive the steps.
eng::Task<void> wait_on_timer([[maybe_unused]] eng::Node* owner, eng::Node* parent, double time, int* woke) {
    co_await Glob::new_timer_timeout(*parent, time);
    ++*woke;
}

// The same wait on a timer made by the caller, whose ownership passes through here into the tree.
eng::Task<void> wait_on_given_timer(eng::Node* parent, std::unique_ptr<eng::Timer> timer, int* woke) {
    co_await Glob::new_timer_timeout(*parent, 0.25, std::move(timer));
    ++*woke;
}

TEST(GlobTimers, AOneShotTimerWakesItsWaiterOnceAndFreesItself) {
    eng::SceneTree tree;
    eng::Node* parent = tree.get_root()->create_child<eng::Node>();
    int woke = 0;
    wait_on_timer(parent, parent, 0.5, &woke);
    ASSERT_EQ(parent->get_child_count(), 1);
    // At 1/60 second a step, 0.5 seconds take 30 steps: 29 fall just short, and three more pass
    // the mark with room for rounding.
    for (int i = 0; i < 29; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(woke, 0);
    for (int i = 0; i < 3; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(woke, 1);
    EXPECT_EQ(parent->get_child_count(), 0) << "the timer freed itself";
    // A further second shows that the waiter is not woken again.
    for (int i = 0; i < 60; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(woke, 1);
}

TEST(GlobTimers, AGivenTimerIsMadeOneShotAndStopsWhileItsParentIsPaused) {
    eng::SceneTree tree;
    eng::Node* parent = tree.get_root()->create_child<eng::Node>();
    auto timer = std::make_unique<eng::Timer>();
    // Set to repeat on purpose, so that the check below shows the call turned it into a one-shot.
    timer->set_one_shot(false);
    timer->set_name("GivenTimer");
    int woke = 0;
    wait_on_timer(parent, parent, 0.25, &woke);
    eng::Node* other = tree.get_root()->create_child<eng::Node>();
    int given_woke = 0;
    // Taken before ownership moves on, and read only before the steps that let the timer run out.
    eng::Timer* given = timer.get();
    wait_on_given_timer(other, std::move(timer), &given_woke);
    EXPECT_TRUE(given->is_one_shot());
    EXPECT_EQ(given->get_parent(), other);

    tree.set_pause(true);
    // Thirty steps are 0.5 seconds, twice the wait, so both timers would have fired had the pause
    // not held them.
    for (int i = 0; i < 30; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(woke, 0);
    EXPECT_EQ(given_woke, 0);
    tree.set_pause(false);
    for (int i = 0; i < 30; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(woke, 1);
    EXPECT_EQ(given_woke, 1);
}

// The owner and the parent are separate nodes, so the owner lives on and only the node carrying
// the timer goes. The task is kept to ask afterwards whether it was cancelled.
TEST(GlobTimers, FreeingTheParentFirstEndsTheWaitWithoutWaking) {
    eng::SceneTree tree;
    eng::Node* owner = tree.get_root()->create_child<eng::Node>();
    eng::Node* parent = tree.get_root()->create_child<eng::Node>();
    int woke = 0;
    eng::Task<void> wait = wait_on_timer(owner, parent, 0.25, &woke);
    parent->queue_free();
    for (int i = 0; i < 60; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(woke, 0);
    EXPECT_TRUE(wait.is_cancelled());
}

TEST(GlobNodes, FreeingChildrenSparesTheListedOnesAndWaitsForTheEndOfTheFrame) {
    eng::SceneTree tree;
    eng::Node* holder = tree.get_root()->create_child<eng::Node>();
    eng::Node* keep = holder->create_child<eng::Node>();
    holder->create_child<eng::Node>();
    holder->create_child<eng::Node>();
    Glob::free_children(*holder, {keep});
    // All three are still there, as the deletions are only queued; the step below carries them
    // out.
    EXPECT_EQ(holder->get_child_count(), 3);
    tree.step(1.0 / 60);
    ASSERT_EQ(holder->get_child_count(), 1);
    EXPECT_EQ(holder->get_children()[0], keep);
}

TEST(GlobNodes, ValidityAndDrawOrder) {
    eng::SceneTree tree;
    auto* node = tree.get_root()->create_child<eng::Node2D>();
    eng::WeakRef<eng::Node2D> ref(node);
    const eng::ObjectId id = node->get_instance_id();
    EXPECT_FALSE(Glob::node_exists_and_is_valid(eng::WeakRef<eng::Node2D>()));
    EXPECT_FALSE(Glob::node_exists_and_is_valid(eng::ObjectId{0}));
    EXPECT_TRUE(Glob::node_exists_and_is_valid(ref));
    EXPECT_TRUE(Glob::node_exists_and_is_valid(id));

    // Only y decides the order: the node at (50, 10) comes before the one at (0, 20) despite its
    // larger x. A node is not before itself, as a sort's comparison requires.
    auto* lower = tree.get_root()->create_child<eng::Node2D>();
    node->set_position({50, 10});
    lower->set_position({0, 20});
    EXPECT_TRUE(Glob::sort_by_y_pos(*node, *lower));
    EXPECT_FALSE(Glob::sort_by_y_pos(*lower, *node));
    EXPECT_FALSE(Glob::sort_by_y_pos(*node, *node));

    // The weak reference and the id may be asked about after the node is gone; the raw pointer
    // must not be used past the step.
    node->queue_free();
    tree.step(1.0 / 60);
    EXPECT_FALSE(Glob::node_exists_and_is_valid(ref));
    EXPECT_FALSE(Glob::node_exists_and_is_valid(id));
}

TEST_F(MainTest, TheSaveRequestSavesEverySystemThroughTheSession) {
    // Written before the game starts, so that slot 1 already holds a save when it is picked.
    write_slot(1, "Finished", true);
    Main& m = start();
    m.save_system->save_slot_selection(1);
    step_seconds(3.0);
    // No indicator may be left from picking the slot, so the one found after the request must come
    // from it.
    ASSERT_EQ(m.max_layer->first_child_of<SaveIndicator>(), nullptr);
    Glob::get().system_save_request();
    EXPECT_NE(m.max_layer->first_child_of<SaveIndicator>(), nullptr);
}

}  // namespace
}  // namespace quib::main_test
