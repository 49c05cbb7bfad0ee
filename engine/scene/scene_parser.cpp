/*
 * Turns the parsed dictionary of a scene or resource file into a PackedScene or a Resource,
 * checking the file as it goes. A scene comes out as a flat list of records, in which a node's
 * record is added before those of its edits and children, and they point back to it by index; no
 * node is built here. Property values are read against the declared field types, and a value that
 * names a resource makes the file's resources table build it at that moment. The first problem
 * found writes one message into `error` and ends the whole parse, so outputs count only when the
 * call succeeds. One table object and one parser serve one file, since both gather state during
 * the walk.
 */
#include "engine/scene/scene_parser.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_values.h"

namespace eng::scene_detail {

namespace {

// Scene files and resource files share this number, and only an exact match is accepted.
constexpr int64_t FORMAT_VERSION = 1;

// A node's place is made only when a message needs it: deep trees would otherwise hold a long path
// for every node.
using Where = std::function<std::string()>;

// Unknown entries are refused instead of skipped, so a misspelt "propertis" stops the load with a
// message and does not silently leave a node without its values. `where` is called only on that
// failing path.
bool only_keys(const Dictionary& d, std::initializer_list<const char*> allowed, const Where& where,
               std::string& error) {
    for (const KeyValue& kv : d) {
        std::string key = kv.key.as_string();
        bool ok = false;
        for (const char* a : allowed) ok = ok || key == a;
        if (!ok) {
            error = strf("%s has an unknown entry '%s'", where().c_str(), key.c_str());
            return false;
        }
    }
    return true;
}

bool only_keys(const Dictionary& d, std::initializer_list<const char*> allowed, const std::string& where,
               std::string& error) {
    // The lambda keeps a reference to the caller's string, which is enough because it is used only
    // until this call returns.
    return only_keys(d, allowed, Where([&where] { return where; }), error);
}

// More groups than this on one node is a damaged file: the real scenes name a few at most.
constexpr size_t MaxGroupsPerNode = 64;

// These characters have a meaning in paths: '/' joins names and a leading '%' marks a unique name
// in a connection. The cast matters where char is signed: bytes of UTF-8 letters would be negative
// there, count as below 32 and be refused.
bool valid_name(const std::string& name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '%' || c == ':' || c == '"' || static_cast<unsigned char>(c) < 32) return false;
    return true;
}

// Relative paths inside the scene ("Body/Sprite"): names joined by '/', no '..' or absolute form.
bool valid_inner_path(const std::string& path) {
    // Each part between slashes must be a valid name, and that alone rules out the other forms:
    // "/Body", "Body/" and "Body//Sprite" each give an empty part, and "../Body" gives "..".
    // "Body/Sprite" passes as "Body" and then "Sprite".
    if (path.empty()) return false;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!valid_name(part)) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

// One file's resources table, built on first reference so that only what is used gets made.
class Resources {
public:
    Resources(const std::string& path, const Dictionary& table) : path_(path), table_(table) {}

    // Each id is built at most once, so all references to it within the file share one object.
    // `out` may hold a half-filled resource after a failure and must be used only when this
    // returns true.
    bool get(const std::string& id, std::shared_ptr<Resource>& out, std::string& error) {
        if (auto it = built_.find(id); it != built_.end()) {
            out = it->second;
            return true;
        }
        const Variant* entry = table_.find(id);
        if (!entry || entry->get_type() != Variant::DICTIONARY) {
            error = strf("names a resource '%s' that the file does not define", id.c_str());
            return false;
        }
        // Building a resource reads its properties, which can come back here for other ids. If "a"
        // names "b" and "b" names "a", the second request for "a" finds it still in `visiting_`
        // and stops; without this the recursion would not end. `built_` cannot catch it, because
        // an id enters there only once finished.
        if (visiting_.count(id)) {
            error = strf("resource '%s' refers to itself", id.c_str());
            return false;
        }
        visiting_.insert(id);
        bool ok = build(id, entry->as_dictionary(), out, error);
        visiting_.erase(id);
        if (!ok) return false;
        built_[id] = out;
        // Added after the build, so a resource stands behind the ones its own properties made.
        inline_.push_back(out);
        return true;
    }

