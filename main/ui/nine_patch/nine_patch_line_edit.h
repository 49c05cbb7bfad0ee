#pragma once

#include <string>

#include "engine/ui/line_edit.h"
#include "main/ui/font_glob.h"

namespace quib {

class NinePatchPanel;

// The game's one-line text field, framed by a nine-patch panel (the developer tools use it).
class NinePatchLineEdit : public eng::LineEdit {
    ENG_CLASS(NinePatchLineEdit)
public:
    NinePatchLineEdit();
    std::string get_class_name() const override { return "NinePatchLineEdit"; }

    // Sets the frame's colour once the field is in the tree; until then the frame keeps its palette slot.
    void set_color_to_use(eng::Color colour);
    eng::Color get_color_to_use() const { return color_to_use_; }
    FontGlob::FontSize font_size_id = FontGlob::XX_MINI;

    NinePatchPanel* frame() const { return frame_; }
    std::span<const std::string_view> theme_types() const override;
    // The field's text, caret and selection are drawn by a layer above the frame.
    void _draw_control(eng::Canvas& canvas) override;

protected:
    void _ready() override;

private:
    eng::Color color_to_use_ = eng::Color::hex(0x69140EFF);
    NinePatchPanel* frame_ = nullptr;
    eng::Control* text_layer_ = nullptr;
};

}  // namespace quib
