/*
 * Builds and runs the bonfire popup. The constructor lays out the panel, and _ready takes a
 * snapshot of the chief's renown and adds a row for each hero of the active loadout. A change in a
 * row returns through pending_changed to refresh_budget, which sums the plan, rewrites the label
 * and bar and hands the remainder back to the rows so that they can limit themselves. A successful
 * buy pays the sum first, then applies the rows and closes. close_menu gives input back at once
 * and leaves the node to shrink before it frees itself.
 */
#include "main/menu/bonfire/bonfire_menu.h"

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/scene/node_registry.h"
#include "engine/scene/tool_mode.h"
#include "engine/ui/box_container.h"
#include "main/chief/chief_glob.h"
#include "main/glob.h"
#include "main/menu/bonfire/row/bonfire_hero_row.h"
#include "main/menu/menu_glob.h"
#include "main/party/party_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "main/ui/unique_part.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"

namespace quib {

void MenuGlob::register_menu_node_types(eng::NodeRegistry& r) {
    r.add<BonfireMenu, eng::Control>("BonfireMenu").signal("closing", &BonfireMenu::closing);
}

namespace {

constexpr eng::Vector2 PanelAt{154.0, 36.0};
constexpr eng::Vector2 PanelSize{1100.0, 720.0};

// Labels ignore the mouse so that they do not take clicks or hover from the controls around them.
// The caller owns the result until add_unique_part takes it over.
std::unique_ptr<QuibTextLabel> label(FontGlob::FontSize size, eng::Vector2 at, eng::Vector2 extent) {
    auto made = std::make_unique<QuibTextLabel>();
    made->set_font_size_id(size);
    made->set_mouse_filter(eng::MouseFilter::IGNORE);
    made->set_position(at);
    made->set_size(extent);
    return made;
}

std::unique_ptr<NinePatchButton> button(const char* caption, UiColor slot, eng::Vector2 at,
                                        eng::Vector2 extent) {
    auto made = std::make_unique<NinePatchButton>();
    made->set_button_text(caption);
    made->set_by_id = slot;
    made->font_size_id = FontGlob::SMALL;
    made->set_position(at);
    made->set_size(extent);
    return made;
}

}  // namespace

BonfireMenu::BonfireMenu() {
    set_name("BonfireMenu");
    set_theme(UiGlob::get().main_theme());
    set_size(Glob::FullGameSizeVector);
    // Scaling works around the pivot, so the centre makes the menu grow from and shrink to its
    // middle instead of its top left corner.
    set_pivot_offset(Glob::FullGameSizeVector * 0.5);
    auto panel = std::make_unique<NinePatchPanel>();
    panel->set_by_id = UiColor::MENU_OUTER;
    panel->set_position(PanelAt);
    panel->set_size(PanelSize);
    auto* frame = add_unique_part(*this, *this, "Panel", std::move(panel));
    // Positions are relative to the panel: x is 1100 - 76 = 1024, and with a width of 56 the
    // button ends 20 short of the right edge.
    close_ = add_unique_part(*this, *frame, "CloseMenuButton",
                             button("X", UiColor::BUTTON_CANCEL, {PanelSize.x - 76, 16}, {56, 56}));
    renown_label_ =
        add_unique_part(*this, *frame, "RenownLabel", label(FontGlob::MED_MINUS, {40, 20}, {700, 48}));
    auto bar = std::make_unique<NinePatchProgressBar>();
    bar->set_position({40, 76});
    bar->set_size({700, 28});
    renown_bar_ = add_unique_part(*this, *frame, "RenownBar", std::move(bar));
    auto list = std::make_unique<eng::VBoxContainer>();
    list->set_position({50, 124});
    // As wide as a hero row, which leaves 50 on both sides of the panel. Rows are 120 high with
    // gaps of 8, so three need 376 and four need 504; four would end at 628, just above the
    // buttons at 636.
    list->set_size({1000, 500});
    list->add_theme_constant_override("separation", 8);
    list->set_mouse_filter(eng::MouseFilter::IGNORE);
    hero_rows_ = add_unique_part(*this, *frame, "HeroRows", std::move(list));
    hp_cost_ = add_unique_part(*this, *frame, "HPCostLabel", label(FontGlob::X_SMALL, {40, 640}, {260, 36}));
    stat_cost_ =
        add_unique_part(*this, *frame, "StatCostLabel", label(FontGlob::X_SMALL, {40, 676}, {260, 36}));
    // Cancel spans 600 to 800 and Buy 840 to 1040, so moving or widening one of them has to
    // respect the gap of 40.
    cancel_ = add_unique_part(*this, *frame, "CancelButton",
                              button("CANCEL", UiColor::BUTTON_CANCEL, {PanelSize.x - 500, 636}, {200, 64}));
    buy_ = add_unique_part(*this, *frame, "BuyButton",
                           button("BUY", UiColor::BUTTON_ACCEPT, {PanelSize.x - 260, 636}, {200, 64}));
}

BonfireMenu::~BonfireMenu() = default;

void BonfireMenu::_ready() {
    // In tool mode the menu stays a plain layout: no scaling, no input block, no connected buttons
    // and no hero rows.
    if (eng::ToolMode::is_active()) return;
    set_scale({0, 0});
    auto grow = create_tween();
    grow->tween_property(this, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2{1, 1},
                         TweenTime)
        .set_trans(eng::TransitionType::CUBIC)
        .set_ease(eng::EaseType::OUT);
    // Paired with the unblock in close_menu. A way of closing that bypasses close_menu would leave
    // the input controller blocked.
    PartyGlob::get().block_input_controller();
    close_->grab_focus();
    close_->pressed.connect(this, &BonfireMenu::close_menu);
    cancel_->pressed.connect(this, &BonfireMenu::close_menu);
    buy_->pressed.connect(this, &BonfireMenu::buy);
    // The whole plan is measured against this one reading; only buy asks the chief again.
    _total_renown = ChiefGlob::get().get_renown();
    renown_bar_->set_max(ChiefGlob::get().get_max_renown());
    renown_bar_->set_value(_total_renown);
    for (UnitRoot* unit : PartyGlob::get().get_active_loadout_hero_roots()) {
        if (!unit || !unit->unit_data || unit->unit_data->unit_type != UnitType::HERO) continue;
        auto row = std::make_unique<BonfireHeroRow>();
        // The hero is set before add_child because the row's _ready reads it for the portrait, the
        // slider range and the labels.
        row->set_hero(unit);
        row->pending_changed.connect(this, &BonfireMenu::refresh_budget);
        row->wiki_requested.connect(this, &BonfireMenu::open_wiki);
        // The container owns the row from here on. The vector keeps a weak reference, which is why
        // the loops over rows test get() first.
        rows.emplace_back(static_cast<BonfireHeroRow*>(hero_rows_->add_child(std::move(row))));
    }
    hp_cost_->set_text(eng::strf(HpCostFormat, BonfireHeroRow::HealCostPerPercent));
    stat_cost_->set_text(eng::strf(StatCostFormat, BonfireHeroRow::StatBoostCost));
    // Runs after the rows exist, because it gives them their first heal cap and button states and
    // sets Buy to disabled while nothing is planned.
    refresh_budget();
}

int BonfireMenu::get_total_pending_cost() const {
    int total = 0;
    for (const auto& row : rows)
        if (BonfireHeroRow* r = row.get()) total += r->get_pending_cost();
    return total;
}

int BonfireMenu::get_remaining_budget() const { return _total_renown - get_total_pending_cost(); }

// Recomputes everything from the rows instead of adjusting a running total. With 100 renown, a
// heal costing 9 and one stat point at 20, pending is 29 and remaining 71, so the label reads
// "Renown: 71 / 100  (pending: 29)" and the bar drops to 71.
void BonfireMenu::refresh_budget() {
    const int pending = get_total_pending_cost();
    const int remaining = _total_renown - pending;
    if (pending == 0)
        renown_label_->set_text(eng::strf("Renown: %d / %d", remaining, _total_renown));
    else
        renown_label_->set_text(
            eng::strf("Renown: %d / %d  (pending: %d)", remaining, _total_renown, pending));
    renown_bar_->set_value(remaining);
    for (const auto& row : rows)
        if (BonfireHeroRow* r = row.get()) r->refresh_clamps(remaining);
    if (pending <= 0)
        UiGlob::disable_button(*buy_);
    else
        UiGlob::enable_button(*buy_);
}

// Payment comes before any row is applied, so a refused payment changes no hero. The closed_ test
// matters because apply leaves the planned stat points in the rows: a second press during the
// shrink would still find a cost and pay it again.
void BonfireMenu::buy() {
    const int total = get_total_pending_cost();
    if (total <= 0 || closed_) return;
    // Renown spent elsewhere since the menu opened leaves the plan unpaid and the menu open.
    if (!ChiefGlob::get().spend_renown(total)) {
        MenuGlob::Log.info(
            eng::strf("the bonfire plan of %d renown cannot be paid; nothing is bought", total));
        return;
    }
    for (const auto& row : rows)
        if (BonfireHeroRow* r = row.get()) r->apply();
    close_menu();
}

void BonfireMenu::open_wiki(const std::string& wiki_key) { UiGlob::get().show_map_wiki(wiki_key, this); }

// The flag is set before the signal goes out, so a closing handler that calls back in, or a second
// button press, returns at once and input is unblocked only once.
void BonfireMenu::close_menu() {
    if (closed_) return;
    closed_ = true;
    PartyGlob::get().unblock_input_controller();
    closing.emit();
    shrink_away();
}

// close_menu does not wait for this task. The node has to outlive the tween that scales it, so it
// is queued for deletion only after the await.
eng::Task<void> BonfireMenu::shrink_away() {
    auto shrink = create_tween();
    shrink
        ->tween_property(this, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2{0, 0},
                         TweenTime)
        .set_trans(eng::TransitionType::CUBIC)
        .set_ease(eng::EaseType::OUT);
    co_await shrink;
    queue_free();
}

}  // namespace quib
