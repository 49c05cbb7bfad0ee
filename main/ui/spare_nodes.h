#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"

namespace quib {

// Spent feedback (damage numbers, effect popups, cast labels) kept off the tree to be shown again, so
// that a busy battle does not build and free a node for every hit. The owner is a view under the root
// scene: the spares go with it. At most `Max` are kept.
template <class T, size_t Max>
class SpareNodes {
public:
    size_t size() const { return spares_.size(); }

    // The newest spare; nullptr when there is none.
    std::unique_ptr<T> take() {
        return take([](const T&) { return false; });
    }
    // A spare for which `prefer` holds, else the newest one; nullptr when there is none.
    template <class Prefer>
    std::unique_ptr<T> take(Prefer prefer) {
        if (spares_.empty()) return nullptr;
        auto found = std::find_if(spares_.begin(), spares_.end(), [&](const auto& s) { return prefer(*s); });
        if (found == spares_.end()) found = spares_.end() - 1;
        std::unique_ptr<T> node = std::move(*found);
        spares_.erase(found);
        return node;
    }

    // The node off its parent into the spares, or freed when there are enough.
    void take_back(T& node) {
        if (node.is_queued_for_deletion()) return;
        eng::Node* parent = node.get_parent();
        if (!parent || spares_.size() >= Max) {
            node.queue_free();
            return;
        }
        std::unique_ptr<eng::Node> owned = parent->remove_child(&node);
        if (owned) spares_.emplace_back(static_cast<T*>(owned.release()));
    }

    // Sets the node's `recycle` so that, once spent, it comes back to `owner`'s spares at the end of
    // the frame, as freeing it would be; with the owner gone it is freed.
    template <class Owner>
    static void hook(T& node, Owner& owner, SpareNodes Owner::*spares) {
        node.recycle = [view = eng::WeakRef<Owner>(&owner), spares](T& spent) {
            spent.call_deferred([view, spares, spent_ref = eng::WeakRef<T>(&spent)] {
                T* n = spent_ref.get();
                if (!n) return;
                if (Owner* v = view.get())
                    (v->*spares).take_back(*n);
                else
                    n->queue_free();
            });
        };
    }

private:
    std::vector<std::unique_ptr<T>> spares_;
};

}  // namespace quib
