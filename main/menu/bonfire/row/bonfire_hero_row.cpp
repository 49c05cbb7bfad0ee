/*
 * Lets one hero's heal and stat points be planned, priced and finally applied. The slider holds
 * the target health and pending_stats the added points, and both costs are derived from these on
 * demand, not stored. A change updates its label and emits pending_changed; the listener is
 * expected to answer with refresh_clamps, which turns the leftover budget into a heal cap and
 * button states. Only apply touches the hero, and it checks no payment, so the caller has to pay
 * first.
 */
#include "main/menu/bonfire/row/bonfire_hero_row.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/box_container.h"
#include "main/menu/unit_face.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/nine_patch/nine_patch_slider.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "main/ui/unique_part.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

// The three arrays run in parallel, and so do the buttons and pending_stats. The handlers index by
// the enum's value while apply indexes by position here, so these enumerators must have the values
// 0, 1 and 2 in this order.
constexpr std::array<UnitStat, 3> Stats{UnitStat::STRENGTH, UnitStat::AGILITY, UnitStat::CUNNING};
// Serves twice: lower-cased as the wiki key, such as "strength", and cut to three letters for the
// stat label, such as "STR".
constexpr std::array<const char*, 3> StatKeys{"STRENGTH", "AGILITY", "CUNNING"};
constexpr std::array<const char*, 3> StatParts{"Str", "Agi", "Cun"};

std::unique_ptr<NinePatchButton> small_button(const char* caption, UiColor slot) {
    auto button = std::make_unique<NinePatchButton>();
    button->set_button_text(caption);
    button->set_by_id = slot;
    button->font_size_id = FontGlob::X_SMALL;
    button->set_custom_minimum_size({40, 40});
    // Keeps the button at its own height, centred, instead of stretching it to the height of the
    // row.
    button->set_v_size_flags(eng::SizeFlags::SHRINK_CENTER);
    return button;
}

std::unique_ptr<QuibTextLabel> label(FontGlob::FontSize size, eng::Vector2 min) {
    auto made = std::make_unique<QuibTextLabel>();
    made->set_font_size_id(size);
    made->set_mouse_filter(eng::MouseFilter::IGNORE);
    made->set_custom_minimum_size(min);
    return made;
}

}  // namespace

BonfireHeroRow::BonfireHeroRow() {
    set_name("BonfireHeroRow");
    set_custom_minimum_size(RowSize);
    set_mouse_filter(eng::MouseFilter::IGNORE);
    auto panel = std::make_unique<NinePatchPanel>();
    panel->set_by_id = UiColor::MENU_INNER;
    panel->set_size(RowSize);
    panel->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* frame = add_unique_part(*this, *this, "Panel", std::move(panel));
    auto row = std::make_unique<eng::HBoxContainer>();
    row->set_position({10, 5});
    // The inner width is 1000 - 20 = 980. It is used up by the portrait (110), the heal column
    // (220), three stat groups of 206 and four gaps of 8. A group is three buttons of 40, a label
    // of 80 and three gaps of 2, so widening one part means narrowing another.
    row->set_size(RowSize - eng::Vector2{20, 10});
    // Portrait, heal column and the three stat groups fill the row's inner width and no more.
    row->add_theme_constant_override("separation", 8);
    row->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* line = add_unique_part(*this, *frame, "Row", std::move(row));
    auto portrait = std::make_unique<eng::Control>();
    portrait->set_custom_minimum_size({110, 110});
    portrait->set_mouse_filter(eng::MouseFilter::IGNORE);
    portrait_ = add_unique_part(*this, *line, "UnitPortrait", std::move(portrait));

    auto heal = std::make_unique<eng::VBoxContainer>();
    heal->set_custom_minimum_size({220, 110});
    heal->set_alignment(eng::BoxAlignment::CENTER);
    heal->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* heal_column = add_unique_part(*this, *line, "HealColumn", std::move(heal));
    heal_label_ = add_unique_part(*this, *heal_column, "HealCostLabel", label(FontGlob::X_SMALL, {220, 36}));
    auto slider = std::make_unique<NinePatchSlider>();
    slider->set_custom_minimum_size({220, 36});
    slider_ = add_unique_part(*this, *heal_column, "HealSlider", std::move(slider));

    for (size_t i = 0; i < Stats.size(); ++i) {
        const std::string part = StatParts[i];
        auto stat = std::make_unique<eng::HBoxContainer>();
        stat->add_theme_constant_override("separation", 2);
        stat->set_alignment(eng::BoxAlignment::CENTER);
        stat->set_mouse_filter(eng::MouseFilter::IGNORE);
        auto* box = add_unique_part(*this, *line, (part + "Box").c_str(), std::move(stat));
        minus_[i] =
            add_unique_part(*this, *box, (part + "Minus").c_str(), small_button("-", UiColor::BUTTON_CANCEL));
        stat_labels_[i] =
            add_unique_part(*this, *box, (part + "Label").c_str(), label(FontGlob::X_SMALL, {80, 44}));
        // A two-digit stat steps down a size rather than break the line.
        stat_labels_[i]->shrink_to_fit = true;
        stat_labels_[i]->set_v_size_flags(eng::SizeFlags::SHRINK_CENTER);
        plus_[i] =
            add_unique_part(*this, *box, (part + "Plus").c_str(), small_button("+", UiColor::BUTTON_ACCEPT));
        help_[i] =
            add_unique_part(*this, *box, (part + "Help").c_str(), small_button("?", UiColor::BUTTON_INFO));
    }
}

