/*
 * Builds one hero's row on the experience page and plays the payment of a reward into that hero's
 * record. The constructor makes the widgets, _ready() finds the record from unit_id and fills
 * them, and activate() fades the row in before running pay(), which loops once per level. The
 * record changes before each bar animation, so the bar catches up with data that is already final.
 * unit_id has to be set before the row enters the tree, and xp_reward before activate().
 */
#include "main/rewards/hero_xp_progress.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "main/balance/balance_glob.h"
#include "main/hero/hero_glob.h"
#include "main/job/job_glob.h"
#include "main/party/party_glob.h"
#include "main/party/reward.h"
#include "main/party/rewards_screen.h"
#include "main/rewards/reward_page.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/unique_part.h"
#include "main/ui/widget/hero_stats/hero_stats_widget.h"
#include "main/unit/unit_data.h"

namespace quib {

HeroXpProgress::HeroXpProgress() {
    set_name("HeroXpProgress");
    add_theme_constant_override("separation", 16);
    set_custom_minimum_size({1100, 86});
    set_mouse_filter(eng::MouseFilter::IGNORE);
    auto names = std::make_unique<eng::VBoxContainer>();
    names->set_custom_minimum_size({220, 80});
    names->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* column = add_unique_part(*this, *this, "Names", std::move(names));
    auto name = reward_parts::text(FontGlob::SMALL);
    name->set_custom_minimum_size({220, 40});
    name_label_ = add_unique_part(*this, *column, "NameLabel", std::move(name));
    auto job = reward_parts::text(FontGlob::X_SMALL);
    job->set_custom_minimum_size({220, 34});
    job_label_ = add_unique_part(*this, *column, "JobLabel", std::move(job));

    auto stats = std::make_unique<HeroStatsWidget>();
    stats->set_custom_minimum_size({260, 80});
    stats_ = add_unique_part(*this, *this, "HeroStatsWidget", std::move(stats));

    auto bar_column = std::make_unique<eng::VBoxContainer>();
    bar_column->set_custom_minimum_size({420, 80});
    bar_column->set_alignment(eng::BoxAlignment::CENTER);
    bar_column->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* bars = add_unique_part(*this, *this, "BarColumn", std::move(bar_column));
    auto bar = std::make_unique<NinePatchProgressBar>();
    bar->set_custom_minimum_size({420, 34});
    bar_ = add_unique_part(*this, *bars, "XPProgress", std::move(bar));
    auto xp = reward_parts::text(FontGlob::X_SMALL);
    xp->set_custom_minimum_size({420, 32});
    xp->set_horizontal_alignment(eng::HAlign::CENTER);
    xp_label_ = add_unique_part(*this, *bars, "XPLabel", std::move(xp));

    auto next = reward_parts::text(FontGlob::SMALL);
    next->set_custom_minimum_size({130, 80});
    next_label_ = add_unique_part(*this, *this, "NextLabel", std::move(next));
}

HeroXpProgress::~HeroXpProgress() = default;

// Without a record the row stays unfilled and pay() finishes at once. The row is transparent until
// activate() fades it in.
void HeroXpProgress::_ready() {
    data = HeroGlob::get().get_hero_data_by_id(unit_id);
    if (data) {
        name_label_->set_text(Glob::pretty_enum(HeroGlob::get_hero_name(data->job_id, data->unit_id)));
        job_label_->set_text(
            Glob::pretty_enum(JobGlob::get_job_name(static_cast<JobGlob::Job>(data->job_id))));
        stats_->data = data;
        set_bar_from_record();
    }
    set_modulate({1, 1, 1, 0});
    refresh_labels();
    set_process(true);
}

// Rewrites the labels about ten times a second, so the number counts up with the bar without
// setting text every frame.
void HeroXpProgress::_process(double delta) {
    since_labels_ += delta;
    if (since_labels_ < ProcessWaitTime) return;
    since_labels_ = 0.0;
    refresh_labels();
}

// The amount is read from the bar, not from the record, because the record already holds the end
// value while the bar is still filling.
void HeroXpProgress::refresh_labels() {
    xp_label_->set_text(eng::strf("%d/%d", static_cast<int>(bar_->get_value()), next_xp));
    const int next_level = data ? data->level + 1 : 0;
    next_label_->set_text("Next:[center]" + std::to_string(next_level) + "[/center]");
}

void HeroXpProgress::set_bar_from_record() {
    starting_xp = data->xp;
    next_xp = BalanceGlob::get_xp_required_for(data->level + 1);
    bar_->set_max(next_xp);
    bar_->set_value(starting_xp);
    stats_->update_from_data();
}

eng::Task<void> HeroXpProgress::activate() {
    auto fade = create_tween();
    fade->tween_property(this, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                         eng::Color{1, 1, 1, 1}, FadeInTime);
    co_await fade;
    co_await pay();
}

// The flag lets animations_complete fire once. The labels are refreshed first because the last
// timed refresh may have caught the bar short of its end.
void HeroXpProgress::finish() {
    if (complete_) return;
    complete_ = true;
    refresh_labels();
    animations_complete.emit();
}

// With 80 of 100 xp and a reward of 50, the first pass pays 20 and leaves 30; the second levels
// the hero up, rereads the record and pays on from the 30. With a reward of 20 the bar fills
// exactly, and the second pass levels up and finishes.
eng::Task<void> HeroXpProgress::pay() {
    while (true) {
        if (!data) {
            finish();
            co_return;
        }
        if (xp_reward <= 0 && !did_perfect_level_up) {
            finish();
            co_return;
        }
        // A later pass is reached when the one before filled the bar, so a level is due without a
        // further check.
        if (!is_first_run) {
            BalanceGlob::get().level_up(*data);
            set_bar_from_record();
            inject_level_reward();
        }
        is_first_run = false;
        if (did_perfect_level_up) {
            finish();
            co_return;
        }
        // At the cap no level follows, so nothing more can be paid.
        if (data->level >= BalanceGlob::MaxLevel) {
            xp_reward = 0;
            finish();
            co_return;
        }
        // The lower bound of 0 covers a record already past next_xp: nothing is paid then, and the
        // next pass levels up.
        xp_to_tick = std::max(0, std::min(xp_reward, next_xp - data->xp));
        xp_reward -= xp_to_tick;
        data->xp += xp_to_tick;
        if (data->xp == next_xp && xp_reward <= 0) did_perfect_level_up = true;
        // Filling half of a bar takes 0.9 seconds; a fifth would take 0.36 and is raised to 0.5.
        const double time =
            std::max(MinProgressTweenTime, MaxProgressTweenTime * xp_to_tick / std::max(1, next_xp));
        auto fill = create_tween();
        fill->tween_property(bar_, &eng::Range::get_value, &eng::Range::set_value,
                             static_cast<double>(starting_xp + xp_to_tick), time);
        co_await fill;
    }
}

// Runs while this row still holds back the accept button, so the new pages are queued before the
// player can leave the experience page.
void HeroXpProgress::inject_level_reward() {
    std::unique_ptr<Reward> level_reward = BalanceGlob::get().get_level_up_reward(*data);
    if (!level_reward) return;
    RewardsScreen* screen = PartyGlob::get().active_party_rewards();
    if (!screen) return;
    // Held until the merge frees it.
    auto* held = static_cast<Reward*>(add_child(std::move(level_reward)));
    screen->inject_reward(*held);
}

}  // namespace quib
