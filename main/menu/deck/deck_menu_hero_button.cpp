/*
 * Makes one row of the hero list, a lamp beside a named button, and works out the name it shows. A
 * press flips the lamp and then passes the unit on through the row's own signal; darkening the
 * other rows is left to the listener.
 */
#include "main/menu/deck/deck_menu_hero_button.h"

#include "main/glob.h"
#include "main/hero/hero_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/ui_build.h"
#include "main/ui/widget/on_off_indicator/on_off_ui_indicator.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

// Only the fallback name goes through pretty_enum here; a set display name is returned as it is.
// Without unit data the result is empty.
std::string deck_hero_display_name(const UnitRoot& hero) {
    if (const UnitInfo* info = hero.get_unit_info(); info && !info->display_name.empty())
        return info->display_name;
    const UnitData* data = hero.unit_data.get();
    return data ? Glob::pretty_enum(HeroGlob::get_hero_name(data->job_id, data->unit_id)) : std::string();
}

DeckMenuHeroButton::DeckMenuHeroButton() {
    set_name("DeckMenuHeroButton");
    add_theme_constant_override("separation", 10);
    indicator_ = add_unique<OnOffUiIndicator>(*this, *this, "OnOffIndicator");
    indicator_->set_custom_minimum_size({28.0, 28.0});
    indicator_->set_v_size_flags(eng::SizeFlags::SHRINK_CENTER);
    button_ = add_unique<NinePatchButton>(*this, *this, "Button");
    button_->font_size_id = FontGlob::SMALL;
    button_->set_custom_minimum_size({240.0, 60.0});
}

void DeckMenuHeroButton::_ready() {
    const std::string name = unit ? deck_hero_display_name(*unit.get()) : std::string();
    button_->set_button_text(name);
    button_->set_text(name);
    // The lamp flips before the signal goes out, because DeckMenu::hero_button_pressed counts on
    // that order when it flips the previous row.
    button_->pressed.connect(this, [this] {
        toggle_active();
        pressed.emit(unit.get());
    });
}

void DeckMenuHeroButton::toggle_active() {
    is_active = !is_active;
    indicator_->set_is_active(is_active);
}

}  // namespace quib
