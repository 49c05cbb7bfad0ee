/*
 * Gathers the facings that differ from the current one and requests a random one of them.
 */
#include "ai/tasks/a_unit/bt_face_random_direction.h"

#include <array>

#include "engine/core/random.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

eng::BtStatus BtFaceRandomDirection::tick(double) {
    auto* unit = get_agent_as<UnitRoot>();
    UnitSkeleton* skeleton = unit ? unit->get_skeleton() : nullptr;
    if (!skeleton) return eng::BtStatus::FAILURE;
    // Three places are enough as long as the current facing is one of the four listed below, since
    // that one is left out.
    std::array<UnitFacing, 3> others{};
    size_t count = 0;
    for (UnitFacing facing : {UnitFacing::UP, UnitFacing::DOWN, UnitFacing::LEFT, UnitFacing::RIGHT}) {
        if (facing != skeleton->current_facing) others[count++] = facing;
    }
    skeleton->request_facing_update(
        others[static_cast<size_t>(eng::global_rng().randi_range(0, static_cast<int64_t>(count) - 1))]);
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