    // The reader holds a bare `this`, so it must not outlive this object; the callers make one for
    // each value they read.
    SceneValueReader reader() {
        return {[this](const std::string& id, std::shared_ptr<Resource>& out, std::string& error) {
            return get(id, out, error);
        }};
    }

    // Sets the properties of a resource through its field table.
    bool fill(Resource& res, const Dictionary& props, const std::string& where, std::string& error) {
        // Works on a live object: each value is set at once, in the order the file lists them. The
        // `common` method for nodes differs, as it only records values for later.
        const ClassInfo& info = res.get_class_info();
        for (const KeyValue& kv : props) {
            std::string key = kv.key.as_string();
            const FieldInfo* field = info.find_field(key);
            if (!field) {
                error = strf("%s (%s) has no property '%s'", where.c_str(), info.name().c_str(), key.c_str());
                return false;
            }
            SceneValue v;
            std::string why;
            // A value that reads well but names a node is refused too, since a resource sits in no
            // tree where such a path could be looked up.
            if (!read_scene_value(kv.value, field->type, field_element_type(*field), reader(), v, why) ||
                v.node_path) {
                error = strf("%s: property '%s' %s", where.c_str(), key.c_str(),
                             v.node_path ? "cannot name a node" : why.c_str());
                return false;
            }
            // The value already has a readable form here; this is the field's own setter turning
            // it down.
            if (!field->set(res.reflected_self(), v.value)) {
                error = strf("%s: property '%s' refused its value %s", where.c_str(), key.c_str(),
                             v.value.to_string().c_str());
                return false;
            }
        }
        return true;
    }

    // Moves the list out, so call it once, after the last value of the file has been read.
    // Resources built later would not be in the list that was handed over.
    std::vector<std::shared_ptr<Resource>> take_inline() { return std::move(inline_); }

private:
    // An entry either points to another file by "path" or is made here from "type" and
    // "properties". "type" is needed in both cases, as the first form checks the loaded object
    // against it.
    bool build(const std::string& id, const Dictionary& entry, std::shared_ptr<Resource>& out,
               std::string& error) {
        std::string where = strf("resource '%s'", id.c_str());
        if (!only_keys(entry, {"type", "path", "properties"}, where, error)) return false;
        std::string type_name = entry.get("type").as_string();
        const ResourceTypeInfo* type = node_registry().find_resource(type_name);
        if (!type) {
            error = strf("%s has an unknown type '%s'", where.c_str(), type_name.c_str());
            return false;
        }
        // The loaded object is the shared instance for that path, so this branch returns without
        // applying any properties: a change made here would show up for its other users.
        if (entry.has("path")) {
            std::string path = entry.get("path").as_string();
            out = ResourceLoader::load(path);
            if (!out) {
                error = strf("%s: '%s' did not load", where.c_str(), path.c_str());
                return false;
            }
            // A subtype is accepted as well. Without the check a wrong file would surface only
            // later, at whatever property received the object.
            if (!out->get_class_info().is_a(type->name)) {
                error = strf("%s: '%s' is a %s, not a %s", where.c_str(), path.c_str(),
                             out->get_class_info().name().c_str(), type_name.c_str());
                return false;
            }
            return true;
        }
        // Types without a `create` function can only come from a file of their own, so the entry
        // must have had a path.
        if (!type->create) {
            error = strf("%s: a %s loads from a file and needs a path", where.c_str(), type_name.c_str());
            return false;
        }
        out = type->create();
        Variant props = entry.get("properties", Dictionary());
        if (props.get_type() != Variant::DICTIONARY) {
            error = strf("%s: properties must be an object", where.c_str());
            return false;
        }
        return fill(*out, props.as_dictionary(), where, error);
    }

