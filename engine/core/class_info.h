#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/variant.h"
#include "engine/core/variant_traits.h"

// Field tables and method tables: a class declares its saved, edited or inspectable fields once,
// in order, and every serializer, the scene loader and the console read them from here.
//
//   // unit_data.h
//   class UnitData : public eng::Record {
//       ENG_CLASS(UnitData)
//   public:
//       int64_t id = -1;
//       std::string name;
//   };
//   // unit_data.cpp
//   ENG_DEFINE_CLASS(UnitData, "UnitData") {
//       c.field("id", &UnitData::id).field("name", &UnitData::name).record();
//   }
//
// A class reached only through its own type (not through a base pointer) may use
// ENG_CLASS_STATIC instead and need not derive from Reflected.

namespace eng {

class ClassInfo;
template <class T>
class ClassBuilder;

// Objects whose field table is found through a base pointer (the most derived declared class wins).
class Reflected {
public:
    virtual ~Reflected() = default;
    virtual const ClassInfo& get_class_info() const = 0;
    // `this` as the class that get_class_info() describes.
    virtual void* reflected_self() = 0;
    const void* reflected_self() const { return const_cast<Reflected*>(this)->reflected_self(); }
};

// A game data class whose instances travel inside values as records (saves, never the wire).
class Record : public Reflected {};

struct FieldInfo {
    StringName name;
    ContainerType type;  // NIL: any value
    // Shared by every reader: duplicate a container default before storing it anywhere.
    Variant default_value;
    std::function<Variant(const void* self)> get;
    // False when the value's kind does not fit; the field is then unchanged.
    std::function<bool(void* self, const Variant& value)> set;
};

struct MethodArg {
    StringName name;
    ContainerType type;
};

struct MethodInfo {
    StringName name;
    std::vector<MethodArg> args;
    bool returns_value = false;
    ContainerType return_type;
    // Arguments are converted here; a wrong count or kind gives ok = false and nothing runs.
    std::function<bool(void* self, std::span<const Variant> args, Variant& result, std::string& error)>
        invoke;
};

struct CallResult {
    bool ok = false;
    Variant value;
    std::string error;
};

class ClassInfo {
public:
    const StringName& name() const { return name_; }
    const ClassInfo* base() const { return base_; }
    // Whether this class is `class_name` or derives from it.
    bool is_a(const StringName& class_name) const;

    // Own fields in declaration order, then the base class's.
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* find_field(std::string_view name) const;
    bool has_field(std::string_view name) const { return find_field(name) != nullptr; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    const MethodInfo* find_method(std::string_view name) const;

    bool is_record() const { return factory_ != nullptr; }
    // A new record with every field at its default; nullptr for classes that are not records.
    std::shared_ptr<Record> create_record() const;

    // Access over `self`, a pointer to an instance of exactly this class.
    // Unknown names read as nil and are refused on write, with a warning.
    Variant get(const void* self, std::string_view field) const;
    bool set(void* self, std::string_view field, const Variant& value) const;
    // Every field by name, in table order.
    Dictionary get_all(const void* self) const;
    // Fields named in `values`: unknown names are ignored, values of a wrong kind are refused with a
    // warning and leave the field as it was. Returns false when any value was refused.
    bool set_all(void* self, const Dictionary& values) const;
    void reset_to_defaults(void* self) const;
    CallResult call(void* self, std::string_view method, std::span<const Variant> args) const;

private:
    template <class T>
    friend class ClassBuilder;
    friend void register_class_info(std::unique_ptr<ClassInfo> info);
    StringName name_;
    const ClassInfo* base_ = nullptr;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::function<std::shared_ptr<Record>()> factory_;
};

// Every declared class, by name (classes register when the program starts).
const ClassInfo* find_class(std::string_view name);
// A declared record class, or nullptr (the codec rebuilds only these).
const ClassInfo* find_record_class(std::string_view name);
std::vector<const ClassInfo*> all_classes();
// Takes ownership; a second class of the same name is refused with an error line.
void register_class_info(std::unique_ptr<ClassInfo> info);

// A field table bound to one object.
class FieldAccess {
public:
    FieldAccess() = default;
    FieldAccess(const ClassInfo& info, void* self) : info_(&info), self_(self) {}
    // The most derived declared class of `obj`.
    template <class T>
    static FieldAccess of(T& obj) {
        if constexpr (std::is_base_of_v<Reflected, T>) {
            return FieldAccess(obj.get_class_info(), obj.reflected_self());
        } else {
            return FieldAccess(T::static_class_info(), static_cast<void*>(&obj));
        }
    }

