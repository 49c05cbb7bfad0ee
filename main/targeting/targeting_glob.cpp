/*
 * Runs a map target request as a coroutine, from checks through reticle to result. Its state sits
 * in the battle system: signal handlers only store an answer there through resolve, and the
 * coroutine looks for it once a frame, then cleans up and returns it. Handlers and coroutine reach
 * that state through a weak reference to the battle system's node, since it may disappear while
 * the request waits.
 */
#include "main/targeting/targeting_glob.h"

#include "engine/core/log.h"
#include "main/targeting/targeting_battle.h"
#include "main/zone/zone_glob.h"

namespace quib {

TargetingGlob& TargetingGlob::get() {
    static TargetingGlob glob;
    return glob;
}

namespace {

// Bound to the node the request began on, unlike current_request, which looks up whichever battle
// system stands now. A freed owner gives nullptr.
MapTargetRequest* request_of(const eng::WeakRef<eng::Node>& owner) {
    auto* battle = dynamic_cast<TargetingBattle*>(owner.get());
    return battle ? &battle->map_target_request() : nullptr;
}

MapTargetRequest* current_request() {
    TargetingBattle* battle = Glob::get().system<TargetingBattle>();
    return battle ? &battle->map_target_request() : nullptr;
}

// Answers landing before the same frame's check: the last one stored is the one returned.
void resolve(const eng::WeakRef<eng::Node>& owner, std::shared_ptr<TargetResult> result) {
    MapTargetRequest* s = request_of(owner);
    // A null result is turned into an invalid one because the waiting loop takes a null answer to
    // mean "not yet". Answers arriving after the request has ended are dropped.
    if (s && s->is_targeting) s->targeting_answer = result ? std::move(result) : TargetResult::invalid();
}

}  // namespace

bool TargetingGlob::is_targeting() const {
    const MapTargetRequest* s = current_request();
    return s && s->is_targeting;
}

TargetingReticle* TargetingGlob::reticle() const {
    const MapTargetRequest* s = current_request();
    return s ? s->targeting_reticle.get() : nullptr;
}

eng::Task<std::shared_ptr<TargetResult>> TargetingGlob::request_target(std::shared_ptr<TargetRequest> req) {
    TargetingBattle* battle = Glob::get().owner<TargetingBattle>(Log, "request_target");
    if (!battle) co_return TargetResult::invalid();
    MapTargetRequest* system = &battle->map_target_request();
    // The refusals all return before any state is set or signal emitted, so they have nothing to
    // undo and leave a running request alone.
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
    const eng::WeakRef<eng::Node> owner(dynamic_cast<eng::Node*>(battle));
    // Set before the reticle joins the map, because resolve ignores answers while this is false. A
    // leftover answer would end the wait at once, so it is cleared too.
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
        MapTargetRequest* s = request_of(owner);
        if (s && s->targeting_reticle.get() == self) resolve(owner, TargetResult::invalid());
    });
    // The map owns the reticle from here on; the request keeps only a weak reference.
    system->targeting_reticle =
        eng::WeakRef<TargetingReticle>(static_cast<TargetingReticle*>(map->add_child(std::move(owned))));
    // The battle's start signal lives for the run, so it outlasts the system it came through.
    GlobSignal<>* battle_started = &battle->targeting_battle_started();
    eng::Connection on_battle = battle_started->connect([owner] { resolve(owner, TargetResult::invalid()); });
    eng::Connection on_shutdown =
        ZoneGlob::get().map_shutting_down.connect([owner] { resolve(owner, TargetResult::invalid()); });
    // The loop below fetches the state anew on each pass, as the battle system may be freed during
    // a frame's wait. An answer already given by a listener ends it without waiting.
    targeting_started.emit();

    while (request_of(owner) && !request_of(owner)->targeting_answer) co_await eng::next_frame();

    std::shared_ptr<TargetResult> result = TargetResult::invalid();
    // The earlier system pointer may dangle after the wait, so it is not used again.
    if (MapTargetRequest* s = request_of(owner)) {
        if (TargetingReticle* reticle = s->targeting_reticle.get()) reticle->queue_free();
        s->targeting_reticle.reset();
        result = std::move(s->targeting_answer);
        s->targeting_answer.reset();
        s->is_targeting = false;
    }
    // Both signals can outlive the request, so its handlers would pile up if left connected.
    if (battle_started->is_connected(on_battle)) battle_started->disconnect(on_battle);
    if (ZoneGlob::get().map_shutting_down.is_connected(on_shutdown))
        ZoneGlob::get().map_shutting_down.disconnect(on_shutdown);
    // Comes after is_targeting is cleared, so a listener may start the next request. It is emitted
    // even if the battle system is gone, to pair with targeting_started.
    targeting_ended.emit();
    co_return result;
}

}  // namespace quib
