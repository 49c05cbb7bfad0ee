/*
 * Builds behaviour trees from JSON, given as a file or as a string put together in the test, and
 * checks that they run as written or are refused with a logged problem. The loader and parser are
 * handed a registry that maps task names to classes, and the tests then tick the tree or read a
 * captured log. Counters that the test tasks leave on the tree's blackboard show how often they
 * ran. The last test takes the other way in: a state of a state machine loads its own file while
 * the machine is initialised.
 */
#include "engine/ai/bt_loader.h"

#include <gtest/gtest.h>

#include "engine/ai/behavior_tree_state.h"
#include "engine/ai/state_machine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "tests/ai/ai_test_tasks.h"

namespace ai_test {
namespace {

// Relative to the resources: the loader test resolves it with res_path, while the state test
// stores it as it stands in tree_path.
constexpr const char* GUARD_POST = "tests/ai/trees/guard_post.json";

// Returned by value, so each test has a registry of its own and a name added in one cannot show up
// in another. It knows the test tasks, such as count_runs, next to the engine's, such as sequence.
eng::BtTaskRegistry test_registry() {
    eng::BtTaskRegistry registry;
    register_test_tasks(registry);
    return registry;
}

TEST(BehaviorTreeFiles, AGuardPostFileBuildsItsTasksWithTheirParameters) {
    eng::BtTaskRegistry registry = test_registry();
    auto tree = eng::load_behavior_tree(eng::res_path(GUARD_POST), registry);
    // An ASSERT, because the lines below dereference the tree; a failed load ends the test here.
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->get_task_count(), 5u);
    eng::BtTask* root = tree->get_root();
    EXPECT_EQ(root->get_task_name(), "selector");
    EXPECT_EQ(root->get_child(1)->get_label(), "repeat");
    EXPECT_EQ(eng::BtTask::variable_label("skill_target"), "$skill_target");
    // The cast gives null if the file built some other class at this place, and the ASSERT then
    // stops before its fields are read.
    auto* step = dynamic_cast<CountRunsTask*>(root->get_child(1)->get_child(0));
    ASSERT_TRUE(step);
    EXPECT_EQ(step->count_var, eng::StringName("steps"));
    EXPECT_DOUBLE_EQ(step->weight, 0.5);
    EXPECT_EQ(step->answer, "success") << "a parameter left out keeps its default";

    // The look fails and cools down for 2 s; meanwhile the guard takes two steps per run.
    for (int i = 0; i < 4; ++i) tree->tick(0.5);
    // Four ticks of 0.5 s reach 2.0 s. The look ran in the first tick, at 0.5 s, and cools down
    // until 2.5 s, so it still counts 1. The step runs once per tick, which makes 4, or two full
    // runs of the repeat.
    EXPECT_EQ(tree->blackboard().get("looks").as_int(), 1);
    EXPECT_EQ(tree->blackboard().get("steps").as_int(), 4);
    // The fifth tick brings the clock to 2.5 s, the very end of the cooldown, so the end itself
    // already counts as over.
    tree->tick(0.5);
    EXPECT_EQ(tree->blackboard().get("looks").as_int(), 2) << "the cooldown is over at 2.5 s";
}

TEST(BehaviorTreeFiles, EveryTaskOfTheEngineCanBeNamed) {
    eng::BtTaskRegistry registry = test_registry();
    // One child suits the whole list: decorators take exactly one and composites at least one. No
    // params are given, so each task has to work with its defaults, and a single tick must run the
    // child exactly once.
    for (const char* name :
         {"sequence", "selector", "parallel", "random_sequence", "random_selector", "random_parallel",
          "invert", "always_succeed", "always_fail", "repeat", "cooldown", "time_limit", "run_once"}) {
        SCOPED_TRACE(name);
        std::string text =
            std::string(R"({"format": "quib_behavior_tree", "version": 1, "root": {"task": ")") + name +
            R"(", "children": [{"task": "count_runs"}]}})";
        auto tree = eng::parse_behavior_tree(text, "all_tasks.json", registry);
        ASSERT_TRUE(tree);
        tree->tick(0.1);
        EXPECT_EQ(tree->blackboard().get("runs").as_int(), 1);
    }
}

// One bad input. The problem is a fragment that has to occur in the logged line, not the whole
// line; the scenario only names the case in a failure message.
struct BrokenCase {
    const char* scenario;
    std::string text;
    const char* problem;
};

