#include "main/targeting/targeting_glob.h"

#include "engine/core/log.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_system.h"
#include "main/zone/zone_glob.h"

namespace quib {

TargetingGlob& TargetingGlob::get() {
    static TargetingGlob glob;
    return glob;
}

namespace {

// Answers landing before the same frame's check: the last one stored is the one returned.
void resolve(const eng::WeakRef<BattleSystem>& owner, std::shared_ptr<TargetResult> result) {
    BattleSystem* s = owner.get();
    if (s && s->is_targeting) s->targeting_answer = result ? std::move(result) : TargetResult::invalid();
}

}  // namespace

bool TargetingGlob::is_targeting() const {
    BattleSystem* s = Glob::get().system<BattleSystem>();
    return s && s->is_targeting;
}

TargetingReticle* TargetingGlob::reticle() const {
    BattleSystem* s = Glob::get().system<BattleSystem>();
    return s ? s->targeting_reticle.get() : nullptr;
}

eng::Task<std::shared_ptr<TargetResult>> TargetingGlob::request_target(std::shared_ptr<TargetRequest> req) {
    BattleSystem* system = Glob::get().owner<BattleSystem>(Log, "request_target");
    if (!system) co_return TargetResult::invalid();
    if (system->is_targeting) {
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
    // The request ends unanswered when its system goes with the root scene.
    const eng::WeakRef<BattleSystem> owner(system);
    system->is_targeting = true;
    system->targeting_answer.reset();
    auto owned = std::make_unique<TargetingReticle>();
    owned->setup(*req);
    owned->confirmed.connect(
        [owner](std::shared_ptr<TargetResult> result) { resolve(owner, std::move(result)); });
    owned->cancelled.connect([owner] { resolve(owner, TargetResult::invalid()); });
    // A reticle taken away by anyone else (its map freed, a reset) ends the request unanswered.
    // The check keeps a reticle freed after its clean-up from ending a later request.
    TargetingReticle* self = owned.get();
    owned->tree_exiting.connect([owner, self] {
        BattleSystem* s = owner.get();
        if (s && s->targeting_reticle.get() == self) resolve(owner, TargetResult::invalid());
    });
    system->targeting_reticle =
        eng::WeakRef<TargetingReticle>(static_cast<TargetingReticle*>(map->add_child(std::move(owned))));
    eng::Connection on_battle =
        BattleGlob::get().battle_started.connect([owner] { resolve(owner, TargetResult::invalid()); });
    eng::Connection on_shutdown =
        ZoneGlob::get().map_shutting_down.connect([owner] { resolve(owner, TargetResult::invalid()); });
    targeting_started.emit();

    while (owner.get() && !owner.get()->targeting_answer) co_await eng::next_frame();

    std::shared_ptr<TargetResult> result = TargetResult::invalid();
    if (BattleSystem* s = owner.get()) {
        if (TargetingReticle* reticle = s->targeting_reticle.get()) reticle->queue_free();
        s->targeting_reticle.reset();
        result = std::move(s->targeting_answer);
        s->targeting_answer.reset();
        s->is_targeting = false;
    }
    if (BattleGlob::get().battle_started.is_connected(on_battle))
        BattleGlob::get().battle_started.disconnect(on_battle);
    if (ZoneGlob::get().map_shutting_down.is_connected(on_shutdown))
        ZoneGlob::get().map_shutting_down.disconnect(on_shutdown);
    targeting_ended.emit();
    co_return result;
}

}  // namespace quib
