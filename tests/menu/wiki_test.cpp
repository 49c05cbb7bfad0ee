/*
 * Tests the wiki from its text functions up to its windows. Markup, search and history are called
 * directly, while the full menu and the small map window are driven by keys, clicks and emitted
 * link signals. Tests that quote page text swap a small directory into the MenuGlob singleton and
 * put the former one back afterwards; the check of the packaged pages must run without that swap.
 * In the full menu a page change needs about 0.35 s before the next request, since a request made
 * during the change is dropped.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "main/balance/balance_glob.h"
#include "main/effect/effect_glob.h"
#include "main/game_types.h"
#include "main/input_map.h"
#include "main/menu/menu_glob.h"
#include "main/menu/wiki/map_wiki.h"
#include "main/menu/wiki/wiki_menu.h"
#include "main/menu/wiki/wiki_text.h"
#include "main/skill/skill_enums.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_line_edit.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "tests/game_ui/kit_fixture.h"

namespace quib {
namespace {

// A small directory of our own in place of the packaged one while a test runs.
class WikiPages {
public:
    // Both containers are copied before they are cleared, and the copied shared_ptrs keep the
    // former pages alive meanwhile.
    WikiPages() : saved_pages_(MenuGlob::get().wiki_pages), saved_keys_(MenuGlob::get().wiki_keys) {
        MenuGlob& glob = MenuGlob::get();
        glob.wiki_pages.clear();
        glob.wiki_keys.clear();
        // The order of these entries matters: search and tag results are expected in it, not
        // alphabetically. A search for "I" lists directory first and agility near the end.
        glob.load_wiki_pages(eng::Dictionary{
            {"directory",
             eng::Dictionary{{"body", "Welcome to {{Toxin}} and {{Bleed}} pages."}, {"plural", ""}}},
            {"toxin", eng::Dictionary{{"body", "Toxin poisons: <<list_toxin_damage>>. See {{Bleed}}."},
                                      {"plural", "toxins"},
                                      {"tags", eng::Array{"debuff", "damage_over_time"}}}},
            {"bleed", eng::Dictionary{{"body", "Bleed cuts {{Toxins}} and {{Bleed}} alike, to the bone."},
                                      {"plural", ""},
                                      {"tags", eng::Array{"debuff", "damage_over_time"}}}},
            {"warp_mind", eng::Dictionary{{"body", "Warp Mind adds <<list_warp_mind_base>> overcast."},
                                          {"plural", ""},
                                          {"tags", eng::Array{"debuff"}}}},
            {"quibrpg", eng::Dictionary{{"body", "QuibRPG is this game."}, {"plural", ""}}},
            {"strength", eng::Dictionary{{"body", "Strength hits."}, {"plural", ""}}},
            {"agility", eng::Dictionary{{"body", "Agility runs."}, {"plural", ""}}},
            {"cunning", eng::Dictionary{{"body", "Cunning plots."}, {"plural", ""}}},
        });
    }
    // Runs even when a failed ASSERT leaves the test early, so later tests get the former pages
    // back.
    ~WikiPages() {
        MenuGlob::get().wiki_pages = saved_pages_;
        MenuGlob::get().wiki_keys = saved_keys_;
    }
    // at() throws on an unknown key, where operator[] would add a null page to the shared map.
    static const WikiPageRes& page(const std::string& key) { return *MenuGlob::get().wiki_pages.at(key); }

private:
    std::map<std::string, std::shared_ptr<WikiPageRes>> saved_pages_;
    std::vector<std::string> saved_keys_;
};

// A title starts a new word at an underscore, a blank or a step from lower to upper case, so
// "heatTarget" gives "Heat Target". A run of capitals stays one word, as "TOXIN" shows, and a
// double blank leaves a single one.
TEST(WikiText, TitlesAndLinkKeysReadAsTheGameWritesThem) {
    struct Case {
        const char* text;
        const char* title;
    } cases[] = {{"warp_mind", "Warp Mind"},
                 {"directory", "Directory"},
                 {"heatTarget", "Heat Target"},
                 {"TOXIN", "Toxin"},
                 {"camera  zoom_punch", "Camera Zoom Punch"}};
    for (const Case& c : cases) EXPECT_EQ(wiki_text::display_title(c.text), c.title) << c.text;
    EXPECT_EQ(wiki_text::link_key("Warp Mind"), "warp_mind");
    // Links carry titles while pages are stored by key, so turning a key into a title and back
    // must give the same key.
    EXPECT_EQ(wiki_text::link_key(wiki_text::display_title("heat_target")), "heat_target");
}

TEST(WikiText, ABodyShowsItsFirstWordItsNumbersAndEveryLink) {
    WikiPages pages;
    // All three expansions meet here: the first word is coloured, the <<...>> call becomes its
    // number text, and the {{...}} link becomes markup. The full stops after the call and the link
    // come from the body itself.
    EXPECT_EQ(wiki_text::expand_body(WikiPages::page("toxin")),
              "[color=8884FF]Toxin[/color] poisons: 9 damage, ticking every 1.5s. See "
              "[color='42CAFD'][url='Bleed']Bleed[/url][/color].");
    // Two links keep every word around them.
    EXPECT_EQ(wiki_text::expand_links("a {{Bleed}} b {{Bleed}} c"),
              "a [color='42CAFD'][url='Bleed']Bleed[/url][/color] b "
              "[color='42CAFD'][url='Bleed']Bleed[/url][/color] c");
    // An opener without its closer stays as text, and so does what follows.
    EXPECT_EQ(wiki_text::expand_links("x {{Bleed}} y {{open"),
              "x " + wiki_text::link_markup("Bleed") + " y {{open");
    // An unknown function leaves nothing behind, and the blank after it stays.
    EXPECT_EQ(wiki_text::expand_functions("<<no_such_function>> left"), " left");
    // The first word is coloured only when a blank ends it, so a single word comes back unchanged.
    EXPECT_EQ(wiki_text::color_first_word("Alone"), "Alone");
}

// The strings are compared exactly, so a changed rule value fails here, and so does a changed
// number of decimals, such as "3" for "3.0".
TEST(WikiText, TheLiveNumbersFollowTheRules) {
    const std::pair<const char*, const char*> cases[] = {
        {"list_toxin_damage", "9 damage, ticking every 1.5s"},
        {"list_bleed_damage", "6 damage, ticking every 1.0s"},
        {"list_open_damage", "30%"},
        {"list_tough_boost", "2"},
        {"list_quick_boost", "5"},
        {"list_heart_boost", "1"},
        {"list_slow_penalty", "3"},
        {"list_warp_mind_base", "3.0"},
        {"list_ranged_bonus", "450"},
        {"list_precise_stagger", "0.3"},
        {"list_steady_resist", "0.5"},
        {"list_fatigue_max", "10"},
        {"list_fatigue_victory_gain", "1"},
        {"list_fatigue_defeat_gain", "3"},
        {"list_fatigue_snack_reduction", "4"},
    };
    for (const auto& [name, text] : cases) EXPECT_EQ(WikiCustomFuncs::get_string_for(name), text) << name;
}

TEST(WikiText, SearchTagsAndLinksFindEachPageOnce) {
    WikiPages pages;
    auto titles = [](const std::vector<std::shared_ptr<WikiPageRes>>& found) {
        std::vector<std::string> out;
        for (const auto& p : found) out.push_back(p->title);
        return out;
    };
    // Toxin matches by both title and plural but is listed once. The directory's body also
    // contains "ox" and is not found, so bodies are not searched.
    EXPECT_EQ(titles(wiki_text::search("ox")), std::vector<std::string>{"toxin"}) << "title and plural match";
    EXPECT_EQ(titles(wiki_text::search("I")),
              (std::vector<std::string>{"directory", "toxin", "warp_mind", "quibrpg", "agility", "cunning"}));
    EXPECT_TRUE(wiki_text::search("").empty());
    // A tag page is built on the spot from the pages carrying the tag. Warp_mind has only the
    // debuff tag and is left out, and the built page carries no tags itself.
    const WikiPageRes tagged = wiki_text::tag_page("damage_over_time");
    EXPECT_EQ(tagged.body,
              "Damage Over Time — entries tagged #damage_over_time.\n\n  {{Toxin}}   -   {{Bleed}}  ");
    EXPECT_TRUE(tagged.tags.empty());
    // A link may be a plural, a title with blanks, or a longer phrase that contains the page's
    // name. Callers must expect null when nothing fits.
    EXPECT_EQ(wiki_text::find_link("Toxins")->title, "toxin");
    EXPECT_EQ(wiki_text::find_link("Warp Mind")->title, "warp_mind");
    EXPECT_EQ(wiki_text::find_link("the QuibRPG world")->title, "quibrpg");
    EXPECT_EQ(wiki_text::find_link("Nowhere"), nullptr);
    std::vector<std::string> history;
    for (const char* key : {"a", "b", "c", "d", "e", "f", "g"}) wiki_text::push_history(history, key, 6);
    // The newest entry comes first and the limit is 6, so the seventh push drops "a".
    EXPECT_EQ(history, (std::vector<std::string>{"g", "f", "e", "d", "c", "b"}));
    wiki_text::push_history(history, "d", 6);
    // A key already in the list moves to the front instead of appearing twice, so the length stays
    // 6 and nothing falls off.
    EXPECT_EQ(history, (std::vector<std::string>{"d", "g", "f", "e", "c", "b"}));
}

// The packaged pages: every key another screen opens is there, and every link and number resolves.
TEST(WikiDirectory, ThePackagedPagesHoldEveryKeyTheGameOpensAndEveryLinkLeadsSomewhere) {
    const MenuGlob& glob = MenuGlob::get();
    std::vector<std::string> wanted{"directory", "quibrpg", "staggered", "heat_target",
                                    "strength",  "agility", "cunning"};
    // These keys are derived from the enums, so a buff, debuff or sub event added without a wiki
    // page fails here with its key in the message.
    for (int i = 0; i < EffectGlob::BUFF_COUNT; ++i)
        wanted.push_back(
            EffectGlob::get_wiki_key_from_unique_key(EffectGlob::get_buff_key(EffectGlob::Buff(i))));
    for (int i = 0; i < EffectGlob::DEBUFF_COUNT; ++i)
        wanted.push_back(
            EffectGlob::get_wiki_key_from_unique_key(EffectGlob::get_debuff_key(EffectGlob::Debuff(i))));
    for (std::string_view kind : EnumNames<SubEventType>::names) {
        std::string key(kind);
        // The cast to unsigned char is needed because tolower has undefined behaviour for negative
        // values other than EOF.
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        wanted.push_back(key);
    }
    for (const std::string& key : wanted) EXPECT_TRUE(glob.wiki_pages.count(key)) << key;
    // The capture stops at the first closing brace, so two links in one body are found separately:
    // "{{Toxin}} and {{Bleed}}" yields Toxin, then Bleed.
    const std::regex link(R"(\{\{([^}]*)\}\})");
    const std::regex function(R"(<<([^>]*)>>)");
    for (const auto& [key, page] : glob.wiki_pages) {
        // A body without a blank would also show its first word uncoloured.
        EXPECT_NE(wiki_text::expand_body(*page).find(' '), std::string::npos) << key << " needs a blank";
        for (std::sregex_iterator it(page->body.begin(), page->body.end(), link), end; it != end; ++it)
            EXPECT_NE(wiki_text::find_link((*it)[1]), nullptr) << key << " links to " << (*it)[1];
        // get_string_for gives an empty string for an unknown name, which would silently vanish
        // from the shown page.
        for (std::sregex_iterator it(page->body.begin(), page->body.end(), function), end; it != end; ++it)
            EXPECT_FALSE(WikiCustomFuncs::get_string_for((*it)[1]).empty()) << key << " calls " << (*it)[1];
    }
}

class WikiMenuTest : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        register_game_types();
        install_game_input_map();
    }
    // default_page has to be set before open(), as it is both the page shown first and the one
    // Home returns to. The tree owns the menu after add_child, and the returned pointer only
    // borrows it. The 0.3 s let the opening finish, so the first link is not dropped.
    WikiMenu* open_wiki(const std::string& page = "directory") {
        auto built = MenuGlob::get().get_wiki_menu();
        auto* menu = dynamic_cast<WikiMenu*>(built.get());
        EXPECT_NE(menu, nullptr);
        menu->default_page = page;
        ui_root->root->add_child(std::move(built));
        menu->open();
        frames(0.3);
        return menu;
    }
    // The events carry a character but no key code, so they act as text input and not as
    // navigation. One event is sent per byte, which suits ASCII text only.
    void type(const std::string& text) {
        for (char c : text) {
            auto event = std::make_shared<eng::InputEventKey>(eng::Key::NONE, true);
            event->unicode = static_cast<uint32_t>(c);
            tree.push_input(event);
        }
        frame();
    }
    eng::Control* focused() { return gui().get_focus_owner(); }
    template <class T>
    T* part(eng::Node& menu, const char* name) {
        return menu.get_node_as<T>(std::string("%") + name);
    }
    // As a member it is built before SetUp runs, so a menu made by open_wiki already sees the
    // small directory.
    WikiPages pages;
};

TEST_F(WikiMenuTest, TheWikiOpensOnItsHomePageFollowsLinksAndClosesByKey) {
    WikiMenu* menu = open_wiki();
    EXPECT_TRUE(menu->is_open());
    EXPECT_EQ(menu->current_page(), "directory");
    EXPECT_EQ(focused(), part<eng::Control>(*menu, "HomeButton"));
    EXPECT_EQ(part<QuibTextLabel>(*menu, "PageTitleLabel")->get_text(), "— [color=8884FF]Directory[/color]");
    EXPECT_FALSE(part<eng::Control>(*menu, "IconRect")->is_visible());

    // Emitting the signal takes the place of a click on the link, so the layout of the text plays
    // no part.
    part<QuibTextLabel>(*menu, "PageBodyLabel")->meta_clicked.emit("Toxins");
    EXPECT_EQ(menu->current_page(), "toxin") << "a plural link reaches its page";
    EXPECT_TRUE(part<eng::Control>(*menu, "IconRect")->is_visible()) << "an effect page shows its icon";
    EXPECT_NE(part<QuibTextLabel>(*menu, "PageBodyLabel")->get_text().find("[url='tag:debuff']#debuff"),
              std::string::npos);
    // The page is still under its cover: a second request is dropped.
    part<QuibTextLabel>(*menu, "PageBodyLabel")->meta_clicked.emit("Bleed");
    EXPECT_EQ(menu->current_page(), "toxin");
    frames(0.35);
    // The "tag:" prefix asks for a generated tag page. Its key, without the prefix, becomes the
    // current page and enters the history.
    part<QuibTextLabel>(*menu, "PageBodyLabel")->meta_clicked.emit("tag:damage_over_time");
    EXPECT_EQ(menu->current_page(), "damage_over_time");
    frames(0.35);
    eng::LogCapture log;
    part<QuibTextLabel>(*menu, "PageBodyLabel")->meta_clicked.emit("Nowhere Land");
    // The warning names the link key made from the text, not the text as clicked.
    EXPECT_TRUE(log.contains("Missing link! nowhere_land"));
    // Neither the dropped request for Bleed nor the missing link has left an entry.
    EXPECT_EQ(menu->history(), (std::vector<std::string>{"damage_over_time", "toxin", "directory"}));
    EXPECT_NE(part<QuibTextLabel>(*menu, "HistoryLabel")->get_text().find("History\n"), std::string::npos);

    // Escape closes it: the content shrinks, then the menu goes.
    eng::WeakRef<eng::Node> gone(menu);
    key(eng::Key::ESCAPE);
    EXPECT_TRUE(menu->is_closing());
    frames(0.4);
    EXPECT_FALSE(gone.is_valid());
    EXPECT_FALSE(ModalPopup::any_open());
}

TEST_F(WikiMenuTest, TheSearchFindsPagesByKeyboardAndTheHomeButtonReturns) {
    // Starting on bleed instead of the directory tells the configured home page apart from a fixed
    // one.
    WikiMenu* menu = open_wiki("bleed");
    key(eng::Key::DOWN);
    EXPECT_EQ(focused(), part<eng::Control>(*menu, "SearchButton"));
    key(eng::Key::ENTER);
    EXPECT_TRUE(part<eng::Control>(*menu, "SearchMargin")->is_visible());
    EXPECT_EQ(part<NinePatchButton>(*menu, "SearchButton")->get_button_text(), "Back");
    EXPECT_EQ(focused(), part<eng::Control>(*menu, "SearchEdit"));
    type("ox");
    EXPECT_EQ(part<QuibTextLabel>(*menu, "ResultsLabel1")->get_text(), wiki_text::link_markup("Toxin"));
    // Enter in the edit opens the found page straight away, without moving to the results first,
    // and leaves the search view.
    key(eng::Key::ENTER);
    EXPECT_EQ(menu->current_page(), "toxin");
    EXPECT_FALSE(part<eng::Control>(*menu, "SearchMargin")->is_visible());
    EXPECT_EQ(part<NinePatchButton>(*menu, "SearchButton")->get_button_text(), "Search");
    frames(0.35);
    part<NinePatchButton>(*menu, "HomeButton")->pressed.emit();
    EXPECT_EQ(menu->current_page(), "bleed") << "home is the page the wiki opened on";
}

TEST_F(WikiMenuTest, ThePageTheHistoryAndTheResultsAreFollowedByKeys) {
    WikiMenu* menu = open_wiki();
    auto* body = part<QuibTextLabel>(*menu, "PageBodyLabel");
    auto* history = part<QuibTextLabel>(*menu, "HistoryLabel");
    // The page's links: Toxin, then Bleed.
    body->grab_focus();
    EXPECT_EQ(body->get_selected_meta(), "Toxin");
    key(eng::Key::DOWN);
    EXPECT_EQ(body->get_selected_meta(), "Bleed");
    key(eng::Key::ENTER);
    EXPECT_EQ(menu->current_page(), "bleed");
    EXPECT_EQ(focused(), body) << "the keys stay on the new page";
    // The selected meta is the link text as written in the body, here the plural, not the key of
    // the page it leads to.
    EXPECT_EQ(body->get_selected_meta(), "Toxins");
    frames(0.35);
    // The tag links at the page's end are reached by the same keys.
    key(eng::Key::DOWN);
    key(eng::Key::DOWN);
    EXPECT_EQ(body->get_selected_meta(), "tag:debuff");
    key(eng::Key::ENTER);
    EXPECT_EQ(menu->current_page(), "debuff");
    frames(0.35);

    // Back through the history list: the bleed page is its third entry.
    EXPECT_EQ(menu->history(), (std::vector<std::string>{"debuff", "bleed", "directory"}));
    history->grab_focus();
    // Focus starts on the newest entry, debuff, so a single press reaches bleed.
    key(eng::Key::DOWN);
    EXPECT_EQ(history->get_selected_meta(), "Bleed");
    key(eng::Key::ENTER);
    EXPECT_EQ(menu->current_page(), "bleed");
    frames(0.35);

    // A search result picked by key opens its page and hands the keys to that page.
    part<NinePatchButton>(*menu, "SearchButton")->grab_focus();
    key(eng::Key::ENTER);
    ASSERT_EQ(focused(), part<eng::Control>(*menu, "SearchEdit"));
    type("rp");
    auto* results = part<QuibTextLabel>(*menu, "ResultsLabel1");
    ASSERT_EQ(results->get_link_count(), 2) << "warp mind and quibrpg";
    // The first press only moves the focus from the edit to the results, where the first link,
    // warp mind, is selected. The second press goes on to quibrpg.
    key(eng::Key::DOWN);
    EXPECT_EQ(focused(), results) << (focused() ? focused()->get_name() : "none");
    key(eng::Key::DOWN);
    EXPECT_EQ(results->get_selected_meta(), "Quibrpg");
    key(eng::Key::ENTER);
    EXPECT_EQ(menu->current_page(), "quibrpg");
    EXPECT_FALSE(part<eng::Control>(*menu, "SearchMargin")->is_visible());
    EXPECT_EQ(focused(), part<eng::Control>(*menu, "HomeButton"))
        << "a page without links leaves the keys home";
}

TEST_F(WikiMenuTest, AClickOnALinkInThePageFollowsIt) {
    WikiMenu* menu = open_wiki();
    auto* body = part<QuibTextLabel>(*menu, "PageBodyLabel");
    // Where the link lands depends on font and wrapping, so a 4 px grid over the top of the label
    // is probed until a point reports it. Setting link_at ends both loops.
    std::optional<eng::Vector2> link_at;
    for (double y = 2; y < 120 && !link_at; y += 4)
        for (double x = 2; x < body->get_size().x && !link_at; x += 4)
            if (body->get_meta_at({x, y}) == "Toxin") link_at = eng::Vector2{x, y};
    ASSERT_TRUE(link_at);
    // The probed point is local to the label, while a click takes window coordinates, so the
    // label's global position is added.
    click(body->get_global_position() + *link_at);
    frame();
    EXPECT_EQ(menu->current_page(), "toxin");
}

TEST_F(WikiMenuTest, TheSmallWindowKeepsOnePerOwnerWithABackButtonFromItsSecondPage) {
    auto* owner = ui_root->root->create_child<eng::Control>();
    // A missing page must give null and also leave no empty window under the owner, which the
    // child count checks.
    EXPECT_EQ(UiGlob::get().show_map_wiki("no such page", owner), nullptr) << "nothing for a missing page";
    frame();
    EXPECT_EQ(owner->get_child_count(), 0);
    auto* window = dynamic_cast<MapWiki*>(UiGlob::get().show_map_wiki("toxin", owner));
    ASSERT_NE(window, nullptr);
    frame();
    EXPECT_EQ(window->title_label()->get_text(), "Toxin");
    // With a single page in the history there is nothing to go back to, so the button stays hidden
    // until a link is followed.
    EXPECT_FALSE(window->back_button()->is_visible());
    EXPECT_EQ(focused(), window->close_button());
    // The keys reach the page's one link and follow it.
    key(eng::Key::DOWN);
    EXPECT_EQ(focused(), window->body_label());
    key(eng::Key::ENTER);
    EXPECT_EQ(window->title_label()->get_text(), "Bleed");
    EXPECT_TRUE(window->back_button()->is_visible());
    eng::LogCapture log;
    window->body_label()->meta_clicked.emit("Nowhere");
    EXPECT_TRUE(log.contains("MapWiki: missing link: nowhere"));
    // One step back from Bleed lands on Toxin, so the missing link has added no step of its own.
    window->back_button()->pressed.emit();
    EXPECT_EQ(window->title_label()->get_text(), "Toxin");
    EXPECT_FALSE(window->back_button()->is_visible());
    // A further page from the same owner turns the same window.
    window->close_button()->grab_focus();
    EXPECT_EQ(UiGlob::get().show_map_wiki("strength", owner), window);
    EXPECT_EQ(window->title_label()->get_text(), "Strength");
    // A page requested from outside starts the history afresh instead of adding to it, so Back
    // cannot lead to Toxin.
    EXPECT_EQ(window->history(), std::vector<std::string>{"strength"});
    eng::WeakRef<eng::Node> gone(window);
    key(eng::Key::ENTER);
    EXPECT_FALSE(gone.is_valid()) << "the focused close button closes it";
}

TEST_F(WikiMenuTest, AClickBesideTheSmallWindowClosesIt) {
    eng::WeakRef<eng::Node> window(UiGlob::get().show_map_wiki("toxin", ui_root->root));
    frame();
    // This point must lie outside the window. If a new layout covered it, the click would land
    // inside and the test would no longer check closing.
    click({20, 20});
    frame();
    frame();
    EXPECT_FALSE(window.is_valid());
}

}  // namespace
}  // namespace quib
