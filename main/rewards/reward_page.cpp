#include "main/rewards/reward_page.h"

#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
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

}  // namespace quib::reward_parts