// Pastes the root in unchecked, so a case can pass something that is no task: the argument
// "sequence" with its quotes gives a root that is a string.
std::string tree_with_root(const std::string& root) {
    return R"({"format": "quib_behavior_tree", "version": 1, "root": )" + root + "}";
}

TEST(BehaviorTreeFiles, AParallelWithoutPoliciesTakesTheFormatsDefaults) {
    eng::BtTaskRegistry registry = test_registry();
    // The children are the inside of a JSON list, without its brackets. In the first case one
    // child succeeds and one is still running, so the parallel keeps running; in the second a
    // failure ends it although the other child has not finished.
    const struct {
        const char* children;
        BtStatus answer;
    } cases[] = {
        {R"({"task": "count_runs"}, {"task": "count_runs", "params": {"answer": "running"}})",
         BtStatus::RUNNING},
        {R"({"task": "count_runs", "params": {"answer": "running"}}, {"task": "count_runs", "params": {"answer": "failure"}})",
         BtStatus::FAILURE},
    };
    // The random variant has to give the same answers, since neither policy depends on the order
    // of the children.
    for (const char* task : {"parallel", "random_parallel"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(task) + ": " + c.children);
            auto tree = eng::parse_behavior_tree(tree_with_root(std::string(R"({"task": ")") + task +
                                                                R"(", "children": [)" + c.children + "]}"),
                                                 "parallel.json", registry);
            ASSERT_TRUE(tree);
            EXPECT_EQ(tree->tick(0.1), c.answer) << "success waits for all; one failure fails";
        }
    }
}

TEST(BehaviorTreeFiles, ABrokenFileLogsTheFileAndTheProblemAndGivesNoTree) {
    std::string deep = R"({"task": "count_runs"})";
    // The leaf wrapped in 70 inverts makes 71 levels, past the limit of 64. Each invert has its
    // one child, so depth is the only thing wrong with this text.
    for (int i = 0; i < 70; ++i) deep = R"({"task": "invert", "children": [)" + deep + "]}";
    // The path in a message counts children from 0: root/0 is the first child of the root. In the
    // case of the unknown top key the root is an empty object too, yet the single logged line has
    // to be about the key.
    const std::vector<BrokenCase> cases = {
        {"not JSON", "{\"format\": ", "line 1"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"another format", R"({"format": "scene", "version": 1, "root": {"task": "count_runs"}})",
         "\"format\" is not \"quib_behavior_tree\""},
        {"a later version",
         R"({"format": "quib_behavior_tree", "version": 2, "root": {"task": "count_runs"}})",
         "\"version\" 2 is not 1"},
        {"no root", R"({"format": "quib_behavior_tree", "version": 1})", "no \"root\""},
        {"an unknown top key", R"({"format": "quib_behavior_tree", "version": 1, "rot": {}, "root": {}})",
         "unknown key \"rot\""},
        {"a task that is no object", tree_with_root("\"sequence\""), "root: a task is an object"},
        {"an unknown task", tree_with_root(R"({"task": "sequence", "children": [{"task": "wander"}]})"),
         "root/0: unknown task \"wander\""},
        {"a misspelt parameter",
         tree_with_root(
             R"({"task": "repeat", "params": {"times": 3}, "children": [{"task": "count_runs"}]})"),
         "root (repeat): unknown parameter \"times\""},
        {"a parameter of the wrong kind",
         tree_with_root(
             R"({"task": "repeat", "params": {"count": "three"}, "children": [{"task": "count_runs"}]})"),
         "parameter \"count\" wants"},
        {"parameters given to a task without any", tree_with_root(R"({"task": "invert", "params": {"x": 1},
           "children": [{"task": "count_runs"}]})"),
         "unknown parameter \"x\""},
        {"a bad policy",
         tree_with_root(
             R"({"task": "parallel", "params": {"success_policy": "most"}, "children": [{"task": "count_runs"}]})"),
         "not \"most\""},
        {"a negative duration",
         tree_with_root(
             R"({"task": "cooldown", "params": {"duration": -1}, "children": [{"task": "count_runs"}]})"),
         "the duration is negative"},
        {"a decorator with two children",
         tree_with_root(
             R"({"task": "invert", "children": [{"task": "count_runs"}, {"task": "count_runs"}]})"),
         "takes 1 child, has 2"},
        {"a composite without children", tree_with_root(R"({"task": "sequence"})"),
         "takes at least 1 child, has 0"},
        {"a leaf with children",
         tree_with_root(R"({"task": "count_runs", "children": [{"task": "count_runs"}]})"),
         "takes no children, has 1"},
        {"children that are no list",
         tree_with_root(R"({"task": "sequence", "children": {"task": "count_runs"}})"),
         "\"children\" is a list"},
        {"a misspelt task key", tree_with_root(R"({"task": "sequence", "childs": []})"),
         "unknown key \"childs\""},
        {"tasks nested too deep", tree_with_root(deep), "nest deeper than 64"},
    };
    eng::BtTaskRegistry registry = test_registry();
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.scenario);
        // A new capture for each case, so the count below covers this one parse.
        eng::LogCapture log;
        EXPECT_EQ(eng::parse_behavior_tree(c.text, "npc_behavior.json", registry), nullptr);
        // Exactly one error: the parser reports a problem and gives up instead of listing the ones
        // that follow from it. The ASSERT also keeps front() from being called on an empty list.
        ASSERT_EQ(log.count(eng::LogLevel::ERROR), 1u);
        const std::string& line = log.lines().front().text;
        // With position 0, rfind can match only at the start, which makes this a test for the
        // prefix. The file name is just the label handed to the parser; no such file is read.
        EXPECT_EQ(line.rfind("[AI] npc_behavior.json: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
    }
}

