#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/box_container.h"

namespace eng {
class Range;
}  // namespace eng

namespace quib {

class HeroStatsWidget;
class QuibTextLabel;
class UnitData;

// One hero's experience bar on the rewards screen: it pays the reward into the hero's record a level
// at a time, filling the bar and levelling the hero up as it goes.
class HeroXpProgress : public eng::HBoxContainer {
public:
    static constexpr double MaxProgressTweenTime = 1.8;
    static constexpr double MinProgressTweenTime = 0.5;
    static constexpr double ProcessWaitTime = 0.1;
    static constexpr double FadeInTime = 0.5;

    HeroXpProgress();
    ~HeroXpProgress() override;
    std::string get_class_name() const override { return "HeroXpProgress"; }

    int unit_id = 0;
    // Experience still to pay.
    int xp_reward = 0;
    std::shared_ptr<UnitData> data;
    int next_xp = 0;
    int xp_to_tick = 0;
    int starting_xp = 0;
    bool is_first_run = true;
    bool did_perfect_level_up = false;

    eng::Signal<> animations_complete;

    eng::Task<void> activate();
    bool is_complete() const { return complete_; }

    eng::Range* xp_progress() const { return bar_; }
    QuibTextLabel* xp_label() const { return xp_label_; }
    QuibTextLabel* next_label() const { return next_label_; }
    QuibTextLabel* name_label() const { return name_label_; }
    QuibTextLabel* job_label() const { return job_label_; }

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    eng::Task<void> pay();
    void finish();
    void set_bar_from_record();
    void inject_level_reward();
    void refresh_labels();

    eng::Range* bar_ = nullptr;
    QuibTextLabel* xp_label_ = nullptr;
    QuibTextLabel* next_label_ = nullptr;
    QuibTextLabel* name_label_ = nullptr;
    QuibTextLabel* job_label_ = nullptr;
    HeroStatsWidget* stats_ = nullptr;
    double since_labels_ = 0.0;
    bool complete_ = false;
};

}  // namespace quib
