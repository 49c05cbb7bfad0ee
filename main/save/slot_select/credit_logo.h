#pragma once

#include <array>
#include <string>

#include "engine/anim/skeletal_sprite.h"
#include "engine/core/task.h"

namespace quib {

// The animated logo of a credit splash: two loops, and always exactly one random one-shot running,
// never on the same track twice in a row.
class CreditLogo : public eng::SkeletalSprite {
public:
    enum Style { PAVO = 0, MARROW = 1 };
    // Tracks by animation: the loops on 0 and 1, the one-shots on 2 to 4.
    enum T { SPIN = 0, MW = 1, SHOT_A = 2, SHOT_B = 3, SHOT_C = 4 };
    static constexpr double EmptyMix = 0.08;
    static constexpr double FirstWaitMin = 0.1;
    static constexpr double FirstWaitMax = 1.2;

    explicit CreditLogo(Style style = PAVO);
    std::string get_class_name() const override { return "CreditLogo"; }

    // The animation names, by track.
    const std::array<const char*, 5>& animation_names() const;
    static const char* figure_path(Style style);

    Style style() const { return style_; }
    int last_track() const { return last_track_; }
    void play_random_one_shot();

protected:
    void _ready() override;

private:
    eng::Task<void> start();
    void on_completed(const eng::TrackEntryRef& entry, int track);
    Style style_;
    int last_track_ = -1;
};

}  // namespace quib
