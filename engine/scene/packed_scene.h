#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/resource.h"
#include "engine/scene/node_registry.h"

namespace eng {

// A scene file read and checked, ready to build as many times as needed. Loaded through
// ResourceLoader (one shared instance per path); see scene_format.md for the file itself.
class PackedScene : public Resource {
    ENG_CLASS(PackedScene)
public:
    // The built tree, not yet in any scene tree: adding it makes every node enter before any becomes
    // ready. Nodes built from this file are owned by the root; an instanced scene's own nodes by
    // that instance's root. Null, with a logged "[Scene] <file>: ..." line, when a value is refused.
    std::unique_ptr<Node> instantiate() const;

    // The type of the root node (an inherited scene's is its base's).
    const NodeTypeInfo* get_root_type() const;
    int get_node_count() const { return static_cast<int>(nodes_.size()); }
    // Nodes one instantiation builds, those of its instances included.
    size_t get_built_node_count() const { return built_nodes_; }
    // How deep its instances nest: 1 for a scene that instances nothing.
    size_t get_instance_depth() const { return instance_depth_; }

    struct Property {
        FieldRef field;
        StringName name;
        Variant value;
        // The value is a path to a node of the built scene, relative to the node that holds it.
        bool node_path = false;
    };
    struct NodeData {
        enum Kind { NEW, INSTANCE, EDIT } kind = NEW;
        std::string name;
        // The record whose node is the parent (for an edit: the instance it reaches into).
        int parent = -1;
        // Below the parent record's node, for nodes added inside an editable instance.
        std::string parent_path;
        // An edit's node, below its instance.
        std::string path;
        const NodeTypeInfo* type = nullptr;
        std::shared_ptr<PackedScene> scene;
        bool unique = false;
        bool editable = false;
        std::vector<Property> properties;
        std::vector<std::string> groups;
    };
    struct ConnectionData {
        std::string from, signal, to, method;
        std::vector<Variant> binds;
        bool deferred = false;
        bool one_shot = false;
    };

    // Filled by the loader.
    std::vector<NodeData> nodes_;
    std::vector<ConnectionData> connections_;
    // Inline resources defined in the file, kept alive with it.
    std::vector<std::shared_ptr<Resource>> resources_;
    size_t built_nodes_ = 0;
    size_t instance_depth_ = 1;

    // The type of the node at `path` below the root ("" for the root), looking into instances.
    const NodeTypeInfo* type_at(std::string_view path) const;
    // "Root/Door/Sprite": the record's place, built for messages only.
    std::string where_of(size_t index) const;

private:
    struct PathIndex;
    std::unique_ptr<Node> build(std::string& error) const;
    // Every record's path, made at the first look-up: edits of an instance each look one up.
    const PathIndex& path_index() const;
    mutable std::shared_ptr<const PathIndex> path_index_;
};

}  // namespace eng
