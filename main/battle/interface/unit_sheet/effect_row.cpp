/*
 * Builds one line of the effect list and keeps its texts in step with a unit's effect. The
 * constructor lays out the empty widgets, bind ties them to an effect key and a unit, and
 * write_texts then looks the effect up anew each time, whether a stack change or refresh_duration
 * asks for it. A press on the wiki button is only passed on as a signal for the owner to handle.
 */
#include "main/battle/interface/unit_sheet/effect_row.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node2d.h"
#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/effect/unit_effect.h"
#include "main/menu/menu_glob.h"
#include "main/ui/font_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"
#include "main/ui/ui_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

constexpr double IconSize = 48.0;

// Works byte by byte; the unsigned char parameter keeps bytes above 127 within the range
// std::toupper accepts.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

UnitInspectEffectRow::UnitInspectEffectRow() {
    set_name("EffectRow");
    add_theme_constant_override("separation", 14);
    icon_holder_ = add_unique<eng::Control>(*this, *this, "IconHolder");
    icon_holder_->set_custom_minimum_size({IconSize, IconSize});
    icon_holder_->set_mouse_filter(eng::MouseFilter::IGNORE);
    name_label_ = add_unique<QuibTextLabel>(*this, *this, "NameLabel");
    name_label_->set_font_size_id(FontGlob::X_SMALL);
    name_label_->set_fit_content(true);
    // The name takes all spare width, which pushes the duration and the button to the row's far
    // end.
    name_label_->set_h_size_flags(eng::SizeFlags::EXPAND | eng::SizeFlags::FILL);
    name_label_->set_v_size_flags(eng::SizeFlags::SHRINK_CENTER);
    duration_label_ = add_unique<QuibTextLabel>(*this, *this, "DurationLabel");
    duration_label_->set_font_size_id(FontGlob::X_SMALL);
    duration_label_->set_fit_content(true);
    // A minimum width keeps the columns from shifting as the time text changes length.
    duration_label_->set_custom_minimum_size({90.0, 0.0});
    duration_label_->set_v_size_flags(eng::SizeFlags::SHRINK_CENTER);
    wiki_button_ = add_unique<NinePatchButton>(*this, *this, "WikiButton");
    wiki_button_->set_text("?");
    wiki_button_->set_custom_minimum_size({44.0, 44.0});
    wiki_button_->set_v_size_flags(eng::SizeFlags::SHRINK_CENTER);
}

// Expects one call per row: nothing from an earlier call is cleared, so a second would add another
// icon and further connections.
void UnitInspectEffectRow::bind(const std::string& unique_key_, UnitRoot* unit_root_) {
    unique_key = unique_key_;
    unit_root = eng::WeakRef<UnitRoot>(unit_root_);
    wiki_key = EffectGlob::get_wiki_key_from_unique_key(unique_key);
    bound_ = true;
    if (std::unique_ptr<eng::Node2D> icon = EffectGlob::get_icon_inst_from_key(unique_key)) {
        icon->set_scale({IconScale, IconScale});
        // Half of 48 puts the icon's origin at 24, 24, the middle of the holder, since a container
        // does not place a Node2D.
        icon->set_position({IconSize / 2.0, IconSize / 2.0});
        icon_holder_->add_child(std::move(icon));
    }
    write_texts();
    UnitInfo* info = unit_root_ ? unit_root_->get_unit_info() : nullptr;
    UnitEffect* holder = info ? info->get_unit_effect(unique_key) : nullptr;
    // Stack changes are written at once; effects that cannot stack rely on refresh_duration alone.
    if (holder && holder->current_effect && holder->current_effect->can_stack) {
        holder->current_effect->stack_count_changed.connect(this, [this](int) { write_texts(); });
    }
    const auto& pages = MenuGlob::get().wiki_pages;
    if (!wiki_key.empty() && pages.contains(wiki_key)) {
        wiki_button_->pressed.connect(this, [this] { wiki_requested.emit(wiki_key); });
    } else {
        // Without a known wiki page the button stays in the row but is disabled, and no handler is
        // connected.
        UiGlob::get().disable_button(*wiki_button_);
    }
}

void UnitInspectEffectRow::refresh_duration() {
    if (bound_) write_texts();
}

void UnitInspectEffectRow::write_texts() {
    UnitRoot* unit = unit_root.get();
    UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    UnitEffect* holder = info ? info->get_unit_effect(unique_key) : nullptr;
    // If the unit or the effect is gone, the last texts remain until the row is removed.
    if (!holder || !holder->current_effect) return;
    const Effect& effect = *holder->current_effect;
    std::string name = upper(effect.get_effect_name());
    if (effect.can_stack) name += eng::strf("  x%d", effect.stack_count);
    name_label_->set_text(name);
    // Stacking effects show no time even when they have a finite duration, as do effects that
    // never end.
    if (effect.can_stack || std::isinf(effect.duration)) {
        duration_label_->set_text(NoTime);
    } else {
        // Clamped so that an effect just past its end reads 0.0s instead of a negative time; 3.24
        // reads 3.2s.
        duration_label_->set_text(eng::strf("%.1fs", std::max(0.0, holder->get_total_duration())));
    }
}

}  // namespace quib
