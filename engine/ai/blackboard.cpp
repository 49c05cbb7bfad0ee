/*
 * Keeps named variants in a hash map and stores objects as instance ids that are looked up again
 * on each read, so a freed object leaves no dangling pointer here.
 */
#include "engine/ai/blackboard.h"

#include <algorithm>

namespace eng {

const Variant* Blackboard::find(const StringName& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

Variant Blackboard::get(const StringName& name, const Variant& def) const {
    const Variant* v = find(name);
    return v ? *v : def;
}

void Blackboard::set(const StringName& name, const Variant& value) { values_[name] = value; }

bool Blackboard::erase(const StringName& name) { return values_.erase(name) > 0; }

std::vector<StringName> Blackboard::names() const {
    std::vector<StringName> out;
    out.reserve(values_.size());
    for (const auto& [name, value] : values_) out.push_back(name);
    // The hash map iterates in no fixed order; the sort makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// A null or dead object still writes nil, so has then answers true while get_object gives nullptr.
void Blackboard::set_object(const StringName& name, Object* object) {
    if (object && object->is_alive()) {
        values_[name] = Variant::from_object_id(object->get_instance_id());
    } else {
        values_[name] = Variant();
    }
}

Object* Blackboard::get_object(const StringName& name) const {
    const Variant* v = find(name);
    if (!v) return nullptr;
    const ObjectRef* ref = v->get_if<ObjectRef>();
    // Id 0 counts as no object.
    if (!ref || ref->id == 0) return nullptr;
    Object* object = object_from_id(ref->id);
    return object && object->is_alive() ? object : nullptr;
}

}  // namespace eng
