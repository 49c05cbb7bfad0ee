/*
 * Copies values between an owner object and the serializer's own saved fields, matching them by
 * name through the reflection tables. set_vars_from_object takes a snapshot of the owner, and
 * set_object_vars_from_file puts the saved values back. Saved fields can also be made from an
 * owner's table: pick_fields chooses them, and copy_field gives each an accessor pair that keeps
 * its value in values_ through stored. migrate_data brings older data up to the current version
 * step by step.
 */
#include "main/save/save_file_serializer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "main/save/save_glob.h"

namespace quib {

ENG_DEFINE_CLASS(SaveFileSerializer, "SaveFileSerializer") {
    c.field("_loaded_var_names", &SaveFileSerializer::_loaded_var_names);
}

std::vector<const eng::FieldInfo*> SaveFileSerializer::saved_fields() const {
    std::vector<const eng::FieldInfo*> fields;
    for (const eng::FieldInfo& f : get_class_info().fields()) {
        if (std::find(ExcludedVars.begin(), ExcludedVars.end(), f.name.str()) != ExcludedVars.end()) continue;
        // The pointers lead into the class table and are valid only as long as it is.
        fields.push_back(&f);
    }
    return fields;
}

// Applies the same exclusions as saved_fields, so set_saved cannot write a field that is left out
// there.
bool SaveFileSerializer::has_saved_field(std::string_view name) const {
    if (std::find(ExcludedVars.begin(), ExcludedVars.end(), name) != ExcludedVars.end()) return false;
    return get_class_info().has_field(name);
}

eng::Variant SaveFileSerializer::get_saved(std::string_view name) const {
    // The table's accessors take an untyped pointer, so they get the address from reflected_self
    // and not that of this base class.
    return get_class_info().get(static_cast<const eng::Reflected*>(this)->reflected_self(), name);
}

bool SaveFileSerializer::set_saved(std::string_view name, const eng::Variant& value) {
    if (!has_saved_field(name)) return false;
    return get_class_info().set(reflected_self(), name, value);
}

SaveFileSerializer& SaveFileSerializer::set_vars_from_object() {
    eng::FieldAccess owner = variable_object.fields();
    if (!owner) {
        SaveGlob::Log.error(eng::strf("%s: no owner to save from", serializer_class_name().c_str()));
        return *this;
    }
    for (const eng::FieldInfo* f : saved_fields()) {
        const std::string& name = f->name.str();
        // A saved field that the owner lacks keeps the value it has.
        if (!owner.has_field(name)) continue;
        eng::Variant value = owner.get(name);
        // A deep copy, so that later changes to the owner's containers do not reach the snapshot.
        if (is_duplicatable(value)) value = value.duplicate(true);
        if (!set_saved(name, value)) {
            SaveGlob::Log.warning(
                eng::strf("%s: %s's '%s' (%s) does not fit the saved field", serializer_class_name().c_str(),
                          variable_object.class_name().c_str(), name.c_str(), value.type_name()));
        }
    }
    return *this;
}

bool SaveFileSerializer::set_object_vars_from_file() {
    eng::FieldAccess owner = variable_object.fields();
    if (!owner) {
        SaveGlob::Log.error(eng::strf("%s: no owner to load into", serializer_class_name().c_str()));
        return false;
    }
    // A filled list limits the load to its names, and other fields of the owner keep their values.
    // An empty list means every saved field, including those that still hold a default.
    std::vector<std::string> names = _loaded_var_names;
    if (names.empty()) {
        for (const eng::FieldInfo* f : saved_fields()) names.push_back(f->name.str());
    }
    for (const std::string& name : names) {
        if (!owner.has_field(name)) continue;
        eng::Variant value = get_saved(name);
        bool ok = true;
        eng::Variant current = owner.get(name);
        if (value.get_type() == eng::Variant::DICTIONARY && current.get_type() == eng::Variant::DICTIONARY) {
            // The owner keeps its own dictionary: references taken before the load see the new entries.
            eng::Dictionary own = current.as_dictionary();
            own.assign(value.as_dictionary());
            ok = owner.set(name, own);
        } else if (value.get_type() == eng::Variant::ARRAY) {
            // The owner gets its own deep copy, so changing its array later leaves the saved field
            // as it was.
            ok = owner.set(name, value.duplicate(true));
        } else {
            ok = owner.set(name, value);
        }
        if (!ok) {
            SaveGlob::Log.warning(eng::strf("%s: '%s' (%s) does not fit %s's field; it keeps its value",
                                            serializer_class_name().c_str(), name.c_str(), value.type_name(),
                                            variable_object.class_name().c_str()));
        }
    }
    // False is kept for a missing owner. Fields that do not fit are only logged, and the rest are
    // still applied.
    return true;
}

std::vector<const eng::FieldInfo*> SaveFileSerializer::pick_fields(const eng::ClassInfo& owner,
                                                                   std::initializer_list<const char*> names) {
    std::vector<const eng::FieldInfo*> fields;
    // No names means the owner's whole table, without the exclusions of saved_fields.
    if (names.size() == 0) {
        for (const eng::FieldInfo& f : owner.fields()) fields.push_back(&f);
        return fields;
    }
    for (const char* name : names) {
        const eng::FieldInfo* f = owner.find_field(name);
        ENG_DEV_CHECK(f != nullptr, "declare_saved_fields: the owner's table has no such field");
        // Where the check above does not stop the program, an unknown name is left out instead of
        // adding a null pointer to the list.
        if (f) fields.push_back(f);
    }
    return fields;
}

namespace {

// The value as the saved field's kind holds it: the conversions a typed field of that kind makes
// (an integer where a real is expected, a text for an interned name and back), else as it is.
bool fit_kind(const eng::ContainerType& type, const eng::Variant& value, eng::Variant& out) {
    switch (type.type) {
        case eng::Variant::FLOAT:
            // The comma operator assigns out and then returns true: an integer 3 for a real field
            // becomes 3.0. Other values leave the switch for the plain type test.
            if (auto p = value.get_if<int64_t>()) return out = static_cast<double>(*p), true;
            break;
        case eng::Variant::STRING:
            if (auto p = value.get_if<eng::StringName>()) return out = p->str(), true;
            break;
        case eng::Variant::STRING_NAME:
            if (auto p = value.get_if<std::string>()) return out = eng::StringName(*p), true;
            break;
        default: break;
    }
    // A refused value leaves out untouched.
    if (!type.accepts(value)) return false;
    out = value;
    return true;
}

}  // namespace

// Both accessors keep a pointer to owner_field, so the owner's table must outlive the new field.
// The self functions turn the untyped object pointer into the serializer whose values_ holds the
// value.
eng::FieldInfo SaveFileSerializer::copy_field(const eng::FieldInfo& owner_field, SelfOf self,
                                              ConstSelfOf const_self) {
    eng::FieldInfo f;
    f.name = owner_field.name;
    f.type = owner_field.type;
    f.default_value = owner_field.default_value;
    const eng::FieldInfo* table_field = &owner_field;
    f.get = [const_self, table_field](const void* p) { return const_self(p).stored(*table_field); };
    f.set = [self, table_field](void* p, const eng::Variant& value) {
        // Fitting into a temporary first means that a refused value leaves the stored one
        // unchanged.
        eng::Variant fitted;
        if (!fit_kind(table_field->type, value, fitted)) return false;
        self(p).stored(*table_field) = std::move(fitted);
        return true;
    };
    return f;
}

// Creates the value from the field's default on first access, even for a read, so callers need not
// fill values_ beforehand.
eng::Variant& SaveFileSerializer::stored(const eng::FieldInfo& field) const {
    auto it = values_.find(field.name.str());
    if (it == values_.end()) {
        const eng::Variant& def = field.default_value;
        // A container default is duplicated deeply; otherwise objects would share the table's own
        // default, and an edit in one would show in the others.
        it = values_.emplace(field.name.str(), def.is_container() ? def.duplicate(true) : def).first;
    }
    return it->second;
}

eng::Dictionary SaveFileSerializer::migrate_data(eng::Dictionary data, int64_t file_version) const {
    const int64_t current = _get_current_version();
    // Data of the current version or a newer one comes back unchanged.
    if (file_version >= current) return data;
    Migrations migrations = _get_migrations();
    // Each key is the version a step starts from, and versions without a step are passed over.
    // With a file at 2, the current version at 5 and steps at 1, 2 and 4, the steps at 2 and 4 run
    // in that order.
    for (auto it = migrations.lower_bound(file_version); it != migrations.end() && it->first < current;
         ++it) {
        // Each step takes over the previous one's result, so a step may rely on the earlier ones
        // having run.
        data = it->second(std::move(data));
    }
    return data;
}

}  // namespace quib
