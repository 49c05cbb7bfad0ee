#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/resource.h"
#include "engine/core/signal.h"

// Builds nodes and resources by their type names, for scene and resource files.
//
// A type joins with one line, once at start-up, before any scene that names it loads:
//
//   eng::node_registry().add<eng::Button>("Button").signal("pressed", &eng::Button::pressed);
//   eng::node_registry().add<SpawnPoint, eng::Node2D>("SpawnPoint");  // own table + engine base's
//   eng::node_registry().add_resource<WallSkin>("WallSkin");
//
// A node type's fields are its class's field table (T::static_class_info(), or none). When that
// table does not reach the engine's own node fields (a game class keeps its saved fields apart), the
// second template argument names a registered engine base whose fields follow.

namespace eng {

class NodeTypeInfo;

// One field of a node, found through the type's tables.
struct FieldRef {
    const FieldInfo* field = nullptr;
    // The pointer the field's getter and setter expect, from the node.
    void* (*self)(Node*) = nullptr;
    explicit operator bool() const { return field != nullptr; }
    Variant get(Node* node) const { return field->get(self(node)); }
    bool set(Node* node, const Variant& value) const { return field->set(self(node), value); }
};

// A signal a scene file may connect by name; handlers receive the arguments as values.
struct SignalInfo {
    StringName name;
    std::function<Connection(Node& emitter, Object* receiver,
                             std::function<void(std::span<const Variant>)> handler, ConnectFlags flags)>
        connect;
};

class NodeTypeInfo {
public:
    const StringName& name() const { return name_; }
    const std::type_index& type() const { return type_; }
    const NodeTypeInfo* base() const { return base_; }
    const ClassInfo* class_info() const { return info_; }

    std::unique_ptr<Node> create() const { return factory_(); }
    // This type's fields, then those of the engine base it names.
    FieldRef find_field(std::string_view name) const;
    std::vector<FieldRef> fields() const;
    const SignalInfo* find_signal(std::string_view name) const;
    // Calls a method of the type's method tables on `node`.
    CallResult call(Node& node, std::string_view method, std::span<const Variant> args) const;
    bool has_method(std::string_view method) const;
    bool is_a(const NodeTypeInfo& other) const;

    template <class T, class... A>
    NodeTypeInfo& signal(std::string_view name, Signal<A...> T::*member);

private:
    friend class NodeRegistry;
    NodeTypeInfo(std::type_index type) : type_(type) {}
    StringName name_;
    std::type_index type_;
    const NodeTypeInfo* base_ = nullptr;
    const ClassInfo* info_ = nullptr;
    void* (*self_)(Node*) = nullptr;
    std::function<std::unique_ptr<Node>()> factory_;
    std::vector<SignalInfo> signals_;
};

// A resource type that files may define inline or refer to by path.
struct ResourceTypeInfo {
    StringName name;
    const ClassInfo* info = nullptr;
    // Makes an empty resource for an inline definition; empty for types that only load from files.
    std::function<std::shared_ptr<Resource>()> create;
    // Loads a packaged file (absolute path) of this type; empty for types that are only defined in
    // resource files.
    std::function<std::shared_ptr<Resource>(const std::string& file)> load_file;
    // File name endings this type loads from (".png").
    std::vector<std::string> extensions;
};

class NodeRegistry {
public:
    template <class T, class Base = void>
    NodeTypeInfo& add(std::string_view name);

    // A resource type made empty and filled from a file's properties.
    template <class T>
    ResourceTypeInfo& add_resource(std::string_view name);
    // A resource type that loads from files of the given endings.
    template <class T>
    ResourceTypeInfo& add_resource_loader(std::string_view name, std::vector<std::string> extensions,
                                          std::function<std::shared_ptr<T>(const std::string& file)> load);

    const NodeTypeInfo* find(std::string_view name) const;
    // The registered type of exactly this node's class, or nullptr.
    const NodeTypeInfo* find_for(const Node& node) const;
    template <class T>
    const NodeTypeInfo* find() const {
        auto it = by_type_.find(std::type_index(typeid(T)));
        return it == by_type_.end() ? nullptr : it->second;
    }
    std::vector<const NodeTypeInfo*> all() const;
    // The registered type whose own field table is `info`.
    const NodeTypeInfo* find_by_class(const ClassInfo* info) const;

