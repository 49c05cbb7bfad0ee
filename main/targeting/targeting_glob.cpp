#include "main/targeting/targeting_glob.h"

#include "engine/core/log.h"
#include "main/battle/battle_glob.h"
#include "main/zone/zone_glob.h"

namespace quib {

TargetingGlob& TargetingGlob::get() {
    static TargetingGlob glob;
    return glob;
}

void TargetingGlob::resolve(std::shared_ptr<TargetResult> result) {
    // Answers landing before the same frame's check: the last one stored is the one returned.
    if (is_targeting_) pending_ = result ? std::move(result) : TargetResult::invalid();
}

eng::Task<std::shared_ptr<TargetResult>> TargetingGlob::request_target(std::shared_ptr<TargetRequest> req) {
    if (is_targeting_) {
        TargetingGlob::Log.warning("TargetingGlob: concurrent request_target rejected");
        co_return TargetResult::invalid();
    }
    if (!req || !req->origin_node.is_valid()) {
        TargetingGlob::Log.warning("TargetingGlob: null request or origin_node");
        co_return TargetResult::invalid();
    }
    eng::Node* map = ZoneGlob::get().map();
    if (!map) {
        TargetingGlob::Log.warning("TargetingGlob: no active map");
        co_return TargetResult::invalid();
    }
    is_targeting_ = true;
    pending_.reset();
    auto owned = std::make_unique<TargetingReticle>();
    owned->setup(*req);
    owned->confirmed.connect([this](std::shared_ptr<TargetResult> result) { resolve(std::move(result)); });
    owned->cancelled.connect([this] { resolve(TargetResult::invalid()); });
    // A reticle taken away by anyone else (its map freed, a reset) ends the request unanswered.
    // The check keeps a reticle freed after its clean-up from ending a later request.
    TargetingReticle* self = owned.get();
    owned->tree_exiting.connect([this, self] {
        if (reticle_.get() == self) resolve(TargetResult::invalid());
    });
    reticle_ =
        eng::WeakRef<TargetingReticle>(static_cast<TargetingReticle*>(map->add_child(std::move(owned))));
    eng::Connection on_battle =
        BattleGlob::get().battle_started.connect([this] { resolve(TargetResult::invalid()); });
    eng::Connection on_shutdown =
        ZoneGlob::get().map_shutting_down.connect([this] { resolve(TargetResult::invalid()); });
    targeting_started.emit();

    while (!pending_) co_await eng::next_frame();

    if (TargetingReticle* reticle = reticle_.get()) reticle->queue_free();
    reticle_.reset();
    if (BattleGlob::get().battle_started.is_connected(on_battle))
        BattleGlob::get().battle_started.disconnect(on_battle);
    if (ZoneGlob::get().map_shutting_down.is_connected(on_shutdown))
        ZoneGlob::get().map_shutting_down.disconnect(on_shutdown);
    std::shared_ptr<TargetResult> result = std::move(pending_);
    pending_.reset();
    is_targeting_ = false;
    targeting_ended.emit();
    co_return result;
}

}  // namespace quib
