/*
 * Hands deferred signal deliveries to the current scene tree's queue, or runs them immediately
 * when no tree exists.
 */
#include "engine/core/signal.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

namespace eng::detail {

void queue_deferred_call(LifeRef receiver, std::function<void()> fn) {
    if (SceneTree* tree = SceneTree::current()) {
        tree->queue_deferred(std::move(receiver), std::move(fn));
        return;
    }
    log_warning("[Signal] deferred delivery without a scene tree; delivered at once");
    // An empty reference means no receiver was bound, so fn runs; a bound receiver that died drops
    // it.
    if (receiver.empty() || receiver.get()) fn();
}

}  // namespace eng::detail