    const ResourceTypeInfo* find_resource(std::string_view name) const;
    // The registered type of exactly this resource's class (by its field table), or nullptr.
    const ResourceTypeInfo* find_resource_for(const Resource& resource) const;
    const ResourceTypeInfo* find_resource_by_extension(std::string_view file) const;

private:
    NodeTypeInfo& insert(std::type_index type, std::string_view name);
    // A table inherited from a registered base is that base's: its fields are read through it.
    void settle_tables(NodeTypeInfo& info, const ClassInfo* own, void* (*self)(Node*),
                       const NodeTypeInfo* base);
    ResourceTypeInfo& insert_resource(std::string_view name);

    std::vector<std::unique_ptr<NodeTypeInfo>> types_;
    std::unordered_map<std::string_view, NodeTypeInfo*> by_name_;
    std::unordered_map<std::type_index, NodeTypeInfo*> by_type_;
    std::vector<std::unique_ptr<ResourceTypeInfo>> resources_;
};

// The registry every scene uses. The engine's own node and resource types (core, render, audio,
// geom, physics, nav, anim, ai, ui) are registered when it is first reached.
NodeRegistry& node_registry();

namespace detail {

template <class T>
constexpr bool has_static_class_info = requires {
    T::static_class_info();
};

template <class A>
Variant signal_arg_to_variant(const A& a) {
    using D = std::remove_cv_t<std::remove_reference_t<A>>;
    if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>) {
        return a ? Variant::from_object_id(a->get_instance_id()) : Variant();
    } else {
        return VariantTraits<D>::to(a);
    }
}

}  // namespace detail

template <class T, class Base>
NodeTypeInfo& NodeRegistry::add(std::string_view name) {
    static_assert(std::is_base_of_v<Node, T>, "NodeRegistry::add: node types derive from eng::Node");
    NodeTypeInfo& info = insert(std::type_index(typeid(T)), name);
    info.factory_ = [] { return std::unique_ptr<Node>(std::make_unique<T>()); };
    const ClassInfo* own = nullptr;
    void* (*self)(Node*) = nullptr;
    if constexpr (detail::has_static_class_info<T>) {
        own = &T::static_class_info();
        if constexpr (std::is_base_of_v<Reflected, T>) {
            self = [](Node* n) -> void* { return static_cast<T*>(n)->reflected_self(); };
        } else {
            self = [](Node* n) -> void* { return static_cast<T*>(n); };
        }
    }
    const NodeTypeInfo* base = nullptr;
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>, "NodeRegistry::add: the engine base must be a base class");
        base = find<Base>();
        ENG_DEV_CHECK(base != nullptr, "NodeRegistry::add: register the engine base first");
    }
    settle_tables(info, own, self, base);
    return info;
}

template <class T>
ResourceTypeInfo& NodeRegistry::add_resource(std::string_view name) {
    static_assert(std::is_base_of_v<Resource, T>,
                  "NodeRegistry::add_resource: resources derive from eng::Resource");
    ResourceTypeInfo& info = insert_resource(name);
    info.info = &T::static_class_info();
    info.create = [] { return std::static_pointer_cast<Resource>(std::make_shared<T>()); };
    return info;
}

template <class T>
ResourceTypeInfo& NodeRegistry::add_resource_loader(
    std::string_view name, std::vector<std::string> extensions,
    std::function<std::shared_ptr<T>(const std::string&)> load) {
    ResourceTypeInfo& info = insert_resource(name);
    info.info = &T::static_class_info();
    info.extensions = std::move(extensions);
    info.load_file = [load](const std::string& file) {
        return std::static_pointer_cast<Resource>(load(file));
    };
    return info;
}

template <class T, class... A>
NodeTypeInfo& NodeTypeInfo::signal(std::string_view name, Signal<A...> T::*member) {
    SignalInfo s;
    s.name = StringName(name);
    s.connect = [member](Node& emitter, Object* receiver,
                         std::function<void(std::span<const Variant>)> handler,
                         ConnectFlags flags) -> Connection {
        auto* typed = dynamic_cast<T*>(&emitter);
        if (!typed) return {};
        auto forward = [handler](detail::emit_param_t<A>... args) {
            Variant values[sizeof...(A) + 1] = {detail::signal_arg_to_variant(args)..., Variant()};
            handler(std::span<const Variant>(values, sizeof...(A)));
        };
        return (typed->*member).connect(receiver, std::move(forward), flags);
    };
    signals_.push_back(std::move(s));
    return *this;
}

}  // namespace eng
