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
    set_name(look(kind).name);
    set_mouse_filter(eng::MouseFilter::IGNORE);
    build();
}

void CreditSplash::set_kind(Kind kind) {
    if (kind == kind_ || kind < PAVO || kind > VELTO) return;
    if (button_) remove_child(button_);
    button_ = nullptr;
    logo_ = nullptr;
    kind_ = kind;
    build();
}

void CreditSplash::build() {
    const SplashLook& l = look(kind_);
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
    if (kind_ == VELTO) return;
    // The engine's and the runtime's splashes carry their animated logo on the left.
    auto logo = std::make_unique<CreditLogo>(kind_ == PAVO ? CreditLogo::PAVO : CreditLogo::MARROW);
    logo->set_position({LogoWidth / 2 + 4, 94});
    logo->set_scale({0.85, 0.85});
    logo_ = static_cast<CreditLogo*>(button_->add_child(std::move(logo)));
    for (eng::Control* text : {static_cast<eng::Control*>(button_->text_label()), static_cast<eng::Control*>(caption)})
        text->set_offset(eng::Side::LEFT, LogoWidth);
    // Beside the logo the longest name still keeps clear of the frame's rim.
    button_->font_size_id = FontGlob::X_SMALL;
    button_->apply_font_size();
}

ENG_DEFINE_CLASS(CreditSplash, "CreditSplash") {
    c.property(
         "kind", &CreditSplash::kind, [](CreditSplash& s, CreditSplash::Kind k) { s.set_kind(k); },
         CreditSplash::PAVO)
        .base<eng::Control>();
}

}  // namespace quib
