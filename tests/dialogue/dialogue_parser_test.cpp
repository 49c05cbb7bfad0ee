/*
 * Pins down how dialogue text becomes a definition: sections with titles, lines with generated
 * titles after the first, conditional branches, responses with conditions and assignments, typed
 * values and colour tags. The tests feed short scripts to a parser, fetch lines by title and
 * follow their links by hand. Problems come in two kinds, both logged: a warning leaves the rest
 * of the text in use, while an error is collected in errors().
 */
#include "main/dialogue/dialogue_parser.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_tags.h"

namespace quib {
namespace {

using eng::StringName;

// The first line of a section takes the section's own title and later ones get a numbered suffix,
// so this text yields harbour, harbour__1 and harbour__2, the last being the line under "Walk
// away".
constexpr const char* Harbour = R"(~ harbour
@character Ferryman: npc
Ferryman: Crossing costs {item}two coins{/}.
=> harbour_paid if paid = true
Ferryman: Well?
- Pay him [if coins != 0] | paid = true => harbour_paid
- Walk away
  Ferryman: Suit yourself.
=> END
~ harbour_paid
Ferryman: Step aboard.
)";

TEST(DialogueParser, TheHarbourTextBecomesTitledLinesWithABranchAndAPaidChoice) {
    DialogueParser parser;
    auto def = parser.parse_text(Harbour, "harbour_test");
    ASSERT_TRUE(def);
    EXPECT_TRUE(parser.errors().empty());
    EXPECT_EQ(def->id, StringName("harbour_test"));
    EXPECT_EQ(def->start_title, StringName("harbour"));
    EXPECT_EQ(def->character_highlights.at(StringName("Ferryman")), DiaGlob::NPC);

    const DialogueNode* first = def->get_node_for("harbour");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->speaker, StringName("Ferryman"));
    // Colour tags are already expanded when parsing ends, so the stored text carries the colour
    // markup and not {item}.
    EXPECT_EQ(first->text, "Crossing costs [color='ffd56b']two coins[/color].");
    // A conditional jump is attached to the line above it as a branch and leaves that line's next
    // alone, which still points to the following line.
    ASSERT_EQ(first->branches.size(), 1u);
    EXPECT_EQ(first->branches[0].check_var, StringName("paid"));
    EXPECT_EQ(first->branches[0].op, StringName("="));
    EXPECT_EQ(first->branches[0].equals, eng::Variant(true));
    EXPECT_EQ(first->branches[0].next, StringName("harbour_paid"));
    EXPECT_EQ(first->next, StringName("harbour__1"));

    const DialogueNode* well = def->get_node_for("harbour__1");
    ASSERT_TRUE(well);
    ASSERT_EQ(well->responses.size(), 2u);
    const DialogueResponse& pay = well->responses[0];
    // The condition in brackets and the assignment after the bar are cut from the text and stored
    // in fields of their own.
    EXPECT_EQ(pay.text, "Pay him");
    EXPECT_EQ(pay.visible_when_var, StringName("coins"));
    EXPECT_EQ(pay.visible_when_op, StringName("!="));
    EXPECT_EQ(pay.visible_when_value, eng::Variant(int64_t(0)));
    EXPECT_EQ(pay.set_vars.get(eng::Variant(StringName("paid"))), eng::Variant(true));
    EXPECT_EQ(pay.next, StringName("harbour_paid"));
    const DialogueResponse& walk = well->responses[1];
    EXPECT_EQ(walk.text, "Walk away");
    // This choice names no target of its own, so it leads to its indented line. That line has no
    // jump either and takes the unindented "=> END" that follows the choices.
    EXPECT_EQ(walk.next, StringName("harbour__2"));
    const DialogueNode* suit = def->get_node_for("harbour__2");
    ASSERT_TRUE(suit);
    EXPECT_EQ(suit->text, "Suit yourself.");
    EXPECT_EQ(suit->next, StringName("END"));

