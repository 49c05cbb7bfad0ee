/*
 * Declares a row that holds one hero's plan and prices it. The owner connects to pending_changed
 * and must answer with refresh_clamps, since the row does not know the total budget.
 */
#pragma once

#include <array>
#include <string>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"
#include "main/unit/unit_enums.h"

namespace quib {

class NinePatchButton;
class NinePatchSlider;
class QuibTextLabel;
class UnitRoot;

// One hero at the bonfire: a heal slider and a plus and minus per stat, planned against the menu's
// remaining renown and applied only when the menu buys.
class BonfireHeroRow : public eng::Control {
public:
    // Renown for each started percent of the hero's maximum health, so the same price heals more
    // on a hero with more health.
    static constexpr int HealCostPerPercent = 1;
    static constexpr int StatBoostCost = 20;
    static constexpr eng::Vector2 RowSize{1000.0, 120.0};

    BonfireHeroRow();
    ~BonfireHeroRow() override;
    std::string get_class_name() const override { return "BonfireHeroRow"; }

    // Emitted after the plan has changed, so a listener can read the new costs straight away.
    eng::Signal<> pending_changed;
    eng::Signal<const std::string&> wiki_requested;

    eng::WeakRef<UnitRoot> hero_root;
    // Planned points, indexed by the UnitStat value; minus stops at zero.
    std::array<int, 3> pending_stats{0, 0, 0};
    // The highest health the slider may target, not an amount to heal. It is 0 until the first
    // refresh_clamps, which therefore has to run before the slider is used.
    int _affordable_heal_cap = 0;

    void set_hero(UnitRoot* hero);
    int get_pending_heal_amount() const;
    int get_pending_heal_cost() const;
    int get_pending_stat_cost() const;
    int get_pending_cost() const { return get_pending_heal_cost() + get_pending_stat_cost(); }
    void apply();
    // Expects the budget left after all rows' plans, this row's included.
    void refresh_clamps(int menu_remaining_budget);

    void plus(UnitStat stat);
    void minus(UnitStat stat);

    NinePatchSlider* heal_slider() const { return slider_; }
    QuibTextLabel* heal_cost_label() const { return heal_label_; }
    // Indexes without a bounds check, as the other stat accessors do, so pass only the three stats
    // shown in the row.
    NinePatchButton* plus_button(UnitStat stat) const { return plus_[static_cast<size_t>(stat)]; }
    NinePatchButton* minus_button(UnitStat stat) const { return minus_[static_cast<size_t>(stat)]; }
    NinePatchButton* help_button(UnitStat stat) const { return help_[static_cast<size_t>(stat)]; }
    QuibTextLabel* stat_label(UnitStat stat) const { return stat_labels_[static_cast<size_t>(stat)]; }

protected:
    void _ready() override;

private:
    int current_health() const;
    int max_health() const;
    void on_slider_changed(double value);
    void write_heal_label();
    void write_stat_label(UnitStat stat);

    eng::Control* portrait_ = nullptr;
    NinePatchSlider* slider_ = nullptr;
    QuibTextLabel* heal_label_ = nullptr;
    std::array<QuibTextLabel*, 3> stat_labels_{};
    std::array<NinePatchButton*, 3> minus_{};
    std::array<NinePatchButton*, 3> plus_{};
    std::array<NinePatchButton*, 3> help_{};
    bool clamping_ = false;
};

}  // namespace quib
