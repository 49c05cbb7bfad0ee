/*
 * Shows one party hero as a row of captions, bars and stats. The constructor builds blank widgets;
 * _ready fills them once from the hero's unit data, so later changes to the unit do not reach the
 * labels or bars. The two helpers create the bars and animate their values.
 */
#include "main/menu/select/hero/select_menu_hero.h"

#include "engine/core/tween.h"
#include "main/balance/balance_glob.h"
#include "main/glob.h"
#include "main/hero/hero_glob.h"
#include "main/job/job_glob.h"
#include "main/menu/menu_frame.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/widget/hero_stats/hero_stats_widget.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

NinePatchProgressBar* add_bar(eng::Node& owner, eng::Node& parent, const char* name) {
    auto* bar = add_unique<NinePatchProgressBar>(owner, parent, name);
    bar->set_custom_minimum_size({220.0, 18.0});
    return bar;
}

void tween_bar(eng::Tween& tween, NinePatchProgressBar* bar, double to) {
    tween
        .tween_property<double>(
            bar, [bar] { return bar->get_value(); }, [bar](const double& v) { bar->set_value(v); }, to,
            SelectMenuHero::TweenTime)
        .set_trans(eng::TransitionType::CUBIC);
}

}  // namespace

SelectMenuHero::SelectMenuHero() {
    set_name("SelectMenuHero");
    add_theme_constant_override("separation", 24);
    auto* names = create_child<eng::VBoxContainer>();
    names->set_custom_minimum_size({200.0, 0.0});
    name_ = add_menu_text(*this, *names, "NameLabel", FontGlob::SMALL);
    job_ = add_menu_text(*this, *names, "JobLabel", FontGlob::X_SMALL);
    auto* bars = create_child<eng::VBoxContainer>();
    health_ = add_menu_text(*this, *bars, "HealthNumLabel", FontGlob::X_SMALL);
    hp_bar_ = add_bar(*this, *bars, "HPBar");
    xp_ = add_menu_text(*this, *bars, "XPNumLabel", FontGlob::X_SMALL);
    xp_bar_ = add_bar(*this, *bars, "XPBar");
    stats_ = add_unique<HeroStatsWidget>(*this, *this, "HeroStatsWidget");
}

void SelectMenuHero::_ready() {
    UnitRoot* unit = hero.get();
    const std::shared_ptr<UnitData> data = unit ? unit->unit_data : nullptr;
    // A hero that is gone or has no unit data leaves the row in place with blank texts.
    if (!data) return;
    // The lookup takes the level to be reached: a level 3 hero is measured against the experience
    // for level 4.
    const int xp_needed = BalanceGlob::get_xp_required_for(data->level + 1);
    health_->set_text(std::to_string(data->current_health) + "/" + std::to_string(data->max_health));
    xp_->set_text(std::to_string(data->xp) + "/" + std::to_string(xp_needed));
    hp_bar_->set_max(data->max_health);
    // Health drains from full while experience fills from zero. With 30 of 40 health the text
    // reads 30/40 at once, and the bar slides from 40 down to 30 over TweenTime.
    hp_bar_->set_value(data->max_health);
    xp_bar_->set_max(xp_needed);
    xp_bar_->set_value(0);
    std::shared_ptr<eng::Tween> bars = create_tween();
    // Without this the experience bar would wait until the health bar has finished.
    bars->set_parallel(true);
    tween_bar(*bars, hp_bar_, data->current_health);
    tween_bar(*bars, xp_bar_, data->xp);
    name_->set_text(Glob::pretty_enum(HeroGlob::get_hero_name(data->job_id, data->unit_id)));
    job_->set_text(Glob::pretty_enum(JobGlob::get_job_name(static_cast<JobGlob::Job>(data->job_id))));
    stats_->data = data;
    stats_->update_from_data();
}

}  // namespace quib
