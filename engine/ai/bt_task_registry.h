#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/ai/bt_composites.h"
#include "engine/ai/bt_decorators.h"
#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"

namespace eng {

// Builds behaviour-tree tasks by the names tree files use. A task's parameters are the fields of its
// field table (ENG_CLASS_STATIC on the task class); a task without one takes no parameters.
//
//   registry.add<WaitForSpeedbar>("wait_for_speedbar");
//   registry.add<InRangeOf>("in_range_of");   // fields "distance", "target_var"
//
// The engine's composites and decorators are there from the start: sequence, selector, parallel,
// random_sequence, random_selector, random_parallel, invert, always_succeed, always_fail, repeat,
// cooldown, time_limit, run_once.
class BtTaskRegistry {
public:
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<BtTask>()> create;
        // The task's parameter table, or nullptr; `self` turns a built task into the table's object.
        const ClassInfo* params = nullptr;
        std::function<void*(BtTask&)> self;
        size_t min_children = 0;
        size_t max_children = 0;
    };

    BtTaskRegistry();

    // The registry that tree files are built through unless a caller names another.
    static BtTaskRegistry& global();

    // A name that is taken is refused with an error line.
    template <class T>
    bool add(std::string_view name) {
        static_assert(std::is_base_of_v<BtTask, T>, "BtTaskRegistry::add: tasks derive from eng::BtTask");
        Entry e;
        e.name = std::string(name);
        e.create = [] { return std::make_unique<T>(); };
        if constexpr (requires { T::static_class_info(); }) {
            e.params = &T::static_class_info();
            e.self = [](BtTask& task) -> void* { return static_cast<T*>(&task); };
        }
        if constexpr (std::is_base_of_v<BtDecorator, T>) {
            e.min_children = e.max_children = 1;
        } else if constexpr (std::is_base_of_v<BtComposite, T>) {
            e.min_children = 1;
            e.max_children = SIZE_MAX;
        }
        return add_entry(std::move(e));
    }
    // For tasks made by a function of their own (the random composites, tasks with constructor values).
    bool add_entry(Entry entry);

    const Entry* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // Every registered name, sorted.
    std::vector<std::string> names() const;

private:
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace eng
