/*
 * Pairs a strip of toggle buttons with a stack of pages, matched by index, and shows the one page
 * at current_. Pages live under content_, whether placed directly under the tabs beforehand or
 * added through add_tab_page. The ready_ flag holds back the strip, the refreshes and the
 * tab_changed signal until _ready has gathered the pages. After that, changes to the titles, font
 * size or minimum width rebuild the whole strip, while select and palette changes only call
 * refresh, which brings page visibility, button colours and pressed states in line with current_.
 */
#include "main/ui/nine_patch/nine_patch_tabs.h"

#include <algorithm>

#include "engine/ui/box_container.h"
#include "main/ui/nine_patch/nine_patch_button.h"

namespace quib {

NinePatchTabs::NinePatchTabs() {
    set_mouse_filter(eng::MouseFilter::IGNORE);
    root_ = create_child<eng::VBoxContainer>();
    root_->set_name("Root");
    root_->set_anchors_preset(eng::LayoutPreset::FULL_RECT, true);
    root_->set_mouse_filter(eng::MouseFilter::IGNORE);
    header_ = root_->create_child<eng::HBoxContainer>();
    header_->set_name("TabHeader");
    content_ = root_->create_child<eng::Control>();
    content_->set_name("TabContent");
    content_->set_mouse_filter(eng::MouseFilter::IGNORE);
    content_->set_v_size_flags(eng::SizeFlags::EXPAND_FILL);
}

void NinePatchTabs::_ready() {
    // A screen's file places the pages directly under the tabs: they join the content in file order.
    for (eng::Node* child : get_children()) {
        // The internal root_ is itself a child and must stay put, since it holds content_, the new
        // parent of the pages.
        auto* page = dynamic_cast<eng::Control*>(child);
        if (page && page != root_) page->reparent(content_, false);
    }
    group_ = std::make_shared<eng::ButtonGroup>();
    group_->allow_unpress = false;
    header_->set_alignment(header_alignment_);
    // Must precede rebuild_strip, which returns early while this is false, and must follow the
    // creation of group_, which each new button joins.
    ready_ = true;
    rebuild_strip();
    UiGlob::get().palette_changed.connect(this, &NinePatchTabs::refresh);
}

void NinePatchTabs::set_tab_titles(std::vector<std::string> titles) {
    tab_titles_ = std::move(titles);
    rebuild_strip();
}

void NinePatchTabs::set_tab_font_size(FontGlob::FontSize size) {
    tab_font_size_ = size;
    rebuild_strip();
}

void NinePatchTabs::set_tab_min_width(int width) {
    tab_min_width_ = width;
    rebuild_strip();
}

void NinePatchTabs::set_header_alignment(eng::BoxAlignment alignment) {
    header_alignment_ = alignment;
    header_->set_alignment(alignment);
}

void NinePatchTabs::rebuild_strip() {
    if (!ready_) return;
    // Deletion is deferred, so the old buttons may still be in the header for a while; buttons_ is
    // cleared at once and lists only the new ones.
    for (eng::Node* child : header_->get_children()) child->queue_free();
    buttons_.clear();
    for (size_t i = 0; i < tab_titles_.size(); ++i) {
        auto button = UiGlob::NinePatchButtonScene();
        button->should_override_id = true;
        button->set_button_text(tab_titles_[i]);
        button->font_size_id = tab_font_size_;
        button->set_toggle_mode(true);
        button->set_button_group(group_);
        if (tab_min_width_ > 0) button->set_custom_minimum_size({double(tab_min_width_), 0});
        auto* added = static_cast<NinePatchButton*>(header_->add_child(std::move(button)));
        const int idx = static_cast<int>(i);
        added->toggled.connect(this, [this, idx](bool on) {
            // The index test ignores a toggle of the tab that is already current.
            if (on && idx != current_) select(idx);
        });
        // Connected separately from toggled so that a press on the tab already current is reported
        // too, even though it changes nothing.
        added->pressed.connect(this, [this, idx] { tab_clicked.emit(idx); });
        buttons_.push_back(added);
    }
    refresh();
}

std::vector<eng::Control*> NinePatchTabs::pages() const {
    std::vector<eng::Control*> out;
    for (eng::Node* child : content_->get_children()) {
        // Pages waiting for deletion are skipped, so indices count only the remaining pages and
        // close up at once.
        if (auto* c = dynamic_cast<eng::Control*>(child); c && !c->is_queued_for_deletion()) out.push_back(c);
    }
    return out;
}

void NinePatchTabs::refresh() {
    if (!ready_) return;
    const std::vector<eng::Control*> page_list = pages();
    // With no pages, current_ is left alone, so a tab chosen early survives until pages arrive.
    // With two pages an index of 3 becomes 1, and this correction emits no signal.
    if (!page_list.empty()) current_ = std::clamp(current_, 0, static_cast<int>(page_list.size()) - 1);
    for (size_t i = 0; i < page_list.size(); ++i) page_list[i]->set_visible(static_cast<int>(i) == current_);
    UiGlob& ui = UiGlob::get();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const bool active = static_cast<int>(i) == current_;
        buttons_[i]->set_color_to_use(ui.get_color_from_enum(active ? tab_color_active : tab_color_inactive));
        // Set without a signal, so that bringing the buttons in line does not re-enter select
        // through toggled.
        buttons_[i]->set_pressed_no_signal(active);
    }
}

int NinePatchTabs::get_tab_count() const {
    if (!content_) return static_cast<int>(tab_titles_.size());
    // A tab counts only when it has both a title and a page: four titles with three pages give 3.
    return std::min(static_cast<int>(tab_titles_.size()), static_cast<int>(pages().size()));
}

void NinePatchTabs::set_current_tab(int tab) { select(tab); }

void NinePatchTabs::select(int tab) {
    // Before _ready the pages may not have moved into content_ yet, so the titles alone set the
    // limit; refresh clamps again later.
    const int count = ready_ ? get_tab_count() : static_cast<int>(tab_titles_.size());
    if (count > 0) tab = std::clamp(tab, 0, count - 1);
    const bool changed = tab != current_;
    current_ = tab;
    refresh();
    // Emitted after refresh, so listeners find the new page already visible. Choosing the current
    // tab again, or any tab before _ready, emits nothing.
    if (changed && ready_) tab_changed.emit(current_);
}

void NinePatchTabs::set_tab_title(int idx, std::string title) {
    if (idx < 0 || idx >= static_cast<int>(tab_titles_.size())) return;
    // Stored as well as shown, so a later rebuild_strip keeps the new title. The copy comes first
    // because the button takes the string by move.
    tab_titles_[idx] = title;
    if (idx < static_cast<int>(buttons_.size())) buttons_[idx]->set_button_text(std::move(title));
}

void NinePatchTabs::set_tab_disabled(int idx, bool disabled) {
    if (idx < 0 || idx >= static_cast<int>(buttons_.size())) return;
    buttons_[idx]->set_disabled(disabled);
}

void NinePatchTabs::add_tab_page(std::unique_ptr<eng::Control> content) {
    // Read before the move, which leaves content null, and set again once the page has been added
    // to its new parent.
    const eng::Vector2 position = content->get_position();
    eng::Control* page = static_cast<eng::Control*>(content_->add_child(std::move(content)));
    page->set_position(position);
    // Hides the new page unless its index is the current one.
    refresh();
}

eng::Control* NinePatchTabs::get_tab_control(int idx) const {
    const std::vector<eng::Control*> page_list = pages();
    return idx >= 0 && idx < static_cast<int>(page_list.size()) ? page_list[idx] : nullptr;
}

}  // namespace quib
