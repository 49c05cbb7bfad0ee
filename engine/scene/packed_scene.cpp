#include "engine/scene/packed_scene.h"

#include "engine/core/log.h"
#include "engine/scene/scene_connections.h"

namespace eng {

ENG_DEFINE_CLASS(PackedScene, "PackedScene") { c.base<Resource>(); }

namespace {

bool apply_properties(Node& node, const PackedScene::NodeData& rec, std::string& error) {
    for (const PackedScene::Property& p : rec.properties) {
        if (p.node_path) continue;
        if (!p.field.set(&node, p.value)) {
            error = strf("node '%s': property '%s' refused its value %s", rec.where.c_str(), p.name.c_str(),
                         p.value.to_string().c_str());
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

const NodeTypeInfo* PackedScene::type_at(std::string_view path) const {
    if (path.empty()) return get_root_type();
    // Paths of this file's records, built on the way: records come parents first.
    std::vector<std::string> paths(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const NodeData& n = nodes_[i];
        if (i == 0) continue;
        std::string parent = paths[n.parent];
        if (n.kind == NodeData::EDIT) {
            paths[i] = parent.empty() ? n.path : parent + "/" + n.path;
            continue;
        }
        if (!n.parent_path.empty()) parent = parent.empty() ? n.parent_path : parent + "/" + n.parent_path;
        paths[i] = parent.empty() ? n.name : parent + "/" + n.name;
        if (paths[i] == path) return n.kind == NodeData::INSTANCE ? n.scene->get_root_type() : n.type;
    }
    // Inside an instance: the longest instance path that leads the way.
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const NodeData& n = nodes_[i];
        if (n.kind != NodeData::INSTANCE) continue;
        const std::string& p = paths[i];
        if (p.empty()) return n.scene->type_at(path);
        if (path.size() > p.size() && path.substr(0, p.size()) == p && path[p.size()] == '/')
            return n.scene->type_at(path.substr(p.size() + 1));
    }
    return nullptr;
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
                error = strf("node '%s' is not in the instanced scene", rec.where.c_str());
                return nullptr;
            }
            if (!apply_properties(*target, rec, error)) return nullptr;
            built[i] = target;
            continue;
        }
        std::unique_ptr<Node> node;
        if (rec.kind == NodeData::NEW) {
            node = rec.type->create();
        } else {
            node = rec.scene->build(error);
            if (!node) {
                error = strf("instance '%s' of %s: %s", rec.where.c_str(), rec.scene->get_path().c_str(),
                             error.c_str());
                return nullptr;
            }
            node->set_scene_file_path(rec.scene->get_path());
            node->set_editable_instance(rec.editable);
        }
        if (!rec.name.empty()) node->set_name(rec.name);
        if (!apply_properties(*node, rec, error)) return nullptr;
        Node* raw = node.get();
        if (i == 0) {
            root = std::move(node);
        } else {
            Node* parent = built[rec.parent];
            if (!rec.parent_path.empty()) parent = parent->get_node_or_null(rec.parent_path);
            if (!parent) {
                error = strf("node '%s' has no parent '%s' in its instance", rec.where.c_str(),
                             rec.parent_path.c_str());
                return nullptr;
            }
            parent->add_child(std::move(node));
            raw->set_owner(root.get());
        }
        built[i] = raw;
    }
    for (size_t i = 0; i < nodes_.size(); ++i) {
        for (const Property& p : nodes_[i].properties) {
            if (!p.node_path) continue;
            std::string path = p.value.as_string();
            Node* target = path.empty() ? nullptr : built[i]->get_node_or_null(path);
            if (!path.empty() && !target) {
                error = strf("node '%s': property '%s' names no node at '%s'", nodes_[i].where.c_str(),
                             p.name.c_str(), path.c_str());
                return nullptr;
            }
            Variant ref = target ? Variant::from_object_id(target->get_instance_id()) : Variant();
            if (!p.field.set(built[i], ref)) {
                error = strf("node '%s': property '%s' refused the node '%s'", nodes_[i].where.c_str(),
                             p.name.c_str(), path.c_str());
                return nullptr;
            }
        }
    }
    const NodeRegistry& registry = node_registry();
    for (const ConnectionData& c : connections_) {
        Node* from = c.from == "." ? root.get() : root->get_node_or_null(c.from);
        Node* to = c.to == "." ? root.get() : root->get_node_or_null(c.to);
        if (!from || !to) {
            error = strf("connection of '%s' names no node at '%s'", c.signal.c_str(),
                         (!from ? c.from : c.to).c_str());
            return nullptr;
        }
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
        std::vector<Variant> binds = c.binds;
        std::string method = c.method;
        std::string where = c.to;
        WeakRef<Node> receiver(to);
        auto handler = [receiver, to_type, method, binds, where](std::span<const Variant> args) {
            Node* node = receiver.get();
            if (!node) return;
            std::vector<Variant> all(args.begin(), args.end());
            all.insert(all.end(), binds.begin(), binds.end());
            CallResult r = to_type->call(*node, method, all);
            if (!r.ok) log_error(strf("[Scene] connection to '%s': %s", where.c_str(), r.error.c_str()));
        };
        ConnectFlags flags = ConnectFlags::NONE;
        if (c.deferred) flags = flags | ConnectFlags::DEFERRED;
        if (c.one_shot) flags = flags | ConnectFlags::ONE_SHOT;
        signal->connect(*from, to, handler, flags);
    }
    scene_detail::remember_connections(*root, connections_);
    return root;
}

}  // namespace eng
