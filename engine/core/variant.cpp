/*
 * Implements what a Variant does with its value: conversion, comparison, hashing, printing and
 * duplication, together with the interning table behind StringName. The value sits in data_, whose
 * alternative index is the Type, so each operation switches on get_type() or probes with get_if.
 * Conversions never fail loudly: a type they don't handle yields the caller's fallback or an empty
 * value. Equality and hashing have to change together, since values that compare equal must hash
 * alike. Arrays and dictionaries are wrapped again and left to their own operators.
 */
#include "engine/core/variant.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/name_intern.h"
#include "engine/core/variant_detail.h"

namespace eng {

using detail::mix_hash;
using detail::WalkGuard;

namespace {

// NaN has many bit patterns, but same_double treats them all as equal, so they share one hash
// here.
size_t hash_double(double d) {
    if (std::isnan(d)) return 0x7ff8000000000000ull;
    if (d == 0.0) d = 0.0;  // -0.0 and 0.0 are equal keys
    return std::hash<double>()(d);
}

// Plain == says NaN differs from itself, which would make a NaN key impossible to find again.
bool same_double(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The string interning table lives as long as the process, so names stay valid in static destructors.
// Looked up by view, so a name already known costs no string of its own.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>()(text); }
};
// Names are only ever added, never erased. The set keeps each string in its own node, so the
// pointers handed out by intern stay good when it rehashes.
struct NameTable {
    std::mutex mutex;
    std::unordered_set<std::string, NameHash, std::equal_to<>> names;
};
NameTable& name_table() {
    static NameTable* table = new NameTable();
    return *table;
}

// Equal texts give the same pointer, whichever thread asks. The lock covers both the lookup and
// the insertion, and the returned pointer can be read after it is released because stored strings
// never change.
const std::string* intern(std::string_view text) {
    NameTable& t = name_table();
    std::lock_guard lock(t.mutex);
    auto it = t.names.find(text);
    if (it == t.names.end()) it = t.names.emplace(text).first;
    return &*it;
}

// The static keeps the pointer after the first call, so making empty names doesn't take the
// table's lock each time.
const std::string* empty_name() {
    static const std::string* empty = intern("");
    return empty;
}

// Gives the shortest text that reads back as the same double, independent of locale: 0.1 becomes
// 0.1 and 2.0 becomes 2. NaN and infinity are spelled out first, so a NaN never shows a sign. The
// shortest form of a double needs far less than the 64 bytes, so the result code is not looked at.
std::string number_text(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), d);
    return std::string(buf, res.ptr);
}

// Escapes only the quote and the backslash; line breaks and other control characters go through as
// they are.
void quote_into(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

}  // namespace

namespace detail {

// Asks without adding the text. Since names are never removed, a true answer stays true, while a
// false one may be outdated as soon as the lock is released.
bool is_interned(std::string_view text) {
    NameTable& t = name_table();
    std::lock_guard lock(t.mutex);
    return t.names.find(text) != t.names.end();
}

}  // namespace detail

StringName::StringName() : text_(empty_name()) {}
// Empty text takes the cached pointer, the same one intern would return for it, so both
// constructors yield identical empty names.
StringName::StringName(std::string_view text) : text_(text.empty() ? empty_name() : intern(text)) {}

const char* variant_type_name(Variant::Type type) {
    switch (type) {
        case Variant::NIL: return "Nil";
        case Variant::BOOL: return "bool";
        case Variant::INT: return "int";
        case Variant::FLOAT: return "float";
        case Variant::STRING: return "String";
        case Variant::STRING_NAME: return "StringName";
        case Variant::VECTOR2: return "Vector2";
        case Variant::VECTOR2I: return "Vector2i";
        case Variant::RECT2: return "Rect2";
        case Variant::COLOR: return "Color";
        case Variant::PACKED_BYTE_ARRAY: return "PackedByteArray";
        case Variant::PACKED_VECTOR2_ARRAY: return "PackedVector2Array";
        case Variant::ARRAY: return "Array";
        case Variant::DICTIONARY: return "Dictionary";
        case Variant::OBJECT: return "Object";
        case Variant::RECORD: return "Record";
        case Variant::TYPE_MAX: break;
    }
    return "<invalid type>";
}

