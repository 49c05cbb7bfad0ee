/*
 * Keeps the process-wide table of class descriptions and uses them to read, write and call into
 * objects held as untyped pointers. Classes enter the table through registration, and a lookup by
 * name gives back a ClassInfo, whose functions search for a field or method and run the callable
 * stored with it. FieldAccess pairs such a table with one object and checks for an unbound pair
 * before passing calls on. Console text is first parsed into a value of the field's declared kind.
 * The mutex guards the registry's containers, not the tables they point to.
 */
#include "engine/core/class_info.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/core/log.h"

namespace eng {

namespace {

struct ClassRegistry {
    std::mutex mutex;
    // Holds every registered table, refused duplicates included; by_name only points into these.
    std::vector<std::unique_ptr<ClassInfo>> owned;
    // std::less<> lets find() take a string_view without building a std::string.
    std::map<std::string, const ClassInfo*, std::less<>> by_name;
};

// Never destroyed: tables are read by static destructors of other files too.
ClassRegistry& registry() {
    // Created on first use, so classes registering from static initialisers of other files work in
    // whatever order those run.
    static ClassRegistry* r = new ClassRegistry();
    return *r;
}

}  // namespace

void register_class_info(std::unique_ptr<ClassInfo> info) {
    ClassRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    const std::string& name = info->name().str();
    if (r.by_name.count(name)) {
        log_error(
            strf("[ClassInfo] a second class named '%s' was declared; the first one is kept", name.c_str()));
    } else {
        r.by_name.emplace(name, info.get());
    }
    // A duplicate is stored too: ClassBuilder::finish returns a reference to it, which
    // static_class_info() keeps, so dropping it here would leave that reference dangling.
    r.owned.push_back(std::move(info));
}

// The pointer stays valid after the lock is released, because entries are not removed or replaced.
const ClassInfo* find_class(std::string_view name) {
    ClassRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.by_name.find(name);
    return it == r.by_name.end() ? nullptr : it->second;
}

const ClassInfo* find_record_class(std::string_view name) {
    const ClassInfo* info = find_class(name);
    return info && info->is_record() ? info : nullptr;
}

// Returns a copy sorted by name, so callers can loop over it without holding the lock.
std::vector<const ClassInfo*> all_classes() {
    ClassRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<const ClassInfo*> out;
    for (const auto& [name, info] : r.by_name) out.push_back(info);
    return out;
}

// Climbs the base_ chain, starting with this class. Only bases declared through
// ClassBuilder::base() are on it.
bool ClassInfo::is_a(const StringName& class_name) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c->name_ == class_name) return true;
    return false;
}

// Searches this table alone, since ClassBuilder::finish has already copied in the inherited
// fields, leaving out those whose name the class declares itself.
const FieldInfo* ClassInfo::find_field(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name.str() == name) return &f;
    return nullptr;
}

// The first match wins: unlike add_field, add_method does not replace an earlier entry of the same
// name.
const MethodInfo* ClassInfo::find_method(std::string_view name) const {
    for (const MethodInfo& m : methods_)
        if (m.name.str() == name) return &m;
    return nullptr;
}

std::shared_ptr<Record> ClassInfo::create_record() const {
    // Calling an empty std::function would throw. The factory is not inherited, so a class derived
    // from a record must call record() itself.
    if (!factory_) return nullptr;
    return factory_();
}

Variant ClassInfo::get(const void* self, std::string_view field) const {
    const FieldInfo* f = find_field(field);
    if (!f) {
        log_warning(
            strf("[ClassInfo] %s has no field '%.*s'", name_.c_str(), int(field.size()), field.data()));
        return Variant();
    }
    return f->get(self);
}

