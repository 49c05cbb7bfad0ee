/*
 * Implements the list and the insertion-ordered map that scripts of values share by handle: each
 * handle holds a shared pointer, so a change made through one copy shows in all. Checked writes
 * pass through coerce, which decides whether a value fits the declared type and widens it if
 * needed, before the storage is touched. The map keeps its entries in a vector for order and an
 * index from key to vector position for lookup. Erasing may leave a blank slot, and the walks over
 * entries close such gaps first through compact. Recursive copies, comparisons and hashes open a
 * WalkGuard and stop descending once it reports too_deep.
 */
#include "engine/core/variant.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/variant_detail.h"

// Array and Dictionary: shared containers with optional element, key and value types.

namespace eng {

using detail::coerce;
using detail::mix_hash;
using detail::nil_value;
using detail::WalkGuard;

namespace detail {

// Produces in `out` the value to store. The one conversion is INT to FLOAT, so 3 put in a list of
// reals becomes 3.0; nothing converts the other way. On false `out` is left untouched, and logging
// is up to the caller.
bool coerce(const ContainerType& type, const Variant& v, Variant& out) {
    if (type.accepts(v)) {
        out = v;
        return true;
    }
    if (type.type == Variant::FLOAT && v.get_type() == Variant::INT) {
        // Integers beyond 2^53 may round here: 9007199254740993 is stored as 9007199254740992.0.
        out = Variant(static_cast<double>(v.as_int()));
        return true;
    }
    return false;
}

// Gives functions that return a reference something to refer to when there is no element. The one
// object is shared by all callers and lives until exit.
const Variant& nil_value() {
    static const Variant nil;
    return nil;
}

}  // namespace detail

Array::Array() : data_(std::make_shared<ArrayData>()) {}

Array::Array(ContainerType element_type) : data_(std::make_shared<ArrayData>()) {
    data_->type = std::move(element_type);
}

Array::Array(std::initializer_list<Variant> items) : data_(std::make_shared<ArrayData>()) {
    // The list is untyped, so the items go in without passing through coerce.
    data_->items.assign(items.begin(), items.end());
}

Array Array::typed(Variant::Type element_type, StringName class_name) {
    return Array(ContainerType{element_type, std::move(class_name)});
}

size_t Array::size() const { return data_->items.size(); }
bool Array::empty() const { return data_->items.empty(); }

const Variant& Array::operator[](size_t index) const {
    ENG_DEV_CHECK(index < data_->items.size(), "Array::operator[]: index out of range");
    // Still needed after the developer check, so that a bad index yields nil wherever the check
    // does not stop the program.
    if (index >= data_->items.size()) return nil_value();
    return data_->items[index];
}

// A typed array takes only values of its type; a refusal is logged once, here.
static bool coerce_logged(const ContainerType& type, const Variant& value, Variant& stored) {
    if (coerce(type, value, stored)) return true;
    log_error(strf("[Variant] Array of %s cannot hold a %s", type.to_string().c_str(), value.type_name()));
    return false;
}

bool Array::set(size_t index, const Variant& value) {
    if (index >= data_->items.size()) {
        log_error(
            strf("[Variant] Array::set: index %zu out of range (size %zu)", index, data_->items.size()));
        return false;
    }
    // The value is copied into a local before the list changes, so `value` may refer to an element
    // of this same list.
    Variant stored;
    if (!coerce_logged(data_->type, value, stored)) return false;
    data_->items[index] = std::move(stored);
    return true;
}

// Relies on insert accepting an index equal to the size.
bool Array::push_back(const Variant& value) { return insert(data_->items.size(), value); }

bool Array::insert(size_t index, const Variant& value) {
    // Unlike in set, an index equal to the size is valid and appends: with 3 items, 3 is accepted
    // and 4 is refused.
    if (index > data_->items.size()) {
        log_error(
            strf("[Variant] Array::insert: index %zu out of range (size %zu)", index, data_->items.size()));
        return false;
    }
    Variant stored;
    if (!coerce_logged(data_->type, value, stored)) return false;
    data_->items.insert(data_->items.begin() + static_cast<ptrdiff_t>(index), std::move(stored));
    return true;
}

// An index out of range is ignored without a log line.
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
    // One allocation covers all the new slots. The default is then made anew for each slot,
    // because copies of one container value would all share the same contents.
    data_->items.reserve(size);
    while (data_->items.size() < size) data_->items.push_back(default_for_type(data_->type));
}

