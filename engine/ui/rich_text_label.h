#pragma once

#include <string>
#include <vector>

#include "engine/ui/control.h"
#include "engine/ui/rich_text.h"

namespace eng {

// Text with bracket markup (see parse_rich_text), wrapped to the label's width. Links report
// clicks and hover by their meta; wave and rainbow text animate; visible_characters shows
// typewriter text; with fit_content the label is as tall as its text. Given a focus mode, a label
// with links takes the keyboard: ui_up and ui_down pick a link in reading order (past either end, and
// by left, right or tab, the focus moves on) and ui_accept follows it as a click would.
//
// Theme: fonts "normal_font" and "bold_font", size "normal_font_size", colours "default_color"
// and "font_outline_color", constants "outline_size" and "line_separation".
class RichTextLabel : public Control {
    ENG_CLASS(RichTextLabel)
public:
    explicit RichTextLabel(std::string text = {});
    std::string get_class_name() const override { return "RichTextLabel"; }

    void set_text(std::string text);
    const std::string& get_text() const { return text_; }
    // Off: the text is shown as written, brackets and all.
    void set_markup_enabled(bool on);
    bool is_markup_enabled() const { return markup_; }
    void append_text(std::string_view markup);
    void clear() { set_text({}); }
    const std::vector<RichTextRun>& get_runs() const { return runs_; }
    std::string get_parsed_text() const { return rich_text_plain(runs_); }

    void set_autowrap(bool on);
    bool is_autowrap() const { return autowrap_; }
    void set_fit_content(bool on);
    bool is_fit_content() const { return fit_content_; }
    void set_horizontal_alignment(HAlign a);
    HAlign get_horizontal_alignment() const { return align_; }

    // -1 shows every character.
    void set_visible_characters(int count);
    int get_visible_characters() const { return visible_chars_; }
    void set_visible_ratio(double ratio);
    double get_visible_ratio() const;
    int get_total_character_count() const;

    double get_content_height() const;
    double get_content_width() const;
    int get_line_count() const;
    // The link meta under a point in local coordinates, empty for none.
    std::string get_meta_at(Vector2 local) const;

    // Links in reading order; neighbouring runs of one meta are one link.
    int get_link_count() const { return int(links_.size()); }
    // The link the keyboard picked, -1 for none; its meta.
    int get_selected_link() const { return selected_link_; }
    std::string get_selected_meta() const;
    void select_link(int index);

    Signal<std::string> meta_clicked;
    Signal<std::string> meta_hover_started;
    Signal<std::string> meta_hover_ended;

    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;
    void _gui_input(InputEvent& event) override;
    void _draw_control(Canvas& canvas) override;
    void _process(double delta) override;

protected:
    void _resized() override;
    void _theme_changed() override { dirty_ = true; }
    void _hover_changed(bool on) override;
    void _focus_changed(bool on) override;
    bool _accepts_focus() const override { return !links_.empty(); }

private:
    struct Item {
        size_t run;
        size_t start, length;  // bytes of the run's text
        double x, width;
        int first_char, chars;
        FontRef font;
        int size;
    };
    struct Line {
        double top, height, ascent, width;
        HAlign align;
        std::vector<Item> items;
    };
    void reparse();
    void layout() const;
    double line_offset(const Line& line) const;
    bool key_input(InputEvent& event);
    int link_of_run(size_t run) const;

    std::string text_;
    std::vector<RichTextRun> runs_;
    bool markup_ = false;
    bool autowrap_ = true;
    bool fit_content_ = false;
    bool animated_ = false;
    HAlign align_ = HAlign::LEFT;
    int visible_chars_ = -1;
    int char_count_ = 0;
    double time_ = 0.0;
    std::string hover_meta_;
    std::vector<size_t> links_;  // first run of each link
    int selected_link_ = -1;
    mutable bool dirty_ = true;
    mutable double laid_width_ = -1;
    mutable std::vector<Line> lines_;
    mutable double content_w_ = 0, content_h_ = 0;
};

}  // namespace eng