bool ClassInfo::set(void* self, std::string_view field, const Variant& value) const {
    const FieldInfo* f = find_field(field);
    if (!f) {
        log_warning(
            strf("[ClassInfo] %s has no field '%.*s'", name_.c_str(), int(field.size()), field.data()));
        return false;
    }
    if (!f->set(self, value)) {
        const std::string expected = f->type.to_string();
        // With equal type names the other message would read "expects X, not X", so this one says
        // that the particular value was refused.
        if (expected == value.type_name())
            log_warning(strf("[ClassInfo] %s.%s cannot take this %s", name_.c_str(), f->name.c_str(),
                             value.type_name()));
        else
            log_warning(strf("[ClassInfo] %s.%s expects %s, not %s", name_.c_str(), f->name.c_str(),
                             expected.c_str(), value.type_name()));
        return false;
    }
    return true;
}

Dictionary ClassInfo::get_all(const void* self) const {
    Dictionary d;
    for (const FieldInfo& f : fields_) d.set(f.name.str(), f.get(self));
    return d;
}

// Values are applied one by one in the dictionary's order, and those already written stay when a
// later one is refused. Fields not named keep their value.
bool ClassInfo::set_all(void* self, const Dictionary& values) const {
    bool all = true;
    for (const KeyValue& kv : values) {
        const FieldInfo* f = find_field(kv.key.as_string());
        if (!f) continue;
        if (!f->set(self, kv.value)) {
            log_warning(strf("[ClassInfo] %s.%s expects %s, not %s; left unchanged", name_.c_str(),
                             f->name.c_str(), f->type.to_string().c_str(), kv.value.type_name()));
            all = false;
        }
    }
    return all;
}

void ClassInfo::reset_to_defaults(void* self) const {
    // The deep copy keeps later edits to the object's containers from reaching the shared default.
    for (const FieldInfo& f : fields_) f.set(self, f.default_value.duplicate(true));
}

// Failures, including an unknown method, are reported through the result's error text rather than
// the log.
CallResult ClassInfo::call(void* self, std::string_view method, std::span<const Variant> args) const {
    CallResult r;
    const MethodInfo* m = find_method(method);
    if (!m) {
        r.error = strf("%s has no method '%.*s'", name_.c_str(), int(method.size()), method.data());
        return r;
    }
    r.ok = m->invoke(self, args, r.value, r.error);
    return r;
}

Variant FieldAccess::get(std::string_view field) const {
    if (!*this) return Variant();
    return info_->get(self_, field);
}

bool FieldAccess::set(std::string_view field, const Variant& value) const {
    if (!*this) return false;
    return info_->set(self_, field, value);
}

Dictionary FieldAccess::get_all() const {
    if (!*this) return Dictionary();
    return info_->get_all(self_);
}

bool FieldAccess::set_all(const Dictionary& values) const {
    if (!*this) return false;
    return info_->set_all(self_, values);
}

CallResult FieldAccess::call(std::string_view method, std::span<const Variant> args) const {
    if (!*this) return {false, {}, "no object"};
    return info_->call(self_, method, args);
}

// Goes to the field directly instead of through ClassInfo::set, so an unknown name, unreadable
// text or a refused value gives false without a warning.
bool FieldAccess::set_from_text(std::string_view field, std::string_view text) const {
    if (!*this) return false;
    const FieldInfo* f = info_->find_field(field);
    if (!f) return false;
    Variant v;
    if (!variant_from_text(text, f->type, v)) return false;
    return f->set(self_, v);
}

