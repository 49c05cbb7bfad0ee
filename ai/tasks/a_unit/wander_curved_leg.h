#pragma once

#include <string>
#include <vector>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace quib {

class MoveToController;

// Walks the chosen leg, now and then with a sideways kink, then stands a moment.
class WanderCurvedLeg : public eng::BtTask {
    ENG_CLASS_STATIC(WanderCurvedLeg)
public:
    static constexpr double _CHAINED_CHANCE = 0.3;
    static constexpr double _HOP_OFFSET_PX = 40.0;
    static constexpr double _MIN_CHAIN_LENGTH = 2.0 * _HOP_OFFSET_PX;
    static constexpr double _ARRIVAL_SETTLE_MIN = 0.15;
    static constexpr double _ARRIVAL_SETTLE_MAX = 0.35;

    eng::StringName move_to_var = "move_to_position";
    std::string get_label() const override { return "Wander Curved Leg"; }

    // The points the leg passes, the destination last.
    static std::vector<eng::Vector2> plan_hops(eng::Vector2 from, eng::Vector2 to,
                                               const eng::PackedVector2Array& polygon);
    const std::vector<eng::Vector2>& hops() const { return hops_; }

protected:
    void enter() override;
    eng::BtStatus tick(double dt) override;
    void exit() override;

private:
    enum class Stage { WALKING, SETTLING, DONE };
    // Starts the next hop, or the settle after the last one.
    void start_hop();
    void drop_controller();

    std::vector<eng::Vector2> hops_;
    size_t next_hop_ = 0;
    eng::WeakRef<MoveToController> controller_;
    eng::Connection reached_;
    bool arrived_ = false;
    Stage stage_ = Stage::DONE;
    double settle_left_ = 0.0;
};

}  // namespace quib
