/*
 * Shows one child control at a time below a bar of tabs, which is itself a child made in the
 * constructor. The bar holds the current index and the container keeps no copy; the bar's
 * tab_changed queues a sort and is passed on. sync_tabs brings the bar in line with the children
 * before a tab is chosen, retitled or laid out, and _sort then shows the current page and hides
 * the others. Tabs and pages match by position alone.
 */
#include "engine/ui/tab_container.h"

#include <algorithm>

#include "engine/ui/tab_bar.h"

namespace eng {

namespace {
constexpr std::string_view TAB_CONTAINER_TYPES[] = {"TabContainer"};
}

TabContainer::TabContainer() {
    set_mouse_filter(MouseFilter::STOP);
    auto bar = std::make_unique<TabBar>();
    bar->set_name("_TabBar");
    bar_ = static_cast<TabBar*>(add_child(std::move(bar)));
    bar_->tab_changed.connect(this, [this](int i) {
        queue_sort();
        tab_changed.emit(i);
    });
}

std::span<const std::string_view> TabContainer::theme_types() const { return TAB_CONTAINER_TYPES; }

std::vector<Control*> TabContainer::pages() const {
    std::vector<Control*> out;
    for (Node* n : get_children()) {
        auto* c = dynamic_cast<Control*>(n);
        // The bar is a child too, so it is left out by pointer. With the children bar, A, a plain
        // node and B, tab 1 is B.
        if (c && c != bar_ && !c->is_set_as_top_level()) out.push_back(c);
    }
    return out;
}

int TabContainer::get_tab_count() const { return int(pages().size()); }

Control* TabContainer::get_tab_control(int index) const {
    auto p = pages();
    return index >= 0 && index < int(p.size()) ? p[size_t(index)] : nullptr;
}

// Surplus tabs go from the end, so the indices of those that stay don't shift. A title set for an
// index wins over the page's node name.
void TabContainer::sync_tabs() {
    auto p = pages();
    while (bar_->get_tab_count() > int(p.size())) bar_->remove_tab(bar_->get_tab_count() - 1);
    for (int i = 0; i < int(p.size()); ++i) {
        auto t = titles_.find(i);
        std::string title = t != titles_.end() ? t->second : p[size_t(i)]->get_name();
        if (i >= bar_->get_tab_count())
            bar_->add_tab(title);
        else if (bar_->get_tab_title(i) != title)
            bar_->set_tab_title(i, title);
    }
}

void TabContainer::set_current_tab(int index) {
    // Pages added since the last sort have no tab yet; syncing first makes their index selectable.
    sync_tabs();
    bar_->set_current_tab(index);
    queue_sort();
}

int TabContainer::get_current_tab() const { return bar_->get_current_tab(); }

void TabContainer::set_tab_title(int index, std::string title) {
    titles_[index] = std::move(title);
    sync_tabs();
}

std::string TabContainer::get_tab_title(int index) const { return bar_->get_tab_title(index); }

void TabContainer::set_tab_disabled(int index, bool disabled) { bar_->set_tab_disabled(index, disabled); }

Vector2 TabContainer::_get_minimum_size() const {
    Vector2 page;
    // Hidden pages count too, so switching tabs keeps the minimum steady: pages of 100x50 and
    // 80x120 need 100x120.
    for (Control* c : pages()) {
        Vector2 m = c->get_combined_minimum_size();
        page = {std::max(page.x, m.x), std::max(page.y, m.y)};
    }
    Vector2 bar = bar_->get_combined_minimum_size();
    Vector2 box = get_theme_stylebox("panel")->get_minimum_size();
    return {std::max(bar.x, page.x + box.x), bar.y + page.y + box.y};
}

void TabContainer::_sort() {
    sync_tabs();
    double bar_h = bar_->get_combined_minimum_size().y;
    fit_child_in_rect(bar_, Rect2(0, 0, get_size().x, bar_h));
    Rect2 area = get_theme_stylebox("panel")->content_rect(
        Rect2(0, bar_h, get_size().x, std::max(0.0, get_size().y - bar_h)));
    auto p = pages();
    int current = bar_->get_current_tab();
    for (int i = 0; i < int(p.size()); ++i) {
        p[size_t(i)]->set_visible(i == current);
        if (i == current) fit_child_in_rect(p[size_t(i)], area);
    }
}

void TabContainer::_draw_control(Canvas& canvas) {
    double bar_h = bar_->get_size().y;
    get_theme_stylebox("panel")->draw(canvas,
                                      Rect2(0, bar_h, get_size().x, std::max(0.0, get_size().y - bar_h)));
}

}  // namespace eng