BonfireHeroRow::~BonfireHeroRow() = default;

// Call this before the row enters the tree, since _ready reads the hero. The reference is weak: a
// hero that goes away later reads as null instead of dangling.
void BonfireHeroRow::set_hero(UnitRoot* hero) { hero_root = eng::WeakRef<UnitRoot>(hero); }

// Read live from the hero at each call. A missing hero or info gives 0, as in max_health, which
// makes the heal cost 0 and the slider fixed.
int BonfireHeroRow::current_health() const {
    UnitRoot* hero = hero_root.get();
    UnitInfo* info = hero ? hero->get_unit_info() : nullptr;
    return info ? info->get_current_health() : 0;
}

int BonfireHeroRow::max_health() const {
    UnitRoot* hero = hero_root.get();
    UnitInfo* info = hero ? hero->get_unit_info() : nullptr;
    return info ? info->get_max_health() : 0;
}

void BonfireHeroRow::_ready() {
    portrait_->add_child(unit_face(hero_root.get(), {110, 110}));
    const int current = current_health();
    const int most = max_health();
    slider_->set_min(0);
    slider_->set_max(most);
    slider_->set_step(1);
    // The range is in place before the value, and the value is set silently before the handler is
    // connected, so filling in the row does not count as a change to the plan.
    slider_->set_value_no_signal(current);
    // A hero at full health has nothing to heal, and one without info gives 0 < 0, so both get a
    // locked slider.
    slider_->set_editable(current < most);
    slider_->value_changed.connect(this, &BonfireHeroRow::on_slider_changed);
    for (size_t i = 0; i < Stats.size(); ++i) {
        const UnitStat stat = Stats[i];
        plus_[i]->pressed.connect(this, [this, stat] { plus(stat); });
        minus_[i]->pressed.connect(this, [this, stat] { minus(stat); });
        std::string key = StatKeys[i];
        // std::tolower is undefined for negative values other than EOF, hence the unsigned char
        // parameter.
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        help_[i]->pressed.connect(this, [this, key] { wiki_requested.emit(key); });
        write_stat_label(stat);
    }
    write_heal_label();
}

// The slider stores a health value, not an amount: a target of 57 with 50 current means 7. The
// result can be negative if the hero's health rises after planning, so callers test for a positive
// heal.
int BonfireHeroRow::get_pending_heal_amount() const {
    return static_cast<int>(slider_->get_value()) - current_health();
}

int BonfireHeroRow::get_pending_heal_cost() const {
    const int heal = get_pending_heal_amount();
    const int most = max_health();
    // The test on the maximum also protects the division below from zero.
    if (heal <= 0 || most <= 0) return 0;
    // Every started percent of the maximum is paid in full.
    return (heal * 100 + most - 1) / most * HealCostPerPercent;
}

int BonfireHeroRow::get_pending_stat_cost() const {
    return (pending_stats[0] + pending_stats[1] + pending_stats[2]) * StatBoostCost;
}

