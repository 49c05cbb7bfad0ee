#pragma once

#include <array>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/control.h"
#include "main/job/job_glob.h"

namespace quib {

class NinePatchButton;
class OnOffUiIndicator;
class PartySelect;
class QuibTextLabel;

// Party select's left column: one button and one lamp per job, and how many heroes are picked.
class JobButtonsPage : public eng::Control {
public:
    static constexpr eng::Vector2 ButtonSize{220.0, 60.0};

    JobButtonsPage();
    std::string get_class_name() const override { return "JobButtonsPage"; }

    // Set before the page enters the tree.
    eng::WeakRef<PartySelect> party_select;

    // A job button's press: toggles the job on the screen, then shows the picks.
    void on_job_button_pressed(int job_id);
    // Lamps on for the picked jobs, and the count.
    void refresh_picks();

    NinePatchButton* job_button(int job_id) const { return buttons_[static_cast<size_t>(job_id)]; }
    OnOffUiIndicator* job_indicator(int job_id) const { return lamps_[static_cast<size_t>(job_id)]; }
    QuibTextLabel* count_label() const { return count_label_; }

protected:
    void _ready() override;

private:
    std::array<NinePatchButton*, JobGlob::JOB_COUNT> buttons_{};
    std::array<OnOffUiIndicator*, JobGlob::JOB_COUNT> lamps_{};
    QuibTextLabel* count_label_ = nullptr;
};

}  // namespace quib
