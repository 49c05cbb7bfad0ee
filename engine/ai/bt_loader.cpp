/*
 * Turns a JSON tree file into a BehaviorTree, or into one logged error and nullptr.
 * load_behavior_tree reads the file and hands its text to parse_behavior_tree, which checks the
 * top-level object and lets TreeBuilder build the tasks recursively from the root. Inside the
 * builder the first problem is recorded and nullptr travels up through the recursion, destroying
 * the tasks built so far. Only then does refuse log the message, so a broken file is reported
 * once.
 */
#include "engine/ai/bt_loader.h"

#include <system_error>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Both must match the file exactly: another version is refused, not converted.
constexpr const char* FORMAT_NAME = "quib_behavior_tree";
constexpr int64_t FORMAT_VERSION = 1;

// Serves one parse: count_ and error_ cover the whole tree and are not reset. It holds the
// registry by reference, so the registry must outlive it.
class TreeBuilder {
public:
    TreeBuilder(const BtTaskRegistry& registry) : registry_(registry) {}

    // Builds the task and everything below it. The root has depth 1, so a chain of 64 tasks passes
    // and the 65th is refused, which also bounds this recursion. count_ is raised before its test,
    // so exactly 4096 tasks are allowed.
    std::unique_ptr<BtTask> build(const Variant& value, const std::string& where, int depth) {
        if (depth > BT_MAX_DEPTH) return fail(where, strf("tasks nest deeper than %d", BT_MAX_DEPTH));
        if (++count_ > BT_MAX_TASKS) return fail(where, strf("more than %zu tasks", BT_MAX_TASKS));
        const Dictionary* d = nullptr;
        Dictionary dict;
        if (value.get_type() == Variant::DICTIONARY) {
            dict = value.as_dictionary();
            d = &dict;
        }
        if (!d) return fail(where, "a task is an object");
        for (const KeyValue& kv : *d) {
            std::string key = kv.key.as_string();
            // A misspelt key such as "child" is an error; if it were skipped, the task would lose
            // its children without a word.
            if (key != "task" && key != "params" && key != "children") {
                return fail(where, "unknown key \"" + key + "\"");
            }
        }
        const Variant* name_value = d->find("task");
        if (!name_value || name_value->get_type() != Variant::STRING)
            return fail(where, "\"task\" names no task");
        const std::string name = name_value->as_string();
        const BtTaskRegistry::Entry* entry = registry_.find(name);
        if (!entry) return fail(where, "unknown task \"" + name + "\"");
        // Messages show the path with the task's name, while children extend the bare path: the
        // second child of the root is "root/1", and its first child "root/1/0".
        const std::string here = where + " (" + name + ")";

        std::unique_ptr<BtTask> task = entry->create();
        task->set_task_name(name);
        if (const Variant* params = d->find("params")) {
            if (!apply_params(*task, *entry, *params, here)) return nullptr;
        }
        std::string problem;
        // Runs after the parameters are set, even when the file gives none, but before children
        // are added, so a check_params override sees no children here.
        if (!task->check_params(problem)) return fail(here, problem);

        Array children;
        if (const Variant* list = d->find("children")) {
            if (list->get_type() != Variant::ARRAY) return fail(here, "\"children\" is a list");
            children = list->as_array();
        }
        if (children.size() < entry->min_children || children.size() > entry->max_children) {
            return fail(here, children_problem(*entry, children.size()));
        }
        for (size_t i = 0; i < children.size(); ++i) {
            auto child = build(children[i], where + "/" + std::to_string(i), depth + 1);
            // The child's failure is already in error_, with its more exact path.
            if (!child) return nullptr;
            task->add_child(std::move(child));
        }
        return task;
    }

    const std::string& error() const { return error_; }

private:
    bool apply_params(BtTask& task, const BtTaskRegistry::Entry& entry, const Variant& params,
                      const std::string& where) {
        if (params.get_type() != Variant::DICTIONARY) {
            fail(where, "\"params\" is an object");
            return false;
        }
        for (const KeyValue& kv : params.as_dictionary()) {
            const std::string key = kv.key.as_string();
            // An entry without params accepts no parameter at all, so any key is reported as
            // unknown.
            const FieldInfo* field = entry.params ? entry.params->find_field(key) : nullptr;
            if (!field) {
                fail(where, "unknown parameter \"" + key + "\"");
                return false;
            }
            // set answers false for a value the field does not take, which refuses the whole tree
            // instead of leaving the default in place.
            if (!field->set(entry.self(task), kv.value)) {
                fail(where, "parameter \"" + key + "\" wants " + field->type.to_string() + ", not " +
                                kv.value.to_string());
                return false;
            }
        }
        return true;
    }