    const DialogueNode* aboard = def->get_node_for("harbour_paid");
    ASSERT_TRUE(aboard);
    // The last line of a section without a jump keeps an empty next instead of the title END.
    EXPECT_TRUE(aboard->next.empty());
    const std::vector<StringName> ferryman{"Ferryman"};
    // Speakers are listed per written section and once each: Ferryman has three lines in harbour
    // but a single entry.
    EXPECT_EQ(def->speakers_per_title.at(StringName("harbour")), ferryman);
    EXPECT_EQ(def->speakers_per_title.at(StringName("harbour_paid")), ferryman);
    EXPECT_FALSE(def->speakers_per_title.contains(StringName("harbour__1")));
}

TEST(DialogueParser, ResponseTargetsComeFromFollowUpsHeadersAndTheBlockDefault) {
    DialogueParser parser;
    auto def = parser.parse_text(R"(~ gate
Guard: Halt.
- Run => flee
  Guard: Stop!
- Hide
  => hidden
- Wait
~ flee
Guard: Gone.
)");
    ASSERT_TRUE(def);
    const DialogueNode* halt = def->get_node_for("gate");
    ASSERT_EQ(halt->responses.size(), 3u);
    // Follow-up lines play first, then the header's target.
    EXPECT_EQ(halt->responses[0].next, StringName("gate__1"));
    EXPECT_EQ(def->get_node_for("gate__1")->next, StringName("flee"));
    // The header of this choice has no target, so the indented jump supplies it. The target is
    // stored although the text has no section named hidden.
    EXPECT_EQ(halt->responses[1].next, StringName("hidden"));
    // Neither header, follow-up nor a jump after the block gives a target here, and END is the
    // fallback.
    EXPECT_EQ(halt->responses[2].next, StringName("END"));
}

