#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "engine/scene/packed_scene.h"

namespace eng {

// Offline tools (map baking, content tools) run scenes in tool mode: node code that only belongs in the
// editor checks is_active(), editor actions are methods of a type's method table run by name, and
// results are saved as scene files beside the scene being edited.
class ToolMode {
public:
    static bool is_active();
    static void set_active(bool on);

    // The scene open for editing; generators derive their output folders from its file.
    static void set_edited_scene(Node* root, std::string path);
    static Node* get_edited_scene_root();
    static const std::string& get_edited_scene_path();

    // Runs the editor action `action` on the node (a method of its type, without arguments).
    // False, with a logged line, outside tool mode or when the type has no such action.
    static bool run_action(Node& node, std::string_view action);

    // Makes `owner` the owner of every node below `root` that is not inside an instanced scene, so a
    // save of `owner` writes them.
    static void own_subtree(Node& root, Node& owner);

    // Saves the subtree at `path` and makes the file the loaded scene for that path, so the next
    // load (or instance) of the path is this one. Null, with a logged line, when saving fails.
    static std::shared_ptr<PackedScene> save_subtree(Node& root, std::string_view path);

    // With a folder set, saved scenes go below it instead of into the packaged resources (a check
    // compares them with the packaged ones); the saved scene is still the loaded one for its path.
    // Empty: into the packaged resources.
    static void set_save_folder(std::string folder);
};

}  // namespace eng
