/*
 * Tests rich text from markup to pixels. The parser tests turn markup into runs and compare them,
 * as short descriptions, with tables of expected results, covering malformed tags as well as good
 * ones. The label tests then put labels in the fixture's tree and drive them with mouse and key
 * actions, recording signals in vectors so that the order of events is checked too. The last tests
 * look at what reaches the renderer: that clipped text is still drawn as text, is redrawn once
 * when the window grows, and keeps its position when cut.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "tests/ui/ui_fixture.h"

namespace eng::test {
namespace {

// A run described in a few words for the tables: its text, and b/i/url/colour markers.
std::string describe(const RichTextRun& r) {
    // Markers are added in a fixed order, whatever order the tags were opened in, so the tables
    // must follow it: b, i, size, alignment, url, wave, rainbow, outline. Colours and wave
    // settings are not written out; a table row shows only that their tags were taken out of the
    // text.
    std::string out = "'" + r.text + "'";
    if (r.style.bold) out += " b";
    if (r.style.italic) out += " i";
    // Zero stands for no size of its own, whereas the outline below uses a negative number for
    // that, so an outline of 0 would still be listed.
    if (r.style.font_size) out += " size" + std::to_string(r.style.font_size);
    if (r.style.align == HAlign::CENTER) out += " center";
    if (r.style.align == HAlign::RIGHT) out += " right";
    if (!r.style.url.empty()) out += " url:" + r.style.url;
    if (r.style.wave) out += " wave";
    if (r.style.rainbow) out += " rainbow";
    if (r.style.outline_size >= 0) out += " outline" + std::to_string(r.style.outline_size);
    return out;
}

std::vector<std::string> describe_all(std::string_view markup) {
    std::vector<std::string> out;
    for (const RichTextRun& r : parse_rich_text(markup)) out.push_back(describe(r));
    return out;
}

// A closing tag ends its own style even when another was opened later, so in the crossed case [/b]
// leaves the italics running. Tags left open last to the end of the text. Whatever cannot be
// understood stays in the text as written and joins its neighbours in one run: an unknown name, a
// bad value, a stray close, a lone bracket. A rejected [color=nonsense] therefore makes its
// [/color] stray, and both are shown.
TEST(RichTextParse, MarkupBecomesRunsOfStyledText) {
    struct Case {
        const char* markup;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        {"plain words", {"'plain words'"}},
        {"a [b]bold[/b] word", {"'a '", "'bold' b", "' word'"}},
        {"[b]one [i]two[/i][/b] three", {"'one ' b", "'two' b i", "' three'"}},
        {"[b]crossed [i]tags[/b] close[/i]", {"'crossed ' b", "'tags' b i", "' close' i"}},
        {"[b]left open", {"'left open' b"}},
        {"[font_size=24]big[/font_size]", {"'big' size24"}},
        {"[center]Title[/center]\nbody", {"'Title' center", "'\nbody'"}},
        {"[url=shop]the shop[/url]!", {"'the shop' url:shop", "'!'"}},
        {"[url]wiki/fire[/url]", {"'wiki/fire' url:wiki/fire"}},
        {"[url=\"a b\"]quoted[/url]", {"'quoted' url:a b"}},
        {"[wave amp=50 freq=2]~[/wave][rainbow]!", {"'~' wave", "'!' rainbow"}},
        {"[outline_size=3][outline_color=black]o", {"'o' outline3"}},
        {"[lb]b[rb] is how you write [lb]b]", {"'[b] is how you write [b]'"}},
        {"an [unknown] tag and [/b] stray close", {"'an [unknown] tag and [/b] stray close'"}},
        {"bad [font_size=huge]value", {"'bad [font_size=huge]value'"}},
        {"[color=nonsense]x[/color]", {"'[color=nonsense]x[/color]'"}},
        {"unclosed [b and ] later", {"'unclosed [b and ] later'"}},
        {"trailing [", {"'trailing ['"}},
        {"[[b]x", {"'['", "'x' b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(describe_all(c.markup), c.runs) << c.markup;
}

// Names match in any case, hex digits work with or without the hash, and either kind of quote is
// dropped. Eight digits carry alpha last: 80 in hex is 128. Three digits are doubled, so f00 means
// ff0000.
TEST(RichTextParse, ColoursInEveryForm) {
    struct Case {
        const char* markup;
        Color expected;
    };
    const Case cases[] = {
        {"[color=red]x", Color(1, 0, 0)},
        {"[color=Gold]x", Color::from_rgba8(255, 215, 0)},
        {"[color=#00ff00]x", Color(0, 1, 0)},
        {"[color=#0000ff80]x", Color::from_rgba8(0, 0, 255, 128)},
        {"[color=#f00]x", Color(1, 0, 0)},
        {"[color=\"#ffffff\"]x", Color(1, 1, 1)},
        {"[color='blue']x", Color(0, 0, 1)},
        {"[color='ffb347']x", Color::from_rgba8(255, 179, 71)},
        {"[color=0000ff80]x", Color::from_rgba8(0, 0, 255, 128)},
    };
    for (const Case& c : cases) {
        auto runs = parse_rich_text(c.markup);
        // These two are assertions, not expectations, because the lines after them index the first
        // run and dereference its colour, which must not happen when either is absent.
        ASSERT_EQ(runs.size(), 1u) << c.markup;
        ASSERT_TRUE(runs[0].style.color.has_value()) << c.markup;
        EXPECT_EQ(*runs[0].style.color, c.expected) << c.markup;
    }
}

TEST(RichTextParse, HostileMarkupNeverBreaksTheParser) {
    std::string junk;
    // The index cycles through the first 57 characters of the literal. Since 2000 = 35 x 57 + 5,
    // the text ends right after an opening bracket, so the parser also meets a tag cut off by the
    // end of its input.
    for (int i = 0; i < 2000; ++i)
        junk += "[[/][=][b=][color=#][url=][/url]]][font_size=-1][wave amp=x]"[i % 57];
    auto runs = parse_rich_text(junk);
    // Getting here shows that the parser returned; the check adds that brackets which form no tag
    // survive as plain text.
    EXPECT_FALSE(rich_text_plain(runs).empty());
}

using RichTextLabelTest = UiTest;

TEST_F(RichTextLabelTest, LinksReportHoverAndClicksByTheirMeta) {
    auto* label = add<RichTextLabel>();
    label->set_markup_enabled(true);
    label->set_text("[url=first]One[/url] gap [url=second]Two[/url]");
    label->set_rect({0, 0, 400, 40});
    std::vector<std::string> seen;
    label->meta_hover_started.connect([&](std::string m) { seen.push_back("+" + m); });
    label->meta_hover_ended.connect([&](std::string m) { seen.push_back("-" + m); });
    label->meta_clicked.connect([&](std::string m) { seen.push_back("click " + m); });
    move_mouse({5, 8});
    // A second move inside the same link must stay silent: the expected list has "+first" only
    // once.
    move_mouse({6, 8});
    // The second link is found by probing one pixel at a time, which keeps font widths out of the
    // test. Two pixels are added to land inside the link, not on its edge, and zero means not
    // found.
    double second_x = 0;
    for (double x = 0; x < 400 && second_x == 0; x += 1)
        if (label->get_meta_at({x, 8}) == "second") second_x = x + 2;
    ASSERT_GT(second_x, 0);
    // The pointer jumps from one link to the other without touching the gap, and the old link must
    // be reported as left before the new one is entered.
    move_mouse({second_x, 8});
    click({second_x, 8});
    // x = 600 is outside the 400 wide label, so leaving the label must end the hover as well.
    move_mouse({600, 8});
    EXPECT_EQ(seen, (std::vector<std::string>{"+first", "-first", "+second", "click second", "-second"}));
}

TEST_F(RichTextLabelTest, AFocusedLabelPicksAndFollowsItsLinksByKeyAndHandsTheFocusOnAtEitherEnd) {
    auto* above = add<Button>("Above");
    // The three controls are stacked with gaps between them, at 0..30, 40..80 and 90..120, so up
    // and down have one clear neighbour each.
    above->set_rect({0, 0, 100, 30});
    auto* label = add<RichTextLabel>();
    label->set_markup_enabled(true);
    label->set_focus_mode(FocusMode::ALL);
    label->set_rect({0, 40, 100, 40});
    auto* below = add<Button>("Below");
    below->set_rect({0, 90, 100, 30});
    label->set_text("no links here");
    above->grab_focus();
    press_action("ui_down");
    EXPECT_EQ(gui().get_focus_owner(), below) << "a label without links is passed over";

    // Neighbouring runs of one meta are one link; the same meta later is a second link.
    label->set_text("[url=a]O[b]ne[/b][/url] then [url=b]Two[/url] and [url=a]One again[/url]");
    EXPECT_EQ(label->get_link_count(), 3);
    std::vector<std::string> followed;
    label->meta_clicked.connect([&](std::string m) { followed.push_back(m); });
    above->grab_focus();
    press_action("ui_down");
    ASSERT_EQ(gui().get_focus_owner(), label);
    EXPECT_EQ(label->get_selected_link(), 0);
    // Focus arriving from above has already picked link 0, so accept comes before the first
    // ui_down. Each further press moves one link on, and the third link reports "a" again because
    // it shares the first one's meta.
    press_action("ui_accept");
    press_action("ui_down");
    press_action("ui_accept");
    press_action("ui_down");
    press_action("ui_accept");
    EXPECT_EQ(followed, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(label->get_selected_link(), 2);
    press_action("ui_down");
    EXPECT_EQ(gui().get_focus_owner(), below) << "past the last link the focus moves on";
    EXPECT_EQ(label->get_selected_link(), -1) << "an unfocused label shows no picked link";

    // The label was last left from link 2, yet a single ui_up goes out at the top: taking the
    // focus picks the first link again and does not return to the old one.
    label->grab_focus();
    press_action("ui_up");
    EXPECT_EQ(gui().get_focus_owner(), above) << "before the first link the focus moves back";
    label->grab_focus();
    // Moves the pick to link 1 first, so that the 0 expected after the new text is a real reset
    // and not a value that never changed.
    press_action("ui_down");
    label->set_text("[url=c]Fresh[/url] text");
    EXPECT_EQ(label->get_selected_link(), 0) << "new text starts at its first link";
}

TEST_F(RichTextLabelTest, VisibleCharactersTypeTheTextOutAndFitContentGivesTheHeight) {
    auto* label = add<RichTextLabel>();
    label->set_markup_enabled(true);
    label->set_text("[b]Hello[/b] world");
    EXPECT_EQ(label->get_parsed_text(), "Hello world");
    EXPECT_EQ(label->get_total_character_count(), 11);
    // Half of 11 characters is 5.5, and the count is rounded down to 5.
    label->set_visible_ratio(0.5);
    EXPECT_EQ(label->get_visible_characters(), 5);
    // -1 means no limit, which the ratio reports as 1.
    label->set_visible_characters(-1);
    EXPECT_DOUBLE_EQ(label->get_visible_ratio(), 1.0);

    label->set_fit_content(true);
    // The height is passed as 0 and left to fit_content, which raises it to the height of the
    // wrapped lines.
    label->set_size({60, 0});
    frame();
    int lines = label->get_line_count();
    EXPECT_GE(lines, 2) << "the text wraps to the label's width";
    EXPECT_EQ(label->get_size().y, label->get_content_height());
    label->set_size({1000, 0});
    frame();
    EXPECT_EQ(label->get_line_count(), 1);
    // The height must come down again once the text fits on one line. The content height is now
    // that of a single line, so a label still as tall as its earlier wrapped text would be
    // expected to fail here.
    EXPECT_LT(label->get_size().y, label->get_content_height() * lines);
}

TEST_F(RichTextLabelTest, MarkupOffShowsTheBracketsAndAnimatedTextRedrawsEveryFrame) {
    // Markup is off unless switched on, so the tags passed to the constructor count as ordinary
    // characters.
    auto* label = add<RichTextLabel>("[b]raw[/b]");
    EXPECT_EQ(label->get_parsed_text(), "[b]raw[/b]");
    label->set_markup_enabled(true);
    label->set_text("[wave]moving[/wave]");
    label->set_size({200, 30});
    frame();
    uint64_t version = label->get_redraw_version();
    // Nothing is changed between the two frames; the wave alone has to raise the version.
    frame();
    EXPECT_GT(label->get_redraw_version(), version);
}

TEST_F(RichTextLabelTest, ALabelWrapsAndShowsOnlyItsVisibleCharacters) {
    auto* label = add<Label>("The quick brown fox jumps over the lazy dog");
    label->set_autowrap(true);
    label->set_size({120, 0});
    frame();
    EXPECT_GE(label->get_line_count(), 3);
    // One pixel of slack allows for rounding of the line heights.
    EXPECT_GE(label->get_size().y, label->get_line_height() * 3 - 1);
    label->set_visible_ratio(0.25);
    // The text has 43 characters: 0.25 x 43 = 10.75 is cut to 10, matching the integer division 43
    // / 4.
    EXPECT_EQ(label->get_visible_characters(), label->get_total_character_count() / 4);
    frame();
    EXPECT_GT(backend.count(DrawKind::TEXT), 0);
}

// Text cut to a box, its own or a clipping holder's, is still text: placed on whole pixels and drawn
// again with sharper glyphs when the window grows.
TEST_F(RichTextLabelTest, TextCutToABoxStaysTextAndIsDrawnAgainForALargerWindow) {
    auto* own_box = add<Label>("Hero hits for 42 with a very long line");
    own_box->set_clip_text(true);
    own_box->set_rect({10, 10, 60, 30});
    auto* holder = add<Control>();
    holder->set_rect({10, 60, 60, 30});
    holder->set_clip_contents(true);
    auto* held = holder->create_child<Label>("Hero hits for 42 with a very long line");
    frame();
    for (const Label* label : {own_box, held}) {
        const auto records = of(label);
        // Without this check an empty list would skip the loop below and pass with nothing drawn.
        ASSERT_FALSE(records.empty());
        for (const auto& r : records) EXPECT_EQ(r.kind, DrawKind::TEXT) << label->get_text();
    }
    // The counters are connected after the first frame, so they see only the drawing caused by the
    // new window size. A count of 1 rules out both a skipped redraw and a repeated one.
    int own_draws = 0, held_draws = 0;
    own_box->draw.connect(own_box, [&] { ++own_draws; });
    held->draw.connect(held, [&] { ++held_draws; });
    renderer.set_window_size({2816, 1584});
    frame();
    EXPECT_EQ(own_draws, 1);
    EXPECT_EQ(held_draws, 1);
}

// A line cut by a clipping box, its start scrolled out of sight, sits on the same pixels as the
// whole line would.
TEST_F(RichTextLabelTest, ACutLineOfTextSitsWhereTheWholeLineWould) {
    const std::string text = "Hero hits for 42 and more";
    auto* whole = add<Label>(text);
    // Both lines start at the same spot on the screen: the holder at (50, 60) plus (-20.3, 0.6)
    // gives (29.7, 60.6). The fractions matter, since at whole positions a different rounding of
    // the cut line might go unnoticed.
    whole->set_rect({29.7, 60.6, 400, 30});
    auto* holder = add<Control>();
    holder->set_rect({50, 60, 60, 30});
    holder->set_clip_contents(true);
    auto* cut = holder->create_child<Label>(text);
    cut->set_rect({-20.3, 0.6, 400, 30});
    struct Spy : NullBackend {
        std::map<uint64_t, std::vector<Vertex>> seen;
        void draw(const DrawBatch& b) override {
            NullBackend::draw(b);
            // One item may arrive in several batches, so vertices are appended under its id and
            // not overwritten.
            seen[b.item_id].insert(seen[b.item_id].end(), b.vertices, b.vertices + b.vertex_count);
        }
    } spy;
    // A second renderer draws the fixture's tree into the spy. The spy is declared first and so
    // outlives the renderer built on it.
    Renderer drawing(spy);
    drawing.set_window_size({2816, 1584});
    drawing.draw_frame(tree);
    // Indexing adds an empty entry when an id was never drawn, which the assertion below catches
    // for the cut line. Adding to a std::map leaves references to other entries valid, so holding
    // both is fine.
    const auto& all = spy.seen[whole->get_instance_id()];
    const auto& part = spy.seen[cut->get_instance_id()];
    ASSERT_FALSE(part.empty());
    size_t matched = 0;
    for (const Vertex& v : part) {
        // The holder spans x 50 to 110. Vertices within half a unit of either side come from
        // cutting a glyph and have no counterpart in the whole line.
        if (v.x < 50.5f || v.x > 109.5f) continue;  // made where the box cuts
        const bool found = std::any_of(all.begin(), all.end(), [&](const Vertex& w) {
            return std::abs(w.x - v.x) < 1e-3f && std::abs(w.y - v.y) < 1e-3f;
        });
        matched += found;
        EXPECT_TRUE(found) << v.x << ", " << v.y;
    }
    // If the filter dropped every vertex, the loop would pass without comparing anything; this
    // demands that enough of them were matched.
    EXPECT_GT(matched, 8u) << "a few whole glyphs inside the box";
}

}  // namespace
}  // namespace eng::test
