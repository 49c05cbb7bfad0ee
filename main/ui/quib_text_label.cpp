#include "main/ui/quib_text_label.h"

#include "main/ui/ui_glob.h"

namespace quib {

QuibTextLabel::QuibTextLabel(std::string text) : eng::RichTextLabel(std::move(text)) {
    set_theme(UiGlob::get().main_theme());
    set_markup_enabled(true);
}

void QuibTextLabel::set_font_size_id(FontGlob::FontSize size) {
    font_size_id_ = size;
    if (ready_) apply_size(size);
}

void QuibTextLabel::apply_size(FontGlob::FontSize size) {
    applied_ = size;
    add_theme_font_override("normal_font", FontGlob::get().FontVariations(size));
    add_theme_font_size_override("normal_font_size", FontGlob::pixel_size(size));
}

void QuibTextLabel::_ready() {
    ready_ = true;
    apply_size(font_size_id_);
}

void QuibTextLabel::_resized() {
    eng::RichTextLabel::_resized();
    if (!shrink_to_fit || !ready_) return;
    // Always from the configured size down, measured with the font applied now: a label that fits keeps
    // its size, and a shrunk one never grows back by itself.
    int position = static_cast<int>(font_size_id_);
    while (position > 0 && get_content_height() > get_size().y) {
        --position;
        apply_size(static_cast<FontGlob::FontSize>(position));
    }
}

}  // namespace quib
