/*
 * Checks the shipped dialogue files against what the game code asks of them: they parse without
 * complaint, their jumps land, and the titles, speakers, placeholders and choices looked up
 * elsewhere exist. A definition is treated as a graph in which a title leads to a line, and the
 * line leads on through its next title, its branches and its responses. The first test parses the
 * files directly; the others take definitions from DiaGlob, and the helpers walk the graph from a
 * given title.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "engine/core/files.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_parser.h"
#include "main/hero/hero_glob.h"

namespace quib {
namespace {

using eng::StringName;

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string capitalised(const std::string& key) { return Glob::pretty_enum(key); }

// Every line reachable from a title, in no particular order.
std::vector<const DialogueNode*> reachable(const DialogueDef& def, const StringName& title) {
    std::vector<const DialogueNode*> out;
    // Titles still to visit sit on a stack, and those visited are kept in seen, so a dialogue that
    // loops back to an earlier title still ends the walk.
    std::vector<StringName> todo{title}, seen;
    while (!todo.empty()) {
        const StringName next = todo.back();
        todo.pop_back();
        if (DialogueDef::ends_conversation(next) || std::count(seen.begin(), seen.end(), next)) continue;
        seen.push_back(next);
        const DialogueNode* line = def.get_node_for(next);
        // A title without a line is passed over silently here; the test that parses the files is
        // the one that reports dangling jumps.
        if (!line) continue;
        out.push_back(line);
        todo.push_back(line->next);
        for (const auto& b : line->branches) todo.push_back(b.next);
        for (const auto& r : line->responses) todo.push_back(r.next);
    }
    return out;
}

// Looks for the placeholder with its braces, so "active_hero" matches only "{active_hero}". Only
// the text of lines is searched, not the text of responses.
bool mentions(const DialogueDef& def, const StringName& title, const std::string& placeholder) {
    const auto lines = reachable(def, title);
    return std::any_of(lines.begin(), lines.end(), [&](const DialogueNode* l) {
        return l->text.find("{" + placeholder + "}") != std::string::npos;
    });
}

TEST(DialogueContent, EveryShippedFileParsesCleanlyAndEveryJumpLands) {
    for (const auto& [id, path] : DiaGlob::DialoguePaths) {
        // A fresh parser for each file keeps its errors and warnings apart from those of the files
        // before it.
        DialogueParser parser;
        auto def = parser.parse_file(eng::res_path(path).string(), StringName(id));
        ASSERT_TRUE(def) << path;
        EXPECT_TRUE(parser.errors().empty()) << path;
        EXPECT_TRUE(parser.warnings().empty()) << path;
        for (const auto& [title, line] : def->nodes()) {
            // Gathers the same three kinds of jump that reachable follows, but from each line of
            // the file, so lines no title leads to are checked as well.
            std::vector<StringName> targets{line.next};
            for (const auto& b : line.branches) targets.push_back(b.next);
            for (const auto& r : line.responses) targets.push_back(r.next);
            for (const StringName& t : targets)
                EXPECT_TRUE(DialogueDef::ends_conversation(t) || def->get_node_for(t))
                    << id << ": " << title.str() << " -> " << t.str();
        }
        ASSERT_TRUE(DiaGlob::get().get_def(id)) << id;
    }
}

TEST(DialogueContent, ThePrisonHasEveryHerosIntroAndUnlockWithTheirSpeakerAndPlaceholder) {
    auto def = DiaGlob::get().get_def("imperium_prison");
    ASSERT_TRUE(def);
    int heroes = 0;
    for (const auto& job : HeroGlob::JobHeroEnumMap) {
        for (const std::string& hero : job) {
            ++heroes;
            const StringName speaker(capitalised(hero));
            // Each hero needs two titles: for a key "X" these are "x_intro", mentioning
            // {pending_hero}, and "x_unlocked", mentioning {active_hero}. The titles use the key
            // in lower case, while the speaker is compared in its display form.
            for (const auto& [suffix, placeholder] :
                 {std::pair{"_intro", "pending_hero"}, {"_unlocked", "active_hero"}}) {
                const StringName title(lower(hero) + suffix);
                ASSERT_TRUE(def->get_node_for(title)) << title.str();
                const auto& speakers = def->speakers_per_title.at(title);
                EXPECT_NE(std::find(speakers.begin(), speakers.end(), speaker), speakers.end())
                    << title.str();
                EXPECT_TRUE(mentions(*def, title, placeholder)) << title.str();
            }
        }
    }
    // Without this count an empty hero map would let the loops above pass without checking
    // anything.
    EXPECT_EQ(heroes, 6);
    // Every speaker of the prison shows a name plate, so each is declared.
    for (const auto& [title, speakers] : def->speakers_per_title)
        for (const StringName& s : speakers)
            EXPECT_TRUE(s.str() == "Narrator" || def->character_highlights.contains(s)) << s.str();
}

TEST(DialogueContent, TheGateOffersTheFightAndTheGamblerAndBruiserSpeak) {
    auto def = DiaGlob::get().get_def("imperium_prison");
    ASSERT_TRUE(def);
    bool fight = false;
    // The search starts at the gate instead of covering the whole file, so a fight choice that
    // exists but cannot be reached from there does not count.
    for (const DialogueNode* line : reachable(*def, "mess_hall_gate"))
        for (const DialogueResponse& r : line->responses)
            fight |=
                r.set_vars.get(eng::Variant(StringName("gate_choice"))) == eng::Variant(std::string("fight"));
    EXPECT_TRUE(fight);
    EXPECT_TRUE(def->get_node_for("cell_1_gambler"));
    EXPECT_TRUE(def->get_node_for("mess_hall_bruiser_intro"));
}

TEST(DialogueContent, TheGeneralPoolHasChatsForTwoAndBarks) {
    auto def = DiaGlob::get().get_def("general");
    ASSERT_TRUE(def);
    // The listing leaves out generated titles, so the minimum below counts whole chats and not
    // their single lines.
    const auto chats = def->get_titles_with_prefix("conv_");
    EXPECT_GE(chats.size(), 3u);
    for (const StringName& title : chats) {
        for (const StringName& s : def->speakers_per_title.at(title))
            EXPECT_TRUE(s.str() == "A" || s.str() == "B") << title.str() << " speaks as " << s.str();
    }
    EXPECT_GE(def->get_titles_with_prefix("idle_").size(), 3u);
}

}  // namespace
}  // namespace quib
