#pragma once

#include <memory>
#include <string_view>

#include "engine/core/object.h"
#include "main/glob.h"

namespace quib {

class TargetingReticle;
struct TargetResult;

// The player's map target request: at most one runs, with its reticle and the answer it waits for.
struct MapTargetRequest {
    bool is_targeting = false;
    eng::WeakRef<TargetingReticle> targeting_reticle;
    std::shared_ptr<TargetResult> targeting_answer;
};

// What the targeting asks of the battle: whether one runs, its start (which ends a map target
// request unanswered) and the request's state, which the battle system holds. The battle system
// fills it in, so the targeting need not know the battle.
class TargetingBattle {
public:
    // The name the battle system stands under in the root scene, where the targeting looks for it.
    static constexpr std::string_view NodeName = "BattleSystem";

    virtual ~TargetingBattle() = default;
    virtual bool targeting_battle_active() const = 0;
    // The battle facade's signal, which lives for the whole run.
    virtual GlobSignal<>& targeting_battle_started() = 0;
    virtual MapTargetRequest& map_target_request() = 0;
};

}  // namespace quib
