/*
 * Gives each supported C++ type the same three static functions: the container type it is stored
 * under, a conversion into Variant, and a conversion back that reports success. The primary
 * template is only declared, so a field type without a matching specialization does not compile.
 * Scalars, text, math types, containers, records and vectors pick their specialization by exact
 * type or by `enable_if`, and the vector one recurses through the traits of its element. A `from`
 * that returns false leaves `out` as it was, so the previous field value survives a refused
 * conversion.
 */
#pragma once
// How each kind of C++ field travels as a Variant: the field tables, the scene reader and the
// record codecs all convert through these.

#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/enum_range.h"
#include "engine/core/variant.h"

namespace eng {

// Typed conversion between a C++ field type and Variant. `from` fails (false) on a wrong kind.
template <class T, class = void>
struct VariantTraits;

template <>
struct VariantTraits<Variant> {
    static ContainerType type() { return {}; }
    static Variant to(const Variant& v) { return v; }
    static bool from(const Variant& v, Variant& out) {
        out = v;
        return true;
    }
};

template <>
struct VariantTraits<bool> {
    static ContainerType type() { return {Variant::BOOL, {}}; }
    static Variant to(bool v) { return v; }
    static bool from(const Variant& v, bool& out) {
        if (auto p = v.get_if<bool>()) return out = *p, true;
        return false;
    }
};

// Covers every integral type except bool, which has its own specialization above and its own kind.
template <class I>
struct VariantTraits<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static ContainerType type() { return {Variant::INT, {}}; }
    // A uint64_t above the signed maximum wraps here: 2^64 - 1 is stored as -1, and `from` turns
    // it back into the same value.
    static Variant to(I v) { return Variant(static_cast<int64_t>(v)); }
    static bool from(const Variant& v, I& out) {
        auto p = v.get_if<int64_t>();
        if (!p) return false;
        // These types must skip the range check below: the maximum of uint64_t cast to int64_t is
        // -1, so no value could lie between 0 and that limit.
        if constexpr (std::is_unsigned_v<I> && sizeof(I) == 8) {
            // 64-bit unsigned fields (seeds, states) are stored by their bit pattern.
            out = static_cast<I>(*p);
        } else {
            // Narrower types refuse what they cannot hold instead of wrapping: 300 for a uint8_t
            // returns false, where a bare cast would give 44.
            if (*p < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
                *p > static_cast<int64_t>(std::numeric_limits<I>::max()))
                return false;
            out = static_cast<I>(*p);
        }
        return true;
    }
};

template <class E>
struct VariantTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static ContainerType type() { return {Variant::INT, {}}; }
    static Variant to(E v) { return Variant(static_cast<int64_t>(v)); }
    static bool from(const Variant& v, E& out) {
        auto p = v.get_if<int64_t>();
        if (!p) return false;
        // The bounds check is compiled in only for enums that have an `enum_range` overload; other
        // enums take the stored integer without a check. The argument merely selects the overload
        // by type.
        if constexpr (requires(E e) { enum_range(e); }) {
            constexpr EnumRange<E> range = enum_range(E{});
            using U = std::underlying_type_t<E>;
            // Both ends are inclusive, and they go through the underlying type so that the
            // comparison is made between plain int64_t values.
            if (*p < static_cast<int64_t>(static_cast<U>(range.first)) ||
                *p > static_cast<int64_t>(static_cast<U>(range.last)))
                return false;
        }
        out = static_cast<E>(*p);
        return true;
    }
};

template <class F>
struct VariantTraits<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static ContainerType type() { return {Variant::FLOAT, {}}; }
    static Variant to(F v) { return Variant(static_cast<double>(v)); }
    // Integers are accepted where a real is expected (data files write 2 for 2.0).
    static bool from(const Variant& v, F& out) {
        if (auto p = v.get_if<double>()) return out = static_cast<F>(*p), true;
        // Integers are exact in a double up to 2^53; larger ones, or smaller ones when F is float,
        // may round.
        if (auto p = v.get_if<int64_t>()) return out = static_cast<F>(*p), true;
        return false;
    }
};

// Reads both text kinds but writes STRING, so a StringName read into such a field is written back
// as a plain string.
template <>
struct VariantTraits<std::string> {
    static ContainerType type() { return {Variant::STRING, {}}; }
    static Variant to(const std::string& v) { return v; }
    static bool from(const Variant& v, std::string& out) {
        if (auto p = v.get_if<std::string>()) return out = *p, true;
        if (auto p = v.get_if<StringName>()) return out = p->str(), true;
        return false;
    }
};

// The mirror of the string traits: either text kind is read, and STRING_NAME is written.
template <>
struct VariantTraits<StringName> {
    static ContainerType type() { return {Variant::STRING_NAME, {}}; }
    static Variant to(const StringName& v) { return v; }
    static bool from(const Variant& v, StringName& out) {
        if (auto p = v.get_if<StringName>()) return out = *p, true;
        if (auto p = v.get_if<std::string>()) return out = StringName(*p), true;
        return false;
    }
};

