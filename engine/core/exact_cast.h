#pragma once

#include <typeinfo>

namespace eng {

// `object` as a T, or nullptr. Its exact type is tried first, since a cast that searches the bases of a
// class with several costs far more, and callers on a hit's path ask mostly about that exact type.
template <class T, class From>
T* exact_or_dynamic_cast(From* object) {
    if (!object) return nullptr;
    if (typeid(*object) == typeid(T)) return static_cast<T*>(object);
    return dynamic_cast<T*>(object);
}

}  // namespace eng