TEST(BehaviorTreeFiles, MissingAndOversizedFilesAreRefused) {
    eng::BtTaskRegistry registry = test_registry();
    eng::LogCapture log;
    EXPECT_EQ(eng::load_behavior_tree(eng::user_path("no_such_tree.json"), registry), nullptr);
    EXPECT_TRUE(log.contains("no_such_tree.json: the file cannot be read", eng::LogLevel::ERROR));

    // One byte over the limit. Blanks are no valid JSON either, so the message about the size
    // shows that the size is checked before the text is parsed.
    eng::write_file_atomic(eng::user_path("huge_tree.json"), std::string(eng::BT_FILE_MAX_BYTES + 1, ' '));
    EXPECT_EQ(eng::load_behavior_tree(eng::user_path("huge_tree.json"), registry), nullptr);
    EXPECT_TRUE(log.contains("huge_tree.json: larger than", eng::LogLevel::ERROR));
}

TEST(BehaviorTreeFiles, ARegistryRefusesATakenName) {
    eng::BtTaskRegistry registry = test_registry();
    eng::LogCapture log;
    EXPECT_FALSE(registry.add<CountRunsTask>("sequence"));
    EXPECT_TRUE(log.contains("sequence is taken", eng::LogLevel::ERROR));
    // CountRunsTask takes parameters and sequence has none, so a null here means the refused add
    // did not replace the entry.
    EXPECT_EQ(registry.find("sequence")->params, nullptr) << "the engine's sequence stays";
}

TEST(BehaviorTreeFiles, ATreeStateReadsItsFileWhenTheMachineIsInitialised) {
    // The states are handed no registry of their own, so the test tasks have to be registered
    // globally before the machine is initialised.
    register_test_tasks_globally();
    eng::Node unit("Unit");
    auto* machine = unit.create_child<eng::StateMachine>("Hsm");
    auto* guard = machine->create_child<eng::BehaviorTreeState>("GuardState");
    auto* escaped = machine->create_child<eng::BehaviorTreeState>("EscapedState");
    // Sets the field by its name through the class info, which also proves that tree_path can be
    // reached that way.
    eng::FieldAccess(eng::BehaviorTreeState::static_class_info(), guard).set("tree_path", GUARD_POST);
    escaped->tree_path = "../../etc/passwd";
    // In place before initialize, because that call loads the trees and logs the refusal.
    eng::LogCapture log;
    machine->initialize(&unit);
    ASSERT_TRUE(guard->get_behavior_tree());
    EXPECT_EQ(guard->get_behavior_tree()->get_agent(), &unit);
    EXPECT_EQ(escaped->get_behavior_tree(), nullptr);
    EXPECT_TRUE(log.contains("EscapedState: the tree path ../../etc/passwd leaves the resources",
                             eng::LogLevel::ERROR));

    // GuardState was created first, so switching on enters it. One update ticks its tree once, and
    // the step is counted on the machine's shared blackboard.
    machine->set_active(true);
    machine->update(0.5);
    EXPECT_EQ(machine->get_shared_blackboard()->get("steps").as_int(), 1);
}

}  // namespace
}  // namespace ai_test
