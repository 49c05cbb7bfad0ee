#pragma once

#include <string>
#include <vector>

#include "main/ui/nine_patch/nine_patch_button.h"

namespace quib {

class NinePatchOptionPopup;

// The game's drop-down: a nine-patch button showing the chosen item that opens its own list of
// nine-patch rows. The selection is -1 (none) or a valid index into the items.
class NinePatchOptionButton : public NinePatchButton {
    ENG_CLASS(NinePatchOptionButton)
public:
    NinePatchOptionButton();
    std::string get_class_name() const override { return "NinePatchOptionButton"; }

    bool allow_reselect = false;
    int popup_max_height = 320;
    void set_placeholder_text(std::string text);
    const std::string& get_placeholder_text() const { return placeholder_text_; }
    // Copied; keeps the selection valid (past the end becomes -1, then -1 becomes 0 when not empty).
    void set_items(std::vector<std::string> items);
    const std::vector<std::string>& get_items() const { return items_; }

    void add_item(std::string text);
    void clear();
    // Ignored below -1 or past the last item; never announces item_selected.
    void select(int idx);
    int get_selected() const { return selected_; }
    std::string get_item_text(int idx) const;
    int get_item_count() const { return static_cast<int>(items_.size()); }

    eng::Signal<int> item_selected;

    NinePatchOptionPopup* popup() const { return popup_; }

protected:
    void _ready() override;
    void _pressed() override;

private:
    void refresh_label();
    void on_item_chosen(int idx);

    std::vector<std::string> items_;
    std::string placeholder_text_;
    int selected_ = -1;
    NinePatchOptionPopup* popup_ = nullptr;
};

}  // namespace quib
