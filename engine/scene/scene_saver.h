#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "engine/scene/packed_scene.h"

namespace eng {

// Writes a subtree as a scene file (tool mode: baked map parts, edited scenes). The root and every
// node it owns are written with the properties that differ from a new node of their type; a node
// that is an instance of a scene file is written as that instance with what differs from the file,
// and its inner nodes' changes are written too when it has editable children. Nodes owned by no one
// in the subtree (made in code and never given an owner) are left out. Connections that the root's
// scene file made are written back while both their ends are still there.
class SceneSaver {
public:
    // The file's text; nothing, with a logged "[Scene] ..." line, when a node's type is not registered.
    static std::optional<std::string> pack(Node& root);
    // Writes the file at `path` (relative to the resource root), replacing any file there.
    static bool save(Node& root, std::string_view path);
};

}  // namespace eng
