/*
 * Builds the small widgets that the reward pages share. The simple builders return a widget that
 * the caller still owns, to be sized further before it is placed. The row and the pick-and-lamp
 * pair are instead moved into the tree through add_unique_part, and the caller gets plain pointers
 * it must not delete.
 */
#include "main/rewards/reward_page.h"

#include "engine/ui/box_container.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/unique_part.h"
#include "main/ui/widget/on_off_indicator/on_off_ui_indicator.h"

namespace quib::reward_parts {

std::unique_ptr<QuibTextLabel> text(FontGlob::FontSize size, const std::string& shown) {
    auto label = std::make_unique<QuibTextLabel>(shown);
    label->set_font_size_id(size);
    label->set_autowrap(true);
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    return label;
}

std::unique_ptr<NinePatchButton> button(const std::string& caption, UiColor slot, FontGlob::FontSize size) {
    auto made = std::make_unique<NinePatchButton>();
    made->set_button_text(caption);
    made->set_by_id = slot;
    made->font_size_id = size;
    return made;
}

std::unique_ptr<OnOffUiIndicator> lamp() {
    auto made = std::make_unique<OnOffUiIndicator>();
    made->set_custom_minimum_size({OnOffUiIndicator::LampSize, OnOffUiIndicator::LampSize});
    made->set_mouse_filter(eng::MouseFilter::IGNORE);
    return made;
}

eng::HBoxContainer* option_row(eng::Control& page, eng::Vector2 size) {
    page.set_custom_minimum_size(size);
    page.set_mouse_filter(eng::MouseFilter::IGNORE);
    auto row = std::make_unique<eng::HBoxContainer>();
    row->set_size(size);
    row->add_theme_constant_override("separation", 24);
    row->set_alignment(eng::BoxAlignment::CENTER);
    row->set_mouse_filter(eng::MouseFilter::IGNORE);
    return add_unique_part(page, page, "Options", std::move(row));
}

PickParts add_pick_and_lamp(eng::Node& owner, eng::Node& parent, eng::Rect2 button, eng::Vector2 lamp_at,
                            eng::Signal<>& picked) {
    // The namespace is spelled out because the parameter named button hides the function here.
    auto pick = reward_parts::button("PICK", UiColor::BUTTON_ACCEPT);
    pick->set_position(button.position);
    pick->set_size(button.size);
    PickParts parts{add_unique_part(owner, parent, "PickButton", std::move(pick)), nullptr};
    auto made = reward_parts::lamp();
    made->set_position(lamp_at);
    OnOffUiIndicator* lit = add_unique_part(owner, parent, "OnOffIndicator", std::move(made));
    parts.lamp = lit;
    // The handler keeps a reference to the signal, so picked must live as long as the button can
    // be pressed; the option cards pass a member of their own. The lamp is lit before the signal
    // goes out, so a listener that sets all lamps anew has the last word.
    parts.pick->pressed.connect(&owner, [lit, &picked] {
        lit->set_is_active(true);
        picked.emit();
    });
    return parts;
}

}  // namespace quib::reward_parts
