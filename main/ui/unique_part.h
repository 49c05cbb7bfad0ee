#pragma once

#include <memory>

#include "engine/core/node.h"

namespace quib {

// Adds `part` under `parent` as a uniquely named part of `owner`'s scene, found as "%Name".
template <class T>
T* add_unique_part(eng::Node& owner, eng::Node& parent, const char* name, std::unique_ptr<T> part) {
    part->set_name(name);
    part->set_owner(&owner);
    part->set_unique_name_in_owner(true);
    return static_cast<T*>(parent.add_child(std::move(part)));
}

}  // namespace quib
