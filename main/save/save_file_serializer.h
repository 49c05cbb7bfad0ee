#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/variant.h"
#include "main/save/save_owner.h"

namespace quib {

// Base of every save file's serializer: declares the saved fields (its subclass's field table, in
// order), knows its file and its owner, and copies between the two by field name.
class SaveFileSerializer : public eng::Reflected {
    ENG_CLASS(SaveFileSerializer)
public:
    static inline const std::vector<std::string> ExcludedVars{"variable_object", "file_location",
                                                              "_loaded_var_names"};
    static constexpr const char* VERSION_KEY = "__version__";
    static constexpr int64_t CURRENT_VERSION = 0;

    // Turns the names and values of version v into those of version v + 1.
    using Migration = std::function<eng::Dictionary(eng::Dictionary)>;
    using Migrations = std::map<int64_t, Migration>;

    SaveFileSerializer() = default;
    ~SaveFileSerializer() override = default;

    SaveOwner variable_object;
    std::filesystem::path file_location;
    std::vector<std::string> _loaded_var_names;

    virtual int64_t _get_current_version() const { return CURRENT_VERSION; }
    virtual Migrations _get_migrations() const { return {}; }

    // The fields written to the file, in declaration order.
    std::vector<const eng::FieldInfo*> saved_fields() const;
    bool has_saved_field(std::string_view name) const;
    eng::Variant get_saved(std::string_view name) const;
    bool set_saved(std::string_view name, const eng::Variant& value);
    std::string serializer_class_name() const { return get_class_info().name().str(); }

    // Copies the owner's fields in (containers deep-copied) and returns the serializer itself.
    SaveFileSerializer& set_vars_from_object();
    // Copies what was loaded (or, when nothing usable was read, every saved field) into the owner.
    // False when there is no owner.
    bool set_object_vars_from_file();
    eng::Dictionary migrate_data(eng::Dictionary data, int64_t file_version) const;
    static bool is_duplicatable(const eng::Variant& value) { return value.is_container(); }

    // The saved fields of a file are its owner's: `names` picks them from the owner's table in the
    // file's order (every field of the table when empty), each with the owner's kind and default. The
    // serializer holds its own copy of each value.
    template <class T>
    static void declare_saved_fields(eng::ClassBuilder<T>& c, const eng::ClassInfo& owner,
                                     std::initializer_list<const char*> names = {}) {
        static_assert(std::is_base_of_v<SaveFileSerializer, T>, "declare_saved_fields: not a serializer");
        auto self = [](void* p) -> SaveFileSerializer& { return *static_cast<T*>(p); };
        auto const_self = [](const void* p) -> const SaveFileSerializer& {
            return *static_cast<const T*>(p);
        };
        for (const eng::FieldInfo* f : pick_fields(owner, names))
            c.field_info(copy_field(*f, self, const_self));
    }

private:
    using SelfOf = SaveFileSerializer& (*)(void*);
    using ConstSelfOf = const SaveFileSerializer& (*)(const void*);
    static std::vector<const eng::FieldInfo*> pick_fields(const eng::ClassInfo& owner,
                                                          std::initializer_list<const char*> names);
    static eng::FieldInfo copy_field(const eng::FieldInfo& owner_field, SelfOf self, ConstSelfOf const_self);
    eng::Variant& stored(const eng::FieldInfo& field) const;

    // By field name; a field not stored yet reads as a fresh copy of its default.
    mutable std::map<std::string, eng::Variant, std::less<>> values_;
};

}  // namespace quib
