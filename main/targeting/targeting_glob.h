#pragma once

#include <memory>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "main/glob.h"
#include "main/targeting/target_request.h"
#include "main/targeting/targeting_reticle.h"

namespace quib {

// The player's map target requests; at most one runs at a time, so starts and ends alternate.
class TargetingGlob {
public:
    static constexpr LogTag Log{"[Targeting]"};
    static TargetingGlob& get();

    static constexpr const char* ReticleScene = "main/targeting/targeting_reticle";

    DebugCommands DEBUG_COMMANDS;

    // The request lives in the battle system under the root scene; without one none runs.
    bool is_targeting() const;
    // The running request's reticle, or nullptr.
    TargetingReticle* reticle() const;

    // Waits for the player's pick; a refused, cancelled or interrupted request gives an invalid result.
    eng::Task<std::shared_ptr<TargetResult>> request_target(std::shared_ptr<TargetRequest> req);

    GlobSignal<> targeting_started;
    GlobSignal<> targeting_ended;

private:
    TargetingGlob() = default;
};

}  // namespace quib
