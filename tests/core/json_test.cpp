/*
 * Tests parse_json and both writers: which kind a number gets, where errors are reported, how deep
 * nesting may go and how the output is laid out. Parsing keeps the key order of the text, while
 * writing sorts keys, so reading and writing a document again can reorder it. Several tests feed
 * written text back into the parser to show that values and their kinds survive.
 */
#include "engine/core/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace eng {
namespace {

TEST(Json, ParseKeepsFileOrderAndNumberKinds) {
    JsonParseResult r =
        parse_json(R"({"skills": [1, 2.0, -0, 1e2, 9223372036854775807], "b": null, "a": true})");
    ASSERT_TRUE(r.ok) << r.error;
    Dictionary d = r.value.as_dictionary();
    std::vector<std::string> keys;
    for (const KeyValue& kv : d) keys.push_back(kv.key.as_string());
    // Neither sorted nor reversed, so only the order of the text gives this list. It also proves
    // that "b" is present, which the nil check further down could not.
    EXPECT_EQ(keys, (std::vector<std::string>{"skills", "b", "a"}));
    Array skills = d.get("skills").as_array();
    // A fraction or an exponent makes a FLOAT, even for whole values such as 2.0 and 1e2; plain
    // digits, -0 included, make an INT.
    const Variant::Type kinds[] = {Variant::INT, Variant::FLOAT, Variant::INT, Variant::FLOAT, Variant::INT};
    ASSERT_EQ(skills.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(skills[i].get_type(), kinds[i]) << i;
    EXPECT_EQ(skills[4].as_int(), std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(d.get("b").is_nil());
    EXPECT_EQ(d.get("a"), Variant(true));
}

TEST(Json, LaterDuplicateKeyWins) {
    JsonParseResult r = parse_json(R"({"k": 1, "k": 2})");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.value.as_dictionary().size(), 1u);
    EXPECT_EQ(r.value.as_dictionary().get("k"), Variant(2));
}

// Lines and columns start at 1, and a tab counts as one column. In the first case the third line
// has a tab, "b" in quotes (2 to 4), a colon and a space, so the brace is at 7. Input that ends
// too early is reported one past its last character: 6 for the five characters of "[1, 2".
TEST(Json, ErrorsGiveLineAndColumn) {
    struct Case {
        const char* text;
        int line, column;
    };
    const Case cases[] = {
        {"{\n\t\"a\": 1,\n\t\"b\": }", 3, 7}, {"[1, 2", 1, 6}, {"", 1, 1}, {"{\"a\": 1} x", 1, 10},
        {"[\"\xc3\xa9\", ?]", 1, 7},  // columns count characters, not bytes
    };
    for (const Case& c : cases) {
        JsonParseResult r = parse_json(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.column, c.column);
        // rfind with start 0 can match only at the beginning, so the message must open with the
        // position.
        EXPECT_EQ(r.error.rfind(strf("line %d, column %d: ", c.line, c.column), 0), 0u) << r.error;
    }
}

TEST(Json, DeepNestingIsRefusedNotOverflowed) {
    std::string deep(100000, '[');
    JsonParseResult r = parse_json(deep);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("nesting deeper"), std::string::npos) << r.error;
    // The parser stops at the first bracket beyond the limit and doesn't read the remaining
    // thousands.
    EXPECT_EQ(r.column, JSON_MAX_DEPTH + 1);

    // Exactly the limit still parses, which pins the boundary from the other side.
    std::string fine = std::string(JSON_MAX_DEPTH, '[') + std::string(JSON_MAX_DEPTH, ']');
    EXPECT_TRUE(parse_json(fine).ok);
}

TEST(Json, WriterIndentsWithTabsAndSortsKeysByCodePoint) {
    // Keys are added out of order on purpose. "cast_type" sorts before "casting_hitmask" because
    // the underscore (5f) is lower than "i" (69). Whole reals keep their ".0", and empty
    // containers stay on one line.
    Dictionary skill;
    skill.set("cooldown", 0.0);
    skill.set("cast_type", "TARGET");
    skill.set("cast_range", 200.0);
    skill.set("casting_hitmask", "ENEMY");
    skill.set("events", Array{Dictionary{{"weight", 1}, {"sub_events", Array{}}}});
    skill.set("metadata", Dictionary());
    const char* expected =
        "{\n"
        "\t\"cast_range\": 200.0,\n"
        "\t\"cast_type\": \"TARGET\",\n"
        "\t\"casting_hitmask\": \"ENEMY\",\n"
        "\t\"cooldown\": 0.0,\n"
        "\t\"events\": [\n"
        "\t\t{\n"
        "\t\t\t\"sub_events\": [],\n"
        "\t\t\t\"weight\": 1\n"
        "\t\t}\n"
        "\t],\n"
        "\t\"metadata\": {}\n"
        "}";
    EXPECT_EQ(write_json(skill), expected);
    EXPECT_EQ(write_json_compact(skill),
              R"({"cast_range":200.0,"cast_type":"TARGET","casting_hitmask":"ENEMY","cooldown":0.0,)"
              R"("events":[{"sub_events":[],"weight":1}],"metadata":{}})");

    // Code point order puts capitals before small letters, a prefix before the longer key, and é
    // after all of ASCII.
    Dictionary mixed{{"b", 1}, {"\xc3\xa9", 2}, {"Z", 3}, {"a", 4}, {"ab", 5}};
    EXPECT_EQ(write_json_compact(mixed), "{\"Z\":3,\"a\":4,\"ab\":5,\"b\":1,\"\xc3\xa9\":2}");
}

TEST(Json, RealsReadBackEqualAndStayReals) {
    for (double d : {0.1, 1.0 / 3.0, 150.0, -2.5e-300, 1e21, 123456789.125, 5e-324, -0.0}) {
        std::string text = write_json(Variant(d));
        JsonParseResult r = parse_json(text);
        ASSERT_TRUE(r.ok) << text;
        // The kind matters as much as the value: 150.0 written as "150" would come back as an INT.
        EXPECT_EQ(r.value.get_type(), Variant::FLOAT) << text;
        EXPECT_EQ(r.value.as_float(), d) << text;
    }
    EXPECT_EQ(write_json(Variant(2.0)), "2.0");
    EXPECT_EQ(write_json(Variant(int64_t(2))), "2");
}

TEST(Json, StringsAreEscapedAndRoundTrip) {
    std::string s = "quote \" backslash \\ tab \t newline \n bell \x07 \xe2\x98\x85";
    std::string text = write_json(Variant(s));
    EXPECT_EQ(text, "\"quote \\\" backslash \\\\ tab \\t newline \\n bell \\u0007 \xe2\x98\x85\"");
    EXPECT_EQ(parse_json(text).value.as_string(), s);
}

TEST(Json, KindsWithoutJsonFormAreWrittenPlainly) {
    LogCapture log;
    Array a{StringName("name"), Vector2(1, 2), PackedByteArray{1, 2}, std::nan(""),
            Variant::from_object_id(3)};
    EXPECT_EQ(write_json_compact(a), R"x(["name","(1, 2)",[1,2],null,null])x");
    // Two warnings, as many as the elements that turn into null: the NaN and the object reference.
    EXPECT_EQ(log.count(LogLevel::WARNING), 2u);
    EXPECT_EQ(write_json_compact(Dictionary{{3, "x"}}), R"({"3":"x"})");
}

}  // namespace
}  // namespace eng
