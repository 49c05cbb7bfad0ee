/*
 * Holds one process-wide tool state and uses it to gate editor actions and to redirect saves.
 * Actions are looked up by name in the method table of the node's type and run only while tool
 * mode is on. Generated nodes need an owner before saving, which is what the ownership walk
 * provides. A save ends with the new scene registered for its path, whether it was written in
 * place or below the save folder.
 */
#include "engine/scene/tool_mode.h"

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/scene/node_registry.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_parser.h"
#include "engine/scene/scene_saver.h"

namespace eng {

namespace {

struct ToolState {
    bool active = false;
    WeakRef<Node> edited_root;
    std::string edited_path;
    std::string save_folder;
};

ToolState& state() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static ToolState s;
    return s;
}

}  // namespace

bool ToolMode::is_active() { return state().active; }
void ToolMode::set_active(bool on) { state().active = on; }

void ToolMode::set_edited_scene(Node* root, std::string path) {
    // A weak reference does not keep the root alive, so callers of the getter must handle a root
    // that has since been freed.
    state().edited_root = WeakRef<Node>(root);
    state().edited_path = std::move(path);
}

Node* ToolMode::get_edited_scene_root() { return state().edited_root.get(); }
const std::string& ToolMode::get_edited_scene_path() { return state().edited_path; }

bool ToolMode::run_action(Node& node, std::string_view action) {
    if (!is_active()) {
        log_error(strf("[Scene] editor action '%.*s' refused: not in tool mode", int(action.size()),
                       action.data()));
        return false;
    }
    // The lookup comes before the call so that an unknown name gets its own message, apart from
    // the error of an action that ran and failed.
    const NodeTypeInfo* type = node_registry().find_for(node);
    if (!type || !type->has_method(action)) {
        log_error(strf("[Scene] node '%s' has no editor action '%.*s'", node.get_name().c_str(),
                       int(action.size()), action.data()));
        return false;
    }
    CallResult r = type->call(node, action, {});
    if (!r.ok)
        log_error(
            strf("[Scene] editor action '%.*s': %s", int(action.size()), action.data(), r.error.c_str()));
    return r.ok;
}

// Sets the owner of the nodes below root, not of root itself. With root > A > B > C and B an
// instance, A and B get the owner while C is left alone.
void ToolMode::own_subtree(Node& root, Node& owner) {
    for (Node* c : root.get_children()) {
        c->set_owner(&owner);
        // An instance's own nodes stay its own.
        if (c->get_scene_file_path().empty()) own_subtree(*c, owner);
    }
}

void ToolMode::set_save_folder(std::string folder) { state().save_folder = std::move(folder); }

std::shared_ptr<PackedScene> ToolMode::save_subtree(Node& root, std::string_view path) {
    if (!state().save_folder.empty()) {
        if (path.empty() || !is_path_inside(resource_root(), path)) {
            log_error(strf("[Scene] cannot save to '%.*s': the path leaves the packaged resources",
                           int(path.size()), path.data()));
            return nullptr;
        }
        // The normalised form serves as both file name and cache key, so "maps/./a/../b.json" is
        // stored as "maps/b.json".
        const std::optional<std::string> rel =
            std::filesystem::path(std::string(path)).lexically_normal().generic_string();
        std::optional<std::string> text = SceneSaver::pack(root);
        if (!text) return nullptr;
        const std::filesystem::path file = std::filesystem::path(state().save_folder) / *rel;
        make_dirs(file.parent_path());
        JsonParseResult parsed = parse_json(*text);
        std::string error;
        // The text is parsed only after the write succeeded and its top level proved to be a
        // dictionary.
        std::shared_ptr<PackedScene> scene =
            write_file_atomic(file, *text) && parsed.ok && parsed.value.get_type() == Variant::DICTIONARY
                ? scene_detail::parse_scene(parsed.value.as_dictionary(), *rel, error)
                : nullptr;
        if (!scene) {
            log_error(strf("[Scene] cannot save %s below %s", rel->c_str(), state().save_folder.c_str()));
            return nullptr;
        }
        // The scene carries its resource path, not the location below the save folder, so later
        // loads of that path find it.
        scene->set_path(*rel);
        ResourceLoader::set_cached(*rel, scene);
        return scene;
    }
    if (!SceneSaver::save(root, path)) return nullptr;
    // Read back what was written, so the loaded scene for the path is exactly the file.
    return std::dynamic_pointer_cast<PackedScene>(ResourceLoader::reload(path));
}

}  // namespace eng
