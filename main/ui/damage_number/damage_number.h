#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "main/unit/damage_packet.h"
#include "main/unit/unit_enums.h"

namespace eng {
class RichTextLabel;
}

namespace quib {

// The number that jumps out of a hurt unit. Its colour tells whose unit was hurt and how, its size
// grows with the amount, and numbers dropped together fan out by their slot. It animates itself frame
// by frame, so a hit builds nothing. Once done it frees itself, unless `kept`: then it hides where it
// is, idle until shown again.
class DamageNumber : public eng::Node2D {
public:
    static constexpr double UpAmount = 100.0;
    static constexpr double UpTweenTime = 0.2;
    static constexpr double DownTweenTime = 0.4;
    static constexpr double AlphaFactor = 4.0;
    static constexpr double AirPauseTime = 0.55;
    static constexpr eng::Vector2 BaseScale{1.8, 1.8};
    static constexpr double DotScaleFactor = 0.75;
    static constexpr double PopInTime = 0.15;
    static constexpr double SlotSideOffset = 50.0;
    static constexpr double SlotRowHeight = 65.0;
    static constexpr double OddSlotLift = 30.0;
    // How long the wiggles may already have run when the number appears.
    static constexpr double WiggleStartSpread = 0.9;

    static eng::Color color_for(UnitTeam team, DamagePacket::DamageType type);
    // clamp(sqrt(amount / 50), 0.7, 1.6): bigger hits show bigger.
    static double magnitude_boost(int damage_amount);
    // The offset a slot adds before the number's own scale: sides alternate, rows of two rise.
    static eng::Vector2 slot_offset(int slot_index, eng::Vector2 scale);

    DamageNumber();
    std::string get_class_name() const override { return "DamageNumber"; }

    int damage_amount = -1;
    double text_y_offset = 0.0;
    UnitTeam team = UnitTeam::PARTY;
    DamagePacket::DamageType damage_type = DamagePacket::DamageType::DIRECT;
    int slot_index = 0;
    // The unit it floats over, for the view that shows it.
    eng::ObjectId unit_id = 0;
    // Read after `done`: hide and wait instead of being freed.
    bool kept = false;

    eng::Signal<> done;

    // Shows the number from the start with the fields as set now: once on the layer, and again
    // each time an idle one is taken back.
    void play();
    // Hidden after its run, waiting to be shown again.
    bool is_idle() const { return idle_; }

    eng::RichTextLabel* damage_text() const { return damage_text_; }
    eng::Node2D* x_holder() const { return x_holder_; }
    // The scale the pop-in settles on.
    eng::Vector2 final_scale() const { return final_scale_; }

    void _process(double delta) override;

private:
    // Pop-in, the text's rise, hang, fade and fall, and the wiggles, `life_` seconds in.
    void pose();
    void finish();

    eng::RichTextLabel* damage_text_ = nullptr;
    eng::Node2D* x_holder_ = nullptr;
    eng::Vector2 final_scale_{1.0, 1.0};
    // Where the text rests, and the colour it was last given.
    double text_rest_y_ = 0.0;
    eng::Color text_color_{0.0, 0.0, 0.0, 0.0};
    double life_ = 0.0;
    bool idle_ = false;
    // The two wiggle tracks: their clocks, started at random points.
    double wiggle_clock_[2] = {0.0, 0.0};
};

}  // namespace quib
