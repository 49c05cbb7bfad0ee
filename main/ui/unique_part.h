#pragma once

#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/node.h"

namespace quib {

// Adds `part` under `parent` as a uniquely named part of `owner`'s scene, found as "%Name".
template <class T>
T* add_unique_part(eng::Node& owner, eng::Node& parent, std::string_view name, std::unique_ptr<T> part) {
    part->set_name(name);
    part->set_owner(&owner);
    part->set_unique_name_in_owner(true);
    return static_cast<T*>(parent.add_child(std::move(part)));
}

// The same for a control, placed at `at` in `parent` and `size` large.
template <class T>
T* place_unique_part(eng::Node& owner, eng::Node& parent, std::string_view name, std::unique_ptr<T> part,
                     eng::Vector2 at, eng::Vector2 size) {
    part->set_position(at);
    part->set_size(size);
    return add_unique_part(owner, parent, name, std::move(part));
}

}  // namespace quib
