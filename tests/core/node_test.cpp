/*
 * Drives nodes through a real scene tree and compares the callbacks, signals and lookups that
 * result with exact expected values. Small node subclasses append a line to a shared journal from
 * their callbacks; a test builds a tree, changes it or steps a frame, then checks the journal as a
 * whole, so an extra or misplaced call fails as surely as a lost one. The journal is held by raw
 * pointer and nodes write to it even while being destroyed, so a test declares it before the tree.
 * Ownership passes in as a unique_ptr through add_child and comes back from remove_child, while
 * the raw pointers the tests keep are borrowed. Many tests clear the journal after setup so that
 * the expected list covers one action.
 */
#include "engine/core/node.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node2d.h"
#include "engine/core/scene_tree.h"
#include "engine/core/variant.h"

namespace {

using Journal = std::vector<std::string>;

// Writes its lifecycle into a shared journal.
struct Probe : eng::Node {
    Journal* journal;
    // The two signals are journalled under their own words, separate from the _exit_tree override,
    // so a test can tell where each falls in relation to the virtual call. The name is read when
    // the signal fires, not when it is connected.
    Probe(std::string name, Journal* j) : eng::Node(std::move(name)), journal(j) {
        tree_exiting.connect([this] { journal->push_back("exiting " + get_name()); });
        tree_exited.connect([this] { journal->push_back("exited " + get_name()); });
    }
    // Runs before the base class destructor, so get_name() still works here. The children go
    // later, with the base part, which is why a parent's "freed" line comes before those of its
    // children.
    ~Probe() override { journal->push_back("freed " + get_name()); }
    void _enter_tree() override { journal->push_back("enter " + get_name()); }
    void _ready() override { journal->push_back("ready " + get_name()); }
    void _exit_tree() override { journal->push_back("exit " + get_name()); }
};

// Main
//   Map (Ground, Props)
//   Hud
std::unique_ptr<Probe> build_scene(Journal* j) {
    // The nodes are assembled outside any tree, so building them writes nothing to the journal;
    // the first lines appear when the caller adds the returned root to a tree.
    auto main = std::make_unique<Probe>("Main", j);
    auto* map = main->create_child<Probe>("Map", j);
    map->create_child<Probe>("Ground", j);
    map->create_child<Probe>("Props", j);
    main->create_child<Probe>("Hud", j);
    return main;
}

// The node is created without a name and renamed once it is already a child, so the name passes
// through set_name and its check against siblings. The parent owns the result.
eng::Node2D* add_child_2d(eng::Node* parent, const char* name) {
    auto* n = parent->create_child<eng::Node2D>();
    n->set_name(name);
    return n;
}

std::vector<std::string> names(const std::vector<eng::Node*>& nodes) {
    std::vector<std::string> out;
    for (eng::Node* n : nodes) out.push_back(n->get_name());
    return out;
}

TEST(NodeLifecycle, ASubtreeEntersParentFirstThenReadiesChildrenFirst) {
    Journal j;  // outlives the tree, which journals as it goes
    eng::SceneTree tree;
    std::vector<std::string> announced;
    // Connected before the scene is added, since the signal fires during add_child and earlier
    // arrivals would be missed.
    tree.node_added.connect([&](eng::Node* n) { announced.push_back(n->get_name()); });

    tree.get_root()->add_child(build_scene(&j));

    // Entering is a walk with the parent first, and readiness follows in a second walk with
    // children first: Map waits for Ground and Props, and Main waits for Hud as well, so it comes
    // last.
    EXPECT_EQ(j, (Journal{"enter Main", "enter Map", "enter Ground", "enter Props", "enter Hud",
                          "ready Ground", "ready Props", "ready Map", "ready Hud", "ready Main"}));
    EXPECT_EQ(announced, (std::vector<std::string>{"Main", "Map", "Ground", "Props", "Hud"}));
}

TEST(NodeLifecycle, ReadyRunsOnceAcrossLeavingAndReentering) {
    Journal j;
    eng::SceneTree tree;
    eng::Node* main = tree.get_root()->add_child(build_scene(&j));
    auto* hud = main->get_node("Hud");
    // remove_child hands ownership back, so Hud leaves the tree but stays alive in held, along
    // with its record of having been ready.
    std::unique_ptr<eng::Node> held = main->remove_child(hud);
    j.clear();
    main->get_node("Map")->add_child(std::move(held));
    // Hud became ready when the scene was first added, so its second arrival journals an enter
    // line and no ready line.
    EXPECT_EQ(j, (Journal{"enter Hud"}));
}

// A node that builds a child as it enters: the child still waits for the whole subtree to enter.
struct Builder : Probe {
    using Probe::Probe;
    void _enter_tree() override {
        // The base call comes first so that "enter Builder" is journalled before the child's own
        // enter line.
        Probe::_enter_tree();
        // Entering can happen more than once in a node's life; the lookup keeps a second entry
        // from adding another child.
        if (!get_node_or_null("Spawned")) create_child<Probe>("Spawned", journal);
    }
};

TEST(NodeLifecycle, AChildAddedWhileItsParentEntersBecomesReadyWithTheSubtree) {
    Journal j;
    eng::SceneTree tree;
    auto main = std::make_unique<Probe>("Main", &j);
    main->create_child<Builder>("Builder", &j);
    main->create_child<Probe>("Later", &j);
    tree.get_root()->add_child(std::move(main));
    // Spawned enters at once, in the middle of the walk, but "enter Later" still precedes the
    // first ready line: no node becomes ready until the whole added subtree is in.
    EXPECT_EQ(j, (Journal{"enter Main", "enter Builder", "enter Spawned", "enter Later", "ready Spawned",
                          "ready Builder", "ready Later", "ready Main"}));
}

// Adds a sibling from its own _ready, before the parent is ready.
struct SiblingMaker : Probe {
    using Probe::Probe;
    void _ready() override {
        // Journalled before the sibling is added, because add_child runs the newcomer's callbacks
        // before it returns.
        Probe::_ready();
        get_parent()->add_child(std::make_unique<Probe>("Sibling", journal));
    }
};

TEST(NodeLifecycle, ASiblingAddedFromReadyBecomesReadyBeforeTheParent) {
    Journal j;
    eng::SceneTree tree;
    auto main = std::make_unique<Probe>("Main", &j);
    main->create_child<SiblingMaker>("Maker", &j);
    tree.get_root()->add_child(std::move(main));
    // Main has entered but is still waiting for its children, so Sibling is entered and made ready
    // inside Maker's _ready, ahead of "ready Main".
    EXPECT_EQ(j, (Journal{"enter Main", "enter Maker", "ready Maker", "enter Sibling", "ready Sibling",
                          "ready Main"}));
}

TEST(NodeLifecycle, ExitRunsChildrenFirstLastChildFirstAndBeforeFreeing) {
    Journal j;
    eng::SceneTree tree;
    tree.get_root()->add_child(build_scene(&j));
    j.clear();
    // free() acts immediately, so the complete sequence is in the journal on the next line without
    // a step.
    tree.get_root()->get_node("Main")->free();
    // Three passes show here. First each node gets its exit callback and tree_exiting, last child
    // first and children before parents; then tree_exited follows in the same order; destruction
    // comes last and runs parent first. A handler of either signal can therefore still count on
    // the whole subtree being alive.
    EXPECT_EQ(j,
              (Journal{"exit Hud",       "exiting Hud",  "exit Props",    "exiting Props", "exit Ground",
                       "exiting Ground", "exit Map",     "exiting Map",   "exit Main",     "exiting Main",
                       "exited Hud",     "exited Props", "exited Ground", "exited Map",    "exited Main",
                       "freed Main",     "freed Hud",    "freed Map",     "freed Props",   "freed Ground"}));
}

TEST(NodeTree, MoveChildPlacesTheChildAtTheIndex) {
    struct Case {
        const char* child;
        int index;
        std::vector<std::string> order;
    };
    // The index is the child's final position, counted with the child itself taken out: moving a
    // to 2 in a b c d gives b c a d. Minus one means the end, an index past the end is brought
    // back to the end, and moving a child to where it already stands changes nothing.
    const Case cases[] = {
        {"a", 2, {"b", "c", "a", "d"}},  {"d", 0, {"d", "a", "b", "c"}}, {"b", -1, {"a", "c", "d", "b"}},
        {"a", 99, {"b", "c", "d", "a"}}, {"c", 2, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        eng::Node parent("parent");
        for (const char* n : {"a", "b", "c", "d"}) parent.create_child<eng::Node>(n);
        parent.move_child(parent.get_node(c.child), c.index);
        EXPECT_EQ(names(parent.get_children()), c.order) << c.child << " to " << c.index;
        // The index a child reports must agree with its place in the list after the shift, not
        // just the list itself.
        EXPECT_EQ(parent.get_node(c.child)->get_index(),
                  static_cast<int>(std::find(c.order.begin(), c.order.end(), c.child) - c.order.begin()));
    }
}

TEST(NodeTree, TakenSiblingNamesGetAUniqueSuffix) {
    struct Case {
        std::vector<std::string> existing;
        std::string wanted;
        std::string given;
    };
    // A taken name gets the first free number after its own, with a bare name counting as 1: Timer
    // leads to Timer2, and Unit3 to Unit4. Gaps are filled, so Unit, Unit2 and Unit4 leave Unit3.
    // Digits that are too long for a 64-bit integer, or that make up the entire name, are treated
    // as plain text and get a 2 appended, as in 7 to 72. Unit02 and Unit2x do not occupy the
    // number 2, since neither is spelled exactly Unit2.
    const Case cases[] = {
        {{}, "Timer", "Timer"},
        {{"Timer"}, "Timer", "Timer2"},
        {{"Timer", "Timer2"}, "Timer", "Timer3"},
        {{"Unit3"}, "Unit3", "Unit4"},
        {{"Unit3", "Unit4"}, "Unit3", "Unit5"},
        {{"Unit99999999999999999999"}, "Unit99999999999999999999", "Unit999999999999999999992"},
        {{"7"}, "7", "72"},
        {{}, "", "Node"},
        {{"Unit", "Unit2", "Unit4"}, "Unit", "Unit3"},
        {{"Unit", "Unit02", "Unit2x"}, "Unit", "Unit2"},
        {{"Unit3", "Unit5", "Unit4"}, "Unit3", "Unit6"},
    };
    // A parent with a crowd of other children names the same way as a small one.
    for (int fillers : {0, 40}) {
        for (const Case& c : cases) {
            eng::Node parent("parent");
            // The fillers share one wanted name and so become Filler, Filler2 and so on; none of
            // them takes a name that a case is about.
            for (int i = 0; i < fillers; ++i) parent.create_child<eng::Node>("Filler");
            for (const auto& n : c.existing) parent.create_child<eng::Node>(n);
            auto* added = parent.create_child<eng::Node>(c.wanted);
            EXPECT_EQ(added->get_name(), c.given) << "wanted '" << c.wanted << "' among " << fillers;
            // The node must also be found under the name it was given, so the lookup and the
            // stored name cannot drift apart.
            EXPECT_EQ(parent.get_node_or_null(c.given), added);
        }
    }

    // A crowd of same-named siblings (decals, particles) still gets one name each.
    eng::Node crowd("crowd");
    // The first child keeps the plain name and the second gets Decal2, so a thousand children end
    // at Decal1000 and there is no Decal1.
    for (int i = 0; i < 1000; ++i) crowd.create_child<eng::Node>("Decal");
    std::set<std::string> names;
    for (eng::Node* c : crowd.get_children()) names.insert(c->get_name());
    EXPECT_EQ(names.size(), 1000u);
    EXPECT_TRUE(names.count("Decal1000"));

    // A number freed in a crowd is the next one given, and a renamed decal frees its old one.
    crowd.remove_child(crowd.get_node("Decal500"));
    // The owner returned by remove_child was dropped at once, which destroyed the node and
    // released its number; 500 is now the lowest gap.
    EXPECT_EQ(crowd.create_child<eng::Node>("Decal")->get_name(), "Decal500");
    crowd.get_node("Decal7")->set_name("Scorch");
    crowd.remove_child(crowd.get_node("Decal3"));
    // Numbers 3 and 7 are now both free, one through removal and one through renaming. The lowest
    // is given first whatever the order of release, then 7, and with no gap left the count goes on
    // at 1001.
    EXPECT_EQ(crowd.create_child<eng::Node>("Decal")->get_name(), "Decal3");
    EXPECT_EQ(crowd.create_child<eng::Node>("Decal")->get_name(), "Decal7");
    EXPECT_EQ(crowd.create_child<eng::Node>("Decal")->get_name(), "Decal1001");
    // The search starts after the number in the wanted name: 999, 1000 and the 1001 just given are
    // taken, which leaves 1002.
    EXPECT_EQ(crowd.create_child<eng::Node>("Decal998")->get_name(), "Decal1002");
    // Decal7 started at index 6, because the unnumbered Decal holds index 0. Removing Decal3 in
    // front of it moved it down by one, and renaming does not move a node.
    EXPECT_EQ(crowd.get_node_or_null("Scorch")->get_index(), 5);

    // Renaming onto a sibling's name is suffixed the same way; a node keeps its own name.
    eng::Node parent("parent");
    auto* a = parent.create_child<eng::Node>("Hero");
    auto* b = parent.create_child<eng::Node>("Foe");
    b->set_name("Hero");
    EXPECT_EQ(b->get_name(), "Hero2");
    // The node must not count itself as the sibling that holds the name, or this would turn Hero
    // into Hero2.
    a->set_name("Hero");
    EXPECT_EQ(a->get_name(), "Hero");
}

TEST(NodeTree, ReparentKeepsTheGlobalTransformUnlessAskedNotTo) {
    for (bool keep : {true, false}) {
        eng::SceneTree tree;
        auto* from = add_child_2d(tree.get_root(), "From");
        // The two parents differ in position, rotation and scale, so keeping the global transform
        // really requires a new local one.
        from->set_position({100, 0});
        from->set_rotation(eng::PI / 2);
        from->set_scale({2, 2});
        auto* to = add_child_2d(tree.get_root(), "To");
        to->set_position({-50, 20});
        to->set_scale({0.5, 0.5});
        auto* unit = add_child_2d(from, "Unit");
        unit->set_position({10, 0});
        unit->set_rotation(0.25);
        int readies = 0;
        // Connected after the unit has already become ready, so the counter would catch a second
        // ready caused by the move.
        unit->ready.connect([&] { ++readies; });
        // Taken before the move, because the local transform is rewritten by it when keep is true.
        eng::Transform2D before = unit->get_global_transform();

        unit->reparent(to, keep);

        EXPECT_EQ(unit->get_parent(), to);
        EXPECT_TRUE(unit->is_inside_tree());
        EXPECT_EQ(readies, 0);
        if (keep) {
            EXPECT_TRUE(unit->get_global_transform().is_equal_approx(before));
            // The local point (10, 0) is scaled by 2 to (20, 0), turned a quarter to (0, 20) and
            // shifted by (100, 0), which gives (100, 20).
            EXPECT_TRUE(unit->get_global_position().is_equal_approx({100, 20}));
        } else {
            // Without keeping, the local values are carried over untouched, so the unit lands
            // somewhere else in the world.
            EXPECT_TRUE(unit->get_position().is_equal_approx({10, 0}));
            EXPECT_NEAR(unit->get_rotation(), 0.25, 1e-9);
        }
    }
}

TEST(NodeTree, ReparentRefusesToMoveANodeUnderItself) {
    eng::SceneTree tree;
    auto* a = tree.get_root()->create_child<eng::Node>("A");
    auto* b = a->create_child<eng::Node>("B");
    // Capturing starts before the refused call, since the message is logged during it.
    eng::LogCapture logs;
    // B is a child of A, so this would make a cycle cut off from the root. The call leaves the
    // tree as it was and reports an error.
    a->reparent(b);
    EXPECT_EQ(a->get_parent(), tree.get_root());
    EXPECT_TRUE(logs.contains("[Node] reparent", eng::LogLevel::ERROR));
}

TEST(NodeTree, LookupsByPathUniqueNameTypeAndPattern) {
    eng::SceneTree tree;
    auto* main = tree.get_root()->create_child<eng::Node>("Main");
    auto* map = add_child_2d(main, "Map");
    auto* ground = map->create_child<eng::Node>("Ground");
    auto* crate = add_child_2d(map, "Crate_1");
    auto* hud = main->create_child<eng::Node>("Hud");
    auto* plate = hud->create_child<eng::Node>("Plate");
    // The casts give every element the same type, which the braced list needs because two of the
    // pointers are Node2D. Main becomes the owner of the others, the scope in which a % name is
    // looked up.
    for (eng::Node* n : {static_cast<eng::Node*>(map), ground, static_cast<eng::Node*>(crate), hud, plate})
        n->set_owner(main);
    plate->set_unique_name_in_owner(true);

    struct Case {
        eng::Node* from;
        const char* path;
        eng::Node* found;
    };
    // Relative paths start at the node asked. A leading slash starts at the top and must name the
    // root node first, so /root/Main/Hud resolves and /Main does not. %Plate is found from Ground
    // although the two sit in different branches, because they share an owner.
    const Case cases[] = {
        {main, "Map/Ground", ground},   {ground, "..", map},       {ground, "../../Hud", hud},
        {crate, "/root/Main/Hud", hud}, {ground, "%Plate", plate}, {main, "./Map", map},
        {main, "Map/Nothing", nullptr}, {main, "/Main", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(c.from->get_node_or_null(c.path), c.found) << c.path;

    EXPECT_EQ(plate->get_path(), "/root/Main/Hud/Plate");
    EXPECT_EQ(main->find_child("Crate_*"), crate);
    EXPECT_EQ(main->find_child("P?ate"), plate);
    // The false limits the search to direct children, and Ground is a grandchild of Main.
    EXPECT_EQ(main->find_child("Ground", false), nullptr);
    // The pattern is matched against the whole name and results come in tree order; Map, Hud and
    // Plate contain no r.
    EXPECT_EQ(names(main->find_children("*r*")), (std::vector<std::string>{"Ground", "Crate_1"}));
    EXPECT_EQ(main->first_child_of<eng::Node2D>(), map);
    // The predicate turns Map down, but the search still goes on into its children and finds the
    // crate there.
    EXPECT_EQ(main->find_descendant<eng::Node2D>([](const eng::Node2D& n) { return n.get_name() != "Map"; }),
              crate);

    eng::LogCapture logs;
    // get_node differs from the quiet lookups above in that a miss is also logged as an error,
    // with the path in the message.
    EXPECT_EQ(main->get_node("Map/Nothing"), nullptr);
    EXPECT_TRUE(logs.contains("[Node] get_node: no node at 'Map/Nothing'", eng::LogLevel::ERROR));
}

TEST(NodeFreeing, AQueuedNodeStaysAValidChildUntilTheEndOfTheFrame) {
    Journal j;
    eng::SceneTree tree;
    auto* unit = tree.get_root()->add_child(std::make_unique<Probe>("Unit", &j));
    // The weak reference and the id are both taken while the node lives; afterwards they are the
    // means of asking about it, as the raw pointer may no longer be used.
    eng::WeakRef<eng::Node> weak(unit);
    eng::ObjectId id = unit->get_instance_id();
    bool deferred_saw_it = false;

    unit->queue_free();
    // Queueing twice counts once: the journal at the end holds a single exit sequence and a single
    // freed line.
    unit->queue_free();
    EXPECT_TRUE(unit->is_queued_for_deletion());
    EXPECT_TRUE(unit->is_inside_tree());
    EXPECT_EQ(tree.get_root()->get_node_or_null("Unit"), unit);
    // Deferred calls run before the frees of the same frame.
    tree.call_deferred(unit, [&] { deferred_saw_it = weak.is_valid(); });
    // Drops the enter and ready lines, so what remains comes from the step.
    j.clear();

    tree.step(1.0 / 60);

    EXPECT_TRUE(deferred_saw_it);
    EXPECT_FALSE(weak.is_valid());
    EXPECT_EQ(eng::object_from_id(id), nullptr);
    EXPECT_EQ(tree.get_root()->get_child_count(), 0);
    EXPECT_EQ(j, (Journal{"exit Unit", "exiting Unit", "exited Unit", "freed Unit"}));
}

TEST(NodeFreeing, FreeActsAtOnceAndQueuedFreesOfASubtreeDoNotDoubleFree) {
    eng::SceneTree tree;
    auto* unit = tree.get_root()->create_child<eng::Node>("Unit");
    auto* body = unit->create_child<eng::Node>("Body");
    eng::WeakRef<eng::Node> weak_unit(unit), weak_body(body);
    // Counted after both nodes exist, so the expected drop is exactly two.
    size_t live = eng::live_object_count();

    // The child is queued ahead of its parent, so by the end it has been reached both by its own
    // request and as part of the parent's subtree. An object count lower by two shows that each
    // was destroyed once.
    body->queue_free();
    unit->queue_free();
    tree.step(1.0 / 60);
    EXPECT_FALSE(weak_unit.is_valid());
    EXPECT_FALSE(weak_body.is_valid());
    EXPECT_EQ(eng::live_object_count(), live - 2);

    auto* other = tree.get_root()->create_child<eng::Node>("Other");
    eng::WeakRef<eng::Node> weak_other(other);
    other->free();
    EXPECT_FALSE(weak_other.is_valid());
    EXPECT_EQ(tree.get_root()->get_child_count(), 0);
}

TEST(NodeData, MetadataAndGroupsFollowTheTree) {
    eng::SceneTree tree;
    auto* a = tree.get_root()->create_child<eng::Node>("A");
    auto* b = tree.get_root()->create_child<eng::Node>("B");
    auto* a1 = a->create_child<eng::Node>("A1");

    a->set_meta("hits", eng::Variant(3));
    a->set_meta("job", eng::Variant("monk"));
    // Setting a key again replaces its value and does not add a second entry to the list.
    a->set_meta("hits", eng::Variant(4));
    EXPECT_EQ(a->get_meta("hits").as_int(), 4);
    EXPECT_EQ(a->get_meta_list(), (std::vector<std::string>{"hits", "job"}));
    EXPECT_TRUE(a->get_meta("missing").is_nil());
    // The second argument is returned when the key is missing; without it the result is nil.
    EXPECT_EQ(a->get_meta("missing", eng::Variant(7)).as_int(), 7);
    a->remove_meta("hits");
    EXPECT_FALSE(a->has_meta("hits"));

    // Groups list their nodes in tree order, whatever the order they joined in.
    b->add_to_group("units");
    a1->add_to_group("units");
    a->add_to_group("units");
    a->add_to_group("units");
    // They joined as B, A1, A and A again, yet the list follows the tree and names A once.
    EXPECT_EQ(names(tree.get_nodes_in_group("units")), (std::vector<std::string>{"A", "A1", "B"}));
    EXPECT_EQ(tree.get_first_node_in_group("units"), a);

    // Taking A out takes A1 along, so both vanish from the tree's list. Membership itself is kept
    // on the node, and the groups fill again when the branch returns.
    std::unique_ptr<eng::Node> held = tree.get_root()->remove_child(a);
    EXPECT_EQ(names(tree.get_nodes_in_group("units")), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(held->is_in_group("units"));
    tree.get_root()->add_child(std::move(held));
    // The branch was added back at the end of the root's children, behind B, so the tree order has
    // changed.
    EXPECT_EQ(names(tree.get_nodes_in_group("units")), (std::vector<std::string>{"B", "A", "A1"}));
    b->remove_from_group("units");
    a1->remove_from_group("units");
    a->remove_from_group("units");
    // A group exists as long as it has a member; removing the last one removes the group.
    EXPECT_FALSE(tree.has_group("units"));
}

struct Worker : eng::Node {
    Journal* journal;
    Worker(std::string name, Journal* j) : eng::Node(std::move(name)), journal(j) {}
    // The workers are stepped without being switched on first, so overriding the callback is
    // enough to be called.
    void _process(double) override { journal->push_back("process " + get_name()); }
    void _physics_process(double) override { journal->push_back("physics " + get_name()); }
};

TEST(NodeProcessing, PriorityOrdersProcessingAndSwitchesTurnItOff) {
    Journal j;
    eng::SceneTree tree;
    auto* camera = tree.get_root()->add_child(std::make_unique<Worker>("Camera", &j));
    auto* unit = tree.get_root()->add_child(std::make_unique<Worker>("Unit", &j));
    auto* early = tree.get_root()->add_child(std::make_unique<Worker>("Early", &j));
    // Lower priorities run first. Camera is first in the tree but is sent to the back, and Unit
    // keeps the default, which falls between -5 and 100.
    camera->set_process_priority(100);
    camera->set_physics_process_priority(100);
    early->set_process_priority(-5);
    early->set_physics_process_priority(-5);

    tree.step(1.0 / 60);
    // The process pass covers every node before the physics pass begins; the two do not alternate
    // per node.
    EXPECT_EQ(j, (Journal{"process Early", "process Unit", "process Camera", "physics Early", "physics Unit",
                          "physics Camera"}));

    j.clear();
    // The two switches are independent: Unit loses its process call but keeps physics, and Early
    // the reverse.
    unit->set_process(false);
    early->set_physics_process(false);
    tree.step(1.0 / 60);
    EXPECT_EQ(j, (Journal{"process Early", "process Camera", "physics Unit", "physics Camera"}));
    EXPECT_FALSE(unit->is_processing());
    EXPECT_TRUE(unit->is_physics_processing());

    // A priority changed between frames reorders the next one; a node freed in between is gone from it.
    j.clear();
    unit->set_process(true);
    unit->set_process_priority(200);
    early->free();
    tree.step(1.0 / 60);
    // The priority of 200 applies to processing alone, so Unit now follows Camera there but still
    // precedes it in physics, where its priority was left alone.
    EXPECT_EQ(j, (Journal{"process Camera", "process Unit", "physics Unit", "physics Camera"}));
}

// Acts on other nodes from inside the frame's pass.
struct Culler : eng::Node {
    Journal* journal;
    std::function<void()> act;
    Culler(std::string name, Journal* j) : eng::Node(std::move(name)), journal(j) {}
    void _process(double) override {
        journal->push_back("process " + get_name());
        // The function is moved out and the member emptied before the call. It therefore runs
        // once, and it may free this node, because the callable being executed is a temporary
        // outside the node. Nothing may touch the members after this line.
        if (act) std::exchange(act, nullptr)();
    }
};

TEST(NodeProcessing, NodesFreedOrTakenOutDuringAPassAreNotCalledLaterInIt) {
    Journal j;
    eng::SceneTree tree;
    auto* first = static_cast<Culler*>(tree.get_root()->add_child(std::make_unique<Culler>("First", &j)));
    auto* freed = tree.get_root()->add_child(std::make_unique<Worker>("Freed", &j));
    auto* taken = tree.get_root()->add_child(std::make_unique<Worker>("Taken", &j));
    auto* self = static_cast<Culler*>(tree.get_root()->add_child(std::make_unique<Culler>("Self", &j)));
    auto* last = tree.get_root()->add_child(std::make_unique<Worker>("Last", &j));
    // With physics switched off the journal holds process lines alone.
    for (eng::Node* n : std::vector<eng::Node*>{first, freed, taken, self, last})
        n->set_physics_process(false);
    std::unique_ptr<eng::Node> held;
    first->act = [&] {
        // Both victims come later in the same pass, so the tree has to drop them from work already
        // under way: one is destroyed, the other is alive but outside the tree.
        freed->free();
        held = tree.get_root()->remove_child(taken);
        // A newcomer in the freed one's place waits for the next frame.
        auto newcomer = std::make_unique<Worker>("Newcomer", &j);
        newcomer->set_physics_process(false);
        tree.get_root()->add_child(std::move(newcomer));
    };
    // A node may free itself from its own callback; "process Self" is journalled before this runs,
    // and the pass has to carry on to Last.
    self->act = [&] { self->free(); };
    tree.step(1.0 / 60);
    EXPECT_EQ(j, (Journal{"process First", "process Self", "process Last"}));

    j.clear();
    tree.get_root()->add_child(std::move(held));
    tree.step(1.0 / 60);
    // Each act was used up in the first frame. Newcomer was added behind Last, and Taken came back
    // after that, which gives this order.
    EXPECT_EQ(j, (Journal{"process First", "process Last", "process Newcomer", "process Taken"}));
}

TEST(NodeProcessing, OnlyProcessingNodesRunAndTreeOrderFollowsMovesAndArrivals) {
    Journal j;
    eng::SceneTree tree;
    auto* field = tree.get_root()->create_child<eng::Node>("Field");
    // The rocks have no callbacks of their own and stand in front of the workers, so they must not
    // disturb the order or show up in the journal.
    for (int i = 0; i < 200; ++i) field->create_child<eng::Node>("Rock");
    auto* a = field->add_child(std::make_unique<Worker>("A", &j));
    auto* b = field->add_child(std::make_unique<Worker>("B", &j));
    tree.step(1.0 / 60);
    EXPECT_EQ(j, (Journal{"process A", "process B", "physics A", "physics B"}));

    // Moved first among its siblings, a new arrival in front, a switch back on, a paused branch.
    j.clear();
    field->move_child(b, 0);
    auto* c = field->add_child(std::make_unique<Worker>("C", &j));
    // B was moved to index 0 and C goes to 1, so the order is B, C, the rocks and then A.
    field->move_child(c, 1);
    a->set_process(false);
    tree.step(1.0 / 60);
    // A has its process switch off but still gets physics, now in last place.
    EXPECT_EQ(j, (Journal{"process B", "process C", "physics B", "physics C", "physics A"}));

    j.clear();
    a->set_process(true);
    auto* camp = tree.get_root()->create_child<eng::Node>("Camp");
    camp->set_process_mode(eng::Node::ProcessMode::DISABLED);
    // C inherits its mode, so under the disabled camp it stops without its own switches being
    // touched.
    c->reparent(camp);
    b->free();
    tree.step(1.0 / 60);
    EXPECT_EQ(j, (Journal{"process A", "physics A"}));
}

TEST(NodeProcessing, WorkersComingAndGoingAnywhereRunInTreeOrderEveryFrame) {
    // Arrivals among many idle nodes, departures, switches, moves and reparents in every frame; each
    // frame must run the workers in the order a walk of the whole tree lists them.
    Journal j;
    eng::SceneTree tree;
    // A fixed seed makes a failing frame repeatable. The engine's output is fixed by the standard,
    // and the plain remainder below avoids the library distributions, whose results may differ
    // between implementations.
    std::mt19937 rng(20261231);
    // The argument must not be zero; callers check for an empty list first, and rocks starts with
    // one entry.
    auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
    std::vector<eng::Node*> rocks{tree.get_root()->create_child<eng::Node>("Field")};
    // Each new rock hangs under a random earlier one, which yields a tree of uneven depth rather
    // than a flat list.
    for (int i = 0; i < 400; ++i) rocks.push_back(rocks[pick(rocks.size())]->create_child<eng::Node>("Rock"));
    std::vector<eng::WeakRef<eng::Node>> workers;
    int made = 0;
    for (int frame = 0; frame < 300; ++frame) {
        for (size_t k = pick(5); k > 0; --k) {
            eng::Node* parent = rocks[pick(rocks.size())];
            workers.emplace_back(
                parent->add_child(std::make_unique<Worker>("W" + std::to_string(made++), &j)));
        }
        std::erase_if(workers, [](const auto& w) { return !w.get(); });
        // Up to two departures. The same worker can be picked twice, in which case its weak
        // reference is already empty and the pick is skipped.
        for (size_t k = pick(3); k > 0 && !workers.empty(); --k)
            if (eng::Node* w = workers[pick(workers.size())].get()) w->free();
        // Clears out the workers just freed, so the pick that follows can use its pointer without
        // a null check.
        std::erase_if(workers, [](const auto& w) { return !w.get(); });
        if (!workers.empty()) {
            eng::Node* w = workers[pick(workers.size())].get();
            switch (pick(4)) {
                case 0: w->set_process(!w->is_processing()); break;
                case 1: w->get_parent()->move_child(w, 0); break;
                case 2: w->reparent(rocks[pick(rocks.size())]); break;
                default: break;
            }
        }
        Journal expected;
        // A lambda cannot name itself, so it is passed to itself as the first argument. The walk
        // is the plain reference model: it visits the whole tree, parent first, with none of the
        // tree's own bookkeeping.
        auto walk = [&](auto&& self, eng::Node* n) -> void {
            if (dynamic_cast<Worker*>(n) && n->is_processing())
                expected.push_back("process " + n->get_name());
            for (int i = 0; i < n->get_child_count(); ++i) self(self, n->get_child(i));
        };
        // Done before the step, after this frame's changes. Priorities are left at their default,
        // so tree order alone decides.
        walk(walk, tree.get_root());
        j.clear();
        tree.step(1.0 / 60);
        Journal processed;
        // Physics lines are left out, since a worker whose process switch is off still writes
        // those.
        for (const std::string& line : j)
            if (line.rfind("process ", 0) == 0) processed.push_back(line);
        ASSERT_EQ(processed, expected) << "frame " << frame;
    }
    // Guards the test itself: up to four arrivals a frame, two on average, make about 600 over 300
    // frames, so a much lower number would mean little was exercised.
    EXPECT_GT(made, 400);
}

}  // namespace
