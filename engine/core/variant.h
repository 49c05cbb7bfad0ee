#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Array;
class Dictionary;
class Record;
class Variant;
struct ArrayData;
struct DictionaryData;

// An interned name: equal names share one pointer, so comparing and hashing are cheap.
// Interned texts live for the whole run.
class StringName {
public:
    StringName();
    StringName(std::string_view text);
    StringName(const char* text) : StringName(std::string_view(text)) {}
    StringName(const std::string& text) : StringName(std::string_view(text)) {}

    const std::string& str() const { return *text_; }
    const char* c_str() const { return text_->c_str(); }
    bool empty() const { return text_->empty(); }
    operator std::string_view() const { return *text_; }

    bool operator==(const StringName& o) const { return text_ == o.text_; }
    bool operator!=(const StringName& o) const { return text_ != o.text_; }
    // Orders by text, so sorted lists of names read alphabetically.
    bool operator<(const StringName& o) const { return *text_ < *o.text_; }
    size_t hash() const { return std::hash<const void*>()(text_); }

private:
    const std::string* text_;
};

using PackedByteArray = std::vector<uint8_t>;
using PackedVector2Array = std::vector<Vector2>;

// A weak reference to an engine object by its instance id; it never keeps the object alive.
struct ObjectRef {
    uint64_t id = 0;
    bool operator==(const ObjectRef&) const = default;
};

class Variant {
public:
    // The order is the index of the storage below; the codec uses its own fixed tags.
    enum Type : uint8_t {
        NIL,
        BOOL,
        INT,
        FLOAT,
        STRING,
        STRING_NAME,
        VECTOR2,
        VECTOR2I,
        RECT2,
        COLOR,
        PACKED_BYTE_ARRAY,
        PACKED_VECTOR2_ARRAY,
        ARRAY,
        DICTIONARY,
        OBJECT,
        RECORD,
        TYPE_MAX
    };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool v) : data_(std::in_place_index<BOOL>, v) {}
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    Variant(I v) : data_(std::in_place_index<INT>, static_cast<int64_t>(v)) {}
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    Variant(E v) : data_(std::in_place_index<INT>, static_cast<int64_t>(v)) {}
    Variant(double v) : data_(std::in_place_index<FLOAT>, v) {}
    Variant(float v) : data_(std::in_place_index<FLOAT>, static_cast<double>(v)) {}
    Variant(const char* v) : data_(std::in_place_index<STRING>, v) {}
    Variant(std::string_view v) : data_(std::in_place_index<STRING>, v) {}
    Variant(const std::string& v) : data_(std::in_place_index<STRING>, v) {}
    Variant(std::string&& v) : data_(std::in_place_index<STRING>, std::move(v)) {}
    Variant(const StringName& v) : data_(std::in_place_index<STRING_NAME>, v) {}
    Variant(Vector2 v) : data_(std::in_place_index<VECTOR2>, v) {}
    Variant(Vector2i v) : data_(std::in_place_index<VECTOR2I>, v) {}
    Variant(const Rect2& v) : data_(std::in_place_index<RECT2>, v) {}
    Variant(const Color& v) : data_(std::in_place_index<COLOR>, v) {}
    Variant(const PackedByteArray& v) : data_(std::in_place_index<PACKED_BYTE_ARRAY>, v) {}
    Variant(PackedByteArray&& v) : data_(std::in_place_index<PACKED_BYTE_ARRAY>, std::move(v)) {}
    Variant(const PackedVector2Array& v) : data_(std::in_place_index<PACKED_VECTOR2_ARRAY>, v) {}
    Variant(PackedVector2Array&& v) : data_(std::in_place_index<PACKED_VECTOR2_ARRAY>, std::move(v)) {}
    Variant(const Array& v);
    Variant(const Dictionary& v);
    Variant(ObjectRef v) : data_(std::in_place_index<OBJECT>, v) {}
    Variant(std::shared_ptr<Record> v);
    template <class R, std::enable_if_t<std::is_base_of_v<Record, R> && !std::is_same_v<R, Record>, int> = 0>
    Variant(std::shared_ptr<R> v) : Variant(std::static_pointer_cast<Record>(std::move(v))) {}

    static Variant from_object_id(uint64_t id) { return Variant(ObjectRef{id}); }

    Type get_type() const { return static_cast<Type>(data_.index()); }
    const char* type_name() const;
    bool is_nil() const { return get_type() == NIL; }
    bool is_num() const { return get_type() == INT || get_type() == FLOAT; }
    bool is_container() const { return get_type() == ARRAY || get_type() == DICTIONARY; }

    // Conversions with safe defaults: a value of an unrelated kind gives `def`.
    // Numbers convert among bool, int and real; texts only come from STRING and STRING_NAME.
    bool as_bool(bool def = false) const;
    int64_t as_int(int64_t def = 0) const;
    double as_float(double def = 0.0) const;
    std::string as_string(std::string_view def = {}) const;
    StringName as_string_name(const StringName& def = {}) const;
    Vector2 as_vector2(Vector2 def = {}) const;
    Vector2i as_vector2i(Vector2i def = {}) const;
    Rect2 as_rect2(const Rect2& def = {}) const;
    Color as_color(const Color& def = {}) const;
    PackedByteArray as_byte_array() const;
    PackedVector2Array as_vector2_array() const;
    // The shared container itself when this holds one, otherwise a new empty one.
    Array as_array() const;
    Dictionary as_dictionary() const;
    uint64_t as_object_id() const;
    std::shared_ptr<Record> as_record() const;
    template <class R>
    std::shared_ptr<R> as_record() const {
        return std::dynamic_pointer_cast<R>(as_record());
    }

    // Direct access without copying; nullptr when the kind differs.
    template <class T>
    const T* get_if() const {
        return std::get_if<T>(&data_);
    }
    template <class T>
    T* get_if() {
        return std::get_if<T>(&data_);
    }

    // Strict equality: the kinds must match (1 and 1.0 differ, "a" and &"a" differ).
    // Containers compare by contents; records and objects by identity.
    bool operator==(const Variant& o) const;
    bool operator!=(const Variant& o) const { return !(*this == o); }
    size_t hash() const;

    // Text for logs and the console: 3, 2.5, "(1, 2)", [1, "a"], { "k": 1 }.
    std::string to_string() const;

    // Containers: a copy (nested containers too when deep); other kinds: the value itself.
    Variant duplicate(bool deep = false) const;

