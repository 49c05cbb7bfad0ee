#pragma once

#include <functional>
#include <string>

#include "engine/core/node2d.h"
#include "engine/core/task.h"

namespace quib {

class QuibTextLabel;
class UnitRoot;

// Floating text over the active hero announcing what a battle or a quest earned, one line each.
// Places itself, plays once and frees itself.
class RewardPopup : public eng::Node2D {
public:
    static constexpr double ScaleInTime = 0.58;
    static constexpr double HoldTime = 2.3;
    static constexpr double ScaleOutTime = 0.48;
    static constexpr double DriftHeight = 22.0;
    static constexpr double VerticalLift = 20.0;

    RewardPopup();
    std::string get_class_name() const override { return "RewardPopup"; }

    // Shows one popup on the map's interface layer over the active hero; nothing when every amount is
    // 0 or less, or when there is no hero, tracker or layer.
    static RewardPopup* show_popup(int xp, int renown, int fatigue = 0);
    // The hero a popup floats over (the led one, else the first of the loadout); the party fills it
    // in, since the interface kit stands below the party.
    static std::function<UnitRoot*()>& hero_to_show_over();

    int xp = 0;
    int renown = 0;
    int fatigue = 0;

    eng::Node2D* scale_node() const { return scale_node_; }
    QuibTextLabel* xp_label() const { return xp_label_; }
    QuibTextLabel* renown_label() const { return renown_label_; }
    QuibTextLabel* fatigue_label() const { return fatigue_label_; }

protected:
    void _ready() override;

private:
    eng::Task<void> run();
    eng::Node2D* scale_node_ = nullptr;
    QuibTextLabel* xp_label_ = nullptr;
    QuibTextLabel* renown_label_ = nullptr;
    QuibTextLabel* fatigue_label_ = nullptr;
};

}  // namespace quib
