#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/scene_tree.h"

namespace eng {

// One T per scene tree, made on first use with `T(SceneTree&)` (physics, navigation). Nodes hold the
// shared pointer while they use it, so a service outlives its tree until its last user lets go;
// services of trees that are gone are dropped when the next one is made.
template <class T>
class TreeService {
public:
    static std::shared_ptr<T> of(SceneTree& tree) {
        auto& all = services();
        auto it = all.find(tree.get_instance_id());
        if (it != all.end()) return it->second;
        std::erase_if(all, [](const auto& kv) { return object_from_id(kv.first) == nullptr; });
        auto made = std::make_shared<T>(tree);
        all.emplace(tree.get_instance_id(), made);
        return made;
    }
    static T* find(const SceneTree& tree) {
        auto it = services().find(tree.get_instance_id());
        return it == services().end() ? nullptr : it->second.get();
    }

private:
    static std::unordered_map<ObjectId, std::shared_ptr<T>>& services() {
        static std::unordered_map<ObjectId, std::shared_ptr<T>> all;
        return all;
    }
};

}  // namespace eng
