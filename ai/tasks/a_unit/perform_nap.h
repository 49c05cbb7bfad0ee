/*
 * Declares the nap task with its tuning times in seconds, its cooldown variable and the two
 * countdowns that enter refills.
 */
#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/variant.h"

namespace quib {

class EmoteBubble;

// Naps on the spot under a sleeping bubble, renewed now and then.
class PerformNap : public eng::BtTask {
    ENG_CLASS_STATIC(PerformNap)
public:
    static constexpr double _MIN_DURATION = 8.0;
    static constexpr double _MAX_DURATION = 15.0;
    static constexpr double _COOLDOWN = 60.0;
    // This is shorter than the shortest nap, so every nap that runs its course renews its bubble
    // at least once.
    static constexpr double _ZZZ_RESPAWN = 2.5;

    eng::StringName cooldown_var = "nap_cooldown_until";

    std::string get_label() const override { return "PerformNap"; }
    double nap_left() const { return nap_left_; }
    EmoteBubble* bubble() const;

protected:
    void enter() override;
    eng::BtStatus tick(double dt) override;
    void exit() override;

private:
    void show_bubble();
    double nap_left_ = 0.0;
    double renew_left_ = 0.0;
    // The reference is weak, so it reads as null once the bubble has been destroyed.
    eng::WeakRef<EmoteBubble> bubble_;
};

}  // namespace quib
