/*
 * Pins down how Variant, Array, Dictionary and StringName behave as values: the kind a value gets,
 * what a conversion yields when it does not apply, and how equality and hashing treat dictionary
 * keys. Containers act as handles, so copying one, or a Variant holding one, shares its contents;
 * duplicate() makes separate contents and assign() refills the existing ones. Tests of refused
 * writes create a LogCapture beforehand, because a refusal is reported in the log as well as
 * through the return value.
 */
#include "engine/core/variant.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"

namespace eng {
namespace {

TEST(Variant, KindsAndConversionsWithSafeDefaults) {
    struct Case {
        Variant value;
        Variant::Type type;
        int64_t as_int;
        double as_float;
        std::string as_string;
    };
    // Conversions do not fail; a kind that does not fit gives the default of the target type.
    // Reals lose their fraction as integers (2.75 becomes 2), and minus two to the 40th shows that
    // integers keep more than 32 bits.
    const Case cases[] = {
        {Variant(), Variant::NIL, 0, 0.0, ""},
        {Variant(true), Variant::BOOL, 1, 1.0, ""},
        {Variant(7), Variant::INT, 7, 7.0, ""},
        {Variant(int64_t(-1) << 40), Variant::INT, int64_t(-1) << 40, -1099511627776.0, ""},
        {Variant(2.75), Variant::FLOAT, 2, 2.75, ""},
        {Variant(1e300), Variant::FLOAT, 0, 1e300, ""},  // too big for an integer: the default
        {Variant("hero"), Variant::STRING, 0, 0.0, "hero"},
        {Variant(StringName("encounter")), Variant::STRING_NAME, 0, 0.0, "encounter"},
        {Variant(Vector2(1, 2)), Variant::VECTOR2, 0, 0.0, ""},
        {Variant(Array()), Variant::ARRAY, 0, 0.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.to_string());
        EXPECT_EQ(c.value.get_type(), c.type);
        EXPECT_EQ(c.value.as_int(), c.as_int);
        EXPECT_DOUBLE_EQ(c.value.as_float(), c.as_float);
        EXPECT_EQ(c.value.as_string(), c.as_string);
    }
    // The argument replaces the built-in default when the kind does not convert. as_string() does
    // not format numbers, so an integer gives "none"; to_string() is the call that formats.
    EXPECT_EQ(Variant("x").as_int(42), 42);
    EXPECT_EQ(Variant(3).as_string("none"), "none");
    EXPECT_STREQ(Variant(PackedByteArray{1}).type_name(), "PackedByteArray");
    EXPECT_EQ(Variant(std::shared_ptr<Record>()).get_type(), Variant::NIL);
}

TEST(Variant, IntegersAndRealsStayDistinct) {
    EXPECT_NE(Variant(1), Variant(1.0));
    EXPECT_NE(Variant("a"), Variant(StringName("a")));
    // Because 1 and 1.0 are unequal they make two entries, and a lookup has to use the same
    // numeric kind that was stored.
    Dictionary d;
    d.set(1, "int");
    d.set(1.0, "real");
    EXPECT_EQ(d.size(), 2u);
    EXPECT_EQ(d.get(1).as_string(), "int");
    EXPECT_EQ(d.get(1.0).as_string(), "real");
}

TEST(Variant, EqualityAndHashAgreeForKeys) {
    Dictionary d;
    d.set(Vector2(1, 2), "v");
    d.set(Array{1, 2}, "list");
    d.set(0.0, "zero");
    EXPECT_EQ(d.get(Vector2(1, 2)).as_string(), "v");
    EXPECT_EQ(d.get(Array{1, 2}).as_string(), "list");  // a different list with equal contents
    // Negative and positive zero compare equal though their bits differ, so they must also hash
    // alike for this lookup to work.
    EXPECT_EQ(d.get(-0.0).as_string(), "zero");
    // Ordinary floating-point comparison makes NaN unequal to itself. Here it equals itself and
    // hashes consistently, without which a NaN key could not be found again.
    Variant nan(std::nan(""));
    EXPECT_EQ(nan, nan);
    EXPECT_EQ(nan.hash(), Variant(std::nan("")).hash());
    EXPECT_EQ((Dictionary{{"a", 1}, {"b", 2}}), (Dictionary{{"b", 2}, {"a", 1}}));
}

TEST(Variant, CopiesShareContainersAndDuplicateSeparates) {
    Array inner{1};
    Array outer{inner};
    Variant a(outer);
    Variant b = a;
    // Pushing through b is seen through a because both hold the list behind outer, which now
    // contains inner and 2.
    b.as_array().push_back(2);
    EXPECT_EQ(a.as_array().size(), 2u);

    Array shallow = outer.duplicate(false);
    Array deep = outer.duplicate(true);
    // This runs after both copies were made. The shallow one still shares inner and sees two
    // elements, while the deep one copied it when it held one.
    inner.push_back(9);
    EXPECT_EQ(shallow[0].as_array().size(), 2u);
    EXPECT_EQ(deep[0].as_array().size(), 1u);
    EXPECT_FALSE(deep.is_same(outer));
    EXPECT_TRUE(shallow[0].as_array().is_same(inner));
}

TEST(Variant, DictionaryKeepsInsertionOrderThroughReplaceAndErase) {
    Dictionary d;
    for (const char* k : {"zeta", "alpha", "mid", "beta"}) d.set(k, k);
    d.set("alpha", "again");  // replacing keeps the place
    d.erase("mid");
    // Erasing gives up the place, so a key that is set again goes to the end, unlike the replaced
    // "alpha".
    d.set("mid", "last");
    std::vector<std::string> keys;
    for (const KeyValue& kv : d) keys.push_back(kv.key.as_string());
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "beta", "mid"}));
    EXPECT_EQ(d.get("alpha").as_string(), "again");
    EXPECT_TRUE(d.has("beta"));
    EXPECT_FALSE(d.erase("gone"));
}