// Linear search for the first match; `value` is compared as given, without being coerced to the
// element type.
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
    // Bounds the recursion, which a list holding itself would otherwise continue without end. Past
    // the limit the elements are copied as they are, so nested containers stay shared with the
    // source.
    WalkGuard guard;
    copy.data_->items.reserve(data_->items.size());
    for (const Variant& e : data_->items) copy.data_->items.push_back(guard.too_deep ? e : e.duplicate(true));
    return copy;
}

// Filters through coerce one element at a time: a list of FLOAT assigned [1, "a", 2.5] ends as
// [1.0, 2.5] and the call returns false. Skipped elements leave no gap, so later ones move to
// lower indexes.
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
    // Past the depth limit two distinct lists count as different, even if their contents might
    // match.
    if (guard.too_deep) return false;
    for (size_t i = 0; i < data_->items.size(); ++i)
        if (data_->items[i] != o.data_->items[i]) return false;
    return true;
}

size_t Array::hash() const {
    WalkGuard guard;
    size_t h = 0xa77a;
    if (guard.too_deep) return h;
    // Each step mixes in the hash so far, which makes the order of elements count, as it does in
    // equality.
    for (const Variant& e : data_->items) h = mix_hash(h, e.hash());
    return h;
}

// Slides live entries down over the blank slots, keeping their order, and repoints the index. With
// A, blank, C, entry C moves from slot 2 to slot 1, its index becomes 1 and the vector shrinks to
// 2. Positions and references into the entries do not survive a call that moves them.
void DictionaryData::compact() {
    if (holes == 0) return;
    size_t out = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (erased[i]) continue;
        // Entries before the first gap are already in place, so they need neither a move nor an
        // index update.
        if (out != i) {
            entries[out] = std::move(entries[i]);
            // The key is read from its new slot, since the old one has just been moved from.
            index[entries[out].key] = out;
        }
        ++out;
    }
    entries.resize(out);
    // The flags run parallel to the entries only while there are holes; with none, the vector
    // stays empty.
    erased.clear();
    holes = 0;
}

Dictionary::Dictionary() : data_(std::make_shared<DictionaryData>()) {}

Dictionary::Dictionary(ContainerType key_type, ContainerType value_type)
    : data_(std::make_shared<DictionaryData>()) {
    data_->key_type = std::move(key_type);
    data_->value_type = std::move(value_type);
}

Dictionary::Dictionary(std::initializer_list<std::pair<Variant, Variant>> entries)
    : data_(std::make_shared<DictionaryData>()) {
    // Going through set means a repeated key keeps its first position and takes its last value.
    for (const auto& [k, v] : entries) set(k, v);
}

Dictionary Dictionary::typed(Variant::Type key_type, Variant::Type value_type) {
    return Dictionary(ContainerType{key_type, {}}, ContainerType{value_type, {}});
}

size_t Dictionary::size() const { return data_->live(); }
bool Dictionary::empty() const { return data_->live() == 0; }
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

// Both key and value are coerced before anything changes, so a refusal leaves the map as it was.
// Replacing the value of a present key keeps that key's place in the order.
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
    // The position is the size before the push, which is where the entry lands. The index takes a
    // copy of the key, so this must come before the move below.
    data_->index.emplace(k, data_->entries.size());
    data_->entries.push_back({std::move(k), std::move(v)});
    if (data_->holes > 0) data_->erased.push_back(false);
    return true;
}

Variant& Dictionary::operator[](const Variant& key) {
    auto it = data_->index.find(key);
    if (it != data_->index.end()) return data_->entries[it->second].value;
    if (!set(key, default_for_type(data_->value_type))) {
        // A refused key still needs somewhere to write; nothing written there is kept.
        thread_local Variant scratch;
        // Drops whatever an earlier refused write left behind, so the caller starts from nil.
        scratch = Variant();
        return scratch;
    }
    return data_->entries.back().value;
}