    std::string path_;
    Dictionary table_;
    // Finished resources by id. Failed ids are not stored.
    std::map<std::string, std::shared_ptr<Resource>> built_;
    // Ids whose build is under way, from the outermost to the current one.
    std::set<std::string> visiting_;
    // Everything built through the table in order of completion, those loaded by path included.
    std::vector<std::shared_ptr<Resource>> inline_;
};

// `key` does two jobs: its presence tells which kind of file this is, and its value is the format
// version. A resource file given as a scene thus fails for lacking "scene", before anything else
// in it is looked at.
bool check_header(const Dictionary& file, const char* key, std::string& error) {
    Variant version = file.get(key);
    if (version.get_type() != Variant::INT) {
        error = strf("not a %s file (it has no \"%s\": %d)", key, key, int(FORMAT_VERSION));
        return false;
    }
    if (version.as_int() != FORMAT_VERSION) {
        error = strf("format version %lld is not known (this game reads %d)",
                     static_cast<long long>(version.as_int()), int(FORMAT_VERSION));
        return false;
    }
    return true;
}

// A file without the entry gets an empty table, which is valid. When the entry has another type,
// `ok` is false and the returned dictionary must not be used, so callers test `ok` first.
Dictionary resources_table(const Dictionary& file, std::string& error, bool& ok) {
    Variant table = file.get("resources", Dictionary());
    ok = table.get_type() == Variant::DICTIONARY;
    if (!ok) error = "resources must be an object";
    return table.as_dictionary();
}

// Walks the node tree depth first: `node` reads a record and calls `edit` and `children`, which
// lead back to `node`. `connections` runs separately on the file's list.
class SceneParser {
public:
    SceneParser(PackedScene& scene, Resources& resources) : scene_(scene), resources_(resources) {}

