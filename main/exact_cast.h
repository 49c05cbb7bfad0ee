#pragma once

#include <typeinfo>

namespace quib {

// `object` as a T, or nullptr. Its exact type is tried first: a cast that searches the bases of a class
// with several (a unit root's) costs more than most of what one hit does with the answer.
template <class T, class From>
T* exact_or_dynamic_cast(From* object) {
    if (!object) return nullptr;
    if (typeid(*object) == typeid(T)) return static_cast<T*>(object);
    return dynamic_cast<T*>(object);
}

}  // namespace quib
