/*
 * Puts a panel behind an editable text field. Children draw over their parent, so text drawn by
 * the field itself would end up under the panel. The field's own draw step therefore only asks a
 * second child, placed above the panel, to redraw, and that child runs the base class's drawing.
 */
#include "main/ui/nine_patch/nine_patch_line_edit.h"

#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/ui_glob.h"

namespace quib {

namespace {

constexpr std::string_view LineEditTypes[] = {"NinePatchLineEdit", "LineEdit"};

class TextLayer : public eng::Control {
public:
    explicit TextLayer(eng::LineEdit& field) : field_(field) { set_mouse_filter(eng::MouseFilter::IGNORE); }
    // The qualified call bypasses the override in NinePatchLineEdit, which would only queue
    // another redraw and never paint the text.
    void _draw_control(eng::Canvas& canvas) override { field_.eng::LineEdit::_draw_control(canvas); }

private:
    eng::LineEdit& field_;
};

}  // namespace

NinePatchLineEdit::NinePatchLineEdit() {
    set_theme(UiGlob::get().main_theme());
    frame_ = create_child<NinePatchPanel>();
    frame_->set_name("NinePatchRect");
    frame_->set_unique_name_in_owner(true);
    frame_->set_by_id = UiColor::MENU_INNER;
    // Both children ignore the pointer, so clicks reach the field beneath them.
    frame_->set_mouse_filter(eng::MouseFilter::IGNORE);
    frame_->set_anchors_preset(eng::LayoutPreset::FULL_RECT);
    text_layer_ = create_child<TextLayer>(*this);
    text_layer_->set_name("TextLayer");
    text_layer_->set_anchors_preset(eng::LayoutPreset::FULL_RECT);
}

void NinePatchLineEdit::_draw_control(eng::Canvas&) {
    if (text_layer_) text_layer_->queue_redraw();
}

std::span<const std::string_view> NinePatchLineEdit::theme_types() const { return LineEditTypes; }

void NinePatchLineEdit::set_color_to_use(eng::Color colour) {
    color_to_use_ = colour;
    if (is_inside_tree()) frame_->set_color(colour);
}

void NinePatchLineEdit::_ready() {
    // Read at this point, so a size chosen after construction but before the field is ready still
    // counts.
    add_theme_font_override("font", FontGlob::get().NpbVariations(font_size_id));
    add_theme_font_size_override("font_size", FontGlob::pixel_size(font_size_id));
}

}  // namespace quib
