/*
 * Turns a flat list of node records, parents first, into a live tree. Building takes three passes:
 * nodes with their plain values, then properties that point to other nodes, then signal
 * connections. An instance record runs the same build on its own scene, so a nested tree is
 * finished before the outer record changes it. Errors travel up as text and are logged once, by
 * instantiate. Type lookups by path work from the records alone, without building a node.
 */
#include "engine/scene/packed_scene.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/scene/scene_connections.h"

namespace eng {

ENG_DEFINE_CLASS(PackedScene, "PackedScene") { c.base<Resource>(); }

namespace {

// Node paths are skipped because their targets may not exist yet; build sets them in its second
// pass. A refusal leaves the values set so far in place, and build then gives up the whole tree.
bool apply_properties(Node& node, const PackedScene& scene, size_t index, std::string& error) {
    const PackedScene::NodeData& rec = scene.nodes_[index];
    for (const PackedScene::Property& p : rec.properties) {
        if (p.node_path) continue;
        if (!p.field.set(&node, p.value)) {
            error = strf("node '%s': property '%s' refused its value %s", scene.where_of(index).c_str(),
                         p.name.c_str(), p.value.to_string().c_str());
            return false;
        }
    }
    for (const std::string& g : rec.groups) node.add_to_group(g);
    if (rec.unique) node.set_unique_name_in_owner(true);
    return true;
}

}  // namespace

const NodeTypeInfo* PackedScene::get_root_type() const {
    if (nodes_.empty()) return nullptr;
    const NodeData& root = nodes_[0];
    return root.kind == NodeData::INSTANCE ? root.scene->get_root_type() : root.type;
}

struct PackedScene::PathIndex {
    // Records that build a node, by path below the root; the first of a path wins.
    std::unordered_map<std::string, size_t> nodes;
    // Instance records by path, to look inside them.
    std::unordered_map<std::string, size_t> instances;
};

// Kept after the first call, so nodes_ must be complete by then: a record added later would not be
// found.
const PackedScene::PathIndex& PackedScene::path_index() const {
    if (path_index_) return *path_index_;
    auto index = std::make_shared<PathIndex>();
    // Records come parents first, so each path extends one already made.
    std::vector<std::string> paths(nodes_.size());
    // paths[0] stays empty for the root, so its child Door has the path "Door", not "Root/Door".
    for (size_t i = 1; i < nodes_.size(); ++i) {
        const NodeData& n = nodes_[i];
        std::string parent = paths[n.parent];
        if (n.kind == NodeData::EDIT) {
            paths[i] = parent.empty() ? n.path : parent + "/" + n.path;
            continue;
        }
        // With parent "Door", parent_path "Frame" and name "Bolt" the path becomes
        // "Door/Frame/Bolt".
        if (!n.parent_path.empty()) parent = parent.empty() ? n.parent_path : parent + "/" + n.parent_path;
        paths[i] = parent.empty() ? n.name : parent + "/" + n.name;
        index->nodes.emplace(paths[i], i);
        if (n.kind == NodeData::INSTANCE) index->instances.emplace(paths[i], i);
    }
    path_index_ = std::move(index);
    return *path_index_;
}

const NodeTypeInfo* PackedScene::type_at(std::string_view path) const {
    if (path.empty()) return get_root_type();
    if (nodes_.empty()) return nullptr;
    const PathIndex& index = path_index();
    if (auto it = index.nodes.find(std::string(path)); it != index.nodes.end()) {
        const NodeData& n = nodes_[it->second];
        return n.kind == NodeData::INSTANCE ? n.scene->get_root_type() : n.type;
    }
    // Inside an instance: the longest instance path that leads the way, whole names only.
    for (size_t cut = path.rfind('/'); cut != std::string_view::npos && cut > 0;
         cut = path.rfind('/', cut - 1)) {
        // For "Door/Frame/Bolt" this tries "Door/Frame", then "Door". If Door is the instance, its
        // scene is asked for "Frame/Bolt", and that answer is final even when null.
        auto it = index.instances.find(std::string(path.substr(0, cut)));
        if (it != index.instances.end()) return nodes_[it->second].scene->type_at(path.substr(cut + 1));
    }
    // The root is itself an instance when the scene inherits, so a path that no record here
    // explains is looked up in the base.
    if (nodes_[0].kind == NodeData::INSTANCE) return nodes_[0].scene->type_at(path);
    return nullptr;
}

std::string PackedScene::where_of(size_t index) const {
    std::vector<const std::string*> parts;
    for (int i = static_cast<int>(index); i >= 0 && static_cast<size_t>(i) < nodes_.size();
         i = nodes_[i].parent) {
        const NodeData& n = nodes_[i];
        if (n.kind == NodeData::EDIT) {
            parts.push_back(&n.path);
            continue;
        }
        // Parts are gathered from the leaf up and joined backwards, so parent_path goes in after
        // the name it stands before.
        parts.push_back(&n.name);
        if (!n.parent_path.empty()) parts.push_back(&n.parent_path);
    }
    std::string out;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += **it;
    }
    return out;
}

