#pragma once

#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "engine/ui/control.h"

namespace eng {

// A scrolling list of rows with text and an optional icon; one row (or several) selected by the
// pointer or by ui_up / ui_down, activated by a double click or ui_accept.
class ItemList : public Control {
    ENG_CLASS(ItemList)
public:
    enum class SelectMode { SINGLE, MULTI };
    ItemList();
    std::string get_class_name() const override { return "ItemList"; }

    int add_item(std::string text, TextureRef icon = nullptr, bool selectable = true);
    void clear();
    int get_item_count() const { return int(items_.size()); }
    void set_item_text(int index, std::string text);
    std::string get_item_text(int index) const;
    void set_item_metadata(int index, Variant v);
    Variant get_item_metadata(int index) const;
    void set_item_disabled(int index, bool disabled);
    bool is_item_disabled(int index) const;
    void set_select_mode(SelectMode m) { mode_ = m; }
    // Selects without item_selected; in single mode the others are deselected.
    void select(int index, bool single = true);
    void deselect(int index);
    void deselect_all();
    bool is_selected(int index) const;
    std::vector<int> get_selected_items() const;
    // Scrolls so that the row shows.
    void ensure_current_is_visible();
    int get_item_at_position(Vector2 local) const;
    double get_row_height() const;

    Signal<int> item_selected;
    Signal<int, bool> multi_selected;
    Signal<int> item_activated;
    Signal<int> item_clicked;

    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;
    void _gui_input(InputEvent& event) override;
    void _draw_control(Canvas& canvas) override;

protected:
    void _focus_changed(bool) override { queue_redraw(); }
    void _hover_changed(bool on) override;

private:
    struct Item {
        std::string text;
        TextureRef icon;
        bool selectable = true;
        bool disabled = false;
        bool selected = false;
        Variant metadata;
    };
    bool valid(int index) const { return index >= 0 && index < get_item_count(); }
    void choose(int index, bool toggle);
    double max_scroll() const;

    std::vector<Item> items_;
    SelectMode mode_ = SelectMode::SINGLE;
    int current_ = -1;
    int hovered_row_ = -1;
    double scroll_ = 0;
};

}  // namespace eng
