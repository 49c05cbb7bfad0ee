#pragma once

#include "engine/core/object.h"

namespace eng {

// A task's cast of one blackboard object to `T`, asked every tick: the cast is made again only when
// the variable names another object (ids are never reused, so a known id is the same object).
// `cast(blackboard().get_object(name))`.
template <class T>
class BlackboardObject {
public:
    T* cast(Object* object) {
        if (!object) return nullptr;
        if (object->get_instance_id() != id_) {
            id_ = object->get_instance_id();
            typed_ = dynamic_cast<T*>(object);
        }
        return typed_;
    }

private:
    ObjectId id_ = 0;
    T* typed_ = nullptr;
};

}  // namespace eng
