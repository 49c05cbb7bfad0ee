#pragma once

#include "engine/core/object.h"
#include "engine/ui/box_container.h"
#include "main/unit/unit_root.h"

namespace quib {

class HeroStatsWidget;
class NinePatchProgressBar;
class QuibTextLabel;
class UnitRoot;

// One hero of the loadout on the select hub: name, job, health and experience with their bars, and
// level and stats.
class SelectMenuHero : public eng::HBoxContainer {
public:
    static constexpr double TweenTime = 0.75;

    SelectMenuHero();
    std::string get_class_name() const override { return "SelectMenuHero"; }

    // Set before the row enters the tree.
    eng::WeakRef<UnitRoot> hero;

    QuibTextLabel* name_label() const { return name_; }
    QuibTextLabel* job_label() const { return job_; }
    QuibTextLabel* health_num_label() const { return health_; }
    QuibTextLabel* xp_num_label() const { return xp_; }
    NinePatchProgressBar* hp_bar() const { return hp_bar_; }
    NinePatchProgressBar* xp_bar() const { return xp_bar_; }

protected:
    void _ready() override;

private:
    QuibTextLabel* name_ = nullptr;
    QuibTextLabel* job_ = nullptr;
    QuibTextLabel* health_ = nullptr;
    QuibTextLabel* xp_ = nullptr;
    NinePatchProgressBar* hp_bar_ = nullptr;
    NinePatchProgressBar* xp_bar_ = nullptr;
    HeroStatsWidget* stats_ = nullptr;
};

}  // namespace quib