// Keeps a float recognisable next to an int: 2.0 prints as 2.0, not 2. Text with a point or an
// exponent, such as 1e+30, is left alone, and NaN and infinity leave early because they would
// otherwise gain a ".0" too.
std::string real_to_text(double value) {
    if (std::isnan(value) || std::isinf(value)) return number_text(value);
    std::string s = number_text(value);
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

bool ContainerType::accepts(const Variant& v) const {
    // NIL as the container's type means untyped, so anything goes in.
    if (type == Variant::NIL) return true;
    // Nil counts as an empty reference, so only record and object containers take it; an int
    // container refuses it.
    if (v.get_type() == Variant::NIL) return type == Variant::RECORD || type == Variant::OBJECT;
    // No conversion takes place: an int is refused where a float is expected.
    if (v.get_type() != type) return false;
    if (type == Variant::RECORD && !class_name.empty()) {
        auto r = v.as_record();
        // A record of a derived class passes too, since the test is is_a and not equality of
        // names.
        return r && r->get_class_info().is_a(class_name);
    }
    return true;
}

std::string ContainerType::to_string() const {
    if (type == Variant::RECORD && !class_name.empty()) return class_name.str();
    return variant_type_name(type);
}

Variant default_for_type(const ContainerType& type) {
    switch (type.type) {
        case Variant::BOOL: return false;
        // The cast picks the 64-bit integer constructor explicitly, as a bare 0 could match
        // several.
        case Variant::INT: return int64_t(0);
        case Variant::FLOAT: return 0.0;
        case Variant::STRING: return std::string();
        case Variant::STRING_NAME: return StringName();
        case Variant::VECTOR2: return Vector2();
        case Variant::VECTOR2I: return Vector2i();
        case Variant::RECT2: return Rect2();
        case Variant::COLOR: return Color();
        case Variant::PACKED_BYTE_ARRAY: return PackedByteArray();
        case Variant::PACKED_VECTOR2_ARRAY: return PackedVector2Array();
        case Variant::ARRAY: return Array();
        case Variant::DICTIONARY: return Dictionary();
        // Records, objects and untyped slots start as nil, which accepts() allows for those types.
        default: return Variant();
    }
}

Variant::Variant(const Array& v) : data_(std::in_place_index<ARRAY>, v.data_) {}
Variant::Variant(const Dictionary& v) : data_(std::in_place_index<DICTIONARY>, v.data_) {}
Variant::Variant(std::shared_ptr<Record> v) {
    // A null pointer leaves the variant nil, so a RECORD made here holds a real record.
    // append_text relies on that, as it uses the pointer without a check.
    if (v) data_.emplace<RECORD>(std::move(v));
}

const char* Variant::type_name() const { return variant_type_name(get_type()); }

bool Variant::as_bool(bool def) const {
    switch (get_type()) {
        case BOOL: return std::get<BOOL>(data_);
        case INT: return std::get<INT>(data_) != 0;
        // NaN is not equal to zero and therefore counts as true.
        case FLOAT: return std::get<FLOAT>(data_) != 0.0;
        default: return def;
    }
}

// Reals are cut towards zero, so 2.7 gives 2 and -2.7 gives -2. Strings are not parsed; they give
// the fallback.
int64_t Variant::as_int(int64_t def) const {
    switch (get_type()) {
        case BOOL: return std::get<BOOL>(data_) ? 1 : 0;
        case INT: return std::get<INT>(data_);
        case FLOAT: {
            // The limits are 2^63 and -2^63. The upper one is excluded because the largest int64_t
            // is one less, while the lower one fits exactly.
            double d = std::get<FLOAT>(data_);
            // Out-of-range reals would be undefined behaviour when truncated.
            if (std::isnan(d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18) return def;
            return static_cast<int64_t>(d);
        }
        default: return def;
    }
}

double Variant::as_float(double def) const {
    switch (get_type()) {
        case BOOL: return std::get<BOOL>(data_) ? 1.0 : 0.0;
        // Integers beyond 2^53 may be rounded to the nearest double.
        case INT: return static_cast<double>(std::get<INT>(data_));
        case FLOAT: return std::get<FLOAT>(data_);
        default: return def;
    }
}

// Converts only the two string types; a number gives the fallback. to_string() is the one that
// renders any value.
std::string Variant::as_string(std::string_view def) const {
    if (auto p = std::get_if<STRING>(&data_)) return *p;
    if (auto p = std::get_if<STRING_NAME>(&data_)) return p->str();
    return std::string(def);
}

StringName Variant::as_string_name(const StringName& def) const {
    if (auto p = std::get_if<STRING_NAME>(&data_)) return *p;
    // Interns the text, so each new string passed through here stays in the name table for the
    // life of the process.
    if (auto p = std::get_if<STRING>(&data_)) return StringName(*p);
    return def;
}

Vector2 Variant::as_vector2(Vector2 def) const {
    if (auto p = std::get_if<VECTOR2>(&data_)) return *p;
    if (auto p = std::get_if<VECTOR2I>(&data_)) return Vector2(double(p->x), double(p->y));
    return def;
}

Vector2i Variant::as_vector2i(Vector2i def) const {
    if (auto p = std::get_if<VECTOR2I>(&data_)) return *p;
    if (auto p = std::get_if<VECTOR2>(&data_)) {
        // Goes through Variant to reuse the range check in as_int: (2.9, -2.9) becomes (2, -2),
        // and a NaN component takes the default of as_int instead of an undefined cast.
        Variant x(p->x), y(p->y);
        return Vector2i(x.as_int(), y.as_int());
    }
    return def;
}

Rect2 Variant::as_rect2(const Rect2& def) const {
    if (auto p = std::get_if<RECT2>(&data_)) return *p;
    return def;
}

Color Variant::as_color(const Color& def) const {
    if (auto p = std::get_if<COLOR>(&data_)) return *p;
    return def;
}

PackedByteArray Variant::as_byte_array() const {
    if (auto p = std::get_if<PACKED_BYTE_ARRAY>(&data_)) return *p;
    return {};
}

PackedVector2Array Variant::as_vector2_array() const {
    if (auto p = std::get_if<PACKED_VECTOR2_ARRAY>(&data_)) return *p;
    return {};
}

Array Variant::as_array() const {
    if (auto p = std::get_if<ARRAY>(&data_)) return Array(*p);
    return Array();
}

Dictionary Variant::as_dictionary() const {
    if (auto p = std::get_if<DICTIONARY>(&data_)) return Dictionary(*p);
    return Dictionary();
}

// Returns the stored id as it is, without looking up whether the object still exists.
uint64_t Variant::as_object_id() const {
    if (auto p = std::get_if<OBJECT>(&data_)) return p->id;
    return 0;
}

std::shared_ptr<Record> Variant::as_record() const {
    if (auto p = std::get_if<RECORD>(&data_)) return *p;
    return nullptr;
}

bool Variant::operator==(const Variant& o) const {
    // Values of different types are never equal: int 1 differs from float 1.0, and a String
    // differs from a StringName with the same text. This agrees with hash(), which starts from the
    // type.
    if (get_type() != o.get_type()) return false;
    switch (get_type()) {
        case NIL: return true;
        case FLOAT: return same_double(std::get<FLOAT>(data_), std::get<FLOAT>(o.data_));
        case VECTOR2: {
            const Vector2 &a = std::get<VECTOR2>(data_), &b = std::get<VECTOR2>(o.data_);
            return same_double(a.x, b.x) && same_double(a.y, b.y);
        }
        case ARRAY: return Array(std::get<ARRAY>(data_)) == Array(std::get<ARRAY>(o.data_));
        case DICTIONARY:
            return Dictionary(std::get<DICTIONARY>(data_)) == Dictionary(std::get<DICTIONARY>(o.data_));
        // Compares the stored alternatives directly. For records that means the same pointer, not
        // equal fields, matching the pointer hash below.
        default: return data_ == o.data_;
    }
}

size_t Variant::hash() const {
    // Seeding with the type keeps values such as false, 0 and 0.0 from sharing a hash merely
    // because their contents look alike.
    size_t h = static_cast<size_t>(get_type()) * 0x100000001b3ull;
    switch (get_type()) {
        case NIL: return h;
        case BOOL: return mix_hash(h, std::get<BOOL>(data_) ? 1 : 2);
        case INT: return mix_hash(h, std::hash<int64_t>()(std::get<INT>(data_)));
        case FLOAT: return mix_hash(h, hash_double(std::get<FLOAT>(data_)));
        case STRING: return mix_hash(h, std::hash<std::string>()(std::get<STRING>(data_)));
        case STRING_NAME: return mix_hash(h, std::get<STRING_NAME>(data_).hash());
        case VECTOR2: {
            const Vector2& v = std::get<VECTOR2>(data_);
            // Components go through hash_double because operator== uses same_double: (0, 1) and
            // (-0.0, 1) are equal and must hash the same.
            return mix_hash(mix_hash(h, hash_double(v.x)), hash_double(v.y));
        }
        case VECTOR2I: {
            const Vector2i& v = std::get<VECTOR2I>(data_);
            return mix_hash(mix_hash(h, std::hash<int64_t>()(v.x)), std::hash<int64_t>()(v.y));
        }
        case RECT2: {
            const Rect2& r = std::get<RECT2>(data_);
            for (double d : {r.position.x, r.position.y, r.size.x, r.size.y}) h = mix_hash(h, hash_double(d));
            return h;
        }
        case COLOR: {
            const Color& c = std::get<COLOR>(data_);
            for (double d : {c.r, c.g, c.b, c.a}) h = mix_hash(h, hash_double(d));
            return h;
        }
        case PACKED_BYTE_ARRAY: {
            const auto& b = std::get<PACKED_BYTE_ARRAY>(data_);
            // Hashes the raw bytes in one go through a string view with an explicit length, so
            // zero bytes are included.
            return mix_hash(h, std::hash<std::string_view>()(
                                   std::string_view(reinterpret_cast<const char*>(b.data()), b.size())));
        }
        case PACKED_VECTOR2_ARRAY: {
            // Order matters, as each point is mixed into the result of those before it. An empty
            // array keeps the bare type seed.
            for (const Vector2& v : std::get<PACKED_VECTOR2_ARRAY>(data_))
                h = mix_hash(mix_hash(h, hash_double(v.x)), hash_double(v.y));
            return h;
        }
        case ARRAY: return mix_hash(h, Array(std::get<ARRAY>(data_)).hash());
        case DICTIONARY: return mix_hash(h, Dictionary(std::get<DICTIONARY>(data_)).hash());
        case OBJECT: return mix_hash(h, std::hash<uint64_t>()(std::get<OBJECT>(data_).id));
        case RECORD: return mix_hash(h, std::hash<const void*>()(std::get<RECORD>(data_).get()));
        case TYPE_MAX: break;
    }
    return h;
}

namespace {

void append_text(std::string& out, const Variant& v, bool quoted);

void append_vector(std::string& out, Vector2 v) {
    out += '(';
    out += number_text(v.x);
    out += ", ";
    out += number_text(v.y);
    out += ')';
}

// Appends to one shared string instead of joining results from each level. `quoted` is false only
// for the outermost value: a lone string prints bare, while inside a container it gets quotes, and
// a StringName also gets a leading &, so the two can be told apart.
void append_text(std::string& out, const Variant& v, bool quoted) {
    switch (v.get_type()) {
        case Variant::NIL: out += "<null>"; return;
        case Variant::BOOL: out += v.as_bool() ? "true" : "false"; return;
        case Variant::INT: out += std::to_string(v.as_int()); return;
        case Variant::FLOAT: out += real_to_text(v.as_float()); return;
        case Variant::STRING:
            if (quoted)
                quote_into(out, *v.get_if<std::string>());
            else
                out += *v.get_if<std::string>();
            return;
        case Variant::STRING_NAME:
            if (quoted) {
                out += '&';
                quote_into(out, v.get_if<StringName>()->str());
            } else {
                out += v.get_if<StringName>()->str();
            }
            return;
        case Variant::VECTOR2: append_vector(out, v.as_vector2()); return;
        case Variant::VECTOR2I: {
            Vector2i p = v.as_vector2i();
            // Integer components print without a point, and Vector2 uses number_text, so (1, 2)
            // can come from either type.
            out += '(' + std::to_string(p.x) + ", " + std::to_string(p.y) + ')';
            return;
        }
        case Variant::RECT2: {
            Rect2 r = v.as_rect2();
            out += "[P: ";
            append_vector(out, r.position);
            out += ", S: ";
            append_vector(out, r.size);
            out += ']';
            return;
        }
        case Variant::COLOR: {
            Color c = v.as_color();
            out += '(' + number_text(c.r) + ", " + number_text(c.g) + ", " + number_text(c.b) + ", " +
                   number_text(c.a) + ')';
            return;
        }
        case Variant::PACKED_BYTE_ARRAY: {
            out += '[';
            bool first = true;
            for (uint8_t b : *v.get_if<PackedByteArray>()) {
                if (!first) out += ", ";
                first = false;
                out += std::to_string(b);
            }
            out += ']';
            return;
        }
        case Variant::PACKED_VECTOR2_ARRAY: {
            out += '[';
            bool first = true;
            for (Vector2 p : *v.get_if<PackedVector2Array>()) {
                if (!first) out += ", ";
                first = false;
                append_vector(out, p);
            }
            out += ']';
            return;
        }
        case Variant::ARRAY: {
            // Containers nest by recursion, so the guard must stay in scope until this level is
            // done. Once it reports too_deep, a placeholder ends the descent instead of exhausting
            // the stack.
            WalkGuard guard;
            if (guard.too_deep) {
                out += "[...]";
                return;
            }
            out += '[';
            bool first = true;
            // The array returned by as_array() is a temporary, but the range loop keeps it alive
            // until the last element.
            for (const Variant& e : v.as_array()) {
                if (!first) out += ", ";
                first = false;
                append_text(out, e, true);
            }
            out += ']';
            return;
        }
        case Variant::DICTIONARY: {
            WalkGuard guard;
            if (guard.too_deep) {
                out += "{...}";
                return;
            }
            Dictionary d = v.as_dictionary();
            // Handled apart because the filled form pads its braces: one entry prints as { "a": 1
            // }, none as {}.
            if (d.empty()) {
                out += "{}";
                return;
            }
            out += "{ ";
            bool first = true;
            for (const KeyValue& kv : d) {
                if (!first) out += ", ";
                first = false;
                append_text(out, kv.key, true);
                out += ": ";
                append_text(out, kv.value, true);
            }
            out += " }";
            return;
        }
        // Prints only the id, so the text can be made even after the object is gone.
        case Variant::OBJECT: out += "<Object#" + std::to_string(v.as_object_id()) + ">"; return;
        case Variant::RECORD: {
            auto r = v.as_record();
            out += '<';
            // Only the class name is printed, not the fields, so a record that refers back to
            // itself cannot cause endless recursion.
            out += r->get_class_info().name().str();
            out += '>';
            return;
        }
        case Variant::TYPE_MAX: break;
    }
}

}  // namespace

std::string Variant::to_string() const {
    std::string out;
    append_text(out, *this, false);
    return out;
}

// Only arrays and dictionaries are duplicated, with `deep` passed on to them. Other values come
// back as a plain copy, so a duplicated record variant still points to the same record.
Variant Variant::duplicate(bool deep) const {
    if (auto p = std::get_if<ARRAY>(&data_)) return Array(*p).duplicate(deep);
    if (auto p = std::get_if<DICTIONARY>(&data_)) return Dictionary(*p).duplicate(deep);
    return *this;
}

}  // namespace eng
