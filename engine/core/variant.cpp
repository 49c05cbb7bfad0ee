#include "engine/core/variant.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/class_info.h"
#include "engine/core/log.h"

namespace eng {

struct ArrayData {
    std::vector<Variant> items;
    ContainerType type;
};

struct DictionaryData {
    std::vector<KeyValue> entries;
    std::unordered_map<Variant, size_t> index;
    ContainerType key_type;
    ContainerType value_type;
};

namespace {

// Containers may hold themselves; walks over contents stop at this depth instead of overflowing.
constexpr int WALK_DEPTH_LIMIT = 256;
thread_local int walk_depth = 0;

struct WalkGuard {
    bool too_deep;
    WalkGuard() : too_deep(++walk_depth > WALK_DEPTH_LIMIT) {}
    ~WalkGuard() { --walk_depth; }
};

size_t mix_hash(size_t seed, size_t h) {
    return seed ^ (h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

size_t hash_double(double d) {
    if (std::isnan(d)) return 0x7ff8000000000000ull;
    if (d == 0.0) d = 0.0;  // -0.0 and 0.0 are equal keys
    return std::hash<double>()(d);
}

bool same_double(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The string interning table lives as long as the process, so names stay valid in static destructors.
struct NameTable {
    std::mutex mutex;
    std::unordered_set<std::string> names;
};
NameTable& name_table() {
    static NameTable* table = new NameTable();
    return *table;
}

const std::string* intern(std::string_view text) {
    NameTable& t = name_table();
    std::lock_guard lock(t.mutex);
    auto it = t.names.emplace(text).first;
    return &*it;
}

const std::string* empty_name() {
    static const std::string* empty = intern("");
    return empty;
}

std::string number_text(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), d);
    return std::string(buf, res.ptr);
}

void quote_into(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

// Stores `v` under `type`: exact kinds pass, integers become reals for real-typed containers,
// nil passes for the nullable kinds.
bool coerce(const ContainerType& type, const Variant& v, Variant& out) {
    if (type.accepts(v)) {
        out = v;
        return true;
    }
    if (type.type == Variant::FLOAT && v.get_type() == Variant::INT) {
        out = Variant(static_cast<double>(v.as_int()));
        return true;
    }
    return false;
}

const Variant& nil_value() {
    static const Variant nil;
    return nil;
}

}  // namespace

StringName::StringName() : text_(empty_name()) {}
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

std::string real_to_text(double value) {
    if (std::isnan(value) || std::isinf(value)) return number_text(value);
    std::string s = number_text(value);
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

bool ContainerType::accepts(const Variant& v) const {
    if (type == Variant::NIL) return true;
    if (v.get_type() == Variant::NIL) return type == Variant::RECORD || type == Variant::OBJECT;
    if (v.get_type() != type) return false;
    if (type == Variant::RECORD && !class_name.empty()) {
        auto r = v.as_record();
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
        default: return Variant();
    }
}

// ---- Variant

Variant::Variant(const Array& v) : data_(std::in_place_index<ARRAY>, v.data_) {}
Variant::Variant(const Dictionary& v) : data_(std::in_place_index<DICTIONARY>, v.data_) {}
Variant::Variant(std::shared_ptr<Record> v) {
    if (v) data_.emplace<RECORD>(std::move(v));
}

const char* Variant::type_name() const { return variant_type_name(get_type()); }

bool Variant::as_bool(bool def) const {
    switch (get_type()) {
        case BOOL: return std::get<BOOL>(data_);
        case INT: return std::get<INT>(data_) != 0;
        case FLOAT: return std::get<FLOAT>(data_) != 0.0;
        default: return def;
    }
}

int64_t Variant::as_int(int64_t def) const {
    switch (get_type()) {
        case BOOL: return std::get<BOOL>(data_) ? 1 : 0;
        case INT: return std::get<INT>(data_);
        case FLOAT: {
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
        case INT: return static_cast<double>(std::get<INT>(data_));
        case FLOAT: return std::get<FLOAT>(data_);
        default: return def;
    }
}

std::string Variant::as_string(std::string_view def) const {
    if (auto p = std::get_if<STRING>(&data_)) return *p;
    if (auto p = std::get_if<STRING_NAME>(&data_)) return p->str();
    return std::string(def);
}

StringName Variant::as_string_name(const StringName& def) const {
    if (auto p = std::get_if<STRING_NAME>(&data_)) return *p;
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

uint64_t Variant::as_object_id() const {
    if (auto p = std::get_if<OBJECT>(&data_)) return p->id;
    return 0;
}

std::shared_ptr<Record> Variant::as_record() const {
    if (auto p = std::get_if<RECORD>(&data_)) return *p;
    return nullptr;
}

bool Variant::operator==(const Variant& o) const {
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
        default: return data_ == o.data_;
    }
}

size_t Variant::hash() const {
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
            return mix_hash(h, std::hash<std::string_view>()(
                                   std::string_view(reinterpret_cast<const char*>(b.data()), b.size())));
        }
        case PACKED_VECTOR2_ARRAY: {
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
            WalkGuard guard;
            if (guard.too_deep) {
                out += "[...]";
                return;
            }
            out += '[';
            bool first = true;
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
        case Variant::OBJECT: out += "<Object#" + std::to_string(v.as_object_id()) + ">"; return;
        case Variant::RECORD: {
            auto r = v.as_record();
            out += '<';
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

Variant Variant::duplicate(bool deep) const {
    if (auto p = std::get_if<ARRAY>(&data_)) return Array(*p).duplicate(deep);
    if (auto p = std::get_if<DICTIONARY>(&data_)) return Dictionary(*p).duplicate(deep);
    return *this;
}

// ---- Array

Array::Array() : data_(std::make_shared<ArrayData>()) {}

Array::Array(ContainerType element_type) : data_(std::make_shared<ArrayData>()) {
    data_->type = std::move(element_type);
}

Array::Array(std::initializer_list<Variant> items) : data_(std::make_shared<ArrayData>()) {
    data_->items.assign(items.begin(), items.end());
}

Array Array::typed(Variant::Type element_type, StringName class_name) {
    return Array(ContainerType{element_type, std::move(class_name)});
}

size_t Array::size() const { return data_->items.size(); }
bool Array::empty() const { return data_->items.empty(); }

const Variant& Array::operator[](size_t index) const {
    ENG_DEV_CHECK(index < data_->items.size(), "Array::operator[]: index out of range");
    if (index >= data_->items.size()) return nil_value();
    return data_->items[index];
}

bool Array::set(size_t index, const Variant& value) {
    if (index >= data_->items.size()) {
        log_error(
            strf("[Variant] Array::set: index %zu out of range (size %zu)", index, data_->items.size()));
        return false;
    }
    Variant stored;
    if (!coerce(data_->type, value, stored)) {
        log_error(strf("[Variant] Array of %s cannot hold a %s", data_->type.to_string().c_str(),
                       value.type_name()));
        return false;
    }
    data_->items[index] = std::move(stored);
    return true;
}

bool Array::push_back(const Variant& value) { return insert(data_->items.size(), value); }

bool Array::insert(size_t index, const Variant& value) {
    if (index > data_->items.size()) {
        log_error(
            strf("[Variant] Array::insert: index %zu out of range (size %zu)", index, data_->items.size()));
        return false;
    }
    Variant stored;
    if (!coerce(data_->type, value, stored)) {
        log_error(strf("[Variant] Array of %s cannot hold a %s", data_->type.to_string().c_str(),
                       value.type_name()));
        return false;
    }
    data_->items.insert(data_->items.begin() + static_cast<ptrdiff_t>(index), std::move(stored));
    return true;
}

void Array::remove_at(size_t index) {
    if (index >= data_->items.size()) return;
    data_->items.erase(data_->items.begin() + static_cast<ptrdiff_t>(index));
}

bool Array::erase(const Variant& value) {
    int64_t i = find(value);
    if (i < 0) return false;
    remove_at(static_cast<size_t>(i));
    return true;
}

void Array::clear() { data_->items.clear(); }

void Array::resize(size_t size) {
    if (size <= data_->items.size()) {
        data_->items.resize(size);
        return;
    }
    data_->items.reserve(size);
    while (data_->items.size() < size) data_->items.push_back(default_for_type(data_->type));
}

int64_t Array::find(const Variant& value) const {
    for (size_t i = 0; i < data_->items.size(); ++i)
        if (data_->items[i] == value) return static_cast<int64_t>(i);
    return -1;
}

const Variant& Array::front() const { return empty() ? nil_value() : data_->items.front(); }
const Variant& Array::back() const { return empty() ? nil_value() : data_->items.back(); }

std::vector<Variant>::const_iterator Array::begin() const { return data_->items.cbegin(); }
std::vector<Variant>::const_iterator Array::end() const { return data_->items.cend(); }
const std::vector<Variant>& Array::items() const { return data_->items; }

bool Array::is_typed() const { return data_->type.is_typed(); }
const ContainerType& Array::element_type() const { return data_->type; }

Array Array::duplicate(bool deep) const {
    Array copy(data_->type);
    if (!deep) {
        copy.data_->items = data_->items;
        return copy;
    }
    WalkGuard guard;
    copy.data_->items.reserve(data_->items.size());
    for (const Variant& e : data_->items) copy.data_->items.push_back(guard.too_deep ? e : e.duplicate(true));
    return copy;
}

bool Array::assign(const Array& from) {
    if (from.data_ == data_) return true;
    std::vector<Variant> source = from.data_->items;  // `from` may share nested data with this list
    data_->items.clear();
    bool all = true;
    for (const Variant& e : source) {
        Variant stored;
        if (coerce(data_->type, e, stored)) {
            data_->items.push_back(std::move(stored));
        } else {
            log_error(strf("[Variant] Array::assign: skipped a %s that an Array of %s cannot hold",
                           e.type_name(), data_->type.to_string().c_str()));
            all = false;
        }
    }
    return all;
}

bool Array::operator==(const Array& o) const {
    if (data_ == o.data_) return true;
    if (data_->items.size() != o.data_->items.size()) return false;
    WalkGuard guard;
    if (guard.too_deep) return false;
    for (size_t i = 0; i < data_->items.size(); ++i)
        if (data_->items[i] != o.data_->items[i]) return false;
    return true;
}

size_t Array::hash() const {
    WalkGuard guard;
    size_t h = 0xa77a;
    if (guard.too_deep) return h;
    for (const Variant& e : data_->items) h = mix_hash(h, e.hash());
    return h;
}

// ---- Dictionary

Dictionary::Dictionary() : data_(std::make_shared<DictionaryData>()) {}

Dictionary::Dictionary(ContainerType key_type, ContainerType value_type)
    : data_(std::make_shared<DictionaryData>()) {
    data_->key_type = std::move(key_type);
    data_->value_type = std::move(value_type);
}

Dictionary::Dictionary(std::initializer_list<std::pair<Variant, Variant>> entries)
    : data_(std::make_shared<DictionaryData>()) {
    for (const auto& [k, v] : entries) set(k, v);
}

Dictionary Dictionary::typed(Variant::Type key_type, Variant::Type value_type) {
    return Dictionary(ContainerType{key_type, {}}, ContainerType{value_type, {}});
}

size_t Dictionary::size() const { return data_->entries.size(); }
bool Dictionary::empty() const { return data_->entries.empty(); }
bool Dictionary::has(const Variant& key) const { return data_->index.count(key) != 0; }

const Variant* Dictionary::find(const Variant& key) const {
    auto it = data_->index.find(key);
    if (it == data_->index.end()) return nullptr;
    return &data_->entries[it->second].value;
}

Variant Dictionary::get(const Variant& key, const Variant& def) const {
    const Variant* v = find(key);
    return v ? *v : def;
}

bool Dictionary::set(const Variant& key, const Variant& value) {
    Variant k, v;
    if (!coerce(data_->key_type, key, k)) {
        log_error(strf("[Variant] Dictionary with %s keys cannot take a %s key",
                       data_->key_type.to_string().c_str(), key.type_name()));
        return false;
    }
    if (!coerce(data_->value_type, value, v)) {
        log_error(strf("[Variant] Dictionary with %s values cannot hold a %s",
                       data_->value_type.to_string().c_str(), value.type_name()));
        return false;
    }
    auto it = data_->index.find(k);
    if (it != data_->index.end()) {
        data_->entries[it->second].value = std::move(v);
        return true;
    }
    data_->index.emplace(k, data_->entries.size());
    data_->entries.push_back({std::move(k), std::move(v)});
    return true;
}

Variant& Dictionary::operator[](const Variant& key) {
    auto it = data_->index.find(key);
    if (it != data_->index.end()) return data_->entries[it->second].value;
    if (!set(key, default_for_type(data_->value_type))) {
        // A refused key still needs somewhere to write; nothing written there is kept.
        thread_local Variant scratch;
        scratch = Variant();
        return scratch;
    }
    return data_->entries.back().value;
}

bool Dictionary::erase(const Variant& key) {
    auto it = data_->index.find(key);
    if (it == data_->index.end()) return false;
    size_t pos = it->second;
    data_->index.erase(it);
    data_->entries.erase(data_->entries.begin() + static_cast<ptrdiff_t>(pos));
    for (size_t i = pos; i < data_->entries.size(); ++i) data_->index[data_->entries[i].key] = i;
    return true;
}

void Dictionary::clear() {
    data_->entries.clear();
    data_->index.clear();
}

Array Dictionary::keys() const {
    Array a(data_->key_type);
    for (const KeyValue& kv : data_->entries) a.data_->items.push_back(kv.key);
    return a;
}

Array Dictionary::values() const {
    Array a(data_->value_type);
    for (const KeyValue& kv : data_->entries) a.data_->items.push_back(kv.value);
    return a;
}

std::vector<KeyValue>::const_iterator Dictionary::begin() const { return data_->entries.cbegin(); }
std::vector<KeyValue>::const_iterator Dictionary::end() const { return data_->entries.cend(); }
const std::vector<KeyValue>& Dictionary::entries() const { return data_->entries; }

bool Dictionary::is_typed() const { return data_->key_type.is_typed() || data_->value_type.is_typed(); }
const ContainerType& Dictionary::key_type() const { return data_->key_type; }
const ContainerType& Dictionary::value_type() const { return data_->value_type; }

Dictionary Dictionary::duplicate(bool deep) const {
    Dictionary copy(data_->key_type, data_->value_type);
    if (!deep) {
        copy.data_->entries = data_->entries;
        copy.data_->index = data_->index;
        return copy;
    }
    WalkGuard guard;
    copy.data_->entries.reserve(data_->entries.size());
    for (const KeyValue& kv : data_->entries) {
        Variant k = guard.too_deep ? kv.key : kv.key.duplicate(true);
        Variant v = guard.too_deep ? kv.value : kv.value.duplicate(true);
        copy.data_->index.emplace(k, copy.data_->entries.size());
        copy.data_->entries.push_back({std::move(k), std::move(v)});
    }
    return copy;
}

bool Dictionary::assign(const Dictionary& from) {
    if (from.data_ == data_) return true;
    std::vector<KeyValue> source = from.data_->entries;
    clear();
    bool all = true;
    for (const KeyValue& kv : source) all = set(kv.key, kv.value) && all;
    return all;
}

bool Dictionary::merge(const Dictionary& from) {
    if (from.data_ == data_) return true;
    std::vector<KeyValue> source = from.data_->entries;
    bool all = true;
    for (const KeyValue& kv : source) all = set(kv.key, kv.value) && all;
    return all;
}

bool Dictionary::operator==(const Dictionary& o) const {
    if (data_ == o.data_) return true;
    if (data_->entries.size() != o.data_->entries.size()) return false;
    WalkGuard guard;
    if (guard.too_deep) return false;
    for (const KeyValue& kv : data_->entries) {
        const Variant* other = o.find(kv.key);
        if (!other || *other != kv.value) return false;
    }
    return true;
}

size_t Dictionary::hash() const {
    WalkGuard guard;
    size_t h = 0xd1c7;
    if (guard.too_deep) return h;
    // Order does not matter for equality, so the entries' hashes are summed.
    size_t sum = 0;
    for (const KeyValue& kv : data_->entries) sum += mix_hash(kv.key.hash(), kv.value.hash());
    return mix_hash(h, sum);
}

}  // namespace eng
