#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"

namespace quib {

// The end of a spent damage number, effect popup or cast label: it says `done`, then frees itself, or,
// when its listener marked it `kept`, hides where it stands and stops its frames until shown again.
template <class T>
void retire_spent(T& item) {
    item.done.emit();
    if (!item.kept) {
        item.queue_free();
        return;
    }
    item.hide();
    item.set_process(false);
}

// Spent feedback (damage numbers, effect popups, cast labels) that stays where it was shown, hidden,
// to be shown again without leaving and entering the tree, so that a busy battle does not build and
// free nodes for every hit. Its parent owns it; a parent gone takes its idle nodes with it. At most
// `Max` are kept: past that the oldest is freed.
template <class T, size_t Max>
class IdleNodes {
public:
    size_t size() const { return idle_.size(); }

    // An idle node under `parent` for which `prefer` holds, else the newest one under it; nullptr
    // when there is none.
    template <class Prefer>
    T* take(const eng::Node* parent, Prefer prefer) {
        drop_gone();
        auto newest = idle_.end();
        for (auto it = idle_.begin(); it != idle_.end(); ++it) {
            if ((*it)->get_parent() != parent) continue;
            if (prefer(**it)) {
                newest = it;
                break;
            }
            newest = it;
        }
        if (newest == idle_.end()) return nullptr;
        T* node = newest->get();
        idle_.erase(newest);
        return node;
    }
    T* take(const eng::Node* parent) {
        return take(parent, [](const T&) { return false; });
    }
    // Under any parent: one for which `prefer` holds, else the newest.
    template <class Prefer>
    T* take_any(Prefer prefer) {
        drop_gone();
        if (idle_.empty()) return nullptr;
        auto found = std::find_if(idle_.begin(), idle_.end(), [&](const auto& ref) { return prefer(*ref); });
        if (found == idle_.end()) found = idle_.end() - 1;
        T* node = found->get();
        idle_.erase(found);
        return node;
    }

    void keep(T& node) {
        if (idle_.size() >= Max) {
            if (T* oldest = idle_.front().get()) oldest->queue_free();
            idle_.erase(idle_.begin());
        }
        idle_.emplace_back(&node);
    }

private:
    void drop_gone() {
        std::erase_if(idle_,
                      [](const eng::WeakRef<T>& ref) { return !ref.get() || ref->is_queued_for_deletion(); });
    }

    std::vector<eng::WeakRef<T>> idle_;
};

}  // namespace quib