    explicit operator bool() const { return info_ != nullptr && self_ != nullptr; }
    const ClassInfo* info() const { return info_; }
    void* self() const { return self_; }

    bool has_field(std::string_view name) const { return info_ && info_->has_field(name); }
    Variant get(std::string_view field) const;
    bool set(std::string_view field, const Variant& value) const;
    Dictionary get_all() const;
    bool set_all(const Dictionary& values) const;
    CallResult call(std::string_view method, std::span<const Variant> args = {}) const;
    // Console helpers: the text is turned into the field's declared kind where it can be;
    // otherwise the field is unchanged and false is returned.
    bool set_from_text(std::string_view field, std::string_view text) const;

private:
    const ClassInfo* info_ = nullptr;
    void* self_ = nullptr;
};

// Turns console text into a value of `type` ("12", "2.5", "true", "(1, 2)", "hello").
// An untyped target takes an integer, a real, true/false, or else the text itself.
bool variant_from_text(std::string_view text, const ContainerType& type, Variant& out);

namespace detail {
template <class T>
ContainerType container_type_of() {
    return VariantTraits<std::decay_t<T>>::type();
}
template <class A>
bool convert_arg(const Variant& v, std::decay_t<A>& out) {
    return VariantTraits<std::decay_t<A>>::from(v, out);
}
std::string wrong_argument_text(std::string_view method, size_t index, const MethodArg& arg,
                                const Variant& got);
std::string wrong_count_text(std::string_view method, size_t want, size_t got);
}  // namespace detail

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(std::string_view name) : info_(std::make_unique<ClassInfo>()) {
        info_->name_ = StringName(name);
    }

    // A data member; its default is `def`, or the member's value-initialised value.
    template <class M>
    ClassBuilder& field(std::string_view name, M T::*member) {
        return field(name, member, M{});
    }
    template <class M, class D>
    ClassBuilder& field(std::string_view name, M T::*member, const D& def) {
        FieldInfo f;
        f.name = StringName(name);
        f.type = VariantTraits<M>::type();
        f.default_value = VariantTraits<M>::to(static_cast<M>(def));
        f.get = [member](const void* self) {
            return VariantTraits<M>::to(static_cast<const T*>(self)->*member);
        };
        f.set = [member](void* self, const Variant& v) {
            return VariantTraits<M>::from(v, static_cast<T*>(self)->*member);
        };
        return add_field(std::move(f));
    }

    // A data member of a plain base of T, such as a struct of saved fields the class derives from so
    // that their starting values are written once, in that struct.
    template <class M, class B>
    requires(!std::is_same_v<B, T> && std::is_base_of_v<B, T>) ClassBuilder& field(std::string_view name,
                                                                                   M B::*member) {
        return field(name, static_cast<M T::*>(member), M{});
    }
    template <class M, class B, class D>
    requires(!std::is_same_v<B, T> &&
             std::is_base_of_v<B, T>) ClassBuilder& field(std::string_view name, M B::*member, const D& def) {
        return field(name, static_cast<M T::*>(member), def);
    }

    // A field read and written through functions: a getter `V (T::*)() const` or a callable
    // `V(const T&)`, and a setter `void (T::*)(V)` or a callable `void(T&, V)`.
    template <class G, class S, class D>
    ClassBuilder& property(std::string_view name, G getter, S setter, const D& def) {
        using V = std::decay_t<decltype(std::invoke(getter, std::declval<const T&>()))>;
        FieldInfo f;
        f.name = StringName(name);
        f.type = VariantTraits<V>::type();
        f.default_value = VariantTraits<V>::to(static_cast<V>(def));
        f.get = [getter](const void* self) {
            return VariantTraits<V>::to(std::invoke(getter, *static_cast<const T*>(self)));
        };
        f.set = [setter](void* self, const Variant& v) {
            V value{};
            if (!VariantTraits<V>::from(v, value)) return false;
            std::invoke(setter, *static_cast<T*>(self), std::move(value));
            return true;
        };
        return add_field(std::move(f));
    }
    template <class G, class S>
    ClassBuilder& property(std::string_view name, G getter, S setter) {
        using V = std::decay_t<decltype(std::invoke(getter, std::declval<const T&>()))>;
        return property(name, getter, setter, V{});
    }

