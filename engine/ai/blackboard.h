#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/variant.h"

namespace eng {

// The named variables of a behaviour tree, shared by every tree of one state machine.
// Objects are held by id, never kept alive: a freed object reads back as nullptr.
class Blackboard {
public:
    bool has(const StringName& name) const { return values_.find(name) != values_.end(); }
    // nullptr when the variable is missing; valid until the next set or erase.
    const Variant* find(const StringName& name) const;
    Variant get(const StringName& name, const Variant& def = {}) const;
    void set(const StringName& name, const Variant& value);
    bool erase(const StringName& name);
    void clear() { values_.clear(); }
    size_t size() const { return values_.size(); }
    // Variable names in alphabetical order.
    std::vector<StringName> names() const;

    // Stores a weak reference to `object`; nullptr stores nil.
    void set_object(const StringName& name, Object* object);
    // The live object the variable refers to; nullptr when it is missing, holds no object, or the
    // object has been freed.
    Object* get_object(const StringName& name) const;
    template <class T>
    T* get_object_as(const StringName& name) const {
        return dynamic_cast<T*>(get_object(name));
    }

private:
    std::unordered_map<StringName, Variant> values_;
};

}  // namespace eng