std::unique_ptr<Node> PackedScene::instantiate() const {
    std::string error;
    std::unique_ptr<Node> root = build(error);
    if (!root) {
        log_error(strf("[Scene] %s: %s", get_path().c_str(), error.c_str()));
        return nullptr;
    }
    root->set_scene_file_path(get_path());
    return root;
}

std::unique_ptr<Node> PackedScene::build(std::string& error) const {
    if (nodes_.empty()) {
        error = "the scene has no nodes";
        return nullptr;
    }
    std::vector<Node*> built(nodes_.size(), nullptr);
    std::unique_ptr<Node> root;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const NodeData& rec = nodes_[i];
        if (rec.kind == NodeData::EDIT) {
            Node* target = built[rec.parent]->get_node_or_null(rec.path);
            if (!target) {
                error = strf("node '%s' is not in the instanced scene", where_of(i).c_str());
                return nullptr;
            }
            if (!apply_properties(*target, *this, i, error)) return nullptr;
            // Later records may use the edited node as their parent, and the second pass resolves
            // paths from it.
            built[i] = target;
            continue;
        }
        std::unique_ptr<Node> node;
        if (rec.kind == NodeData::NEW) {
            node = rec.type->create();
        } else {
            node = rec.scene->build(error);
            if (!node) {
                // error already holds the inner scene's message, which is read before it is
                // replaced, so nested failures read outermost first.
                error = strf("instance '%s' of %s: %s", where_of(i).c_str(), rec.scene->get_path().c_str(),
                             error.c_str());
                return nullptr;
            }
            node->set_scene_file_path(rec.scene->get_path());
            node->set_editable_instance(rec.editable);
        }
        // An empty name keeps the one the node was made with.
        if (!rec.name.empty()) node->set_name(rec.name);
        // An instance's own scene has already set its values, so these win: 5 there and 8 here
        // ends as 8.
        if (!apply_properties(*node, *this, i, error)) return nullptr;
        Node* raw = node.get();
        if (i == 0) {
            root = std::move(node);
        } else {
            Node* parent = built[rec.parent];
            if (!rec.parent_path.empty()) parent = parent->get_node_or_null(rec.parent_path);
            if (!parent) {
                error = strf("node '%s' has no parent '%s' in its instance", where_of(i).c_str(),
                             rec.parent_path.c_str());
                return nullptr;
            }
            parent->add_child(std::move(node));
            raw->set_owner(root.get());
        }
        built[i] = raw;
    }
    // Runs once the tree is whole, because a path may lead to a node of a later record: record 1
    // may name a node made by record 3.
    for (size_t i = 0; i < nodes_.size(); ++i) {
        for (const Property& p : nodes_[i].properties) {
            if (!p.node_path) continue;
            // An empty path means no node and gives an empty Variant; a path that finds nothing
            // fails the build. References are stored as object ids, not pointers.
            auto resolve = [&](const Variant& path_value, Variant& ref) {
                const std::string path = path_value.as_string();
                Node* target = path.empty() ? nullptr : built[i]->get_node_or_null(path);
                if (!path.empty() && !target) {
                    error = strf("node '%s': property '%s' names no node at '%s'", where_of(i).c_str(),
                                 p.name.c_str(), path.c_str());
                    return false;
                }
                ref = target ? Variant::from_object_id(target->get_instance_id()) : Variant();
                return true;
            };
            Variant ref;
            if (p.value.get_type() == Variant::ARRAY) {
                const Array& paths = p.value.as_array();
                Array refs;
                for (size_t k = 0; k < paths.size(); ++k) {
                    Variant one;
                    if (!resolve(paths[k], one)) return nullptr;
                    refs.push_back(one);
                }
                ref = refs;
            } else if (!resolve(p.value, ref)) {
                return nullptr;
            }
            if (!p.field.set(built[i], ref)) {
                error = strf("node '%s': property '%s' refused the node '%s'", where_of(i).c_str(),
                             p.name.c_str(), p.value.to_string().c_str());
                return nullptr;
            }
        }
    }
    // Connected last, so the values set above do not reach handlers of this scene's own
    // connections.
    const NodeRegistry& registry = node_registry();
    for (const ConnectionData& c : connections_) {
        Node* from = c.from == "." ? root.get() : root->get_node_or_null(c.from);
        Node* to = c.to == "." ? root.get() : root->get_node_or_null(c.to);
        if (!from || !to) {
            error = strf("connection of '%s' names no node at '%s'", c.signal.c_str(),
                         (!from ? c.from : c.to).c_str());
            return nullptr;
        }
        // Types come from the live nodes, as a path can lead into an instance whose nodes have no
        // record here.
        const NodeTypeInfo* from_type = registry.find_for(*from);
        const NodeTypeInfo* to_type = registry.find_for(*to);
        const SignalInfo* signal = from_type ? from_type->find_signal(c.signal) : nullptr;
        if (!signal) {
            error = strf("node '%s' has no signal '%s'", c.from.c_str(), c.signal.c_str());
            return nullptr;
        }
        if (!to_type || !to_type->has_method(c.method)) {
            error = strf("node '%s' has no method '%s' for signal '%s'", c.to.c_str(), c.method.c_str(),
                         c.signal.c_str());
            return nullptr;
        }
        // Copies, because the handler can outlive this scene. to_type may stay a pointer, as
        // registry entries are not destroyed.
        std::vector<Variant> binds = c.binds;
        std::string method = c.method;
        std::string where = c.to;
        WeakRef<Node> receiver(to);
        auto handler = [receiver, to_type, method, binds, where](std::span<const Variant> args) {
            Node* node = receiver.get();
            // The receiver may be freed before the signal fires or a deferred call arrives.
            if (!node) return;
            std::vector<Variant> all(args.begin(), args.end());
            // Bound values follow the signal's own: emitting (3) with binds ("left") calls the
            // method with (3, "left").
            all.insert(all.end(), binds.begin(), binds.end());
            CallResult r = to_type->call(*node, method, all);
            if (!r.ok) log_error(strf("[Scene] connection to '%s': %s", where.c_str(), r.error.c_str()));
        };
        ConnectFlags flags = ConnectFlags::NONE;
        if (c.deferred) flags = flags | ConnectFlags::DEFERRED;
        if (c.one_shot) flags = flags | ConnectFlags::ONE_SHOT;
        signal->connect(*from, to, handler, flags);
    }
    // Nested builds have done this for their own roots. In an inherited scene that is the same
    // node, so the base's connections come first and these second.
    scene_detail::remember_connections(*root, connections_);
    return root;
}

}  // namespace eng