    // A field whose getter and setter come ready-made, as in a table derived from another class's.
    ClassBuilder& field_info(FieldInfo f) { return add_field(std::move(f)); }

    // Methods the console may call, with their arguments' names.
    template <class R, class... A>
    ClassBuilder& method(std::string_view name, R (T::*fn)(A...),
                         std::initializer_list<const char*> arg_names = {}) {
        return add_method<R, A...>(name, arg_names, [fn](void* self, auto&&... args) -> R {
            return (static_cast<T*>(self)->*fn)(std::forward<decltype(args)>(args)...);
        });
    }
    template <class R, class... A>
    ClassBuilder& method(std::string_view name, R (T::*fn)(A...) const,
                         std::initializer_list<const char*> arg_names = {}) {
        return add_method<R, A...>(name, arg_names, [fn](void* self, auto&&... args) -> R {
            return (static_cast<const T*>(self)->*fn)(std::forward<decltype(args)>(args)...);
        });
    }

    // The base class's fields and methods follow this class's own, in the base's order.
    template <class B>
    ClassBuilder& base() {
        static_assert(std::is_base_of_v<B, T>, "ClassBuilder::base: not a base class");
        base_ = &B::static_class_info();
        base_up_ = [](const void* self) -> const void* {
            return static_cast<const B*>(static_cast<const T*>(self));
        };
        return *this;
    }

    // Instances may travel inside values as records; the codec rebuilds them by class name.
    ClassBuilder& record() {
        static_assert(std::is_base_of_v<Record, T>, "ClassBuilder::record: records derive from eng::Record");
        info_->factory_ = [] { return std::static_pointer_cast<Record>(std::make_shared<T>()); };
        return *this;
    }

    // Builds and registers the table; used by ENG_DEFINE_CLASS.
    static const ClassInfo& make(std::string_view name, void (*declare)(ClassBuilder&)) {
        ClassBuilder b(name);
        declare(b);
        return b.finish();
    }

private:
    ClassBuilder& add_field(FieldInfo f) {
        for (auto& existing : info_->fields_) {
            if (existing.name == f.name) {
                existing = std::move(f);
                return *this;
            }
        }
        info_->fields_.push_back(std::move(f));
        return *this;
    }

    template <class R, class... A, class Fn>
    ClassBuilder& add_method(std::string_view name, std::initializer_list<const char*> arg_names, Fn call) {
        MethodInfo m;
        m.name = StringName(name);
        std::vector<ContainerType> types{detail::container_type_of<A>()...};
        auto names = arg_names.begin();
        for (size_t i = 0; i < types.size(); ++i) {
            std::string arg_name = i < arg_names.size() ? std::string(names[i]) : "arg" + std::to_string(i);
            m.args.push_back({StringName(arg_name), types[i]});
        }
        m.returns_value = !std::is_void_v<R>;
        if constexpr (!std::is_void_v<R>) m.return_type = detail::container_type_of<R>();
        std::string method_name(name);
        std::vector<MethodArg> args = m.args;
        m.invoke = [call, method_name, args](void* self, std::span<const Variant> in, Variant& result,
                                             std::string& error) -> bool {
            if (in.size() != sizeof...(A)) {
                error = detail::wrong_count_text(method_name, sizeof...(A), in.size());
                return false;
            }
            return invoke_converted<R, A...>(call, self, in, result, error, method_name, args,
                                             std::index_sequence_for<A...>{});
        };
        info_->methods_.push_back(std::move(m));
        return *this;
    }

