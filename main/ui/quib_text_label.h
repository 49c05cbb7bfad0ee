#pragma once

#include <string>

#include "engine/ui/rich_text_label.h"
#include "main/ui/font_glob.h"

namespace quib {

// The game's one text label: rich text in the label font of its size, and optionally shrunk a size at a
// time on every resize until the text fits its height.
class QuibTextLabel : public eng::RichTextLabel {
    ENG_CLASS(QuibTextLabel)
public:
    explicit QuibTextLabel(std::string text = {});
    std::string get_class_name() const override { return "QuibTextLabel"; }

    // Stores the configured size; once ready it shows at once.
    void set_font_size_id(FontGlob::FontSize size);
    FontGlob::FontSize get_font_size_id() const { return font_size_id_; }
    bool shrink_to_fit = false;
    // With shrink_to_fit, a line wider than the label shrinks it too (for short names in a fixed box).
    bool fit_width = false;

    // The size shown now: the configured one, or a smaller one a shrink stepped down to.
    FontGlob::FontSize get_applied_size() const { return applied_; }
    // With shrink_to_fit, sizes the text afresh from the configured size; for text changed after layout.
    void refit();

protected:
    void _ready() override;
    void _resized() override;

private:
    void apply_size(FontGlob::FontSize size);
    void shrink_from(int position);
    FontGlob::FontSize font_size_id_ = FontGlob::XX_MINI;
    FontGlob::FontSize applied_ = FontGlob::XX_MINI;
    bool ready_ = false;
};

}  // namespace quib
