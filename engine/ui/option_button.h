#pragma once

#include "engine/ui/button.h"

namespace eng {

class PopupList;

// A button showing the chosen one of its items; pressing it opens the list to choose another.
class OptionButton : public Button {
    ENG_CLASS(OptionButton)
public:
    OptionButton();
    std::string get_class_name() const override { return "OptionButton"; }

    // `id` -1 takes the item's index.
    void add_item(std::string text, int id = -1);
    void clear();
    int get_item_count() const { return int(items_.size()); }
    std::string get_item_text(int index) const;
    int get_item_id(int index) const;
    int get_item_index(int id) const;
    void set_item_disabled(int index, bool disabled);
    // Chooses without item_selected; -1 shows nothing.
    void select(int index);
    int get_selected() const { return selected_; }
    int get_selected_id() const { return get_item_id(selected_); }
    PopupList* get_popup() const { return popup_; }

    Signal<int> item_selected;

    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

protected:
    void _pressed() override;

private:
    struct Item {
        std::string text;
        int id;
        bool disabled = false;
    };
    std::vector<Item> items_;
    int selected_ = -1;
    PopupList* popup_ = nullptr;
};

}  // namespace eng
