/*
 * A window that owns its own short history and is driven from outside by open(). The accessors
 * hand out the buttons and labels that the constructor made, and the slots are public so that they
 * can be called without a click.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "main/ui/map_wiki_window.h"

namespace quib {

class NinePatchButton;
class QuibTextLabel;
struct WikiPageRes;

// The small wiki window over a screen: one page, its links, a back button and a short history.
class MapWiki : public MapWikiWindow {
    ENG_CLASS(MapWiki)
public:
    // Counts the page on show, so Back can go at most five steps.
    static constexpr size_t MaxHistory = 6;

    MapWiki();
    std::string get_class_name() const override { return "MapWiki"; }

    void open(const std::string& wiki_key) override;
    void back();
    void close();
    void on_link_clicked(const std::string& target);

    const std::vector<std::string>& history() const { return history_; }
    NinePatchButton* back_button() const { return back_button_; }
    NinePatchButton* close_button() const { return close_button_; }
    QuibTextLabel* title_label() const { return title_; }
    QuibTextLabel* body_label() const { return body_; }

protected:
    void _ready() override;

private:
    void show_page(const WikiPageRes& page);

    eng::Control* hit_area_ = nullptr;
    QuibTextLabel* title_ = nullptr;
    QuibTextLabel* body_ = nullptr;
    NinePatchButton* back_button_ = nullptr;
    NinePatchButton* close_button_ = nullptr;
    // Page titles, newest first and without duplicates; the front is the page on show.
    std::vector<std::string> history_;
};

}  // namespace quib
