/*
 * Keeps a table from each name to the recipe for building a behaviour-tree task, with limits on
 * its child count. The constructor fills in the built-in tasks, and both the templates and
 * hand-made entries go through add_entry, which refuses incomplete or duplicate ones before they
 * reach the map. Nothing is built until a caller runs an entry's create function.
 */
#include "engine/ai/bt_task_registry.h"

#include <algorithm>

#include "engine/ai/bt_composites.h"
#include "engine/ai/bt_decorators.h"
#include "engine/core/log.h"

namespace eng {

namespace {
template <class T>
BtTaskRegistry::Entry random_composite(std::string name) {
    BtTaskRegistry::Entry e;
    e.name = std::move(name);
    e.create = [] { return std::make_unique<T>(true); };
    if constexpr (requires { T::static_class_info(); }) {
        e.params = &T::static_class_info();
        e.self = [](BtTask& task) -> void* { return static_cast<T*>(&task); };
    }
    e.min_children = 1;
    e.max_children = SIZE_MAX;
    return e;
}
}  // namespace

BtTaskRegistry::BtTaskRegistry() {
    add<BtSequence>("sequence");
    add<BtSelector>("selector");
    add<BtParallel>("parallel");
    add_entry(random_composite<BtSequence>("random_sequence"));
    add_entry(random_composite<BtSelector>("random_selector"));
    add_entry(random_composite<BtParallel>("random_parallel"));
    add<BtInvert>("invert");
    add<BtAlwaysSucceed>("always_succeed");
    add<BtAlwaysFail>("always_fail");
    add<BtRepeat>("repeat");
    add<BtCooldown>("cooldown");
    add<BtTimeLimit>("time_limit");
    add<BtRunOnce>("run_once");
}

BtTaskRegistry& BtTaskRegistry::global() {
    static BtTaskRegistry registry;
    return registry;
}

bool BtTaskRegistry::add_entry(Entry entry) {
    if (entry.name.empty() || !entry.create) {
        log_error("[AI] a behaviour-tree task needs a name and a way to build it");
        return false;
    }
    if (entries_.count(entry.name)) {
        log_error(strf("[AI] the behaviour-tree task name %s is taken", entry.name.c_str()));
        return false;
    }
    // The map key is a separate string, because the entry is moved into the map together with its
    // own name.
    std::string name = entry.name;
    entries_.emplace(std::move(name), std::move(entry));
    return true;
}

const BtTaskRegistry::Entry* BtTaskRegistry::find(std::string_view name) const {
    // The map is keyed by std::string, so the view is copied for the lookup. An unordered_map
    // keeps its elements in place when it grows, so the returned pointer survives later additions.
    auto it = entries_.find(std::string(name));
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> BtTaskRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace eng