    static std::string children_problem(const BtTaskRegistry::Entry& entry, size_t got) {
        // Must come before the equality test, since a task with no children has both limits at 0
        // and would read "takes 0 child".
        if (entry.max_children == 0) return strf("takes no children, has %zu", got);
        if (entry.min_children == entry.max_children)
            return strf("takes %zu child, has %zu", entry.min_children, got);
        return strf("takes at least %zu child, has %zu", entry.min_children, got);
    }

    // Keeps the first problem only. The null return lets build write "return fail(...)", while
    // apply_params calls it just to record the message.
    std::unique_ptr<BtTask> fail(const std::string& where, const std::string& problem) {
        if (error_.empty()) error_ = where + ": " + problem;
        return nullptr;
    }

    const BtTaskRegistry& registry_;
    std::string error_;
    size_t count_ = 0;
};

std::unique_ptr<BehaviorTree> refuse(std::string_view source, const std::string& problem) {
    // A string_view need not end in a zero byte, so its length is passed with %.*s.
    log_error(strf("[AI] %.*s: %s", static_cast<int>(source.size()), source.data(), problem.c_str()));
    return nullptr;
}

}  // namespace

std::unique_ptr<BehaviorTree> parse_behavior_tree(std::string_view text, std::string_view source,
                                                  const BtTaskRegistry& registry) {
    // Checked here as well because text can arrive without going through load_behavior_tree.
    if (text.size() > BT_FILE_MAX_BYTES)
        return refuse(source, strf("larger than %zu bytes", BT_FILE_MAX_BYTES));
    JsonParseResult parsed = parse_json(text);
    if (!parsed.ok) return refuse(source, parsed.error);
    if (parsed.value.get_type() != Variant::DICTIONARY)
        return refuse(source, "the file is not a JSON object");
    Dictionary top = parsed.value.as_dictionary();
    for (const KeyValue& kv : top) {
        std::string key = kv.key.as_string();
        if (key != "format" && key != "version" && key != "root")
            return refuse(source, "unknown key \"" + key + "\"");
    }
    if (top.get("format").as_string() != FORMAT_NAME) {
        return refuse(source, strf("\"format\" is not \"%s\"", FORMAT_NAME));
    }
    const Variant version = top.get("version");
    // The type is tested first, so a version written as the string "1" is refused.
    if (version.get_type() != Variant::INT || version.as_int() != FORMAT_VERSION) {
        return refuse(source, strf("\"version\" %s is not %lld", version.to_string().c_str(),
                                   static_cast<long long>(FORMAT_VERSION)));
    }
    const Variant* root = top.find("root");
    if (!root) return refuse(source, "there is no \"root\" task");
    TreeBuilder builder(registry);
    std::unique_ptr<BtTask> task = builder.build(*root, "root", 1);
    if (!task) return refuse(source, builder.error());
    // The source is copied into a string, so the tree does not depend on the caller's view.
    return std::make_unique<BehaviorTree>(std::move(task), std::string(source));
}

std::unique_ptr<BehaviorTree> load_behavior_tree(const std::filesystem::path& path,
                                                 const BtTaskRegistry& registry) {
    const std::string source = path.string();
    // With an error_code, file_size reports a missing file through ec instead of throwing.
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return refuse(source, "the file cannot be read");
    // Tested before reading, so an oversized file is never loaded into memory; exactly 1048576
    // bytes still passes.
    if (size > BT_FILE_MAX_BYTES) return refuse(source, strf("larger than %zu bytes", BT_FILE_MAX_BYTES));
    std::optional<std::string> text = read_file_text(path);
    if (!text) return refuse(source, "the file cannot be read");
    return parse_behavior_tree(*text, source, registry);
}

}  // namespace eng