    // `parent` is the index of an earlier record, or -1 for the root. `parent_path` is empty
    // except for nodes added below a node inside an instance: there `parent` is the instance's
    // record and the path leads on from it.
    bool node(const Variant& json, int parent, const std::string& parent_path, std::string& error) {
        // "Root/Door" of the parent (the edited node's, for a node added inside an instance).
        auto parent_where = [&]() -> std::string {
            if (parent < 0) return {};
            std::string w = scene_.where_of(static_cast<size_t>(parent));
            return parent_path.empty() ? w : w + "/" + parent_path;
        };
        if (json.get_type() != Variant::DICTIONARY) {
            error = strf("a child of '%s' is not an object", parent_where().c_str());
            return false;
        }
        // Caps the records kept, edits included; the check on `built_nodes_` further down caps
        // what they would build.
        if (scene_.nodes_.size() >= ResourceLoader::MAX_NODES) {
            error = strf("more than %zu nodes", ResourceLoader::MAX_NODES);
            return false;
        }
        Dictionary d = json.as_dictionary();
        // A node of a registered type may leave its name out: it is then named after its type, so a
        // file of one node per type (the root scene's systems) spells each name once.
        std::string name =
            d.has("name") || !d.has("type") ? d.get("name").as_string() : d.get("type").as_string();
        // Captures locals by reference and is passed down only to calls that finish before this
        // one returns.
        const Where where = [&] {
            std::string above = parent_where();
            return above.empty() ? name : above + "/" + name;
        };
        if (!valid_name(name)) {
            std::string above = parent_where();
            error = strf("a node under '%s' has no usable name", above.empty() ? "the file" : above.c_str());
            return false;
        }
        if (!only_keys(d,
                       {"name", "type", "instance", "properties", "groups", "unique", "editable", "children",
                        "edits"},
                       Where([&] { return strf("node '%s'", where().c_str()); }), error))
            return false;
        PackedScene::NodeData rec;
        rec.name = name;
        rec.parent = parent;
        rec.parent_path = parent_path;
        bool has_type = d.has("type"), has_instance = d.has("instance");
        // True when both are given as well as when neither is, so one test refuses both cases.
        if (has_type == has_instance) {
            error = strf("node '%s' needs either a type or an instance", where().c_str());
            return false;
        }
        const NodeTypeInfo* type = nullptr;
        if (has_type) {
            std::string type_name = d.get("type").as_string();
            type = node_registry().find(type_name);
            if (!type) {
                error = strf("node '%s' has an unknown type '%s'", where().c_str(), type_name.c_str());
                return false;
            }
            rec.kind = PackedScene::NodeData::NEW;
            rec.type = type;
            if (d.has("editable") || d.has("edits")) {
                error = strf("node '%s' is not an instance: it has no editable children", where().c_str());
                return false;
            }
        } else {
            std::string sub = d.get("instance").as_string();
            if (sub.empty()) {
                error = strf("node '%s' names no scene to instance", where().c_str());
                return false;
            }
            rec.kind = PackedScene::NodeData::INSTANCE;
            // The instanced scene is completely parsed by the time this returns, so its root type,
            // depth and node count can be relied on below.
            rec.scene = ResourceLoader::load_scene(sub);
            if (!rec.scene) {
                error =
                    strf("node '%s': the instanced scene '%s' did not load", where().c_str(), sub.c_str());
                return false;
            }
            // Properties of an instance are checked against the type of the instanced scene's
            // root, as that is the node they will be set on.
            type = rec.scene->get_root_type();
            rec.editable = d.get("editable").as_bool();
            // A scene's depth is one more than that of its deepest instance: with instances of
            // depth 0 and 2 it becomes 3. An instance of depth 63 is still allowed and brings this
            // scene to 64; one of depth 64 is refused.
            if (rec.scene->get_instance_depth() >= ResourceLoader::MAX_INSTANCE_DEPTH) {
                error = strf("node '%s': instances nest more than %zu scenes deep", where().c_str(),
                             ResourceLoader::MAX_INSTANCE_DEPTH);
                return false;
            }
            scene_.instance_depth_ = std::max(scene_.instance_depth_, rec.scene->get_instance_depth() + 1);
        }
        // Counted with the instances' own nodes, so nesting cannot multiply a tree past the cap.
        size_t builds = has_type ? 1 : rec.scene->get_built_node_count();
        // Written as a subtraction so that the sum cannot overflow. `built_nodes_` never passes
        // the cap here, so the right side does not wrap below zero. With 199990 nodes counted and
        // no edits, an instance of 10 nodes fits and one of 11 is refused.
        if (builds + edits_ > ResourceLoader::MAX_NODES - scene_.built_nodes_) {
            error = strf("node '%s': the scene would build more than %zu nodes, its instances' included",
                         where().c_str(), ResourceLoader::MAX_NODES);
            return false;
        }
        scene_.built_nodes_ += builds;
        if (!common(d, *type, rec, where, error)) return false;
        int index = static_cast<int>(scene_.nodes_.size());
        // The record must be in the list before edits and children are read, because they refer to
        // it by index and `where_of` looks it up for messages. From here on use the index: the
        // list grows during the recursion, which would leave a reference to the record dangling.
        scene_.nodes_.push_back(std::move(rec));

        if (d.has("edits")) {
            if (!scene_.nodes_[index].editable) {
                error = strf("node '%s' changes nodes of its instance without \"editable\": true",
                             where().c_str());
                return false;
            }
            Variant edits = d.get("edits");
            if (edits.get_type() != Variant::ARRAY) {
                error = strf("node '%s': edits must be a list", where().c_str());
                return false;
            }
            for (const Variant& e : edits.as_array())
                if (!edit(e, index, error)) return false;
        }
        return children(d, index, "", error);
    }

