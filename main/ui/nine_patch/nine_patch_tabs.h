#pragma once

#include <string>
#include <vector>

#include "engine/ui/base_button.h"
#include "engine/ui/control.h"
#include "engine/ui/ui_types.h"
#include "main/ui/font_glob.h"
#include "main/ui/ui_glob.h"

namespace eng {
class HBoxContainer;
class VBoxContainer;
}  // namespace eng

namespace quib {

class NinePatchButton;

// A strip of nine-patch toggle buttons over a stack of pages, one page shown at a time.
class NinePatchTabs : public eng::Control {
    ENG_CLASS(NinePatchTabs)
public:
    NinePatchTabs();
    std::string get_class_name() const override { return "NinePatchTabs"; }

    void set_tab_titles(std::vector<std::string> titles);
    const std::vector<std::string>& get_tab_titles() const { return tab_titles_; }
    void set_current_tab(int tab);
    int get_current_tab() const { return current_; }
    UiColor tab_color_inactive = UiColor::BUTTON_INFO;
    UiColor tab_color_active = UiColor::ACCENT;
    void set_tab_font_size(FontGlob::FontSize size);
    FontGlob::FontSize get_tab_font_size() const { return tab_font_size_; }
    void set_tab_min_width(int width);
    int get_tab_min_width() const { return tab_min_width_; }
    void set_header_alignment(eng::BoxAlignment alignment);
    eng::BoxAlignment get_header_alignment() const { return header_alignment_; }

    void set_tab_title(int idx, std::string title);
    void set_tab_disabled(int idx, bool disabled);
    // The smaller of the titles and the pages (the titles before the content exists).
    int get_tab_count() const;
    // Moves `content` under the pages as the next one, keeping its local position.
    void add_tab_page(std::unique_ptr<eng::Control> content);
    eng::Control* get_tab_control(int idx) const;

    eng::Signal<int> tab_changed;
    eng::Signal<int> tab_clicked;

    eng::HBoxContainer* header() const { return header_; }
    eng::Control* content() const { return content_; }
    const std::vector<NinePatchButton*>& tab_buttons() const { return buttons_; }

protected:
    void _ready() override;

private:
    void rebuild_strip();
    void refresh();
    void select(int tab);
    std::vector<eng::Control*> pages() const;

    std::vector<std::string> tab_titles_{"One", "Two"};
    int current_ = 0;
    FontGlob::FontSize tab_font_size_ = FontGlob::SMALL;
    int tab_min_width_ = 0;
    eng::BoxAlignment header_alignment_ = eng::BoxAlignment::BEGIN;
    bool ready_ = false;
    eng::ButtonGroupRef group_;
    std::vector<NinePatchButton*> buttons_;
    eng::VBoxContainer* root_ = nullptr;
    eng::HBoxContainer* header_ = nullptr;
    eng::Control* content_ = nullptr;
};

}  // namespace quib
