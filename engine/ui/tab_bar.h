#pragma once

#include <string>
#include <vector>

#include "engine/ui/control.h"

namespace eng {

// A strip of tabs, one current; a click or ui_left/ui_right while focused selects another.
class TabBar : public Control {
    ENG_CLASS(TabBar)
public:
    TabBar();
    std::string get_class_name() const override { return "TabBar"; }

    void add_tab(std::string title);
    void remove_tab(int index);
    void clear_tabs();
    int get_tab_count() const { return int(tabs_.size()); }
    void set_tab_title(int index, std::string title);
    std::string get_tab_title(int index) const;
    void set_tab_disabled(int index, bool disabled);
    bool is_tab_disabled(int index) const;
    // Clamped to the tabs; emits tab_changed when the index changes.
    void set_current_tab(int index);
    int get_current_tab() const { return current_; }
    // The tab under a point in local coordinates, -1 for none.
    int get_tab_idx_at_point(Vector2 local) const;
    Rect2 get_tab_rect(int index) const;
    void set_tab_alignment(BoxAlignment a);

    Signal<int> tab_changed;
    Signal<int> tab_clicked;
    Signal<int> tab_selected;

    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;
    void _gui_input(InputEvent& event) override;
    void _draw_control(Canvas& canvas) override;

protected:
    void _hover_changed(bool) override { queue_redraw(); }

private:
    struct Tab {
        std::string title;
        bool disabled = false;
    };
    double tab_width(int index) const;
    void changed();

    std::vector<Tab> tabs_;
    int current_ = -1;
    int hover_ = -1;
    BoxAlignment alignment_ = BoxAlignment::BEGIN;
};

}  // namespace eng
