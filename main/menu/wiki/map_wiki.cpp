/*
 * Builds a small pop-up window in code and shows one wiki page in it. open() looks a page up by
 * key and starts a fresh history; links and Back then go through show_page, which sets the title,
 * the body and the Back button together. The close button and a left press on the hit area both
 * end in close(), which queues the window for deletion. The constructor makes the nodes and _ready
 * connects them, so clicks have an effect only once _ready has run.
 */
#include "main/menu/wiki/map_wiki.h"

#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/input/input_events.h"
#include "main/menu/menu_glob.h"
#include "main/menu/wiki/wiki_text.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"

namespace quib {

namespace {
constexpr eng::Vector2 PanelSize{620, 440};
}  // namespace

MapWiki::MapWiki() {
    set_name(std::string(NodeName));
    set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    set_mouse_filter(eng::MouseFilter::IGNORE);
    hit_area_ = add_unique<eng::Control>(*this, *this, "HitArea");
    hit_area_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    hit_area_->set_mouse_filter(eng::MouseFilter::STOP);
    auto* panel = add_unique<NinePatchPanel>(*this, *this, "Panel");
    panel->set_by_id = UiColor::POPUP;
    // Centres the panel on a 1408 by 792 area: x is (1408 - 620) / 2 = 394 and y is (792 - 440) /
    // 2 = 176.
    panel->set_position((eng::Vector2{1408, 792} - PanelSize) / 2.0);
    panel->set_size(PanelSize);
    title_ = add_unique<QuibTextLabel>(*this, *panel, "TitleLabel");
    title_->set_font_size_id(FontGlob::MED);
    title_->set_position({88, 18});
    title_->set_size({PanelSize.x - 176, 56});
    title_->set_horizontal_alignment(eng::HAlign::CENTER);
    title_->set_mouse_filter(eng::MouseFilter::IGNORE);
    body_ = add_unique<QuibTextLabel>(*this, *panel, "BodyLabel");
    body_->set_font_size_id(FontGlob::X_SMALL);
    body_->set_autowrap(true);
    body_->set_focus_mode(eng::FocusMode::ALL);
    body_->set_position({28, 88});
    body_->set_size({PanelSize.x - 56, PanelSize.y - 112});
    auto small_button = [this, panel](const char* name, const char* text, eng::Vector2 pos, UiColor colour) {
        auto* b = add_unique<NinePatchButton>(*this, *panel, name);
        b->set_button_text(text);
        b->set_by_id = colour;
        b->font_size_id = FontGlob::SMALL;
        b->set_focus_mode(eng::FocusMode::ALL);
        b->set_position(pos);
        b->set_size({60, 56});
        return b;
    };
    back_button_ = small_button("BackButton", "<", {18, 18}, UiColor::BUTTON_INFO);
    // x is 620 - 78 = 542, so the 60 wide button ends 18 short of the right edge, as Back starts
    // 18 from the left.
    close_button_ = small_button("CloseButton", "X", {PanelSize.x - 78, 18}, UiColor::BUTTON_CANCEL);
}

void MapWiki::_ready() {
    hit_area_->gui_input.connect(this, [this](eng::InputEvent& event) {
        auto* mouse = dynamic_cast<eng::InputEventMouseButton*>(&event);
        if (mouse && mouse->is_pressed() && mouse->button_index == eng::MouseButton::LEFT) close();
    });
    back_button_->pressed.connect(this, &MapWiki::back);
    back_button_->hide();
    // Both signals lead to close(), which therefore has to bear being called twice.
    close_button_->button_up.connect(this, &MapWiki::close);
    close_button_->pressed.connect(this, &MapWiki::close);
    body_->meta_clicked.connect(this, &MapWiki::on_link_clicked);
    close_button_->grab_focus();
}

void MapWiki::open(const std::string& wiki_key) {
    const auto& pages = MenuGlob::get().wiki_pages;
    auto it = pages.find(wiki_key);
    if (it == pages.end()) {
        // A window made for a missing page has nothing to show.
        if (history_.empty()) close();
        return;
    }
    // Cleared only after the page is found, so a failed open() on a window in use keeps its page
    // and history.
    history_.clear();
    show_page(*it->second);
}

void MapWiki::show_page(const WikiPageRes& page) {
    // Pushed before the Back button is set, because the test counts this page too: one entry hides
    // Back, two show it.
    wiki_text::push_history(history_, page.title, MaxHistory);
    title_->set_text(wiki_text::display_title(page.title));
    back_button_->set_visible(history_.size() > 1);
    body_->set_text(wiki_text::expand_body(page));
}

void MapWiki::back() {
    if (history_.size() < 2) return;
    // The first entry is the page on show. [c, b, a] becomes [b, a], and show_page pushes b again,
    // which leaves the order as it is.
    history_.erase(history_.begin());
    const auto& pages = MenuGlob::get().wiki_pages;
    if (auto it = pages.find(history_.front()); it != pages.end()) show_page(*it->second);
}

void MapWiki::close() {
    if (!is_queued_for_deletion()) queue_free();
}

void MapWiki::on_link_clicked(const std::string& target) {
    std::shared_ptr<WikiPageRes> page = wiki_text::find_link(target);
    if (!page) {
        MenuGlob::Log.warning("MapWiki: missing link: " + wiki_text::link_key(target));
        return;
    }
    show_page(*page);
}

}  // namespace quib
