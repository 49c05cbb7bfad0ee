/*
 * Builds a column with a button and a lamp for each job, and below them a label with the number of
 * picks. A press reaches on_job_button_pressed with its job, which lets the PartySelect screen
 * change its picks and then redraws from them. The page keeps no picks of its own, so
 * refresh_picks can be called at any time after construction to bring lamps and count in line with
 * the screen.
 */
#include "main/party/job_buttons_page.h"

#include "engine/core/log.h"
#include "engine/ui/box_container.h"
#include "main/glob.h"
#include "main/party/party_select.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/unique_part.h"
#include "main/ui/widget/on_off_indicator/on_off_ui_indicator.h"

namespace quib {

JobButtonsPage::JobButtonsPage() {
    set_name("JobButtonsPage");
    set_mouse_filter(eng::MouseFilter::IGNORE);
    auto column = std::make_unique<eng::VBoxContainer>();
    column->set_mouse_filter(eng::MouseFilter::IGNORE);
    column->add_theme_constant_override("separation", 12);
    auto* box = static_cast<eng::VBoxContainer*>(add_child(std::move(column)));
    for (JobGlob::Job job : JobGlob::get_job_ids()) {
        // Part names count from 1 and jobs from 0, so job 0 gets JobButton1 and Job1Indicator.
        const int k = static_cast<int>(job) + 1;
        auto row = std::make_unique<eng::HBoxContainer>();
        row->set_mouse_filter(eng::MouseFilter::IGNORE);
        row->add_theme_constant_override("separation", 16);
        auto* line = static_cast<eng::HBoxContainer*>(box->add_child(std::move(row)));
        auto button = std::make_unique<NinePatchButton>();
        button->set_button_text(Glob::pretty_enum(JobGlob::get_job_name(job)));
        button->set_by_id = UiColor::BUTTON_INFO;
        button->font_size_id = FontGlob::SMALL;
        button->set_custom_minimum_size(ButtonSize);
        auto* pressed = add_unique_part(*this, *line, eng::strf("JobButton%d", k).c_str(), std::move(button));
        // The job is bound to the connection, so one handler serves all the buttons.
        pressed->pressed.connect(this, &JobButtonsPage::on_job_button_pressed, eng::ConnectFlags::NONE,
                                 static_cast<int>(job));
        // The job's value is the array index, so it must stay below JOB_COUNT.
        buttons_[static_cast<size_t>(job)] = pressed;
        auto lamp = std::make_unique<OnOffUiIndicator>();
        lamp->set_v_size_flags(eng::SizeFlags::SHRINK_CENTER);
        lamps_[static_cast<size_t>(job)] =
            add_unique_part(*this, *line, eng::strf("Job%dIndicator", k).c_str(), std::move(lamp));
    }
    auto label = std::make_unique<QuibTextLabel>();
    label->set_font_size_id(FontGlob::MED);
    label->set_fit_content(true);
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    count_label_ = add_unique_part(*this, *box, "HeroMaxCountLabel", std::move(label));
}

void JobButtonsPage::_ready() {
    // The screen must be known by now, or the page opens with its lamps off whatever is picked.
    refresh_picks();
    buttons_[0]->grab_focus();
}

void JobButtonsPage::on_job_button_pressed(int job_id) {
    if (PartySelect* screen = party_select.get()) screen->on_job_selected(job_id);
    refresh_picks();
}

void JobButtonsPage::refresh_picks() {
    const PartySelect* screen = party_select.get();
    // All lamps are set again, not just the pressed job's, because a third pick also drops the
    // oldest one.
    for (JobGlob::Job job : JobGlob::get_job_ids())
        lamps_[static_cast<size_t>(job)]->set_is_active(screen &&
                                                        screen->is_job_selected(static_cast<int>(job)));
    // Without a screen the label reads PARTY: 0/2; with one pick it reads PARTY: 1/2.
    const size_t count = screen ? screen->selected_jobs.size() : 0;
    count_label_->set_text(eng::strf(PartySelect::HeroMaxCountText, std::to_string(count).c_str()));
}

}  // namespace quib
