// Behaviour trees and state machines: a frame of a map's worth of units, each running a field tree of
// 20 tasks with composites, decorators, conditions on tree variables and timed actions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ai/behavior_tree.h"
#include "engine/ai/behavior_tree_state.h"
#include "engine/ai/bt_loader.h"
#include "engine/ai/state_machine.h"
#include "engine/core/scene_tree.h"

namespace {

// One frame at 60 a second, about 0.0167 s; Busy's run lengths are multiples of it, so they count
// in ticks.
constexpr double FRAME = 1.0 / 60;
constexpr int UNITS = 200;

// Succeeds while a tree variable is true.
class CheckFlag : public eng::BtTask {
    ENG_CLASS_STATIC(CheckFlag)
public:
    // The tree file's flag_var parameter replaces this default, which is how the single class
    // serves hp_low, has_neighbour and in_battle.
    eng::StringName flag_var = "flag";

protected:
    eng::BtStatus tick(double) override {
        // A variable that was never set comes back as null and counts as false, so a misspelt name
        // makes the check fail rather than stop the run.
        const eng::Variant* v = blackboard().find(flag_var);
        return v && v->as_bool() ? eng::BtStatus::SUCCESS : eng::BtStatus::FAILURE;
    }
};

// The default is written both here and at the member, and the two have to agree. Tree files use
// the registry's name check_flag, not this class name.
ENG_DEFINE_CLASS(CheckFlag, "BenchCheckFlag") {
    c.field("flag_var", &CheckFlag::flag_var, eng::StringName("flag"));
}

// Runs for a few frames drawn at the start of each run, as a walk or a wait does.
class Busy : public eng::BtTask {
protected:
    void enter() override { left_ = static_cast<double>(rng().randi_range(2, 12)) * FRAME; }
    // Subtracts before testing, so the entry's first tick already counts: a draw of 2 gives
    // RUNNING, then SUCCESS.
    eng::BtStatus tick(double dt) override {
        left_ -= dt;
        return left_ <= 0.0 ? eng::BtStatus::SUCCESS : eng::BtStatus::RUNNING;
    }

private:
    double left_ = 0.0;
};

// With hp_low and in_battle false, the first branch fails at its check and the inverted check
// succeeds. Units with a neighbour can work in the cooldown branch; the others fall through to the
// last one. A Busy run lasts about 12 / 60 = 0.2 s at most, well inside the 2 s time limit.
constexpr const char* FIELD_TREE = R"({
  "format": "quib_behavior_tree", "version": 1,
  "root": {"task": "selector", "children": [
    {"task": "sequence", "children": [
      {"task": "check_flag", "params": {"flag_var": "hp_low"}}, {"task": "busy"}]},
    {"task": "cooldown", "params": {"duration": 1.0}, "children": [
      {"task": "sequence", "children": [
        {"task": "check_flag", "params": {"flag_var": "has_neighbour"}}, {"task": "busy"}]}]},
    {"task": "sequence", "children": [
      {"task": "run_once", "params": {"later": "success"}, "children": [{"task": "busy"}]},
      {"task": "random_selector", "children": [{"task": "busy"}, {"task": "busy"}]},
      {"task": "time_limit", "params": {"duration": 2.0}, "children": [{"task": "busy"}]},
      {"task": "invert", "children": [{"task": "check_flag", "params": {"flag_var": "in_battle"}}]},
      {"task": "always_succeed", "children": [{"task": "busy"}]}]}
  ]}
})";

// Built on the first call and then shared by all the trees. Only the two tasks defined here are
// added; selector, cooldown and the other names in the tree are not this function's to supply.
const eng::BtTaskRegistry& bench_registry() {
    static eng::BtTaskRegistry registry = [] {
        eng::BtTaskRegistry r;
        r.add<CheckFlag>("check_flag");
        r.add<Busy>("busy");
        return r;
    }();
    return registry;
}

std::unique_ptr<eng::BehaviorTree> field_tree(int unit) {
    auto tree = eng::parse_behavior_tree(FIELD_TREE, "field_tree.json", bench_registry());
    // Each unit gets its own fixed seed, 1 for unit 0 and 200 for unit 199, so the trees drift
    // apart yet a run can be repeated.
    tree->rng().set_seed(static_cast<uint64_t>(unit) + 1);
    tree->blackboard().set("hp_low", false);
    tree->blackboard().set("has_neighbour", unit % 2 == 0);
    tree->blackboard().set("in_battle", false);
    return tree;
}

// 200 trees of 20 tasks, each ticked once: one frame of the field.
void BM_FieldTreesFrame(benchmark::State& state) {
    // Parsing happens before the timed loop. The trees are kept from one iteration to the next, so
    // the time averages over starting, running and finishing tasks.
    std::vector<std::unique_ptr<eng::BehaviorTree>> trees;
    for (int i = 0; i < UNITS; ++i) trees.push_back(field_tree(i));
    // An edit to the tree that changes its size would make results incomparable. No return is
    // needed: after SkipWithError the timed loop does not run its body.
    if (trees.front()->get_task_count() != 20) state.SkipWithError("the field tree should have 20 tasks");
    for (auto _ : state) {
        for (auto& tree : trees) benchmark::DoNotOptimize(tree->tick(FRAME));
    }
    state.counters["trees"] = UNITS;
}
BENCHMARK(BM_FieldTreesFrame)->Unit(benchmark::kMicrosecond);

// The same trees inside units' state machines, driven by the scene tree's frame.
void BM_FieldMachinesFrame(benchmark::State& state) {
    eng::SceneTree scene;
    for (int i = 0; i < UNITS; ++i) {
        auto* unit = scene.get_root()->create_child<eng::Node>("Unit");
        auto* machine = unit->create_child<eng::StateMachine>("UnitMapHsm");
        auto* wandering = machine->create_child<eng::BehaviorTreeState>("WanderingState");
        machine->create_child<eng::State>("BattleState");
        std::unique_ptr<eng::BehaviorTree> tree = field_tree(i);
        wandering->set_behavior_tree(std::move(tree));
        machine->initialize(unit);
        // field_tree set these flags on the tree's own blackboard; the machine's shared one is
        // given the same values, so both benchmarks run under equal conditions.
        machine->get_shared_blackboard()->set("hp_low", false);
        machine->get_shared_blackboard()->set("has_neighbour", i % 2 == 0);
        machine->get_shared_blackboard()->set("in_battle", false);
        machine->set_active(true);
    }
    // One step covers all 200 machines, so the time beyond the bare trees' is the cost of the
    // nodes and state machines around them.
    for (auto _ : state) scene.step(FRAME);
    state.counters["machines"] = UNITS;
}
BENCHMARK(BM_FieldMachinesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
