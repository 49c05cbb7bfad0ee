/*
 * Wraps one object of a parsed layout so that reads check it as they go. Each read notes its key,
 * looks it up and returns either the value or a usable default, so a reader can run straight
 * through without testing for errors. Nested objects come out of list() as further Obj values with
 * a longer path, and all of them report to the same Faults. The check for unknown keys runs in the
 * destructor, so the Faults must outlive every Obj and is complete only once they are gone.
 */
#pragma once
// The strict reading of a layout file's objects: every key must be read and of its kind, and the first
// fault met names where it stands ("maps[2].rooms[0].rect: is missing").

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/variant.h"
#include "tools/map_maker/layout.h"

namespace map_maker {

// The first fault of a reading; later reads give defaults and add nothing.
struct Faults {
    std::string first;
    void add(std::string what) {
        if (first.empty()) first = std::move(what);
    }
};

// One object of the file: every key it holds must be read, so a misspelt key is a fault.
class Obj {
public:
    // A value that is not an object leaves dict_ empty, so later reads still work and fall back to
    // defaults; what they add comes after this fault and is dropped.
    Obj(const eng::Variant& v, std::string where, Faults& faults)
        : where_(std::move(where)), faults_(&faults) {
        if (v.get_type() != eng::Variant::DICTIONARY)
            faults_->add(where_ + ": expects an object");
        else
            dict_ = v.as_dictionary();
    }
    // A moved-from object checks nothing: the keys it read went with it.
    Obj(Obj&& o) noexcept
        : where_(std::move(o.where_)),
          faults_(o.faults_),
          dict_(std::move(o.dict_)),
          read_(std::move(o.read_)) {
        // The null marks the moved-from object for the destructor. Without it, keys still held
        // there would be compared with an emptied read_ and reported as unknown.
        o.faults_ = nullptr;
    }
    Obj& operator=(Obj&&) = delete;
    // Walks the keys the file holds, not the keys asked for, so asking for an absent key does no
    // harm here. An early return in a reader leaves keys unread, but the fault that caused it was
    // added first and stands.
    ~Obj() {
        if (!faults_) return;
        for (const eng::KeyValue& kv : dict_)
            if (!read_.count(kv.key.as_string()))
                faults_->add(where_ + ": has an unknown key \"" + kv.key.as_string() + "\"");
    }
    Faults& faults() { return *faults_; }
    // Does not count as a read: a key that is only tested with has() is still reported as unknown.
    bool has(const std::string& key) const { return dict_.has(eng::Variant(key)); }
    const std::string& where() const { return where_; }
    std::string at(const std::string& key) const { return where_ + "." + key; }

