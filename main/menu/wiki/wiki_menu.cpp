/*
 * Shows one wiki page at a time in a panel that grows in on open() and shrinks away on close(),
 * after which the menu frees itself. Link clicks from the body, the history and the search results
 * meet in on_link_clicked; the page changes there, from Home and from the search go through
 * set_page_info, which updates title, icon, body and history together. The search panel shares the
 * page's area, so those handlers hide it first. _ready has to run before open(), since it leaves
 * the content at the zero scale that open() grows from.
 */
#include "main/menu/wiki/wiki_menu.h"

#include "engine/core/log.h"
#include "engine/core/node2d.h"
#include "engine/core/tween.h"
#include "engine/ui/gui.h"
#include "main/menu/menu_glob.h"
#include "main/menu/wiki/wiki_text.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_line_edit.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"
#include "main/ui/widget/close_menu_button.h"

namespace quib {

namespace {

// Position and size together centre the panel on a 1408 by 792 area: 124 + 1160 + 124 = 1408 and
// 40 + 712 + 40 = 792. If one changes, the other has to follow.
constexpr eng::Vector2 ContentPos{124, 40};
constexpr eng::Vector2 ContentSize{1160, 712};
// Measured inside the content panel: the text runs from x 300 to 1130 and from y 100 to 680. The
// panels built around it add 16 on each side.
constexpr eng::Vector2 PageArea{300, 100};
constexpr eng::Vector2 PageSize{830, 580};

template <class T>
T* place(eng::Node& owner, eng::Node& parent, std::string_view name, eng::Vector2 pos, eng::Vector2 size) {
    T* node = add_unique<T>(owner, parent, name);
    node->set_position(pos);
    node->set_size(size);
    return node;
}

QuibTextLabel* text_label(eng::Node& owner, eng::Node& parent, std::string_view name, eng::Vector2 pos,
                          eng::Vector2 size, FontGlob::FontSize font) {
    auto* label = place<QuibTextLabel>(owner, parent, name, pos, size);
    label->set_font_size_id(font);
    label->set_autowrap(true);
    return label;
}

NinePatchButton* button(eng::Node& owner, eng::Node& parent, std::string_view name, const char* text,
                        eng::Vector2 pos, UiColor colour) {
    auto* b = place<NinePatchButton>(owner, parent, name, pos, {240, 56});
    b->set_button_text(text);
    b->set_by_id = colour;
    b->font_size_id = FontGlob::X_SMALL;
    b->set_focus_mode(eng::FocusMode::ALL);
    return b;
}

}  // namespace

WikiMenu::WikiMenu() {
    set_name("WikiMenu");
    content_ = place<NinePatchPanel>(*this, *this, "Content", ContentPos, ContentSize);
    content_->set_by_id = UiColor::MENU_OUTER;
    // The pivot is the middle, (580, 356), so the scale tweens work about the panel's centre
    // instead of its corner.
    content_->set_pivot_offset(ContentSize / 2.0);
    auto* inner = place<NinePatchPanel>(*this, *content_, "PagePanel", PageArea - eng::Vector2{16, 16},
                                        PageSize + eng::Vector2{32, 32});
    inner->set_by_id = UiColor::MENU_INNER;
    inner->set_mouse_filter(eng::MouseFilter::IGNORE);
    // Starts at x 380, 8 past the icon badge, and ends at 1050, short of the close button at 1076.
    title_ = text_label(*this, *content_, "PageTitleLabel", {PageArea.x + 80, 24}, {PageSize.x - 160, 60},
                        FontGlob::MED);
    icon_rect_ = place<NinePatchPanel>(*this, *content_, "IconRect", {PageArea.x, 16}, {72, 72});
    icon_rect_->set_by_id = UiColor::INFO_BADGE;
    icon_rect_->set_mouse_filter(eng::MouseFilter::IGNORE);
    // A holder without size at the middle of the 72 by 72 badge, so an icon added to it has its
    // origin at the badge's centre.
    icon_holder_ = place<eng::Control>(*this, *icon_rect_, "IconHolder", {36, 36}, {0, 0});
    icon_holder_->set_mouse_filter(eng::MouseFilter::IGNORE);
    body_ = text_label(*this, *content_, "PageBodyLabel", PageArea, PageSize, FontGlob::X_SMALL);
    // Has the same rectangle as PagePanel and is made clear by its alpha, not by hiding. It must
    // ignore the mouse, or it would stand between the pointer and the page's links.
    fade_rect_ = place<NinePatchPanel>(*this, *content_, "PageFadeRect", PageArea - eng::Vector2{16, 16},
                                       PageSize + eng::Vector2{32, 32});
    fade_rect_->set_by_id = UiColor::MENU_INNER;
    fade_rect_->set_mouse_filter(eng::MouseFilter::IGNORE);
    fade_rect_->set_modulate({1, 1, 1, 0});

    home_button_ = button(*this, *content_, "HomeButton", "Home", {28, 100}, UiColor::BUTTON_INFO);
    search_button_ = button(*this, *content_, "SearchButton", "Search", {28, 168}, UiColor::BUTTON_NEUTRAL);
    history_label_ = text_label(*this, *content_, "HistoryLabel", {28, 250}, {240, 420}, FontGlob::XX_SMALL);

    search_margin_ = place<NinePatchPanel>(*this, *content_, "SearchMargin", PageArea - eng::Vector2{16, 16},
                                           PageSize + eng::Vector2{32, 32});
    search_margin_->set_by_id = UiColor::POPUP;
    search_edit_ =
        place<NinePatchLineEdit>(*this, *search_margin_, "SearchEdit", {24, 24}, {PageSize.x - 16, 60});
    search_edit_->font_size_id = FontGlob::SMALL;
    search_edit_->set_placeholder("Type part of a page's name");
    results_ = text_label(*this, *search_margin_, "ResultsLabel1", {24, 100}, {PageSize.x - 16, 480},
                          FontGlob::X_SMALL);

    close_button_ =
        place<CloseMenuButton>(*this, *content_, "CloseMenuButton", {ContentSize.x - 84, 16}, {64, 64});
    close_button_->set_button_text("X");
    close_button_->set_by_id = UiColor::BUTTON_CANCEL;
    close_button_->font_size_id = FontGlob::SMALL;
    close_button_->set_focus_mode(eng::FocusMode::ALL);
    close_button_->set_pivot_offset({32, 32});
    // The page, the history and the results take the keyboard to pick and follow their links.
    for (QuibTextLabel* links : {body_, history_label_, results_}) links->set_focus_mode(eng::FocusMode::ALL);
    set_default_focus(home_button_);
}

WikiMenu::~WikiMenu() = default;

void WikiMenu::_ready() {
    ModalPopup::_ready();
    search_margin_->hide();
    search_button_->set_button_text("Search");
    home_button_->pressed.connect(this, &WikiMenu::go_home);
    search_button_->pressed.connect(this, &WikiMenu::toggle_search);
    close_button_->pressed_complete.connect(this, [this] { close(); });
    search_edit_->text_changed.connect(this, &WikiMenu::on_search_changed);
    // The submitted text is dropped because open_first_result reads the field itself.
    search_edit_->text_submitted.connect(this, [this](const std::string&) { open_first_result(); });
    for (QuibTextLabel* links : {body_, history_label_, results_})
        links->meta_clicked.connect(this, &WikiMenu::on_link_clicked);
    const auto& pages = MenuGlob::get().wiki_pages;
    auto it = pages.find(default_page);
    // first_load_ is still true, so this page appears without a fade. If it is missing, the flag
    // stays true and the next page shown appears at once instead.
    if (it != pages.end())
        set_page_info(*it->second);
    else
        MenuGlob::Log.error(eng::strf("the wiki has no page %s to open on", default_page.c_str()));
    content_->set_scale({0, 0});
}

void WikiMenu::open() {
    ModalPopup::open();
    auto tween = create_tween();
    tween->set_trans(eng::TransitionType::SINE).set_ease(eng::EaseType::IN);
    tween->tween_property(content_, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2{1, 1},
                          ScaleTime);
}

void WikiMenu::close() {
    // closing_ is not set back, as the menu is freed at the end. It turns away further calls
    // during the 0.24 s shrink, before the base class has been closed.
    if (closing_ || !is_open()) return;
    closing_ = true;
    auto tween = create_tween();
    tween->set_trans(eng::TransitionType::SINE).set_ease(eng::EaseType::IN_OUT);
    tween->tween_property(content_, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2{0, 0},
                          ScaleTime);
    // Freeing the menu waits for the shrink to end; done sooner, it would take the panel away in
    // mid-animation.
    tween->tween_callback(
        [this] {
            ModalPopup::close();
            queue_free();
        },
        this);
}

// Nothing here keeps a reference to the page after the call, so a temporary from tag_page will do;
// a tween callback must not capture it. A dropped request leaves the text, current_ and the
// history as they were.
void WikiMenu::set_page_info(const WikiPageRes& page) {
    if (!first_load_) {
        // A page change is under its cover; a request while the cover comes down is dropped.
        if (fading_) return;
        // A request during the last, uncovering part gets here with the old tween still running.
        // It is stopped so that two tweens do not drive the same alpha.
        if (fade_) fade_->kill();
        fading_ = true;
        fade_ = create_tween();
        fade_->set_trans(eng::TransitionType::CIRC).set_ease(eng::EaseType::IN);
        fade_->tween_property(fade_rect_, &eng::Control::get_modulate, &eng::Control::set_modulate,
                              eng::Color{1, 1, 1, 1}, FadeTime);
        // fading_ holds for 0.30 s, 0.15 to cover and 0.15 to wait. The final 0.15 s of uncovering
        // already accepts a new page.
        fade_->tween_interval(FadeWaitTime);
        fade_->tween_callback([this] { fading_ = false; }, this);
        fade_
            ->tween_property(fade_rect_, &eng::Control::get_modulate, &eng::Control::set_modulate,
                             eng::Color{1, 1, 1, 0}, FadeTime)
            .set_ease(eng::EaseType::OUT);
    }
    // The rest runs in this same call and not from the tween.
    first_load_ = false;
    current_ = page.title;
    title_->set_text(eng::strf("— [color=%s]%s[/color]", wiki_text::FirstWordColor,
                               wiki_text::display_title(page.title).c_str()));
    show_icon(page.title);
    // The tags are joined on after expand_body, so token expansion and first-word colouring leave
    // them alone.
    body_->set_text(wiki_text::expand_body(page) + wiki_text::tags_markup(page.tags));
    wiki_text::push_history(history_, page.title, MaxHistorySize);
    rebuild_history();
}

// Compares the raw title, so "warp_mind" finds its icon and "Warp Mind" would not. The badge is
// shown first because an earlier page may have hidden it.
void WikiMenu::show_icon(const std::string& title) {
    for (eng::Node* child : icon_holder_->get_children()) child->queue_free();
    icon_rect_->show();
    std::string key;
    for (const auto& [name, debuff] : DebuffPageIcons)
        if (title == name) key = EffectGlob::get_debuff_key(debuff);
    for (const auto& [name, buff] : BuffPageIcons)
        if (title == name) key = EffectGlob::get_buff_key(buff);
    // An empty key means that the title is in neither table. A title in both would get the buff's
    // icon, since that loop runs last.
    std::unique_ptr<eng::Node2D> icon = key.empty() ? nullptr : EffectGlob::get_icon_inst_from_key(key);
    if (!icon) {
        icon_rect_->hide();
        return;
    }
    icon->set_scale({IconScale, IconScale});
    icon_holder_->add_child(std::move(icon));
}

void WikiMenu::rebuild_history() {
    std::string text = HistoryLabelPre;
    // The link carries the display title: "warp_mind" is listed as "Warp Mind", and find_link
    // turns it back into the key on a click.
    for (const std::string& key : history_)
        text += "\n" + wiki_text::link_markup(wiki_text::display_title(key));
    history_label_->set_text(text);
}

void WikiMenu::hide_search() {
    if (!search_margin_->is_visible()) return;
    search_margin_->hide();
    search_button_->set_button_text("Search");
    body_->set_focus_mode(eng::FocusMode::ALL);
}

void WikiMenu::on_link_clicked(const std::string& target) {
    // A result followed by key leaves the keys on the new page rather than on the hidden results.
    const bool from_results = results_->has_focus();
    // Must come after has_focus() is read, as hiding the panel can take the focus from the
    // results. It also runs when the link turns out to be missing.
    hide_search();
    const std::string prefix = wiki_text::TagPrefix;
    // rfind with position 0 matches only at the very start. For a tag "combat" the target is the
    // prefix followed by "combat", and substr leaves the bare tag.
    if (target.rfind(prefix, 0) == 0) {
        set_page_info(wiki_text::tag_page(target.substr(prefix.size())));
    } else if (std::shared_ptr<WikiPageRes> page = wiki_text::find_link(target)) {
        set_page_info(*page);
    } else {
        MenuGlob::Log.info("Missing link! " + wiki_text::link_key(target));
    }
    if (from_results) focus_page();
}

void WikiMenu::toggle_search() {
    if (search_margin_->is_visible()) {
        hide_search();
        return;
    }
    // The typed text and the results are not cleared, so reopening shows the last search.
    search_margin_->show();
    search_button_->set_button_text("Back");
    // The page under the search panel keeps its links out of the keys' way.
    body_->set_focus_mode(eng::FocusMode::NONE);
    search_edit_->grab_focus();
}

void WikiMenu::go_home() {
    hide_search();
    const auto& pages = MenuGlob::get().wiki_pages;
    // A missing default page is passed over quietly here; _ready logs it.
    if (auto it = pages.find(default_page); it != pages.end()) set_page_info(*it->second);
}

void WikiMenu::on_search_changed(const std::string& text) {
    std::string listed;
    // Pages are matched by key but listed by title, so a row need not contain the typed text.
    // Empty text finds nothing and so clears the list.
    for (const auto& page : wiki_text::search(text)) {
        if (!listed.empty()) listed += "\n";
        listed += wiki_text::link_markup(wiki_text::display_title(page->title));
    }
    results_->set_text(listed);
}

void WikiMenu::open_first_result() {
    // The keyboard's way to a found page: Enter takes the first result.
    const auto found = wiki_text::search(search_edit_->get_text());
    if (found.empty()) return;
    // Comes before focus_page because it gives the body back the focus mode that toggle_search
    // took away.
    hide_search();
    set_page_info(*found.front());
    focus_page();
}

void WikiMenu::focus_page() {
    // Callers set the page first, as the count is that of the links now in the body.
    if (body_->get_link_count() > 0)
        body_->grab_focus();
    else
        home_button_->grab_focus();
}

}  // namespace quib