private:
    using Storage =
        std::variant<std::monostate, bool, int64_t, double, std::string, StringName, Vector2, Vector2i, Rect2,
                     Color, PackedByteArray, PackedVector2Array, std::shared_ptr<ArrayData>,
                     std::shared_ptr<DictionaryData>, ObjectRef, std::shared_ptr<Record>>;
    Storage data_;
    friend class Array;
    friend class Dictionary;
};

using VariantType = Variant::Type;
const char* variant_type_name(Variant::Type type);

// The declared type of a container's elements, keys or values. NIL means untyped.
// For records a class name narrows the type to that class and its subclasses.
struct ContainerType {
    Variant::Type type = Variant::NIL;
    StringName class_name;

    bool is_typed() const { return type != Variant::NIL; }
    // Whether `v` may be stored under this type as it is.
    bool accepts(const Variant& v) const;
    bool operator==(const ContainerType& o) const { return type == o.type && class_name == o.class_name; }
    std::string to_string() const;
};

// A shared list of values: copies share one list; `duplicate` makes a new one.
class Array {
public:
    Array();
    explicit Array(ContainerType element_type);
    Array(std::initializer_list<Variant> items);
    static Array typed(Variant::Type element_type, StringName class_name = {});

    size_t size() const;
    bool empty() const;
    // Out of range reads give nil (and trip a developer check).
    const Variant& operator[](size_t index) const;
    const Variant& get(size_t index) const { return (*this)[index]; }
    // Writes check the element type; a value that does not fit is refused with an error line.
    bool set(size_t index, const Variant& value);
    bool push_back(const Variant& value);
    bool append(const Variant& value) { return push_back(value); }
    bool insert(size_t index, const Variant& value);
    void remove_at(size_t index);
    // Removes the first element equal to `value`; false when there is none.
    bool erase(const Variant& value);
    void clear();
    // New slots hold nil, or the element type's default when typed.
    void resize(size_t size);
    int64_t find(const Variant& value) const;
    bool has(const Variant& value) const { return find(value) >= 0; }
    const Variant& front() const;
    const Variant& back() const;