    eng::Variant get(const std::string& key) {
        read_.insert(key);
        if (!has(key)) faults_->add(at(key) + ": is missing");
        return dict_.get(eng::Variant(key));
    }
    // An absent optional key gives def without a fault, while a key of the wrong kind is a fault
    // even when optional.
    std::string text(const std::string& key, std::string def = {}, bool required = false) {
        read_.insert(key);
        if (!has(key)) {
            if (required) faults_->add(at(key) + ": is missing");
            return def;
        }
        eng::Variant v = dict_.get(eng::Variant(key));
        if (v.get_type() != eng::Variant::STRING) faults_->add(at(key) + ": expects a text");
        return v.as_string(def);
    }
    double number(const std::string& key, double def) {
        read_.insert(key);
        if (!has(key)) return def;
        eng::Variant v = dict_.get(eng::Variant(key));
        if (!v.is_num()) faults_->add(at(key) + ": expects a number");
        return v.as_float(def);
    }
    bool flag(const std::string& key, bool def) {
        read_.insert(key);
        if (!has(key)) return def;
        eng::Variant v = dict_.get(eng::Variant(key));
        // Only a real boolean passes; a 1 or 0 in the file is a fault.
        if (v.get_type() != eng::Variant::BOOL) faults_->add(at(key) + ": expects true or false");
        return v.as_bool(def);
    }
    // Leaving out def is what makes the point required.
    eng::Vector2 point(const std::string& key, std::optional<eng::Vector2> def = std::nullopt) {
        read_.insert(key);
        if (!has(key)) {
            if (!def) faults_->add(at(key) + ": is missing");
            return def.value_or(eng::Vector2());
        }
        return to_point(dict_.get(eng::Variant(key)), at(key));
    }
    // at_least applies only to a list that is there: an absent optional key gives an empty result
    // without a fault.
    Points points(const std::string& key, size_t at_least, bool required = true) {
        read_.insert(key);
        if (!has(key)) {
            if (required) faults_->add(at(key) + ": is missing");
            return {};
        }
        eng::Variant v = dict_.get(eng::Variant(key));
        if (v.get_type() != eng::Variant::ARRAY) {
            faults_->add(at(key) + ": expects a list of points");
            return {};
        }
        Points out;
        eng::Array list = v.as_array();
        // A bad entry still adds a zero point, so the count below is of the file's entries. Two
        // entries with at_least 3 are a fault.
        for (size_t i = 0; i < list.size(); ++i)
            out.push_back(to_point(list[i], at(key) + "[" + std::to_string(i) + "]"));
        if (out.size() < at_least)
            faults_->add(at(key) + ": needs at least " + std::to_string(at_least) + " points");
        return out;
    }
    eng::Rect2 rect(const std::string& key) {
        eng::Variant v = get(key);
        // For an absent key get() has already added "is missing"; the empty array then fails the
        // size test too, but that second fault is dropped.
        eng::Array a = v.get_type() == eng::Variant::ARRAY ? v.as_array() : eng::Array();
        // The size test must stay first, since the tests after it index up to a[3].
        if (a.size() != 4 || !a[0].is_num() || !a[1].is_num() || !a[2].is_num() || !a[3].is_num() ||
            a[2].as_float() <= 0 || a[3].as_float() <= 0) {
            faults_->add(at(key) + ": expects [x, y, width, height] with a positive size");
            return {0, 0, 1, 1};
        }
        return {a[0].as_float(), a[1].as_float(), a[2].as_float(), a[3].as_float()};
    }
    std::vector<std::string> texts(const std::string& key) {
        read_.insert(key);
        if (!has(key)) return {};
        eng::Variant v = dict_.get(eng::Variant(key));
        std::vector<std::string> out;
        if (v.get_type() == eng::Variant::ARRAY)
            for (const eng::Variant& e : v.as_array()) {
                if (e.get_type() == eng::Variant::STRING)
                    out.push_back(e.as_string());
                else
                    faults_->add(at(key) + ": expects a list of texts");
            }
        else
            faults_->add(at(key) + ": expects a list of texts");
        return out;
    }
    template <class N>
    N named(const std::string& key, const std::map<std::string, N>& names, N def) {
        // Reading through text() marks the key as read and checks its kind. An absent key and an
        // empty text both give def without a fault.
        std::string name = text(key);
        if (name.empty()) return def;
        auto it = names.find(name);
        if (it != names.end()) return it->second;
        faults_->add(at(key) + ": \"" + name + "\" is not one of its names");
        return def;
    }
    std::vector<Obj> list(const std::string& key) {
        read_.insert(key);
        std::vector<Obj> out;
        if (!has(key)) return out;
        eng::Variant v = dict_.get(eng::Variant(key));
        if (v.get_type() != eng::Variant::ARRAY) {
            faults_->add(at(key) + ": expects a list");
            return out;
        }
        eng::Array a = v.as_array();
        // Room for all entries up front keeps the vector from moving its objects while it grows.
        out.reserve(a.size());
        for (size_t i = 0; i < a.size(); ++i)
            out.emplace_back(a[i], at(key) + "[" + std::to_string(i) + "]", *faults_);
        return out;
    }

private:
    eng::Vector2 to_point(const eng::Variant& v, const std::string& where) {
        eng::Array a = v.get_type() == eng::Variant::ARRAY ? v.as_array() : eng::Array();
        if (a.size() != 2 || !a[0].is_num() || !a[1].is_num()) {
            faults_->add(where + ": expects [x, y]");
            return {};
        }
        return {a[0].as_float(), a[1].as_float()};
    }

    std::string where_;
    // Not owned, and null only after a move; a moved-from object must not be read again.
    Faults* faults_;
    eng::Dictionary dict_;
    std::set<std::string> read_;
};

}  // namespace map_maker
