#pragma once

#include <string>
#include <vector>

#include "engine/ui/control.h"

namespace eng {

// A list that opens above everything else, keeps the focus while open, and closes on a choice,
// on ui_cancel or on a press outside it.
class PopupList : public Control {
    ENG_CLASS(PopupList)
public:
    PopupList();
    std::string get_class_name() const override { return "PopupList"; }

    void clear_items();
    void add_item(std::string text, bool disabled = false);
    int get_item_count() const { return int(items_.size()); }
    // Opens under `anchor` (a rectangle in layer coordinates), above it when there is no room below.
    void open(const Rect2& anchor, int current);
    void close();
    bool is_open() const { return is_visible(); }
    int get_current() const { return current_; }
    // The row under a point in local coordinates, -1 for none.
    int get_item_at(Vector2 local) const;
    double get_row_height() const;

    Signal<int> index_pressed;
    Signal<> closed;

    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;
    void _gui_input(InputEvent& event) override;
    void _draw_control(Canvas& canvas) override;

private:
    struct Item {
        std::string text;
        bool disabled;
    };
    void choose(int index);
    void move(int dir);

    std::vector<Item> items_;
    int current_ = -1;
    double min_width_ = 0;
};

}  // namespace eng