// Shared base for types that accept nothing but their own kind. K has to be the kind a Variant
// holding a T reports, because `type` announces K while `from` looks for T.
template <class T, Variant::Type K>
struct ExactVariantTraits {
    static ContainerType type() { return {K, {}}; }
    static Variant to(const T& v) { return Variant(v); }
    static bool from(const Variant& v, T& out) {
        if (auto p = v.get_if<T>()) return out = *p, true;
        return false;
    }
};

template <>
struct VariantTraits<Vector2> {
    static ContainerType type() { return {Variant::VECTOR2, {}}; }
    static Variant to(Vector2 v) { return v; }
    static bool from(const Variant& v, Vector2& out) {
        if (auto p = v.get_if<Vector2>()) return out = *p, true;
        // Whole-number vectors widen, so (3, 4) reads as (3.0, 4.0).
        if (auto p = v.get_if<Vector2i>()) return out = Vector2(double(p->x), double(p->y)), true;
        return false;
    }
};
// There is no conversion the other way: a Vector2 is refused here even when both of its
// coordinates are whole.
template <>
struct VariantTraits<Vector2i> : ExactVariantTraits<Vector2i, Variant::VECTOR2I> {};
template <>
struct VariantTraits<Rect2> : ExactVariantTraits<Rect2, Variant::RECT2> {};
template <>
struct VariantTraits<Color> : ExactVariantTraits<Color, Variant::COLOR> {};
template <>
struct VariantTraits<PackedByteArray> : ExactVariantTraits<PackedByteArray, Variant::PACKED_BYTE_ARRAY> {};
template <>
struct VariantTraits<PackedVector2Array>
    : ExactVariantTraits<PackedVector2Array, Variant::PACKED_VECTOR2_ARRAY> {};
template <>
struct VariantTraits<ObjectRef> : ExactVariantTraits<ObjectRef, Variant::OBJECT> {};

// Container fields share the container they are given, as Variant does.
template <>
struct VariantTraits<Array> {
    static ContainerType type() { return {Variant::ARRAY, {}}; }
    static Variant to(const Array& v) { return v; }
    static bool from(const Variant& v, Array& out) {
        // Only the outer kind is compared. An array typed for other elements still passes, and its
        // contents are not looked at.
        if (v.get_type() != Variant::ARRAY) return false;
        out = v.as_array();
        return true;
    }
};
template <>
struct VariantTraits<Dictionary> {
    static ContainerType type() { return {Variant::DICTIONARY, {}}; }
    static Variant to(const Dictionary& v) { return v; }
    static bool from(const Variant& v, Dictionary& out) {
        if (v.get_type() != Variant::DICTIONARY) return false;
        out = v.as_dictionary();
        return true;
    }
};

template <class R>
struct VariantTraits<std::shared_ptr<R>, std::enable_if_t<std::is_base_of_v<Record, R>>> {
    // Any record: naming the class here would need its table while that table is being built
    // (a record class may hold records of its own class). The setter still checks the class.
    static ContainerType type() { return {Variant::RECORD, {}}; }
    // An empty pointer is written as nil, which `from` reads back as an empty pointer. The cast to
    // the base class drops the static type, so reading needs the dynamic cast.
    static Variant to(const std::shared_ptr<R>& v) {
        return v ? Variant(std::static_pointer_cast<Record>(v)) : Variant();
    }
    // Nil reads as an empty pointer; a record of another class is refused.
    static bool from(const Variant& v, std::shared_ptr<R>& out) {
        if (v.is_nil()) return out.reset(), true;
        if (v.get_type() != Variant::RECORD) return false;
        // Objects of classes derived from R pass as well, since the cast tests the actual object.
        auto r = std::dynamic_pointer_cast<R>(v.as_record());
        if (!r) return false;
        out = std::move(r);
        return true;
    }
};

// A list of plain values stored as an array typed by its element kind.
template <class E>
struct VariantTraits<std::vector<E>,
                     std::enable_if_t<!std::is_same_v<E, uint8_t> && !std::is_same_v<E, Vector2>>> {
    // Only ARRAY is announced, not the element kind. Vectors of uint8_t and Vector2 are excluded
    // from this specialization by its `enable_if`.
    static ContainerType type() { return {Variant::ARRAY, {}}; }
    static Variant to(const std::vector<E>& v) {
        ContainerType et = VariantTraits<E>::type();
        // An element kind of NIL gives an untyped array; for any other kind the array is typed, so
        // a vector of int becomes an array of INT.
        Array a = et.type == Variant::NIL ? Array() : Array(et);
        for (const E& e : v) a.push_back(VariantTraits<E>::to(e));
        return a;
    }
    static bool from(const Variant& v, std::vector<E>& out) {
        if (v.get_type() != Variant::ARRAY) return false;
        // Elements collect in a local list and reach `out` only once all have converted. Reading
        // [1, 2, "x"] into a vector of int fails at the third element and leaves the field with
        // its old contents.
        std::vector<E> items;
        Array a = v.as_array();
        items.reserve(a.size());
        for (const Variant& e : a) {
            // The element type must be default constructible, because its `from` fills an existing
            // object.
            E item{};
            if (!VariantTraits<E>::from(e, item)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

}  // namespace eng