    // Runs after the node tree. Paths are checked for their form only, not against the nodes that
    // were read, so a well-formed path to a node that does not exist gets through here.
    bool connections(const Variant& json, std::string& error) {
        if (json.is_nil()) return true;
        if (json.get_type() != Variant::ARRAY) {
            error = "connections must be a list";
            return false;
        }
        for (const Variant& c : json.as_array()) {
            if (c.get_type() != Variant::DICTIONARY) {
                error = "a connection is not an object";
                return false;
            }
            Dictionary d = c.as_dictionary();
            if (!only_keys(d, {"from", "signal", "to", "method", "binds", "deferred", "one_shot"},
                           "a connection", error))
                return false;
            PackedScene::ConnectionData cd;
            cd.from = d.get("from").as_string();
            cd.signal = d.get("signal").as_string();
            cd.to = d.get("to").as_string();
            cd.method = d.get("method").as_string();
            if (cd.from.empty() || cd.signal.empty() || cd.to.empty() || cd.method.empty()) {
                error = "a connection needs from, signal, to and method";
                return false;
            }
            // Three forms pass: ".", an inner path such as "Body/Sprite", and '%' with a single
            // name such as "%Door". "%Door/Handle" is refused, since a name cannot contain a
            // slash.
            for (const std::string* p : {&cd.from, &cd.to}) {
                if (*p != "." && !valid_inner_path(*p) &&
                    !(p->size() > 1 && (*p)[0] == '%' && valid_name(p->substr(1)))) {
                    error =
                        strf("a connection names the node path '%s', which does not stay inside the scene",
                             p->c_str());
                    return false;
                }
            }
            Variant binds = d.get("binds", Array());
            if (binds.get_type() != Variant::ARRAY) {
                error = "a connection's binds must be a list";
                return false;
            }
            for (const Variant& b : binds.as_array()) {
                SceneValue v;
                std::string why;
                // The empty arguments mean there is no declared type to read against, unlike a
                // property, whose field supplies one. Resources named here are built through the
                // same table as those of the nodes.
                if (!read_scene_value(b, {}, {}, resources_.reader(), v, why) || v.node_path) {
                    error =
                        strf("a bound value of the connection of '%s' %s", cd.signal.c_str(), why.c_str());
                    return false;
                }
                cd.binds.push_back(v.value);
            }
            cd.deferred = d.get("deferred").as_bool();
            cd.one_shot = d.get("one_shot").as_bool();
            scene_.connections_.push_back(std::move(cd));
        }
        return true;
    }

private:
    // `index` becomes the parent of each child. For children of an edit it is the instance's
    // record, and `parent_path` names the edited node inside it.
    bool children(const Dictionary& d, int index, const std::string& parent_path, std::string& error) {
        Variant kids = d.get("children");
        if (kids.is_nil()) return true;
        if (kids.get_type() != Variant::ARRAY) {
            std::string w = scene_.where_of(static_cast<size_t>(index));
            if (!parent_path.empty()) w += "/" + parent_path;
            error = strf("node '%s': children must be a list", w.c_str());
            return false;
        }
        for (const Variant& k : kids.as_array())
            if (!node(k, index, parent_path, error)) return false;
        return true;
    }

    // Changes a node that the instanced scene brings along. `instance` must be the index of an
    // instance record, as its `scene` is followed without a check; `node` makes sure of this by
    // requiring "editable", which it accepts only on instances.
    bool edit(const Variant& json, int instance, std::string& error) {
        auto instance_where = [&] { return scene_.where_of(static_cast<size_t>(instance)); };
        if (json.get_type() != Variant::DICTIONARY) {
            error = strf("an edit of '%s' is not an object", instance_where().c_str());
            return false;
        }
        // Edits are work too: they count against the same cap as the nodes the scene builds.
        if (scene_.nodes_.size() >= ResourceLoader::MAX_NODES ||
            scene_.built_nodes_ + edits_ >= ResourceLoader::MAX_NODES) {
            error = strf("more than %zu nodes and edits", ResourceLoader::MAX_NODES);
            return false;
        }
        ++edits_;
        Dictionary d = json.as_dictionary();
        std::string path = d.get("path").as_string();
        const Where where = [&] { return instance_where() + "/" + path; };
        if (!valid_inner_path(path)) {
            error = strf("an edit of '%s' names the path '%s', which does not stay inside the instance",
                         instance_where().c_str(), path.c_str());
            return false;
        }
        if (!only_keys(d, {"path", "properties", "groups", "unique", "children"},
                       Where([&] { return strf("edit '%s'", where().c_str()); }), error))
            return false;
        // Looks the path up in the instanced scene, which proves that the node exists and gives
        // the type its properties are checked against.
        const NodeTypeInfo* type = scene_.nodes_[instance].scene->type_at(path);
        if (!type) {
            error = strf("edit '%s': the instanced scene has no node '%s'", where().c_str(), path.c_str());
            return false;
        }
        PackedScene::NodeData rec;
        rec.kind = PackedScene::NodeData::EDIT;
        rec.parent = instance;
        rec.path = path;
        rec.type = type;
        if (!common(d, *type, rec, where, error)) return false;
        scene_.nodes_.push_back(std::move(rec));
        // A child listed under the edit "Body" of the instance at index 3 gets parent 3 and parent
        // path "Body", because the edited node has no index of its own that stands for a new node.
        return children(d, instance, path, error);
    }

