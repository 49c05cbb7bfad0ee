#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"
#include "main/ui/font_glob.h"

namespace eng {
class ColorRect;
class ScrollContainer;
class VBoxContainer;
}  // namespace eng

namespace quib {

class NinePatchButton;
class NinePatchPanel;

// The list an option button opens: one plain nine-patch button per item in a framed, scrolling body
// under or over the button, over a backdrop that closes it when pressed.
class NinePatchOptionPopup : public eng::Control {
public:
    static constexpr double EdgeMargin = 4.0;
    static constexpr double RowsPadding = 18.0;
    static constexpr int PopupZ = 200;

    NinePatchOptionPopup();
    std::string get_class_name() const override { return "NinePatchOptionPopup"; }

    // Rebuilds the rows and, a frame later once they are laid out, places and shows the list.
    eng::Task<void> show_for(eng::Control* anchor, std::vector<std::string> items, int selected_idx,
                             FontGlob::FontSize font_size_id, int max_height);
    void close();

    eng::Signal<int> item_chosen;

    const std::vector<eng::WeakRef<NinePatchButton>>& rows() const { return rows_; }
    NinePatchPanel* body() const { return body_; }
    // Whether the last opening went above its anchor.
    bool is_placed_above() const { return placed_above_; }

    void _gui_input(eng::InputEvent& event) override;

protected:
    void _ready() override;

private:
    void choose(int idx);
    void place(const eng::Rect2& anchor, double viewport_height, int max_height);

    eng::ColorRect* backdrop_ = nullptr;
    NinePatchPanel* body_ = nullptr;
    eng::ScrollContainer* scroll_ = nullptr;
    eng::VBoxContainer* rows_box_ = nullptr;
    std::vector<eng::WeakRef<NinePatchButton>> rows_;
    bool placed_above_ = false;
};

}  // namespace quib
