/*
 * Builds both pages of the chooser once, in the constructor, and afterwards only shows one holder
 * and hides the other. A job button leads to show_job, which records the job and relabels the same
 * hero buttons for it. A hero button then emits hero_picked with that recorded job and its own
 * index, so the pair depends on show_job having run last for the job on display.
 */
#include "main/ui/widget/hero_picker/hero_picker_widget.h"

#include "engine/ui/box_container.h"
#include "main/glob.h"
#include "main/hero/hero_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/unique_part.h"

namespace quib {

namespace {

std::unique_ptr<NinePatchButton> picker_button(const std::string& text, UiColor slot) {
    auto button = std::make_unique<NinePatchButton>();
    button->set_button_text(text);
    button->set_by_id = slot;
    button->font_size_id = FontGlob::XX_SMALL;
    button->set_custom_minimum_size(HeroPickerWidget::ButtonSize);
    return button;
}

std::unique_ptr<eng::VBoxContainer> column() {
    auto box = std::make_unique<eng::VBoxContainer>();
    box->set_mouse_filter(eng::MouseFilter::IGNORE);
    box->add_theme_constant_override("separation", 6);
    return box;
}

}  // namespace

HeroPickerWidget::HeroPickerWidget() {
    set_name("HeroPickerWidget");
    set_mouse_filter(eng::MouseFilter::IGNORE);
    job_holder_ = add_unique_part(*this, *this, "JobHolder", column());
    heroes_holder_ = add_unique_part(*this, *this, "HeroesHolder", column());

    using Handler = void (HeroPickerWidget::*)();
    // Indexed by the numeric value of Job, so the order here must match the enum; a swapped pair
    // would make a button open another job's heroes.
    const std::array<Handler, JobGlob::JOB_COUNT> handlers{
        &HeroPickerWidget::_on_bandit_button_pressed, &HeroPickerWidget::_on_brute_button_pressed,
        &HeroPickerWidget::_on_jester_button_pressed, &HeroPickerWidget::_on_monk_button_pressed,
        &HeroPickerWidget::_on_ranger_button_pressed, &HeroPickerWidget::_on_reaper_button_pressed};
    for (Job job : JobGlob::get_job_ids()) {
        const size_t i = static_cast<size_t>(job);
        auto* button = static_cast<NinePatchButton*>(job_holder_->add_child(
            picker_button(Glob::pretty_enum(JobGlob::get_job_name(job)), UiColor::BUTTON_INFO)));
        button->set_name(Glob::pretty_enum(JobGlob::get_job_name(job)) + "Button");
        button->pressed.connect(this, handlers[i]);
        job_buttons_[i] = button;
    }
    // The index bound to the signal counts from 0 while the node name counts from 1: HeroButton1
    // reports hero 0.
    for (int i = 0; i < HeroButtonCount; ++i) {
        const std::string name = "HeroButton" + std::to_string(i + 1);
        auto* button =
            add_unique_part(*this, *heroes_holder_, name.c_str(), picker_button("", UiColor::BUTTON));
        button->pressed.connect(this, &HeroPickerWidget::_on_hero_button_pressed, eng::ConnectFlags::NONE, i);
        hero_buttons_[static_cast<size_t>(i)] = button;
    }
    back_button_ = static_cast<NinePatchButton*>(
        heroes_holder_->add_child(picker_button("Back", UiColor::BUTTON_CANCEL)));
    back_button_->set_name("BackButton");
    back_button_->pressed.connect(this, &HeroPickerWidget::_on_back_to_jobs_button_pressed);
}

void HeroPickerWidget::_ready() {
    job_holder_->show();
    heroes_holder_->hide();
}

// Buttons are matched to heroes by position, and those past the end of the job's list are hidden.
// With two heroes, buttons 0 and 1 get names and button 2 disappears, keeping its old text unseen.
// A list longer than HeroButtonCount shows just its first entries.
void HeroPickerWidget::show_job(Job job_id) {
    current_job_ = job_id;
    job_holder_->hide();
    heroes_holder_->show();
    const std::vector<std::string>& heroes = HeroGlob::JobHeroEnumMap[static_cast<size_t>(job_id)];
    for (size_t i = 0; i < hero_buttons_.size(); ++i) {
        const bool used = i < heroes.size();
        if (used) hero_buttons_[i]->set_button_text(Glob::pretty_enum(heroes[i]));
        hero_buttons_[i]->set_visible(used);
    }
}

void HeroPickerWidget::_on_hero_button_pressed(int hero_id) { hero_picked.emit(current_job_, hero_id); }

// current_job_ keeps the last job shown, so get_current_job still returns it while the job list is
// up.
void HeroPickerWidget::_on_back_to_jobs_button_pressed() {
    job_holder_->show();
    heroes_holder_->hide();
}

}  // namespace quib
