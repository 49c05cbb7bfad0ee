/*
 * Turns a live node tree into scene file text by comparing nodes with a reference: a new node of
 * the same type, or a fresh instance of the scene file a node came from. Packer walks the tree
 * depth first, and writing a property can add an entry to the resource table that the whole walk
 * shares. The first error is kept while the walk goes on, and run() then drops the result.
 * SceneSaver uses a new Packer for each call, and save() writes to disk only once the full text
 * exists.
 */
#include "engine/scene/scene_saver.h"

#include <filesystem>
#include <map>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/scene/node_registry.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_connections.h"
#include "engine/scene/scene_values.h"

namespace eng {

namespace {

// Climbs from `from` to the nearest shared ancestor, then down to `to`. From root/A/B to root/C
// the shared ancestor is root, two steps up give "../..", and the result is "../../C".
std::string relative_path(const Node* from, const Node* to) {
    if (from == to) return ".";
    std::vector<const Node*> up;
    for (const Node* n = from; n; n = n->get_parent()) up.push_back(n);
    std::vector<const Node*> down;
    const Node* common = nullptr;
    for (const Node* n = to; n; n = n->get_parent()) {
        if (std::find(up.begin(), up.end(), n) != up.end()) {
            common = n;
            break;
        }
        down.push_back(n);
    }
    // Nodes in separate trees share no ancestor, and the result is an empty path.
    if (!common) return {};
    std::string out;
    for (const Node* n = from; n != common; n = n->get_parent()) out += out.empty() ? ".." : "/..";
    for (auto it = down.rbegin(); it != down.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->get_name();
    }
    return out;
}

// Holds the state of one save. Ids, resources and the error pile up during the walk, so a second
// run() on the same packer would start with what the first one left.
class Packer {
public:
    explicit Packer(Node& root) : root_(&root) {}

    std::optional<Dictionary> run() {
        // The tree has to be packed first: this walk fills resources_ and error_, which the steps
        // below read.
        Variant root = pack_node(*root_, true);
        if (!error_.empty()) {
            log_error(strf("[Scene] cannot save '%s': %s", root_->get_name().c_str(), error_.c_str()));
            return std::nullopt;
        }
        Dictionary file;
        file.set("scene", 1);
        if (!resources_.empty()) file.set("resources", resources_);
        file.set("root", root);
        Array connections = pack_connections();
        if (!connections.empty()) file.set("connections", connections);
        return file;
    }

private:
    SceneValueWriter writer(const Node* holder) {
        // Both callbacks capture this packer, so a writer must not outlive it. `holder` is the
        // node that written node paths start from.
        return {[this](const std::shared_ptr<Resource>& r) { return resource_ref(r); },
                [this, holder](uint64_t id) -> Variant {
                    auto* target = dynamic_cast<Node*>(object_from_id(id));
                    // A node that is gone, or that lies outside the subtree being saved, is
                    // written as null.
                    if (!target || (target != root_ && !root_->is_ancestor_of(target))) return Variant();
                    Dictionary d;
                    d.set("node", relative_path(holder, target));
                    return d;
                }};
    }

    // The file's connections whose two ends are still in the subtree.
    Array pack_connections() {
        Array out;
        for (const PackedScene::ConnectionData& c : scene_detail::remembered_connections(*root_)) {
            auto find = [&](const std::string& path) {
                return path == "." ? root_ : root_->get_node_or_null(path);
            };
            if (!find(c.from) || !find(c.to)) continue;
            Dictionary d;
            d.set("from", c.from);
            d.set("signal", c.signal);
            d.set("to", c.to);
            d.set("method", c.method);
            if (!c.binds.empty()) {
                Array binds;
                // Bound values have no declared type, so the empty type makes the writer tag the
                // kinds that JSON cannot tell apart.
                for (const Variant& b : c.binds) binds.push_back(write_scene_value(b, {}, writer(root_)));
                d.set("binds", binds);
            }
            if (c.deferred) d.set("deferred", true);
            if (c.one_shot) d.set("one_shot", true);
            out.push_back(d);
        }
        return out;
    }

