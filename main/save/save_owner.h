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

    // An engine object whose field table is `fields` (a system node): followed through its object id.
    static SaveOwner of_object(eng::Object& object, eng::Reflected& fields) {
        eng::WeakRef<eng::Object> ref(&object);
        eng::Reflected* reflected = &fields;
        return SaveOwner([ref, reflected]() -> eng::Reflected* { return ref ? reflected : nullptr; });
    }
    template <class T>
    static SaveOwner of_object(T& owner) {
        static_assert(std::is_base_of_v<eng::Object, T> && std::is_base_of_v<eng::Reflected, T>,
                      "SaveOwner::of_object: the owner must be an engine object with a field table");
        return of_object(static_cast<eng::Object&>(owner), static_cast<eng::Reflected&>(owner));
    }
    // A shared record or resource (a slot, a unit record, a zone's or an act's data).
    static SaveOwner of_shared(const std::shared_ptr<eng::Reflected>& owner) {
        if (!owner) return {};
        std::weak_ptr<eng::Reflected> weak = owner;
        return SaveOwner([weak]() -> eng::Reflected* { return weak.lock().get(); });
    }

    explicit operator bool() const { return get() != nullptr; }
    eng::Reflected* get() const { return resolve_ ? resolve_() : nullptr; }
    eng::FieldAccess fields() const {
        eng::Reflected* r = get();
        return r ? eng::FieldAccess(r->get_class_info(), r->reflected_self()) : eng::FieldAccess();
    }
    std::string class_name() const {
        eng::Reflected* r = get();
        return r ? r->get_class_info().name().str() : std::string("<none>");
    }

private:
    explicit SaveOwner(std::function<eng::Reflected*()> resolve) : resolve_(std::move(resolve)) {}
    std::function<eng::Reflected*()> resolve_;
};

}  // namespace quib