    std::vector<Variant>::const_iterator begin() const;
    std::vector<Variant>::const_iterator end() const;
    const std::vector<Variant>& items() const;

    bool is_typed() const;
    const ContainerType& element_type() const;

    Array duplicate(bool deep = false) const;
    // Refills this list in place from `from`, keeping its identity and element type.
    // Elements that do not fit the type are skipped with an error line; false when any was.
    bool assign(const Array& from);

    // Whether both refer to the same list.
    bool is_same(const Array& o) const { return data_ == o.data_; }
    const void* id() const { return data_.get(); }
    bool operator==(const Array& o) const;
    bool operator!=(const Array& o) const { return !(*this == o); }
    size_t hash() const;

private:
    friend class Variant;
    friend class Dictionary;
    explicit Array(std::shared_ptr<ArrayData> data) : data_(std::move(data)) {}
    std::shared_ptr<ArrayData> data_;
};

struct KeyValue {
    Variant key;
    Variant value;
};

// A shared map that keeps insertion order: copies share one map; `duplicate` makes a new one.
class Dictionary {
public:
    Dictionary();
    Dictionary(ContainerType key_type, ContainerType value_type);
    Dictionary(std::initializer_list<std::pair<Variant, Variant>> entries);
    static Dictionary typed(Variant::Type key_type, Variant::Type value_type);

    size_t size() const;
    bool empty() const;
    bool has(const Variant& key) const;
    // The value under `key`, or `def` when absent.
    Variant get(const Variant& key, const Variant& def = {}) const;
    // nullptr when absent; the pointer is valid until the next insertion or erasure.
    const Variant* find(const Variant& key) const;
    // Inserts or replaces; a key or value that does not fit the types is refused with an error line.
    bool set(const Variant& key, const Variant& value);
    // Reference to the value under `key`, inserting nil (or the typed default) when absent.
    Variant& operator[](const Variant& key);
    bool erase(const Variant& key);
    void clear();
    Array keys() const;
    Array values() const;

    std::vector<KeyValue>::const_iterator begin() const;
    std::vector<KeyValue>::const_iterator end() const;
    const std::vector<KeyValue>& entries() const;

    bool is_typed() const;
    const ContainerType& key_type() const;
    const ContainerType& value_type() const;

    Dictionary duplicate(bool deep = false) const;
    // Empties this map and refills it from `from` (shallow), keeping its identity and types.
    // Entries that do not fit the types are skipped with an error line; false when any was.
    bool assign(const Dictionary& from);
    // Adds or replaces every entry of `from`.
    bool merge(const Dictionary& from);

    bool is_same(const Dictionary& o) const { return data_ == o.data_; }
    const void* id() const { return data_.get(); }
    // Equal when both hold the same keys with equal values, whatever the order.
    bool operator==(const Dictionary& o) const;
    bool operator!=(const Dictionary& o) const { return !(*this == o); }
    size_t hash() const;

private:
    friend class Variant;
    explicit Dictionary(std::shared_ptr<DictionaryData> data) : data_(std::move(data)) {}
    std::shared_ptr<DictionaryData> data_;
};

// A stored value of `type` when nothing else is known: 0, 0.0, "", an empty container.
Variant default_for_type(const ContainerType& type);

// Shortest text of a real that reads back equal, always with a '.' or an exponent ("1.0", "0.1", "1e+20").
std::string real_to_text(double value);

}  // namespace eng

template <>
struct std::hash<eng::Variant> {
    size_t operator()(const eng::Variant& v) const { return v.hash(); }
};
template <>
struct std::hash<eng::StringName> {
    size_t operator()(const eng::StringName& v) const { return v.hash(); }
};