// Removes the last slot outright; any other slot is blanked and flagged, which keeps the positions
// in the index valid without shifting later entries.
bool Dictionary::erase(const Variant& key) {
    auto it = data_->index.find(key);
    if (it == data_->index.end()) return false;
    DictionaryData& d = *data_;
    size_t pos = it->second;
    d.index.erase(it);
    if (pos + 1 == d.entries.size()) {
        d.entries.pop_back();
        if (d.holes > 0) d.erased.pop_back();
        return true;
    }
    // The first hole creates the flags, one for each entry.
    if (d.holes == 0) d.erased.assign(d.entries.size(), false);
    d.erased[pos] = true;
    // Releases the old key and value now rather than at the next compaction.
    d.entries[pos] = KeyValue{};
    ++d.holes;
    // Compacts once blanks outnumber live entries, which spreads the cost over many erasures.
    // Erasing the first three of five entries one by one gives 1 against 4, 2 against 3, then 3
    // against 2, and the third call compacts.
    if (d.holes > d.live()) d.compact();
    return true;
}

void Dictionary::clear() {
    data_->entries.clear();
    data_->erased.clear();
    data_->holes = 0;
    data_->index.clear();
}

Array Dictionary::keys() const {
    Array a(data_->key_type);
    // Blank slots would otherwise show up as nil keys. Compacting is possible in a const method
    // because the data sits behind a pointer, and it leaves keys, values and order unchanged.
    data_->compact();
    for (const KeyValue& kv : data_->entries) a.data_->items.push_back(kv.key);
    return a;
}

Array Dictionary::values() const {
    Array a(data_->value_type);
    data_->compact();
    for (const KeyValue& kv : data_->entries) a.data_->items.push_back(kv.value);
    return a;
}

// Both begin and end compact, so whichever runs first closes the gaps and the other moves nothing;
// the two iterators therefore belong to the same layout.
std::vector<KeyValue>::const_iterator Dictionary::begin() const {
    data_->compact();
    return data_->entries.cbegin();
}
std::vector<KeyValue>::const_iterator Dictionary::end() const {
    data_->compact();
    return data_->entries.cend();
}
const std::vector<KeyValue>& Dictionary::entries() const {
    data_->compact();
    return data_->entries;
}

bool Dictionary::is_typed() const { return data_->key_type.is_typed() || data_->value_type.is_typed(); }
const ContainerType& Dictionary::key_type() const { return data_->key_type; }
const ContainerType& Dictionary::value_type() const { return data_->value_type; }

Dictionary Dictionary::duplicate(bool deep) const {
    Dictionary copy(data_->key_type, data_->value_type);
    // The copy starts with no holes or flags, so the source must have none before its entries and
    // index are copied side by side.
    data_->compact();
    if (!deep) {
        copy.data_->entries = data_->entries;
        copy.data_->index = data_->index;
        return copy;
    }
    WalkGuard guard;
    copy.data_->entries.reserve(data_->entries.size());
    for (const KeyValue& kv : data_->entries) {
        // Keys are duplicated too, so a container used as a key is not shared with the source.
        Variant k = guard.too_deep ? kv.key : kv.key.duplicate(true);
        Variant v = guard.too_deep ? kv.value : kv.value.duplicate(true);
        copy.data_->index.emplace(k, copy.data_->entries.size());
        copy.data_->entries.push_back({std::move(k), std::move(v)});
    }
    return copy;
}

bool Dictionary::assign(const Dictionary& from) {
    if (from.data_ == data_) return true;
    std::vector<KeyValue> source = from.entries();
    clear();
    bool all = true;
    // set comes before `&& all` so that it runs for each entry even after a refusal.
    for (const KeyValue& kv : source) all = set(kv.key, kv.value) && all;
    return all;
}

// Keys already present keep their place and take the new value, while new keys go to the end.
// Entries accepted before or after a refused one stay in the map.
bool Dictionary::merge(const Dictionary& from) {
    if (from.data_ == data_) return true;
    std::vector<KeyValue> source = from.entries();
    bool all = true;
    for (const KeyValue& kv : source) all = set(kv.key, kv.value) && all;
    return all;
}

bool Dictionary::operator==(const Dictionary& o) const {
    if (data_ == o.data_) return true;
    if (size() != o.size()) return false;
    WalkGuard guard;
    if (guard.too_deep) return false;
    // With equal sizes and unique keys, finding each key of one map in the other is enough; no
    // reverse pass is needed.
    for (const KeyValue& kv : entries()) {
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
    // Mixing key with value before summing ties each pair together, so { "a": 1, "b": 2 } and {
    // "a": 2, "b": 1 } add up different terms. Overflow of the unsigned sum just wraps.
    for (const KeyValue& kv : entries()) sum += mix_hash(kv.key.hash(), kv.value.hash());
    return mix_hash(h, sum);
}

}  // namespace eng