    Variant resource_ref(const std::shared_ptr<Resource>& r) {
        if (!r) return Variant();
        Dictionary ref;
        if (auto it = ids_.find(r.get()); it != ids_.end()) {
            ref.set("res", it->second);
            return ref;
        }
        // Unlike a node of an unregistered type, which fails the whole save, an unregistered
        // resource only costs a warning and becomes null.
        const ResourceTypeInfo* type = node_registry().find_resource_for(*r);
        if (!type) {
            log_warning(strf("[Scene] a resource of class %s is not registered; it is left out of the file",
                             r->get_class_info().name().c_str()));
            return Variant();
        }
        std::string id = strf("r%d", next_id_++);
        // The id is recorded before the properties are written, so resources that refer to each
        // other in a circle find an id here instead of recursing without end.
        ids_[r.get()] = id;
        Dictionary entry;
        entry.set("type", type->name.str());
        // A resource with its own file is written as type and path alone; one without is written
        // inline, with the properties that differ from a newly created one.
        if (!r->get_path().empty()) {
            entry.set("path", r->get_path());
        } else if (type->create) {
            std::shared_ptr<Resource> fresh = type->create();
            const ClassInfo& info = r->get_class_info();
            Dictionary props;
            for (const FieldInfo& f : info.fields()) {
                Variant v = f.get(r->reflected_self());
                if (v == f.get(fresh->reflected_self())) continue;
                props.set(f.name.str(), write_scene_value(v, f.type, writer(nullptr)));
            }
            if (!props.empty()) entry.set("properties", props);
        } else {
            log_warning(strf("[Scene] a %s made in code has no file to refer to; it is left out",
                             type->name.c_str()));
            return Variant();
        }
        // The entry is stored after its properties are written, so an inner resource lands in the
        // table ahead of its holder: r2 before r1.
        resources_.set(id, entry);
        ref.set("res", id);
        return ref;
    }

    // Makes one default node per type on first use and keeps it as long as the packer, so the
    // returned pointer stays valid for the whole walk.
    Node* prototype(const NodeTypeInfo& type) {
        auto& slot = prototypes_[&type];
        if (!slot) slot = type.create();
        return slot.get();
    }

    Dictionary diff(Node& node, const NodeTypeInfo& type, Node& reference) {
        Dictionary props;
        for (const FieldRef& f : type.fields()) {
            // The name has its own key in the node's entry, and an edit finds its node by path, so
            // it is not written as a property.
            if (f.field->name == StringName("name")) continue;
            Variant v = f.get(&node);
            if (v == f.get(&reference)) continue;
            // References to nodes compare by where they point, not by the object.
            if (v.get_type() == Variant::OBJECT) {
                Variant written = write_scene_value(v, f.field->type, writer(&node));
                Variant theirs = write_scene_value(f.get(&reference), f.field->type, writer(&reference));
                if (written == theirs) continue;
                props.set(f.field->name.str(), written);
                continue;
            }
            props.set(f.field->name.str(), write_scene_value(v, f.field->type, writer(&node)));
        }
        return props;
    }

    const NodeTypeInfo* type_of(Node& node) {
        const NodeTypeInfo* type = node_registry().find_for(node);
        // Only the first failure is kept. The null returned for this node never reaches a file,
        // because run() checks error_ before building one.
        if (!type && error_.empty())
            error_ = strf("node '%s' is of a type that is not registered", node.get_path().c_str());
        return type;
    }

    void common(Dictionary& d, Node& node, const Dictionary& props,
                const std::vector<std::string>& skip_groups) {
        if (!props.empty()) d.set("properties", props);
        Array groups;
        for (const std::string& g : node.get_groups())
            if (std::find(skip_groups.begin(), skip_groups.end(), g) == skip_groups.end())
                groups.push_back(g);
        if (!groups.empty()) d.set("groups", groups);
        if (node.is_unique_name_in_owner()) d.set("unique", true);
    }

    Array owned_children(Node& node) {
        Array out;
        // The owner is compared with the saved root, not with `node`, so this gives the same
        // answer at any depth. A child with another owner is skipped here along with everything
        // below it.
        for (Node* c : node.get_children())
            if (c->get_owner() == root_) out.push_back(pack_node(*c, false));
        return out;
    }

