#pragma once

#include "engine/core/object.h"
#include "engine/core/variant.h"

namespace eng {

// A node reference field as a scene file stores it: the object's reference, or nil once it is gone.
template <class T>
Variant ref_to_variant(const WeakRef<T>& ref) {
    T* object = ref.get();
    return object ? Variant::from_object_id(object->get_instance_id()) : Variant();
}

// The field read back: empty when the reference is nil, gone, or of another class.
template <class T>
WeakRef<T> ref_from_variant(const Variant& value) {
    return WeakRef<T>(dynamic_cast<T*>(object_from_id(value.as_object_id())));
}

}  // namespace eng