    template <class R, class... A, class Fn, size_t... I>
    static bool invoke_converted(const Fn& call, void* self, [[maybe_unused]] std::span<const Variant> in,
                                 Variant& result, [[maybe_unused]] std::string& error,
                                 [[maybe_unused]] const std::string& method_name,
                                 [[maybe_unused]] const std::vector<MethodArg>& args,
                                 std::index_sequence<I...>) {
        std::tuple<std::decay_t<A>...> values;
        bool ok = true;
        ((ok = ok && convert_one<A>(in[I], std::get<I>(values), I, error, method_name, args)), ...);
        if (!ok) return false;
        if constexpr (std::is_void_v<R>) {
            call(self, std::get<I>(values)...);
            result = Variant();
        } else {
            result = VariantTraits<std::decay_t<R>>::to(call(self, std::get<I>(values)...));
        }
        return true;
    }

    template <class A>
    static bool convert_one(const Variant& v, std::decay_t<A>& out, size_t index, std::string& error,
                            const std::string& method_name, const std::vector<MethodArg>& args) {
        if (detail::convert_arg<A>(v, out)) return true;
        error = detail::wrong_argument_text(method_name, index, args[index], v);
        return false;
    }

    const ClassInfo& finish() {
        ClassInfo* info = info_.get();
        if (base_) {
            info->base_ = base_;
            auto up = base_up_;
            for (const FieldInfo& bf : base_->fields_) {
                if (info->find_field(bf.name.str())) continue;
                FieldInfo f = bf;
                auto bget = bf.get;
                auto bset = bf.set;
                f.get = [bget, up](const void* self) { return bget(up(self)); };
                f.set = [bset, up](void* self, const Variant& v) {
                    return bset(const_cast<void*>(up(self)), v);
                };
                info->fields_.push_back(std::move(f));
            }
            for (const MethodInfo& bm : base_->methods_) {
                if (info->find_method(bm.name.str())) continue;
                MethodInfo m = bm;
                auto binvoke = bm.invoke;
                m.invoke = [binvoke, up](void* self, std::span<const Variant> in, Variant& result,
                                         std::string& error) {
                    return binvoke(const_cast<void*>(up(self)), in, result, error);
                };
                info->methods_.push_back(std::move(m));
            }
        }
        register_class_info(std::move(info_));
        return *info;
    }

    std::unique_ptr<ClassInfo> info_;
    const ClassInfo* base_ = nullptr;
    const void* (*base_up_)(const void*) = nullptr;
};

}  // namespace eng

#define ENG_CLASS_CONCAT_INNER(a, b) a##b
#define ENG_CLASS_CONCAT(a, b) ENG_CLASS_CONCAT_INNER(a, b)

// Inside the class body of a class deriving (directly or not) from eng::Reflected.
#define ENG_CLASS(T)                                                                        \
public:                                                                                     \
    static const ::eng::ClassInfo& static_class_info();                                     \
    const ::eng::ClassInfo& get_class_info() const override { return static_class_info(); } \
    void* reflected_self() override { return static_cast<T*>(this); }                       \
                                                                                            \
private:                                                                                    \
    friend class ::eng::ClassBuilder<T>;                                                    \
    static void declare_class(::eng::ClassBuilder<T>& c);                                   \
                                                                                            \
public:

// Inside the class body of a class reached only through its own type.
#define ENG_CLASS_STATIC(T)                               \
public:                                                   \
    static const ::eng::ClassInfo& static_class_info();   \
                                                          \
private:                                                  \
    friend class ::eng::ClassBuilder<T>;                  \
    static void declare_class(::eng::ClassBuilder<T>& c); \
                                                          \
public:

// In one .cpp file, followed by the body that declares the fields through `c`.
// The class registers itself when the program starts.
#define ENG_DEFINE_CLASS(T, NAME)                                                                    \
    const ::eng::ClassInfo& T::static_class_info() {                                                 \
        static const ::eng::ClassInfo& info = ::eng::ClassBuilder<T>::make(NAME, &T::declare_class); \
        return info;                                                                                 \
    }                                                                                                \
    [[maybe_unused]] static const bool ENG_CLASS_CONCAT(eng_class_registered_, __COUNTER__) =        \
        (T::static_class_info(), true);                                                              \
    void T::declare_class(::eng::ClassBuilder<T>& c)
