/*
 * Ticks small behaviour trees by hand and compares their answers with scripted leaves that count
 * and journal what happens to them. Tables cover composites and decorators, with one fresh tree
 * per row; separate tests cover aborts, seeded shuffling and blackboard variables. The trees own
 * their tasks, so the raw leaf pointers are good only while the tree lives, and a journal has to
 * outlive the tree that writes into it.
 */
#include "engine/ai/behavior_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/ai/blackboard_object.h"
#include "engine/ai/bt_composites.h"
#include "engine/ai/bt_decorators.h"
#include "engine/core/node.h"
#include "engine/core/node2d.h"
#include "tests/ai/ai_test_tasks.h"

namespace ai_test {
namespace {

using eng::BehaviorTree;
using eng::BtTask;

// The tree owns the leaves; the pointers beside it are for reading counters and must not be used
// once the tree is gone.
struct Built {
    std::unique_ptr<BehaviorTree> tree;
    std::vector<ScriptedTask*> leaves;
};

// A tree whose root is `root`, with one scripted leaf per script under it.
Built build(std::unique_ptr<BtTask> root, const std::vector<std::vector<BtStatus>>& scripts,
            Journal* journal) {
    Built b;
    for (size_t i = 0; i < scripts.size(); ++i) {
        // Leaves are named by position, c0, c1 and so on, which the shuffle test later reads back
        // from the journal. The pointer is taken before the move, since the unique_ptr is empty
        // after it.
        auto leaf = std::make_unique<ScriptedTask>("c" + std::to_string(i), scripts[i], journal);
        b.leaves.push_back(leaf.get());
        root->add_child(std::move(leaf));
    }
    b.tree = std::make_unique<BehaviorTree>(std::move(root));
    return b;
}

std::unique_ptr<BtTask> parallel(eng::BtParallel::Policy success, eng::BtParallel::Policy failure) {
    auto p = std::make_unique<eng::BtParallel>();
    p->success_policy = success;
    p->failure_policy = failure;
    return p;
}

// One row of the composite table. The root comes from a factory because its tree takes ownership
// and each row needs an unused one. Children, ticks and exits run in parallel by child index.
struct CompositeCase {
    const char* scenario;
    std::function<std::unique_ptr<BtTask>()> make;
    std::vector<std::vector<BtStatus>> children;
    std::vector<BtStatus> answers;  // one per tick
    std::vector<int> ticks;         // per child, after the last tick
    std::vector<int> exits;         // per child
};

TEST(BehaviorTreeComposites, AnswerFromTheirChildrenResults) {
    using P = eng::BtParallel::Policy;
    auto seq = [] { return std::make_unique<eng::BtSequence>(); };
    auto sel = [] { return std::make_unique<eng::BtSelector>(); };
    // Traced for the sequence with {R, S} and {S}: on tick 1 child 0 answers R, so child 1 is not
    // started. On tick 2 child 0 is resumed and succeeds, and child 1 runs in that same tick,
    // giving ticks {2, 1} and one exit each. In the parallel rows a child that has finished is not
    // ticked again, and an aborted one still counts an exit.
    const std::vector<CompositeCase> cases = {
        {"a sequence of successes succeeds in one tick", seq, {{S}, {S}, {S}}, {S}, {1, 1, 1}, {1, 1, 1}},
        {"a sequence stops at the first failure", seq, {{S}, {F}, {S}}, {F}, {1, 1, 0}, {1, 1, 0}},
        {"a sequence waits on a running child, then goes on", seq, {{R, S}, {S}}, {R, S}, {2, 1}, {1, 1}},
        {"a sequence that fails late", seq, {{S}, {R, F}, {S}}, {R, F}, {1, 2, 0}, {1, 1, 0}},
        {"a selector stops at the first success", sel, {{F}, {S}, {F}}, {S}, {1, 1, 0}, {1, 1, 0}},
        {"a selector of failures fails", sel, {{F}, {F}}, {F}, {1, 1}, {1, 1}},
        {"a selector waits on a running child, then tries the next",
         sel,
         {{R, F}, {S}},
         {R, S},
         {2, 1},
         {1, 1}},
        {"a parallel succeeds when all have",
         [&] { return parallel(P::ALL, P::ONE); },
         {{S}, {R, S}},
         {R, S},
         {1, 2},
         {1, 1}},
        {"a parallel fails with one failure and aborts the running child",
         [&] { return parallel(P::ALL, P::ONE); },
         {{R}, {F}},
         {F},
         {1, 1},
         {1, 1}},
        {"a parallel on one success aborts the running child",
         [&] { return parallel(P::ONE, P::ONE); },
         {{R}, {R, S}},
         {R, S},
         {2, 2},
         {1, 1}},
        {"a parallel failing on all failures keeps going after one",
         [&] { return parallel(P::ALL, P::ALL); },
         {{F}, {R, F}},
         {R, F},
         {1, 2},
         {1, 1}},
        {"a parallel whose children finish mixed under all/all fails",
         [&] { return parallel(P::ALL, P::ALL); },
         {{S}, {F}},
         {F},
         {1, 1},
         {1, 1}},
        {"a parallel made without policies waits for every success",
         [] { return std::make_unique<eng::BtParallel>(); },
         {{S}, {R, S}},
         {R, S},
         {1, 2},
         {1, 1}},
        {"a parallel made without policies fails at the first failure",
         [] { return std::make_unique<eng::BtParallel>(); },
         {{R}, {F}},
         {F},
         {1, 1},
         {1, 1}},
        {"a parallel judges failure first when both policies are met",
         [&] { return parallel(P::ONE, P::ONE); },
         {{S}, {F}},
         {F},
         {1, 1},
         {1, 1}},
    };
    for (const CompositeCase& c : cases) {
        SCOPED_TRACE(c.scenario);
        // No journal is needed here, as the counters on the leaves tell enough; ScriptedTask
        // accepts null for it.
        Built b = build(c.make(), c.children, nullptr);
        for (size_t t = 0; t < c.answers.size(); ++t) {
            EXPECT_EQ(b.tree->tick(0.1), c.answers[t]) << "tick " << t;
        }
        for (size_t i = 0; i < c.children.size(); ++i) {
            EXPECT_EQ(b.leaves[i]->ticks, c.ticks[i]) << "child " << i;
            EXPECT_EQ(b.leaves[i]->exits, c.exits[i]) << "child " << i;
            // Every row ends on a final answer, so no child may be left running, including those a
            // parallel cut short.
            EXPECT_FALSE(b.leaves[i]->is_running()) << "child " << i;
        }
    }
}

// One row of the decorator table, with a single scripted child. The count is of runs begun, so a
// run still in progress after the last tick is included.
struct DecoratorCase {
    const char* scenario;
    std::function<std::unique_ptr<BtTask>()> make;
    std::vector<BtStatus> child;
    std::vector<BtStatus> answers;  // one per tick of 0.25 s
    int child_runs;
};

// Returns the base pointer, so that make<eng::BtInvert> and its like fit the factory field of a
// row without a lambda.
template <class T>
std::unique_ptr<BtTask> make() {
    return std::make_unique<T>();
}

TEST(BehaviorTreeDecorators, ShapeTheirChildsResults) {
    // Each helper returns a factory that holds its setting by value, because the factory is called
    // later, after the helper has returned.
    auto repeat = [](int64_t n) {
        return [n] {
            auto r = std::make_unique<eng::BtRepeat>();
            r->count = n;
            return std::unique_ptr<BtTask>(std::move(r));
        };
    };
    auto cooldown = [](double d) {
        return [d] {
            auto c = std::make_unique<eng::BtCooldown>();
            c->duration = d;
            return std::unique_ptr<BtTask>(std::move(c));
        };
    };
    auto time_limit = [](double d) {
        return [d] {
            auto c = std::make_unique<eng::BtTimeLimit>();
            c->duration = d;
            return std::unique_ptr<BtTask>(std::move(c));
        };
    };
    auto run_once = [](BtStatus later) {
        return [later] {
            auto c = std::make_unique<eng::BtRunOnce>();
            c->later = later;
            return std::unique_ptr<BtTask>(std::move(c));
        };
    };
    // Time moves 0.25 s a tick, which binary floating point holds exactly, so the sums meet 0.5
    // and 1.0 without rounding. With cooldown(1.0) the child runs on tick 1, ticks 2 to 4 stand at
    // 0.25, 0.5 and 0.75 and fail, and tick 5 reaches 1.0 and runs it again: two runs. With
    // cooldown(0.5) the run ends on tick 3, tick 4 fails, and tick 5 starts the script afresh with
    // R.
    const std::vector<DecoratorCase> cases = {
        {"invert turns success into failure", make<eng::BtInvert>, {S}, {F, F}, 2},
        {"invert turns failure into success", make<eng::BtInvert>, {F}, {S}, 1},
        {"invert leaves running alone", make<eng::BtInvert>, {R, S}, {R, F}, 1},
        {"always succeed hides a failure", make<eng::BtAlwaysSucceed>, {R, F}, {R, S}, 1},
        {"always fail hides a success", make<eng::BtAlwaysFail>, {S}, {F}, 1},
        {"repeat runs its child the given times, one run a tick", repeat(3), {S}, {R, R, S, R}, 4},
        {"repeat fails with its child", repeat(3), {R, F}, {R, F}, 1},
        {"repeat with count 0 goes on forever", repeat(0), {S}, {R, R, R, R, R}, 5},
        {"cooldown fails without running the child until the time is up",
         cooldown(1.0),
         {S},
         {S, F, F, F, S, F},
         2},
        {"cooldown counts from the end of a run", cooldown(0.5), {R, R, S}, {R, R, S, F, R}, 2},
        {"time limit fails a child that runs too long", time_limit(0.5), {R}, {R, F, R, F}, 2},
        {"time limit lets a quick child answer", time_limit(0.5), {R, S}, {R, S}, 1},
        {"run once fails after its first run", run_once(F), {R, S}, {R, S, F, F}, 1},
        {"run once may answer success later", run_once(S), {F}, {F, S, S}, 1},
    };
    for (const DecoratorCase& c : cases) {
        SCOPED_TRACE(c.scenario);
        Built b = build(c.make(), {c.child}, nullptr);
        for (size_t t = 0; t < c.answers.size(); ++t) {
            EXPECT_EQ(b.tree->tick(0.25), c.answers[t]) << "tick " << t;
        }
        EXPECT_EQ(b.leaves[0]->enters, c.child_runs);
        // Each run begun must have ended or still be going. The cooldown(0.5) row shows both: two
        // enters, one exit and one child still running.
        EXPECT_EQ(b.leaves[0]->exits + (b.leaves[0]->is_running() ? 1 : 0), c.child_runs);
    }
}

// patrol: sequence(look, selector(flee?, walk), rest)
Built patrol(Journal* j) {
    // Walk answers RUNNING without end, so the sequence stays at its second child and "rest" is
    // never reached; that is why rest has no pointer among the leaves.
    auto root = std::make_unique<eng::BtSequence>();
    auto look = std::make_unique<ScriptedTask>("look", std::vector<BtStatus>{S}, j);
    auto choose = std::make_unique<eng::BtSelector>();
    auto flee = std::make_unique<ScriptedTask>("flee", std::vector<BtStatus>{F}, j);
    auto walk = std::make_unique<ScriptedTask>("walk", std::vector<BtStatus>{R}, j);
    Built b;
    b.leaves = {look.get(), flee.get(), walk.get()};
    choose->add_child(std::move(flee));
    choose->add_child(std::move(walk));
    root->add_child(std::move(look));
    root->add_child(std::move(choose));
    root->add_child(std::make_unique<ScriptedTask>("rest", std::vector<BtStatus>{S}, j));
    b.tree = std::make_unique<BehaviorTree>(std::move(root));
    return b;
}

TEST(BehaviorTreeAbort, GivesTheRunningTaskItsExitAndStartsAfreshNextTick) {
    Journal j;
    Built b = patrol(&j);
    EXPECT_EQ(b.tree->tick(0.1), R);
    // The second tick goes straight to the running task, so the journal gains one "tick walk" and
    // look and flee are not asked again.
    EXPECT_EQ(b.tree->tick(0.1), R);
    EXPECT_EQ(j, (Journal{"enter look", "tick look", "exit look", "enter flee", "tick flee", "exit flee",
                          "enter walk", "tick walk", "tick walk"}));
    j.clear();
    b.tree->abort();
    // Look and flee had their exits when they finished; the abort owes one to the running task
    // alone.
    EXPECT_EQ(j, (Journal{"exit walk"}));
    EXPECT_FALSE(b.tree->is_running());
    b.tree->abort();
    EXPECT_EQ(j.size(), 1u) << "a second abort has nothing left to end";

    j.clear();
    b.tree->tick(0.1);
    EXPECT_EQ(j.front(), "enter look") << "the next tick starts from the first task";
}

TEST(BehaviorTreeAbort, AFreedTreeEndsItsRunningTasks) {
    // Declared outside the block so that it is still there when the tree is destroyed at the brace
    // and writes its last line.
    Journal j;
    {
        Built b = patrol(&j);
        b.tree->tick(0.1);
        j.clear();
    }
    EXPECT_EQ(j, (Journal{"exit walk"}));
}

// Aborts the tree it belongs to from inside its own tick, as a task that changes the machine's state would.
class AbortingTask : public eng::BtTask {
protected:
    BtStatus tick(double) override {
        // The abort is asked for while the parallel is still going through its children, so ending
        // them at once would pull running tasks from under that loop.
        get_tree()->abort();
        return R;
    }
};

TEST(BehaviorTreeAbort, AnAbortAskedForDuringATickWaitsForTheTickToReturn) {
    Journal j;
    // The aborting task sits between two journalled ones, so the journal shows whether the child
    // after it still gets its turn.
    auto root = std::make_unique<eng::BtParallel>();
    auto* walk = static_cast<ScriptedTask*>(
        root->add_child(std::make_unique<ScriptedTask>("walk", std::vector<BtStatus>{R}, &j)));
    root->add_child(std::make_unique<AbortingTask>());
    root->add_child(std::make_unique<ScriptedTask>("after", std::vector<BtStatus>{R}, &j));
    BehaviorTree tree(std::move(root));
    // The tick still answers RUNNING and "after" is entered and ticked; both exits follow once the
    // round is complete, in child order.
    EXPECT_EQ(tree.tick(0.1), R);
    EXPECT_EQ(j,
              (Journal{"enter walk", "tick walk", "enter after", "tick after", "exit walk", "exit after"}));
    EXPECT_FALSE(walk->is_running());
}

TEST(BehaviorTreeRandom, ARandomSequenceShufflesEachRunFromTheTreesSeed) {
    auto order_of_runs = [](uint64_t seed) {
        Journal j;
        Built b = build(std::make_unique<eng::BtSequence>(true), {{S}, {S}, {S}, {S}}, &j);
        // Seeded before the first tick, since each run draws its order from this generator and an
        // earlier draw would shift all later orders.
        b.tree->rng().set_seed(seed);
        std::vector<std::string> orders;
        for (int run = 0; run < 12; ++run) {
            j.clear();
            EXPECT_EQ(b.tree->tick(0.1), S);
            std::string order;
            // Only tick lines count, one per child and run. Six characters go, "tick " and the "c"
            // of the name, so "tick c2" adds "2" and a run might read "2031".
            for (const std::string& line : j)
                if (line.rfind("tick ", 0) == 0) order += line.substr(6);
            orders.push_back(order);
        }
        return orders;
    };
    std::vector<std::string> first = order_of_runs(7);
    EXPECT_EQ(first, order_of_runs(7)) << "the same seed gives the same orders";
    std::set<std::string> distinct(first.begin(), first.end());
    // Twelve runs over 24 possible orders should differ often; a shuffle done once and kept would
    // leave a single order.
    EXPECT_GT(distinct.size(), 3u);
    for (const std::string& order : first) {
        std::string sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, "0123") << "every child runs once per run";
    }
}

TEST(BehaviorTreeRandom, ARandomSelectorStopsAtTheSuccessWhereverItLands) {
    Built b = build(std::make_unique<eng::BtSelector>(true), {{F}, {S}, {F}}, nullptr);
    b.tree->rng().set_seed(3);
    for (int run = 0; run < 20; ++run) EXPECT_EQ(b.tree->tick(0.1), S);
    // A run ends at the one success, so child 1 is ticked exactly once in each of the 20 runs.
    EXPECT_EQ(b.leaves[1]->ticks, 20);
    // The two failing children together could be ticked 0 times if the success always came first,
    // or 40 times if it always came last. A count strictly between shows that its place varies.
    EXPECT_GT(b.leaves[0]->ticks + b.leaves[2]->ticks, 0);
    EXPECT_LT(b.leaves[0]->ticks + b.leaves[2]->ticks, 40);
}

TEST(BehaviorTreeBlackboard, TreesOfOneMachineShareVariablesAndSeeFreedObjectsGo) {
    auto board = std::make_shared<eng::Blackboard>();
    BehaviorTree battle(std::make_unique<CountRunsTask>());
    BehaviorTree field(std::make_unique<CountRunsTask>());
    // Both trees get the same board before their first tick, or each would count its run on a
    // board of its own and neither count would reach 2.
    battle.set_blackboard(board);
    field.set_blackboard(board);
    battle.tick(0.1);
    field.tick(0.1);
    EXPECT_EQ(board->get("runs").as_int(), 2);

    auto unit = std::make_unique<eng::Node>("Unit");
    board->set_object("unit_root", unit.get());
    board->set("move_to_position", eng::Vector2(10, 20));
    EXPECT_EQ(field.blackboard().get_object("unit_root"), unit.get());
    EXPECT_EQ(field.blackboard().get_object_as<eng::Node>("unit_root"), unit.get());
    unit.reset();
    // Freeing the unit does not remove the variable: the name stays, and just the object lookup
    // gives null. Code that tests has() alone would take a freed unit for a live one.
    EXPECT_TRUE(board->has("unit_root"));
    EXPECT_EQ(board->get_object("unit_root"), nullptr) << "a freed unit reads as none";
    EXPECT_EQ(board->get_object("move_to_position"), nullptr) << "a point is no object";
    EXPECT_EQ(board->get_object("missing"), nullptr);
    board->set_object("unit_root", nullptr);
    // Setting a null object leaves nil in the variable, unlike the freed unit above, whose
    // variable was never written again.
    EXPECT_TRUE(board->get("unit_root").is_nil());
}

// A task keeps its cast of the unit between ticks; the variable naming another unit, a node of
// another kind or a freed unit must each read as they are now.
TEST(BehaviorTreeBlackboard, AKeptCastFollowsTheVariableToAnotherOrAFreedObject) {
    eng::Blackboard board;
    eng::BlackboardObject<eng::Node2D> unit;
    auto first = std::make_unique<eng::Node2D>();
    auto second = std::make_unique<eng::Node2D>();
    auto plain = std::make_unique<eng::Node>("NotPlaced");
    board.set_object("unit_root", first.get());
    EXPECT_EQ(unit.cast(board.get_object("unit_root")), first.get());
    // The same object is read twice on purpose, so the second answer can come from the kept cast
    // and must match the first.
    EXPECT_EQ(unit.cast(board.get_object("unit_root")), first.get());
    board.set_object("unit_root", second.get());
    EXPECT_EQ(unit.cast(board.get_object("unit_root")), second.get());
    board.set_object("unit_root", plain.get());
    EXPECT_EQ(unit.cast(board.get_object("unit_root")), nullptr) << "a node of another kind";
    // Going back to a Node2D after the failed cast checks that the null result is not kept for the
    // next object.
    board.set_object("unit_root", second.get());
    EXPECT_EQ(unit.cast(board.get_object("unit_root")), second.get());
    // The variable still names the unit that was cast last, the case where a kept pointer would be
    // handed out after its object is gone.
    second.reset();
    EXPECT_EQ(unit.cast(board.get_object("unit_root")), nullptr) << "a freed unit reads as none";
    // The first unit is still alive, so the same helper must give a usable pointer again after a
    // freed one.
    board.set_object("unit_root", first.get());
    EXPECT_EQ(unit.cast(board.get_object("unit_root")), first.get());
}

}  // namespace
}  // namespace ai_test