TEST(DialogueParser, ValuesReadAsTextsBooleansIntegersAndReals) {
    // Quotes force a text, so "12" in quotes stays a string while a bare 12 is an integer. A point
    // makes a real, as 1.5e2 gives 150.0, and a bare word that fits nothing else is read as text.
    const std::pair<const char*, eng::Variant> cases[] = {
        {"\"a, b\"", eng::Variant(std::string("a, b"))},
        {"\"12\"", eng::Variant(std::string("12"))},
        {"12", eng::Variant(int64_t(12))},
        {"-3", eng::Variant(int64_t(-3))},
        {"2.5", eng::Variant(2.5)},
        {"1.5e2", eng::Variant(150.0)},
        {"true", eng::Variant(true)},
        {"false", eng::Variant(false)},
        {"fight", eng::Variant(std::string("fight"))},
        {"\"fight\"", eng::Variant(std::string("fight"))},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(DialogueParser::parse_value(text), expected) << text;

    DialogueParser parser;
    // The list is split at commas outside quotes, so the name keeps its comma, and the empty item
    // between the two commas after 3 is dropped.
    auto def = parser.parse_text("~ t\nA: hi\n- Go | name = \"Ann, the first\", n = 3,, x = \"3\" => END\n");
    const eng::Dictionary& vars = def->get_node_for("t")->responses.at(0).set_vars;
    EXPECT_EQ(vars.get(eng::Variant(StringName("name"))), eng::Variant(std::string("Ann, the first")));
    EXPECT_EQ(vars.get(eng::Variant(StringName("n"))), eng::Variant(int64_t(3)));
    EXPECT_EQ(vars.get(eng::Variant(StringName("x"))), eng::Variant(std::string("3")));
}

TEST(DialogueParser, ColourTagsNestAndAnUnclosedTagStaysAsWritten) {
    // Each {/} closes the innermost open tag, here item and then villain. {place} is left without
    // a closer and stays as written.
    EXPECT_EQ(DialogueParser::expand_tags("{villain}Boss {item}key{/}{/} and {place}hall"),
              "[color='ffb347']Boss [color='ffd56b']key[/color][/color] and {place}hall");
    EXPECT_EQ(DialogueTags::hex("villain"), "ffb347");
}

// A repeated title keeps its first section, and a stray line after a closed section gets a title of
// its own instead of overwriting the section's first line.
TEST(DialogueParser, ARepeatedTitleAndALineAfterAClosedSectionAreWarnedAndKeepTheFirst) {
    eng::LogCapture log;
    DialogueParser parser;
    auto def = parser.parse_text(R"(~ intro
A: First.
=> END
A: Stray.
~ intro
A: Second.
)");
    ASSERT_TRUE(def);
    // The second intro section does not replace the first, and the stray line goes to intro__1, so
    // both the text and the END jump of the first line survive.
    EXPECT_EQ(def->get_node_for("intro")->text, "First.");
    EXPECT_EQ(def->get_node_for("intro")->next, StringName("END"));
    ASSERT_TRUE(def->get_node_for("intro__1"));
    EXPECT_EQ(def->get_node_for("intro__1")->text, "Stray.");
    EXPECT_EQ(parser.warnings().size(), 2u);
    EXPECT_TRUE(log.contains("repeats the title 'intro'", eng::LogLevel::WARNING));
    EXPECT_TRUE(log.contains("follows a closed section of 'intro'", eng::LogLevel::WARNING));
}

TEST(DialogueParser, FaultsInTheTextAreLoggedAndFatalOnesStopTheParse) {
    // Each script holds exactly one fault, which the error count below relies on. The highlight
    // type is reported as HERO because it is put in upper case before it is looked up.
    const std::pair<const char*, const char*> cases[] = {
        {"~ a\n- Orphan choice\n", "choice block at line 2 has no parent line"},
        {"@character Bob\n", "bad @character line: 'Bob'"},
        {"@character Bob: hero\n", "unknown highlight type 'HERO'"},
        {"~ a\nA: hi\n=> b if flag\n", "condition without '=' or '!='"},
        {"~ a\nA: hi\n- Go [if x = 1\n", "'[if ...' without closing ']'"},
        {"~ a\nA: hi\n- Go | x\n", "assignment without '='"},
    };
    for (const auto& [text, error] : cases) {
        // The log capture and the parser are new for each case, so a message from an earlier
        // script cannot satisfy a later one.
        eng::LogCapture log;
        DialogueParser parser;
        parser.parse_text(text);
        ASSERT_EQ(parser.errors().size(), 1u) << text;
        EXPECT_TRUE(log.contains(error, eng::LogLevel::ERROR)) << text;
    }
    eng::LogCapture log;
    DialogueParser parser;
    // The two malformed lines are dropped before they take a title, so the first good line still
    // gets "a" and not a numbered one.
    auto def = parser.parse_text("~ a\nno colon here\n: empty speaker\nA: kept\n");
    EXPECT_TRUE(parser.errors().empty());
    EXPECT_EQ(parser.warnings().size(), 2u);
    EXPECT_EQ(def->get_node_for("a")->text, "kept");
}

TEST(DialogueDef, PrefixListingsSkipGeneratedTitles) {
    DialogueParser parser;
    auto def = parser.parse_text("~ conv_a\nA: one\nB: two\n~ conv_b\nA: x\n~ idle_x\nA: y\n");
    // conv_a has two lines, so a generated title with the same prefix exists as well, and it must
    // not appear in the list.
    EXPECT_EQ(def->get_titles_with_prefix("conv_"), (std::vector<StringName>{"conv_a", "conv_b"}));
    EXPECT_EQ(def->get_titles_with_prefix(""), (std::vector<StringName>{"conv_a", "conv_b", "idle_x"}));
    EXPECT_EQ(def->speakers_per_title.at(StringName("conv_a")), (std::vector<StringName>{"A", "B"}));
}

}  // namespace
}  // namespace quib
