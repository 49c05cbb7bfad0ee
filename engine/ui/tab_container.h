#pragma once

#include "engine/ui/container.h"

namespace eng {

class TabBar;

// Pages (its control children) under a tab bar, one page shown at a time. Each page's tab is
// titled by its node name until set_tab_title says otherwise.
class TabContainer : public Container {
    ENG_CLASS(TabContainer)
public:
    TabContainer();
    std::string get_class_name() const override { return "TabContainer"; }

    int get_tab_count() const;
    Control* get_tab_control(int index) const;
    void set_current_tab(int index);
    int get_current_tab() const;
    void set_tab_title(int index, std::string title);
    std::string get_tab_title(int index) const;
    void set_tab_disabled(int index, bool disabled);
    TabBar* get_tab_bar() const { return bar_; }

    Signal<int> tab_changed;

    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

protected:
    void _sort() override;

private:
    std::vector<Control*> pages() const;
    void sync_tabs();

    TabBar* bar_ = nullptr;
    std::map<int, std::string> titles_;
};

}  // namespace eng