// The menu's remainder already has this row's plan deducted, so the row's own cost is added back
// before the cap is worked out. Otherwise a planned heal would shrink its own limit.
void BonfireHeroRow::refresh_clamps(int menu_remaining_budget) {
    const int row_budget = menu_remaining_budget + get_pending_cost();
    const int heal_budget = std::max(0, row_budget - get_pending_stat_cost());
    const int most = max_health();
    // Whole percents are bought first and then converted to health, rounding down. With 10 renown
    // and a maximum of 80 that is 10 * 80 / 100 = 8 health. Rounding down here matches the
    // rounding up in the cost: the 9 renown charged for 7 health still allow 9 * 80 / 100 = 7, so
    // a paid heal is not cut back.
    const int affordable = heal_budget / HealCostPerPercent * most / 100;
    // An absolute health value: 50 current plus 8 affordable gives 58, never above the maximum.
    _affordable_heal_cap = std::min(most, current_health() + affordable);
    if (slider_->get_value() > _affordable_heal_cap) {
        slider_->set_value(_affordable_heal_cap);
        write_heal_label();
    }
    // When the budget reaches full health there is no limit to show, and NaN is passed in place of
    // a number.
    slider_->set_cap_value(_affordable_heal_cap >= most ? std::numeric_limits<double>::quiet_NaN()
                                                        : static_cast<double>(_affordable_heal_cap));
    for (size_t i = 0; i < Stats.size(); ++i) {
        // Tests the menu's remainder, not the row's budget, because a further point comes on top
        // of everything already planned.
        if (menu_remaining_budget >= StatBoostCost)
            UiGlob::enable_button(*plus_[i]);
        else
            UiGlob::disable_button(*plus_[i]);
        if (pending_stats[i] > 0)
            UiGlob::enable_button(*minus_[i]);
        else
            UiGlob::disable_button(*minus_[i]);
    }
}

// Keeps the target between current health and the affordable cap. An out-of-range value is written
// back and the handler returns, so the label and pending_changed are handled only for a value
// within the limits.
void BonfireHeroRow::on_slider_changed(double value) {
    const int current = current_health();
    if (value < current) {
        slider_->set_value(current);
        return;
    }
    if (value > _affordable_heal_cap) {
        slider_->set_value(_affordable_heal_cap);
        return;
    }
    write_heal_label();
    pending_changed.emit();
}

// Does not check the budget; it relies on refresh_clamps having disabled the button when less than
// one point's cost remains.
void BonfireHeroRow::plus(UnitStat stat) {
    ++pending_stats[static_cast<size_t>(stat)];
    write_stat_label(stat);
    pending_changed.emit();
}

void BonfireHeroRow::minus(UnitStat stat) {
    int& pending = pending_stats[static_cast<size_t>(stat)];
    if (pending == 0) return;
    --pending;
    write_stat_label(stat);
    pending_changed.emit();
}

// The number in brackets is the renown cost, not the health gained: a target of 57 from 50 with a
// maximum of 80 reads "HP 57/80  (+9)".
void BonfireHeroRow::write_heal_label() {
    const int target = static_cast<int>(slider_->get_value());
    if (target == current_health())
        heal_label_->set_text(eng::strf("HP %d/%d", current_health(), max_health()));
    else
        heal_label_->set_text(eng::strf("HP %d/%d  (+%d)", target, max_health(), get_pending_heal_cost()));
}

void BonfireHeroRow::write_stat_label(UnitStat stat) {
    const auto i = static_cast<size_t>(stat);
    UnitRoot* hero = hero_root.get();
    const int base = hero && hero->unit_data ? hero->unit_data->get_stat_value(stat) : 0;
    // Shows the stat as it would be after buying: a base of 12 with 2 planned points reads "STR
    // 14". Without hero data the base counts as 0.
    stat_labels_[i]->set_text(eng::strf("%.3s %d", StatKeys[i], base + pending_stats[i]));
    // The fit depends on the text, so it is redone after each change.
    stat_labels_[i]->refit();
}

// Call once per purchase. The planned points are not cleared, so a second call would add them
// again. A hero that no longer exists is skipped.
void BonfireHeroRow::apply() {
    UnitRoot* hero = hero_root.get();
    if (!hero) return;
    // Taken before healing, because the amount is measured against the current health that
    // heal_damage is about to change.
    const int heal = get_pending_heal_amount();
    if (heal > 0)
        if (UnitInfo* info = hero->get_unit_info()) info->heal_damage(heal);
    for (size_t i = 0; i < Stats.size(); ++i)
        if (pending_stats[i] > 0 && hero->unit_data)
            hero->unit_data->add_stat_value(Stats[i], pending_stats[i]);
}

}  // namespace quib