namespace {

// Strips spaces and tabs only; a line break stays and makes number parsing fail.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool parse_int(std::string_view s, int64_t& out) {
    s = trim(s);
    // from_chars accepts a leading minus but not a plus, so "+5" needs this to parse.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used: "12px" stops at "p" and fails, though out may already hold 12.
    // Overflow sets ec and fails as well.
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// Also accepts exponents and the words "inf" and "nan", so an untyped "inf" becomes a number, not
// a string.
bool parse_real(std::string_view s, double& out) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// "(1, 2)" or "1, 2" into parts.
std::vector<std::string_view> split_tuple(std::string_view s) {
    s = trim(s);
    // Only a matching pair is removed; "(1, 2" keeps its bracket and then fails as a number.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t comma = s.find(',', start);
        // For "1, 2" the comma is at 1, giving "1"; the next start is 2, giving " 2", trimmed to
        // "2". Empty parts are kept, so "1,,2" has three.
        parts.push_back(trim(s.substr(start, comma == std::string_view::npos ? s.npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

// out needs room for count values and may be partly filled when this returns false.
bool parse_reals(std::string_view s, size_t count, double* out) {
    auto parts = split_tuple(s);
    if (parts.size() != count) return false;
    for (size_t i = 0; i < count; ++i)
        if (!parse_real(parts[i], out[i])) return false;
    return true;
}

}  // namespace

bool variant_from_text(std::string_view text, const ContainerType& type, Variant& out) {
    std::string_view t = trim(text);
    switch (type.type) {
        case Variant::NIL: {
            int64_t i;
            double d;
            // Integers are tried first because parse_real would take "12" as well. An integer too
            // large for int64_t falls through and becomes a real.
            if (parse_int(t, i))
                out = i;
            else if (parse_real(t, d))
                out = d;
            else if (t == "true")
                out = true;
            else if (t == "false")
                out = false;
            else
                out = std::string(text);
            return true;
        }
        case Variant::BOOL:
            // Matching is exact, so "True" is refused.
            if (t == "true" || t == "1") return out = true, true;
            if (t == "false" || t == "0") return out = false, true;
            return false;
        case Variant::INT: {
            int64_t i;
            // "2.5" is refused, not rounded, since parsing stops at the point.
            if (!parse_int(t, i)) return false;
            out = i;
            return true;
        }
        case Variant::FLOAT: {
            double d;
            if (!parse_real(t, d)) return false;
            out = d;
            return true;
        }
        // Uses the untrimmed text, so surrounding spaces are kept.
        case Variant::STRING: out = std::string(text); return true;
        case Variant::STRING_NAME: out = StringName(text); return true;
        case Variant::VECTOR2: {
            double v[2];
            if (!parse_reals(t, 2, v)) return false;
            out = Vector2(v[0], v[1]);
            return true;
        }
        case Variant::VECTOR2I: {
            auto parts = split_tuple(t);
            int64_t x, y;
            if (parts.size() != 2 || !parse_int(parts[0], x) || !parse_int(parts[1], y)) return false;
            out = Vector2i(x, y);
            return true;
        }
        case Variant::RECT2: {
            double v[4];
            if (!parse_reals(t, 4, v)) return false;
            out = Rect2(v[0], v[1], v[2], v[3]);
            return true;
        }
        case Variant::COLOR: {
            auto parts = split_tuple(t);
            // The fourth part starts at 1, so "1, 0, 0" gives (1, 0, 0, 1).
            double v[4] = {1, 1, 1, 1};
            if (parts.size() != 3 && parts.size() != 4) return false;
            for (size_t i = 0; i < parts.size(); ++i)
                if (!parse_real(parts[i], v[i])) return false;
            out = Color(v[0], v[1], v[2], v[3]);
            return true;
        }
        // Other kinds have no text form here; out is left untouched.
        default: return false;
    }
}

namespace detail {

std::string wrong_argument_text(std::string_view method, size_t index, const MethodArg& arg,
                                const Variant& got) {
    // The index counts from zero but the message from one, so index 0 reads "argument 1".
    return strf("%.*s: argument %zu ('%s') must be %s, not %s", int(method.size()), method.data(), index + 1,
                arg.name.c_str(), arg.type.to_string().c_str(), got.type_name());
}

std::string wrong_count_text(std::string_view method, size_t want, size_t got) {
    // A want of 1 gives "takes 1 argument", while 0 gives "takes 0 arguments".
    return strf("%.*s takes %zu argument%s, %zu given", int(method.size()), method.data(), want,
                want == 1 ? "" : "s", got);
}

}  // namespace detail

}  // namespace eng
