/*
 * Gives the tests a leaf task that tree files can name: it counts its runs on the blackboard and
 * answers with a fixed status.
 */
#include "tests/ai/ai_test_tasks.h"

#include "engine/ai/blackboard.h"

namespace ai_test {

ENG_DEFINE_CLASS(CountRunsTask, "TestCountRunsTask") {
    c.field("answer", &CountRunsTask::answer, std::string("success"))
        .field("count_var", &CountRunsTask::count_var, eng::StringName("runs"))
        .field("weight", &CountRunsTask::weight, 1.0);
}

void CountRunsTask::enter() { blackboard().set(count_var, blackboard().get(count_var, 0).as_int() + 1); }

BtStatus CountRunsTask::tick(double) {
    if (answer == "failure") return F;
    if (answer == "running") return R;
    return S;
}

void register_test_tasks(eng::BtTaskRegistry& registry) {
    // Registering twice is harmless, so several tests may call this on the shared global registry.
    if (!registry.has("count_runs")) registry.add<CountRunsTask>("count_runs");
}

void register_test_tasks_globally() { register_test_tasks(eng::BtTaskRegistry::global()); }

}  // namespace ai_test
