/*
 * Declares the popup that holds the budget, watches its hero rows and ends itself through
 * close_menu. Its state is the renown read on opening, weak references to the rows and a flag that
 * turns later buy and close calls into no-ops.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"

namespace eng {
class Range;
class VBoxContainer;
}  // namespace eng

namespace quib {

class BonfireHeroRow;
class NinePatchButton;
class QuibTextLabel;

// The bonfire's menu: the chief plans heals and stat points for the heroes against its renown, and
// Buy pays the whole plan at once. Nothing is spent or changed before Buy.
class BonfireMenu : public eng::Control {
public:
    // Used for both growing and shrinking, so the node lives on for about this many seconds after
    // closing.
    static constexpr double TweenTime = 0.3;
    // The doubled percent sign prints as one: with a cost of 1 the text ends in "1R", the closing
    // colour tag and "per 1%".
    static constexpr const char* HpCostFormat = "HP: [color=green]%dR[/color] per 1%%";
    static constexpr const char* StatCostFormat = "STAT: [color=green]%dR[/color] per 1";

    BonfireMenu();
    ~BonfireMenu() override;
    std::string get_class_name() const override { return "BonfireMenu"; }

    // Emitted once, before the shrink starts, so the menu still exists while handlers run.
    eng::Signal<> closing;

    // Read in _ready and not updated afterwards.
    int _total_renown = 0;
    std::vector<eng::WeakRef<BonfireHeroRow>> rows;

    void close_menu();
    void refresh_budget();
    void buy();
    int get_total_pending_cost() const;
    int get_remaining_budget() const;
    void open_wiki(const std::string& wiki_key);

    NinePatchButton* buy_button() const { return buy_; }
    NinePatchButton* cancel_button() const { return cancel_; }
    NinePatchButton* close_button() const { return close_; }
    QuibTextLabel* renown_label() const { return renown_label_; }
    eng::Range* renown_bar() const { return renown_bar_; }
    QuibTextLabel* hp_cost_label() const { return hp_cost_; }
    QuibTextLabel* stat_cost_label() const { return stat_cost_; }
    bool is_closed() const { return closed_; }

protected:
    void _ready() override;

private:
    eng::Task<void> shrink_away();

    // The node tree owns these parts. They are set in the constructor, so the accessors work
    // before _ready.
    NinePatchButton* close_ = nullptr;
    QuibTextLabel* renown_label_ = nullptr;
    eng::VBoxContainer* hero_rows_ = nullptr;
    NinePatchButton* buy_ = nullptr;
    NinePatchButton* cancel_ = nullptr;
    eng::Range* renown_bar_ = nullptr;
    QuibTextLabel* hp_cost_ = nullptr;
    QuibTextLabel* stat_cost_ = nullptr;
    // Goes from false to true once and is not reset; a closed menu cannot be reopened.
    bool closed_ = false;
};

}  // namespace quib
