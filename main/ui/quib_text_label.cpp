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
    shrink_from(static_cast<int>(font_size_id_));
}

void QuibTextLabel::refit() {
    if (!shrink_to_fit || !ready_) return;
    // New text starts again from the configured size, so a short name after a long one is not left small.
    apply_size(font_size_id_);
    shrink_from(static_cast<int>(font_size_id_));
}

void QuibTextLabel::shrink_from(int position) {
    // A single word wider than the label does not wrap; with fit_width it counts as too big as well.
    auto overflows = [this] {
        return get_content_height() > get_size().y || (fit_width && get_content_width() > get_size().x + 0.5);
    };
    while (position > 0 && overflows()) {
        --position;
        apply_size(static_cast<FontGlob::FontSize>(position));
    }
}

}  // namespace quib
