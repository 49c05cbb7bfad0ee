/*
 * Keeps the node and resource types and finds them by name, C++ class, field table or file ending.
 * Registering a node type goes through insert, which makes or reuses its entry, then
 * settle_tables, which decides whose field table it reads and which entry follows it. Field and
 * method lookups walk from an entry along base_, so the nearest type wins. Entries must keep their
 * address, since both maps and base_ hold raw pointers to them.
 */
#include "engine/scene/node_registry.h"

#include "engine/core/log.h"

namespace eng {

void register_engine_types(NodeRegistry& registry);

// The result carries the self_ of the entry whose table held the field, not that of the type
// asked, because a getter must receive the pointer its own table expects.
FieldRef NodeTypeInfo::find_field(std::string_view name) const {
    for (const NodeTypeInfo* t = this; t; t = t->base_) {
        if (!t->info_) continue;
        if (const FieldInfo* f = t->info_->find_field(name)) return {f, t->self_};
    }
    return {};
}

std::vector<FieldRef> NodeTypeInfo::fields() const {
    std::vector<FieldRef> out;
    for (const NodeTypeInfo* t = this; t; t = t->base_) {
        if (!t->info_) continue;
        for (const FieldInfo& f : t->info_->fields()) {
            bool shadowed = false;
            // A name already taken by a nearer type hides the base's field, so the list agrees
            // with what find_field returns for that name.
            for (const FieldRef& seen : out) shadowed = shadowed || seen.field->name == f.name;
            if (!shadowed) out.push_back({&f, t->self_});
        }
    }
    return out;
}

// Tries an entry's own signals, then those of its class table's registered parents, then moves on
// to base_. The pointer leads into signals_, so adding a signal to that type may invalidate it.
const SignalInfo* NodeTypeInfo::find_signal(std::string_view name) const {
    for (const NodeTypeInfo* t = this; t; t = t->base_) {
        for (const SignalInfo& s : t->signals_)
            if (s.name.str() == name) return &s;
        // Engine types chain their parents through their field tables.
        for (const ClassInfo* c = t->info_ ? t->info_->base() : nullptr; c; c = c->base()) {
            const NodeTypeInfo* parent = node_registry().find_by_class(c);
            if (!parent) continue;
            for (const SignalInfo& s : parent->signals_)
                if (s.name.str() == name) return &s;
        }
    }
    return nullptr;
}

bool NodeTypeInfo::has_method(std::string_view method) const {
    for (const NodeTypeInfo* t = this; t; t = t->base_)
        if (t->info_ && t->info_->find_method(method)) return true;
    return false;
}

CallResult NodeTypeInfo::call(Node& node, std::string_view method, std::span<const Variant> args) const {
    for (const NodeTypeInfo* t = this; t; t = t->base_)
        if (t->info_ && t->info_->find_method(method)) return t->info_->call(t->self_(&node), method, args);
    return {false, {}, strf("%s has no method '%.*s'", name_.c_str(), int(method.size()), method.data())};
}

bool NodeTypeInfo::is_a(const NodeTypeInfo& other) const {
    for (const NodeTypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    // Engine types chain through their field tables rather than through base entries.
    return info_ && other.info_ && info_->is_a(other.info_->name());
}

NodeTypeInfo& NodeRegistry::insert(std::type_index type, std::string_view name) {
    if (auto it = by_type_.find(type); it != by_type_.end()) {
        log_error(
            strf("[Scene] node type '%.*s' is registered twice; the second registration replaces the first",
                 int(name.size()), name.data()));
        // The entry is reused, so pointers that other types hold in base_ stay valid. The old name
        // leaves the map before name_ changes, because the map's keys are views of the entries'
        // names.
        NodeTypeInfo& existing = *it->second;
        by_name_.erase(existing.name_.str());
        existing.name_ = StringName(name);
        existing.signals_.clear();
        by_name_[existing.name_.str()] = &existing;
        return existing;
    }
    if (by_name_.count(name)) {
        log_error(strf("[Scene] two node types are registered as '%.*s'; the later one wins",
                       int(name.size()), name.data()));
    }
    types_.push_back(std::unique_ptr<NodeTypeInfo>(new NodeTypeInfo(type)));
    NodeTypeInfo& info = *types_.back();
    info.name_ = StringName(name);
    by_name_[info.name_.str()] = &info;
    by_type_[type] = &info;
    return info;
}

// A class without a table of its own gets its parent's from T::static_class_info(). If Node2D is
// registered with that table, a subclass showing the same pointer ends with info_ null and base_
// set to Node2D, whose self_ then converts the node. The parent therefore has to be registered
// first.
void NodeRegistry::settle_tables(NodeTypeInfo& info, const ClassInfo* own, void* (*self)(Node*),
                                 const NodeTypeInfo* base) {
    if (own) {
        for (const auto& t : types_) {
            // A type registered again is already in types_ with its table, so it must not match
            // itself here and lose it.
            if (t.get() != &info && t->info_ == own) {
                // T reaches its base's table by name lookup only: read those fields as the base.
                own = nullptr;
                if (!base) base = t.get();
                break;
            }
        }
    }
    info.info_ = own;
    info.self_ = self;
    info.base_ = base;
    // Every node has the plain node fields, even when its own table keeps them out.
    const NodeTypeInfo* node = find<Node>();
    // Node itself is left out, because a base_ pointing back to its own entry would keep a failed
    // lookup walking forever.
    if (!info.base_ && node && &info != node && !(own && own->is_a(StringName("Node")))) info.base_ = node;
}

const NodeTypeInfo* NodeRegistry::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
}

const NodeTypeInfo* NodeRegistry::find_for(const Node& node) const {
    auto it = by_type_.find(std::type_index(typeid(node)));
    return it == by_type_.end() ? nullptr : it->second;
}

const NodeTypeInfo* NodeRegistry::find_by_class(const ClassInfo* info) const {
    for (const auto& t : types_)
        if (t->info_ == info) return t.get();
    return nullptr;
}

std::vector<const NodeTypeInfo*> NodeRegistry::all() const {
    std::vector<const NodeTypeInfo*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

ResourceTypeInfo& NodeRegistry::insert_resource(std::string_view name) {
    for (auto& r : resources_) {
        if (r->name.str() == name) {
            log_error(strf("[Scene] resource type '%.*s' is registered twice; the later one wins",
                           int(name.size()), name.data()));
            *r = ResourceTypeInfo();
            r->name = StringName(name);
            return *r;
        }
    }
    resources_.push_back(std::make_unique<ResourceTypeInfo>());
    resources_.back()->name = StringName(name);
    return *resources_.back();
}

const ResourceTypeInfo* NodeRegistry::find_resource(std::string_view name) const {
    for (const auto& r : resources_)
        if (r->name.str() == name) return r.get();
    return nullptr;
}

const ResourceTypeInfo* NodeRegistry::find_resource_for(const Resource& resource) const {
    const ClassInfo* info = &resource.get_class_info();
    for (const auto& r : resources_)
        if (r->info == info) return r.get();
    return nullptr;
}

// The first registered match wins, not the longest ending, and case counts. For "icon.png" and
// ".png" the last 4 of 8 characters are compared.
const ResourceTypeInfo* NodeRegistry::find_resource_by_extension(std::string_view file) const {
    for (const auto& r : resources_)
        for (const std::string& ext : r->extensions)
            if (file.size() >= ext.size() && file.substr(file.size() - ext.size()) == ext) return r.get();
    return nullptr;
}

NodeRegistry& node_registry() {
    static NodeRegistry* registry = [] {
        // Never destroyed: nodes freed by static destructors elsewhere may still look types up.
        auto* r = new NodeRegistry();
        // Gets the new registry by reference, because a call to node_registry() from in there
        // would re-enter the initialisation of this static.
        register_engine_types(*r);
        return r;
    }();
    return *registry;
}

}  // namespace eng
