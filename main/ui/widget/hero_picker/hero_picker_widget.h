#pragma once

#include <array>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/control.h"
#include "main/job/job_glob.h"

namespace eng {
class VBoxContainer;
}

namespace quib {

class NinePatchButton;

// A two-step chooser: one of the six jobs, then one of that job's heroes.
class HeroPickerWidget : public eng::Control {
public:
    using Job = JobGlob::Job;
    static constexpr int HeroButtonCount = 3;
    static constexpr eng::Vector2 ButtonSize{200.0, 40.0};

    HeroPickerWidget();
    std::string get_class_name() const override { return "HeroPickerWidget"; }

    // Shows the job's heroes in place of the job list.
    void show_job(Job job_id);
    Job get_current_job() const { return current_job_; }

    // The job buttons', hero buttons' and back button's handlers.
    void _on_bandit_button_pressed() { show_job(Job::BANDIT); }
    void _on_brute_button_pressed() { show_job(Job::BRUTE); }
    void _on_jester_button_pressed() { show_job(Job::JESTER); }
    void _on_monk_button_pressed() { show_job(Job::MONK); }
    void _on_ranger_button_pressed() { show_job(Job::RANGER); }
    void _on_reaper_button_pressed() { show_job(Job::REAPER); }
    void _on_hero_button_pressed(int hero_id);
    // Screens call it too, to bring the picker back to its job list.
    void _on_back_to_jobs_button_pressed();

    eng::Signal<Job, int> hero_picked;

    eng::VBoxContainer* job_holder() const { return job_holder_; }
    eng::VBoxContainer* heroes_holder() const { return heroes_holder_; }
    NinePatchButton* job_button(Job job) const { return job_buttons_[static_cast<size_t>(job)]; }
    NinePatchButton* hero_button(int index) const { return hero_buttons_[static_cast<size_t>(index)]; }
    NinePatchButton* back_button() const { return back_button_; }

protected:
    void _ready() override;

private:
    Job current_job_ = Job::BANDIT;
    eng::VBoxContainer* job_holder_ = nullptr;
    eng::VBoxContainer* heroes_holder_ = nullptr;
    std::array<NinePatchButton*, JobGlob::JOB_COUNT> job_buttons_{};
    std::array<NinePatchButton*, HeroButtonCount> hero_buttons_{};
    NinePatchButton* back_button_ = nullptr;
};

}  // namespace quib