    // Reads what new nodes, instances and edits have in common into `rec`. It runs before the
    // record joins the scene's list, so a failure here leaves no partial record behind.
    bool common(const Dictionary& d, const NodeTypeInfo& type, PackedScene::NodeData& rec, const Where& where,
                std::string& error) {
        Variant props = d.get("properties", Dictionary());
        if (props.get_type() != Variant::DICTIONARY) {
            error = strf("node '%s': properties must be an object", where().c_str());
            return false;
        }
        for (const KeyValue& kv : props.as_dictionary()) {
            std::string key = kv.key.as_string();
            FieldRef field = type.find_field(key);
            // "name" is a field like others but has its own entry in the file, so setting it as a
            // property is refused; otherwise a node could end up under a name that skipped
            // `valid_name`.
            if (!field || key == "name") {
                error = strf("node '%s' (%s) has no property '%s'", where().c_str(), type.name().c_str(),
                             key.c_str());
                return false;
            }
            SceneValue v;
            std::string why;
            if (!read_scene_value(kv.value, field.field->type, field_element_type(*field.field),
                                  resources_.reader(), v, why)) {
                error = strf("node '%s': property '%s' %s", where().c_str(), key.c_str(), why.c_str());
                return false;
            }
            // `node_path` is stored beside the value: a node reference cannot be followed yet, as
            // no node exists at this point.
            rec.properties.push_back({field, StringName(key), v.value, v.node_path});
        }
        // Applied in the order the type declares its fields, whatever order the file lists them in.
        std::vector<FieldRef> order = type.fields();
        // Gives a field's position in the type's list. If the type declares position, size, text
        // and the file lists text, position, the ranks are 2 and 0, so position is applied first.
        // A field missing from the list ranks last, and the stable sort keeps such fields in file
        // order.
        auto rank = [&](const PackedScene::Property& p) {
            for (size_t i = 0; i < order.size(); ++i)
                if (order[i].field == p.field.field) return i;
            return order.size();
        };
        std::stable_sort(rec.properties.begin(), rec.properties.end(),
                         [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
        Variant groups = d.get("groups", Array());
        if (groups.get_type() != Variant::ARRAY) {
            error = strf("node '%s': groups must be a list of names", where().c_str());
            return false;
        }
        if (groups.as_array().size() > MaxGroupsPerNode) {
            error = strf("node '%s' is in more than %zu groups", where().c_str(), MaxGroupsPerNode);
            return false;
        }
        for (const Variant& g : groups.as_array()) {
            if (g.get_type() != Variant::STRING || g.as_string().empty()) {
                error = strf("node '%s': groups must be a list of names", where().c_str());
                return false;
            }
            rec.groups.push_back(g.as_string());
        }
        Variant unique = d.get("unique", false);
        // Requires a real boolean, so a number or the text "true" is reported and not converted.
        if (unique.get_type() != Variant::BOOL) {
            error = strf("node '%s': unique must be true or false", where().c_str());
            return false;
        }
        rec.unique = unique.as_bool();
        return true;
    }

    PackedScene& scene_;
    Resources& resources_;
    // Edits seen so far in the whole file. They share the node cap, so each one lowers the number
    // of nodes that may still be added.
    size_t edits_ = 0;
};

}  // namespace

// The header is checked first, so that a file of another kind gets that message and not one about
// unknown entries. On any failure the half-read scene is dropped and null returned.
std::shared_ptr<PackedScene> parse_scene(const Dictionary& file, const std::string& path,
                                         std::string& error) {
    if (!check_header(file, "scene", error)) return nullptr;
    if (!only_keys(file, {"scene", "resources", "root", "connections"}, "the file", error)) return nullptr;
    bool ok = false;
    Dictionary table = resources_table(file, error, ok);
    if (!ok) return nullptr;
    auto scene = std::make_shared<PackedScene>();
    scene->set_path(path);
    Resources resources(path, table);
    SceneParser parser(*scene, resources);
    if (!file.has("root")) {
        error = "the scene has no root node";
        return nullptr;
    }
    if (!parser.node(file.get("root"), -1, "", error)) return nullptr;
    if (!parser.connections(file.get("connections"), error)) return nullptr;
    // Must follow both the nodes and the connections, because bound values can build further
    // resources. The scene then shares ownership of them after the table object is gone.
    scene->resources_ = resources.take_inline();
    return scene;
}

// Reads a file that holds a single resource, which may use a resources table of its own. The
// table's list is not handed over as in `parse_scene`, so a resource from it lives on only while a
// property or another owner holds it.
std::shared_ptr<Resource> parse_resource_file(const Dictionary& file, const std::string& path,
                                              std::string& error) {
    if (!check_header(file, "resource", error)) return nullptr;
    if (!only_keys(file, {"resource", "type", "resources", "properties"}, "the file", error)) return nullptr;
    bool ok = false;
    Dictionary table = resources_table(file, error, ok);
    if (!ok) return nullptr;
    std::string type_name = file.get("type").as_string();
    const ResourceTypeInfo* type = node_registry().find_resource(type_name);
    // The file itself is the source of this resource, so a type that can only be loaded by path is
    // no use here and is refused like an unknown one.
    if (!type || !type->create) {
        error = strf("the resource type '%s' is not known", type_name.c_str());
        return nullptr;
    }
    Variant props = file.get("properties", Dictionary());
    if (props.get_type() != Variant::DICTIONARY) {
        error = "properties must be an object";
        return nullptr;
    }
    Resources resources(path, table);
    std::shared_ptr<Resource> res = type->create();
    if (!resources.fill(*res, props.as_dictionary(), "the resource", error)) return nullptr;
    res->set_path(path);
    return res;
}

// Looks at the root only far enough to tell where its properties come from. On success either
// `base` is set to the scene it inherits from or `type` to its node type; the other is left
// untouched, so the caller should start with both empty.
bool root_origin(const Dictionary& file, std::string& base, const NodeTypeInfo*& type, std::string& error) {
    if (!check_header(file, "scene", error)) return false;
    Variant root = file.get("root");
    if (root.get_type() != Variant::DICTIONARY) {
        error = "the scene has no root node";
        return false;
    }
    Dictionary d = root.as_dictionary();
    if (d.has("instance")) {
        base = d.get("instance").as_string();
        if (base.empty()) {
            error = "the root names no scene to instance";
            return false;
        }
        return true;
    }
    type = node_registry().find(d.get("type").as_string());
    if (!type) {
        error = strf("the root has an unknown type '%s'", d.get("type").as_string().c_str());
        return false;
    }
    return true;
}

// Adds this file's root properties to `out` without clearing it. Called for the base scene first,
// it lets the inheriting file win: a base with a = 1 and b = 2 and a file with b = 5 give a = 1
// and b = 5. After a failure `out` may already hold some of the new values.
bool parse_root_properties(const Dictionary& file, const std::string& path, const NodeTypeInfo& type,
                           Dictionary& out, std::string& error) {
    bool ok = false;
    Dictionary table = resources_table(file, error, ok);
    if (!ok) return false;
    // The root's type is not tested here; `root_origin` does that and should have accepted the
    // file before.
    Dictionary d = file.get("root").as_dictionary();
    Variant props = d.get("properties", Dictionary());
    if (props.get_type() != Variant::DICTIONARY) {
        error = "the root's properties must be an object";
        return false;
    }
    Resources resources(path, table);
    for (const KeyValue& kv : props.as_dictionary()) {
        std::string key = kv.key.as_string();
        FieldRef field = type.find_field(key);
        if (!field || key == "name") {
            error = strf("the root (%s) has no property '%s'", type.name().c_str(), key.c_str());
            return false;
        }
        SceneValue v;
        std::string why;
        if (!read_scene_value(kv.value, field.field->type, field_element_type(*field.field),
                              resources.reader(), v, why)) {
            error = strf("the root's property '%s' %s", key.c_str(), why.c_str());
            return false;
        }
        // A node reference means nothing without the built scene: it reads as its path.
        out.set(key, v.value);
    }
    return true;
}

}  // namespace eng::scene_detail
