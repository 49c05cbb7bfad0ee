#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/class_info.h"
#include "engine/core/object.h"

namespace quib {

// The object whose same-named fields a serializer copies: a system node, a slot or a record.
// It is held weakly, so a serializer kept past its owner sees no owner rather than freed memory.
class SaveOwner {
public:
    SaveOwner() = default;

    // Fields described by `info` over `self`, alive for as long as `keeper` is (a system node, or the
    // system node that holds a record by value).
    static SaveOwner of_object(eng::Object& keeper, const eng::ClassInfo& info, void* self) {
        eng::WeakRef<eng::Object> ref(&keeper);
        const eng::ClassInfo* table = &info;
        return SaveOwner(
            [ref, table, self]() { return ref ? eng::FieldAccess(*table, self) : eng::FieldAccess(); },
            info.name().str());
    }
    // An engine object with its own field table.
    template <class T>
    static SaveOwner of_object(T& owner) {
        static_assert(std::is_base_of_v<eng::Object, T> && std::is_base_of_v<eng::Reflected, T>,
                      "SaveOwner::of_object: the owner must be an engine object with a field table");
        eng::Reflected& r = owner;
        return of_object(static_cast<eng::Object&>(owner), r.get_class_info(), r.reflected_self());
    }
    // A shared record or resource (a slot, a unit record).
    static SaveOwner of_shared(const std::shared_ptr<eng::Reflected>& owner) {
        if (!owner) return {};
        std::weak_ptr<eng::Reflected> weak = owner;
        return SaveOwner(
            [weak]() {
                std::shared_ptr<eng::Reflected> r = weak.lock();
                return r ? eng::FieldAccess(r->get_class_info(), r->reflected_self()) : eng::FieldAccess();
            },
            owner->get_class_info().name().str());
    }

    explicit operator bool() const { return static_cast<bool>(fields()); }
    eng::FieldAccess fields() const { return resolve_ ? resolve_() : eng::FieldAccess(); }
    std::string class_name() const { return *this ? class_name_ : std::string("<none>"); }

private:
    SaveOwner(std::function<eng::FieldAccess()> resolve, std::string class_name)
        : resolve_(std::move(resolve)), class_name_(std::move(class_name)) {}
    std::function<eng::FieldAccess()> resolve_;
    std::string class_name_;
};

}  // namespace quib
