/*
 * Tests the packaged skill data from two sides: the shipped libraries must pass
 * SkillContentCheck::check_library without a problem, and skills broken on purpose must draw the
 * expected one. The shipped side either loads a library with load_packaged_library or looks skills
 * up through the shared SkillGlob. A broken case goes from JSON text through the parser and
 * SkillDefSerializer into a library of one skill, which then meets the same check. The library
 * index decides which rules apply, so it matters in a case as much as the JSON does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "main/skill/skill_content_check.h"
#include "main/skill/skill_def_serializer.h"
#include "main/skill/skill_glob.h"
#include "tests/skill/case_names.h"
#include "tests/skill/packaged_library.h"

namespace quib {
namespace {

TEST(SkillContent, EveryPackagedSkillKeepsItsLibrarysRules) {
    for (int index : SkillGlob::LibraryIndexes) {
        const auto library = load_packaged_library(index);
        // Each problem is a non-fatal failure of its own, so one run lists the problems of every
        // library instead of stopping at the first.
        for (const std::string& problem : SkillContentCheck::check_library(*library))
            ADD_FAILURE() << problem;
    }
}

// Pairs a library index with skill names that go to find_skill_def exactly as written, so they are
// lookup keys and not display text.
struct Named {
    int library;
    std::vector<const char*> skills;
};

// Every skill the game, the rosters, the starting packs, the chief's decks and the arena name.
TEST(SkillContent, EverySkillTheGameNamesIsInItsLibrary) {
    // A lookup is made in one library at a time, so a name used by two libraries needs an entry in
    // both rows: parasite and silencing_ooze are listed under 4 and again under 5. The table is
    // kept by hand; a skill the game starts to name has to be added here to be covered.
    const Named named[] = {
        {6, {"pierce", "float", "sting", "choke", "strike", "stab", "shove", "smash", "punch"}},
        {0,
         {"backstab", "pounce", "fox_fang", "double_stab", "venomize", "curse_of_scurvy", "roast",
          "palm_strike"}},
        {1,
         {"bullforce", "quake", "shatter_blows", "intimidate", "stable_stance", "brace", "single_out",
          "sever"}},
        {2,
         {"mania", "gun_show", "confounding_web", "brain_freeze", "slimify", "neck_bite", "creep",
          "energy_drain"}},
        {3,
         {"sacred_stance", "kiai", "divine_haste", "consult", "deincarnate", "pot_of_piety", "repreive",
          "tree_god's_gift"}},
        {4, {"parasite", "silencing_ooze"}},
        {5, {"parasite", "silencing_ooze", "vampirize", "toxic_spew", "putrid_boil", "blood_ritual"}},
        {9,
         {"amp_up", "expose", "harangue", "surge", "weaken", "rattle", "dull", "reinforce", "revitalize",
          "rally", "bolster", "smite"}},
    };
    for (const Named& n : named) {
        for (const char* name : n.skills) {
            EXPECT_TRUE(SkillGlob::get().find_skill_def(n.library, name))
                << name << " missing from " << SkillLibrary::display_name_for(n.library);
        }
    }
    for (std::string_view name : SkillGlob::StartingSkillPool) {
        EXPECT_TRUE(SkillGlob::get().find_skill_def(SkillGlob::BaseSkillIndex, std::string(name))) << name;
    }
}

TEST(SkillContent, EveryJobHasSkillsOfItsOwnBeyondTheNamedOnes) {
    for (int job = 0; job < SkillGlob::JobCount; ++job) {
        // Job numbers double as library indexes, which is why job can go to display_name_for as it
        // stands. The count covers the whole library, including the skills named in the table
        // above.
        EXPECT_GE(SkillGlob::get().get_skill_library_for(job)->skill_defs.size(), 6u)
            << SkillLibrary::display_name_for(job);
    }
}

// A skill shipped without its own picture would show the placeholder on every card.
TEST(SkillContent, EveryPackagedSkillHasItsOwnPicture) {
    for (int index : SkillGlob::LibraryIndexes) {
        const auto library = load_packaged_library(index);
        for (const auto& def : library->skill_defs) {
            // No separator goes between ImageFolder and the folder name, so those two must bring
            // their own. For a skill called jab the path ends in /jab.png.
            const std::string path = std::string(SkillGlob::ImageFolder) +
                                     SkillGlob::library_folder_name(index) + "/" + def->skill_name + ".png";
            // Only the exact path passes. The test compares strings and opens no file itself, so
            // it relies on get_skill_image_path to return something else when the picture is
            // absent.
            EXPECT_EQ(SkillGlob::get().get_skill_image_path(*def), path)
                << library->display_name << " skill " << def->skill_name << " has no picture of its own";
        }
    }
}

// The problem field is a fragment of the expected message, not the whole of it. The pointers own
// nothing; the table below fills them with string literals, which live as long as the program.
struct BrokenCase {
    const char* what;
    int library;
    const char* skill;
    const char* problem;
    // GoogleTest finds this by argument-dependent lookup when it prints the parameter; without it
    // a failing case would show as raw bytes.
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << case_name(c.what); }
};

class SkillContentFaults : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SkillContentFaults, TheCheckCatchesABrokenSkill) {
    const BrokenCase& c = GetParam();
    eng::JsonParseResult parsed = eng::parse_json(c.skill);
    // A case must be valid JSON and a loadable skill before its rule is tried. Stopping here keeps
    // a slip in the case text from looking like a check that missed a problem.
    ASSERT_TRUE(parsed.ok) << parsed.error;
    std::string error;
    SkillDefPtr def = SkillDefSerializer::deserialize_skill(parsed.value.as_dictionary(), c.library, &error);
    ASSERT_TRUE(def) << error;
    SkillLibrary library(c.library, {def});
    const auto problems = SkillContentCheck::check_library(library);
    bool found = false;
    // One match is enough and other problems are allowed, so a case may break more than one rule.
    for (const auto& p : problems) found = found || p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ", got " << ::testing::PrintToString(problems);
}

// Expands to a raw string literal that the compiler joins to its neighbours. The text before it
// must end in a comma and the text after it must close the object.
#define ONE_HIT R"("events": [{"balance_weight": 1, "sub_events": [{"type": "DAMAGE", "weight": 1}]}])"

// A cooldown of 8 lies between 6 and 12 yet is not on the grid, and leaving the cooldown out of a
// job skill gives the same message. Two events of 0.7 sum to 1.4. The weights 0.333 and 0.667 sum
// to 1, so it is the 0.05 step they break, not the total. "Exhausts." does not count as
// "Exhaust.", because an s stands before the full stop. Rewording a problem in SkillContentCheck
// means rewording its fragment here.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkillContentFaults,
    ::testing::Values(
        BrokenCase{
            "a base skill with a cooldown", 6,
            R"({"skill_name": "jab", "cast_type": "ON_CAST", "description": "d", "cooldown": 2, )" ONE_HIT
            "}",
            "base skills have no cooldown"},
        BrokenCase{
            "a job cooldown off the grid", 0,
            R"({"skill_name": "jab", "cast_type": "ON_CAST", "description": "d", "cooldown": 8, )" ONE_HIT
            "}",
            "off the 6 to 12 grid"},
        BrokenCase{"a job skill without cooldown", 2,
                   R"({"skill_name": "jab", "cast_type": "ON_CAST", "description": "d", )" ONE_HIT "}",
                   "off the 6 to 12 grid"},
        BrokenCase{"a budget above the library's", 1,
                   R"({"skill_name": "jab", "cast_type": "ON_CAST", "description": "d", "cooldown": 6,
                       "weight_override": 14, )" ONE_HIT "}",
                   "power points 17.00, the library's budget gives 13.00"},
        BrokenCase{"events that spend more than the budget", 7,
                   R"({"skill_name": "jab", "cast_type": "ON_CAST", "description": "d", "events": [
                       {"balance_weight": 0.7, "sub_events": [{"type": "DAMAGE", "weight": 1}]},
                       {"balance_weight": 0.7, "sub_events": [{"type": "DAMAGE", "weight": 1}]}]})",
                   "event weights sum to 1.4"},
        BrokenCase{"a weighted camera move", 8,
                   R"({"skill_name": "jab", "cast_type": "ON_CAST", "description": "d", "events": [
                       {"balance_weight": 1, "sub_events": [{"type": "DAMAGE", "weight": 1},
                                                            {"type": "CAMERA_SHAKE", "weight": 0.5}]}]})",
                   "camera weight must be 0"},
        BrokenCase{"a weight off the editor's grid", 8,
                   R"({"skill_name": "jab", "cast_type": "ON_CAST", "description": "d", "events": [
                       {"balance_weight": 1, "sub_events": [{"type": "DAMAGE", "weight": 0.333},
                                                            {"type": "STAGGER", "weight": 0.667}]}]})",
                   "weight 0.333 is off the 0.05 grid"},
        BrokenCase{"a chief card without rarity", 9,
                   R"({"skill_name": "jab", "cast_type": "ON_CAST", "description": "d",
                       "metadata": {"chief_description": "Hit."}, )" ONE_HIT "}",
                   "chief cards need a \"rarity\""},
        BrokenCase{"a chief card without its text", 9,
                   R"({"skill_name": "jab", "cast_type": "ON_CAST", "description": "d",
                       "metadata": {"rarity": "COMMON"}, )" ONE_HIT "}",
                   "chief cards need a \"chief_description\""},
        BrokenCase{"an exhausting card that does not say so", 9,
                   R"({"skill_name": "jab", "cast_type": "ON_CAST", "description": "d",
                       "metadata": {"rarity": "RARE", "chief_description": "Hit hard. Exhausts.",
                                    "exhausts": true}, )" ONE_HIT "}",
                   "an exhausting card says \"Exhaust.\" on its face"},
        BrokenCase{"a skill without events", 7,
                   R"({"skill_name": "jab", "cast_type": "ON_CAST", "description": "d"})",
                   "a castable skill needs an event"},
        BrokenCase{"a skill without description", 7,
                   R"({"skill_name": "jab", "cast_type": "ON_CAST", )" ONE_HIT "}", "no description"},
        BrokenCase{"a capitalised name", 7,
                   R"({"skill_name": "Jab", "cast_type": "ON_CAST", "description": "d", )" ONE_HIT "}",
                   "lower case"}));

#undef ONE_HIT

}  // namespace
}  // namespace quib
