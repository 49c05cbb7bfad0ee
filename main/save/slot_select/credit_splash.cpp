#include "main/save/slot_select/credit_splash.h"

#include "engine/ui/label.h"
#include "main/save/slot_select/credit_logo.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/ui_glob.h"

namespace quib {

namespace {

struct SplashLook {
    const char* name;
    const char* button_name;
    const char* caption;
    const char* work;
    UiColor colour;
};

const SplashLook& look(CreditSplash::Kind kind) {
    static const SplashLook looks[] = {
        {"MadeWithPavo", "MadeWithPavoButton", "MADE WITH", "PAVO", UiColor::BUTTON_INFO},
        {"MadeWithMarrow", "MadeWithMarrowButton", "ANIMATED WITH", "MARROW", UiColor::BUTTON_NEUTRAL},
        {"MadeWithVelto", "MadeWithVeltoButton", "BUILT WITH", "VELTO", UiColor::BUTTON_ACCEPT},
    };
    return looks[kind];
}

}  // namespace

CreditSplash::CreditSplash(Kind kind) : kind_(kind) {
    const SplashLook& l = look(kind);
    set_name(l.name);
    set_mouse_filter(eng::MouseFilter::IGNORE);
    auto b = std::make_unique<NinePatchButton>();
    b->set_name(l.button_name);
    b->set_owner(this);
    b->set_unique_name_in_owner(true);
    b->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    b->set_button_text(l.work);
    b->font_size_id = FontGlob::MED_MINUS;
    b->set_by_id = l.colour;
    b->apply_font_size();
    button_ = static_cast<NinePatchButton*>(add_child(std::move(b)));
    UiGlob::fit_kit_art(*button_);
    button_->pressed.connect(this, [this] { button_pressed.emit(); });
    // The small caption above the work's name.
    auto* caption = button_->create_child<eng::Label>();
    caption->set_name("Caption");
    caption->set_text(l.caption);
    caption->set_mouse_filter(eng::MouseFilter::IGNORE);
    caption->set_anchors_and_offsets_preset(eng::LayoutPreset::TOP_WIDE);
    caption->set_offset(eng::Side::TOP, 10);
    caption->set_offset(eng::Side::BOTTOM, 34);
    caption->set_horizontal_alignment(eng::HAlign::CENTER);
    caption->add_theme_font_size_override("font_size", 16);
    caption->add_theme_constant_override("outline_size", 3);
    caption->add_theme_color_override("font_outline_color", UiGlob::get().get_font_color_from_enum(FontColor::OUTLINE));
    if (kind == VELTO) return;
    // The engine's and the runtime's splashes carry their animated logo on the left.
    auto logo = std::make_unique<CreditLogo>(kind == PAVO ? CreditLogo::PAVO : CreditLogo::MARROW);
    logo->set_position({LogoWidth / 2 + 4, 94});
    logo->set_scale({0.85, 0.85});
    logo_ = static_cast<CreditLogo*>(button_->add_child(std::move(logo)));
    for (eng::Control* text : {static_cast<eng::Control*>(button_->text_label()), static_cast<eng::Control*>(caption)})
        text->set_offset(eng::Side::LEFT, LogoWidth);
    button_->font_size_id = FontGlob::SMALL;
    button_->apply_font_size();
}

}  // namespace quib