    Variant pack_node(Node& node, bool is_root) {
        const NodeTypeInfo* type = type_of(node);
        if (!type) return Variant();
        Dictionary d;
        d.set("name", node.get_name());
        // The root is written out in full even when it came from a scene file; otherwise saving a
        // scene over its own file would leave that file naming itself as an instance.
        if (!is_root && !node.get_scene_file_path().empty()) return pack_instance(node, *type, d);
        d.set("type", type->name().str());
        common(d, node, diff(node, *type, *prototype(*type)), {});
        Array kids = owned_children(node);
        if (!kids.empty()) d.set("children", kids);
        return d;
    }

    Variant pack_instance(Node& node, const NodeTypeInfo& type, Dictionary& d) {
        const std::string& path = node.get_scene_file_path();
        std::shared_ptr<PackedScene> scene = ResourceLoader::load_scene(path);
        // `fresh` shows what the file gives by itself. It must live until the edits are collected,
        // since they are compared with its inner nodes.
        std::unique_ptr<Node> fresh = scene ? scene->instantiate() : nullptr;
        if (!fresh) {
            if (error_.empty())
                error_ = strf("the instance '%s' of %s did not load", node.get_name().c_str(), path.c_str());
            return Variant();
        }
        d.set("instance", path);
        common(d, node, diff(node, type, *fresh), fresh->get_groups());
        Array edits;
        if (node.is_editable_instance()) {
            d.set("editable", true);
            collect_edits(node, node, *fresh, edits);
        }
        if (!edits.empty()) d.set("edits", edits);
        Array kids = owned_children(node);
        if (!kids.empty()) d.set("children", kids);
        return d;
    }

    // Changes to the instance's own nodes, and nodes of this scene placed among them.
    void collect_edits(Node& instance, Node& at, Node& fresh_root, Array& edits) {
        // `instance` stays fixed as the start of the paths while `at` moves down. A grandchild B
        // under A gets the path "A/B", and the same path finds its counterpart in the fresh copy.
        for (Node* c : at.get_children()) {
            // Nodes owned by the saved root are already written by owned_children() as children of
            // the node they sit under.
            if (c->get_owner() == root_) continue;
            std::string rel = relative_path(&instance, c);
            Node* ref = fresh_root.get_node_or_null(rel);
            const NodeTypeInfo* type = type_of(*c);
            if (!type) return;
            Dictionary e;
            e.set("path", rel);
            // Without a counterpart in the fresh copy there is nothing to compare with, so such a
            // node gets an entry only when it carries children of this scene.
            if (ref) common(e, *c, diff(*c, *type, *ref), ref->get_groups());
            Array kids = owned_children(*c);
            if (!kids.empty()) e.set("children", kids);
            // The path is always set, so a size of one means that nothing changed on this node.
            if (e.size() > 1) edits.push_back(e);
            collect_edits(instance, *c, fresh_root, edits);
        }
    }

    Node* root_;
    Dictionary resources_;
    // Keyed by address: one resource used in two places shares an id, while two equal but separate
    // resources get an id each.
    std::map<const Resource*, std::string> ids_;
    int next_id_ = 1;
    std::map<const NodeTypeInfo*, std::unique_ptr<Node>> prototypes_;
    std::string error_;
};

}  // namespace

std::optional<std::string> SceneSaver::pack(Node& root) {
    std::optional<Dictionary> file = Packer(root).run();
    if (!file) return std::nullopt;
    return write_json(*file);
}

bool SceneSaver::save(Node& root, std::string_view path) {
    if (path.empty() || !path_inside(resource_root(), path)) {
        // The view need not end in a null character, so its length is passed along with the
        // pointer.
        log_error(strf("[Scene] cannot save to '%.*s': the path leaves the packaged resources",
                       int(path.size()), path.data()));
        return false;
    }
    // Packing comes before writing, so a failed pack leaves an existing file as it was.
    std::optional<std::string> text = pack(root);
    if (!text) return false;
    // Reduces the path to its plain form with forward slashes: "maps/a/../b" becomes "maps/b".
    std::string rel = std::filesystem::path(std::string(path)).lexically_normal().generic_string();
    if (!write_file_atomic(res_path(rel), *text)) {
        log_error(strf("[Scene] cannot write %s", rel.c_str()));
        return false;
    }
    return true;
}

}  // namespace eng