TEST(Variant, DictionaryLookupsAndOrderHoldThroughErasesOfEarlierKeys) {
    // Erase patterns over 60 keys: the first, every third, a run in the middle, all but the last.
    struct Case {
        const char* name;
        bool (*erased)(int);
    };
    // Each pattern must spare key 59, since the loop below looks it up after every erase; 59 % 3
    // is 2, so "every third" does.
    const Case cases[] = {
        {"the first", [](int i) { return i == 0; }},
        {"every third", [](int i) { return i % 3 == 0; }},
        {"a middle run", [](int i) { return i >= 20 && i < 40; }},
        {"all but the last", [](int i) { return i < 59; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dictionary d;
        for (int i = 0; i < 60; ++i) d.set("unit_" + std::to_string(i), int64_t(i));
        std::vector<std::string> expected;
        for (int i = 0; i < 60; ++i) {
            if (c.erased(i)) {
                EXPECT_TRUE(d.erase("unit_" + std::to_string(i)));
                // A lookup between erases sees every later key where it was.
                EXPECT_EQ(d.get("unit_59").as_int(), 59);
            } else {
                expected.push_back("unit_" + std::to_string(i));
            }
        }
        d.set("unit_60", int64_t(60));
        expected.push_back("unit_60");
        EXPECT_EQ(d.size(), expected.size());
        // Each value equals the number in its key, so dropping the five characters of "unit_"
        // gives the expected result: "unit_42" must hold 42. The default of -1 exposes a lost key.
        for (const std::string& k : expected)
            EXPECT_EQ(d.get(k, int64_t(-1)).as_int(), std::stoi(k.substr(5))) << k;
        for (int i = 0; i < 60; ++i) {
            if (c.erased(i)) {
                EXPECT_FALSE(d.has("unit_" + std::to_string(i))) << i;
            }
        }
        std::vector<std::string> keys;
        for (const KeyValue& kv : d) keys.push_back(kv.key.as_string());
        EXPECT_EQ(keys, expected);
        EXPECT_EQ(d.keys().size(), expected.size());
        EXPECT_EQ(d, d.duplicate());
    }
}

TEST(Variant, DictionaryAssignKeepsIdentityAndTypes) {
    Dictionary owned = Dictionary::typed(Variant::STRING, Variant::INT);
    owned.set("old", 1);
    Dictionary held = owned;  // another system's reference taken before the refill
    Dictionary loaded{{"gold", 40}, {"gems", 2}};
    EXPECT_TRUE(owned.assign(loaded));
    EXPECT_TRUE(held.is_same(owned));
    EXPECT_EQ(held.size(), 2u);
    EXPECT_FALSE(held.has("old"));
    EXPECT_EQ(held.get("gold").as_int(), 40);
    EXPECT_EQ(held.value_type().type, Variant::INT);
    EXPECT_FALSE(held.is_same(loaded));

    LogCapture log;
    // A refused entry makes assign() return false but does not restore the old contents: the two
    // entries from before are gone and one remains.
    EXPECT_FALSE(owned.assign(Dictionary{{"ok", 1}, {"bad", "text"}}));
    EXPECT_EQ(owned.size(), 1u);
    EXPECT_TRUE(log.contains("[Variant]", LogLevel::ERROR));

    EXPECT_TRUE(owned.assign(owned));  // refilling from itself changes nothing
    EXPECT_EQ(owned.size(), 1u);
}

TEST(Variant, ADictionaryReachedThroughOtherContainersIsTheSameDictionary) {
    Dictionary zone;
    zone.set("visited", false);
    Array history{Variant(zone)};
    Dictionary slot{{"zone", zone}, {"history", history}};
    Variant passed = slot;  // handed on as a value, still the same maps underneath

    passed.as_dictionary().get("zone").as_dictionary().set("visited", true);
    EXPECT_TRUE(zone.get("visited").as_bool());
    EXPECT_TRUE(history[0].as_dictionary().is_same(zone));

    // A refill in place is seen through every path; a deep copy is cut loose from all of them.
    Variant detached = passed.duplicate(true);
    // The deep copy was taken while "visited" was true, so it keeps that value and lacks "chests",
    // whereas slot and history follow the refill.
    EXPECT_TRUE(zone.assign(Dictionary{{"visited", false}, {"chests", 3}}));
    EXPECT_EQ(slot.get("zone").as_dictionary().get("chests").as_int(), 3);
    EXPECT_EQ(history[0].as_dictionary().size(), 2u);
    const Dictionary copy_zone = detached.as_dictionary().get("zone").as_dictionary();
    EXPECT_FALSE(copy_zone.is_same(zone));
    EXPECT_TRUE(copy_zone.get("visited").as_bool());
    EXPECT_FALSE(copy_zone.has("chests"));
}

TEST(Variant, TypedContainersRefuseOtherKinds) {
    LogCapture log;
    Array reals = Array::typed(Variant::FLOAT);
    EXPECT_TRUE(reals.push_back(2));  // integers become reals
    EXPECT_EQ(reals[0].get_type(), Variant::FLOAT);
    EXPECT_FALSE(reals.push_back("x"));
    EXPECT_EQ(reals.size(), 1u);
    // New places in a typed list are filled with the default of its type, here 0.0, so that no
    // element breaks the type.
    reals.resize(3);
    EXPECT_EQ(reals[2], Variant(0.0));

    Array names = Array::typed(Variant::STRING_NAME);
    names.push_back(StringName("a"));
    Array target = Array::typed(Variant::STRING_NAME);
    // As with dictionaries, the elements that fit are kept: "b" goes in and 3 is refused, leaving
    // one.
    EXPECT_FALSE(target.assign(Array{StringName("b"), 3}));
    EXPECT_EQ(target.size(), 1u);

    Dictionary d = Dictionary::typed(Variant::INT, Variant::NIL);
    EXPECT_FALSE(d.set("k", 1));
    d["k"] = 5;  // refused key: the write goes nowhere
    EXPECT_TRUE(d.empty());
    // One error for each refusal: the pushed "x", the 3 in assign(), and the string key given to
    // set() and to the index operator. Turning 2 into a real is not logged.
    EXPECT_EQ(log.count(LogLevel::ERROR), 4u);
}

TEST(Variant, TextFormsForLogsAndConsole) {
    // Text stands bare on its own but is quoted inside a container, where a StringName also gets a
    // leading &. A whole real keeps ".0" to tell it from an integer, while vector components drop
    // it.
    const std::pair<Variant, const char*> cases[] = {
        {Variant(), "<null>"},
        {Variant(false), "false"},
        {Variant(-12), "-12"},
        {Variant(2.0), "2.0"},
        {Variant(0.1), "0.1"},
        {Variant("text"), "text"},
        {Variant(Vector2(1.5, -2)), "(1.5, -2)"},
        {Variant(Vector2i(3, 4)), "(3, 4)"},
        {Variant(Rect2(0, 1, 2, 3)), "[P: (0, 1), S: (2, 3)]"},
        {Variant(Color(1, 0.5, 0, 1)), "(1, 0.5, 0, 1)"},
        {Variant(Array{1, "a", StringName("n")}), "[1, \"a\", &\"n\"]"},
        {Variant(Dictionary{{"k", Array{}}, {2, 3.5}}), "{ \"k\": [], 2: 3.5 }"},
        {Variant(Dictionary()), "{}"},
        {Variant::from_object_id(17), "<Object#17>"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(value.to_string(), text);
}

TEST(Variant, ContainerHoldingItselfDoesNotOverflow) {
    Array a;
    // The list now contains itself, so comparing, printing, hashing and deep copying must each
    // stop by themselves instead of following the contents forever.
    a.push_back(a);
    EXPECT_EQ(a, a);
    EXPECT_NE(Variant(a).to_string(), "");
    (void)a.hash();
    Array copy = a.duplicate(true);
    EXPECT_EQ(copy.size(), 1u);
    a.clear();  // break the cycle so the list is freed
}

TEST(Variant, StringNamesAreInterned) {
    StringName a("battle"), b(std::string("battle"));
    EXPECT_EQ(a, b);
    // Compares the addresses, not the characters: equal names share one stored text, whether made
    // from a literal or a std::string.
    EXPECT_EQ(a.c_str(), b.c_str());
    EXPECT_TRUE(StringName().empty());
    EXPECT_EQ(StringName(""), StringName());
}

}  // namespace
}  // namespace eng
