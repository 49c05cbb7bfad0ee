/*
 * Tests the reflection layer that lets objects be read, written, called and created by name. Three
 * sample classes declare their fields and methods: a record, a record derived from it, and a plain
 * class that is no record. The tests then go through ClassInfo for the declarations, FieldAccess
 * for a live object, and Variant conversion for the values that pass between them. Refused input
 * must leave the object as it was and report why.
 */
#include "engine/core/class_info.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace eng {
namespace class_info_test {

enum class Rank { TRAINED = 0, VETERAN = 1, ELITE = 2 };
// Declared ranges make rank fields refuse numbers the enum does not have; Mood declares none.
constexpr EnumRange<Rank> enum_range(Rank) { return {Rank::TRAINED, Rank::ELITE}; }
// A scoped enum has int beneath it, so even a number without a name, such as 7, is a valid value
// to store.
enum class Mood { CALM = 0, ANGRY = 1 };

class UnitRecord : public Record {
    ENG_CLASS(UnitRecord)
public:
    int64_t id = -1;
    std::string name;
    Dictionary stats;

    std::string greet(const std::string& who) const { return name + " greets " + who; }
};

// The quoted name is the one used for lookups and log messages, not the C++ name. The default
// "nobody" belongs to the declaration alone: a plainly constructed UnitRecord does not have it
// until it is reset to defaults.
ENG_DEFINE_CLASS(UnitRecord, "TestUnitRecord") {
    c.field("id", &UnitRecord::id, -1)
        .field("name", &UnitRecord::name, "nobody")
        .field("stats", &UnitRecord::stats)
        .method("greet", &UnitRecord::greet, {"who"})
        .record();
}

class HeroRecord : public UnitRecord {
    ENG_CLASS(HeroRecord)
public:
    int32_t level = 1;
    Rank rank = Rank::TRAINED;
    std::vector<StringName> skills;
    uint64_t seed = 0;
    int64_t gold() const { return gold_; }
    // Negative amounts become 0, and add_gold passes through here too, so gold never drops below
    // zero.
    void set_gold(int64_t g) { gold_ = g < 0 ? 0 : g; }

    int64_t add_gold(int64_t amount, bool doubled) {
        set_gold(gold_ + (doubled ? amount * 2 : amount));
        return gold_;
    }
    void level_up() { ++level; }

private:
    int64_t gold_ = 0;
};

// Gold is declared as a property because its member is private; writes by name therefore go
// through set_gold and are clamped. Naming the base makes the fields and methods of UnitRecord
// reachable from here as well.
ENG_DEFINE_CLASS(HeroRecord, "TestHeroRecord") {
    c.field("level", &HeroRecord::level, 1)
        .field("rank", &HeroRecord::rank, Rank::TRAINED)
        .field("skills", &HeroRecord::skills)
        .field("seed", &HeroRecord::seed)
        .property("gold", &HeroRecord::gold, &HeroRecord::set_gold, 0)
        .method("add_gold", &HeroRecord::add_gold, {"amount", "doubled"})
        .method("level_up", &HeroRecord::level_up)
        .base<UnitRecord>()
        .record();
}

// A plain class reached only by its own type.
struct Settings {
    ENG_CLASS_STATIC(Settings)
public:
    double volume = 0.8;
    Vector2 window = {1408, 792};
};

// Without a record() call the class can be found by name but is not offered as a record class.
ENG_DEFINE_CLASS(Settings, "TestSettings") {
    c.field("volume", &Settings::volume, 0.8).field("window", &Settings::window, Vector2(1408, 792));
}

// Keeps the order in which fields() lists them, which the next test compares exactly.
std::vector<std::string> field_names(const ClassInfo& info) {
    std::vector<std::string> names;
    for (const FieldInfo& f : info.fields()) names.push_back(f.name.str());
    return names;
}

TEST(ClassInfo, OwnFieldsComeFirstThenTheBaseClasses) {
    EXPECT_EQ(field_names(HeroRecord::static_class_info()),
              (std::vector<std::string>{"level", "rank", "skills", "seed", "gold", "id", "name", "stats"}));
    EXPECT_EQ(field_names(UnitRecord::static_class_info()),
              (std::vector<std::string>{"id", "name", "stats"}));
    const ClassInfo& hero = HeroRecord::static_class_info();
    EXPECT_EQ(hero.base(), &UnitRecord::static_class_info());
    EXPECT_TRUE(hero.is_a(StringName("TestUnitRecord")));
    EXPECT_FALSE(UnitRecord::static_class_info().is_a(StringName("TestHeroRecord")));
    // The 32-bit level and the 64-bit id alike appear as INT to callers; the width matters only
    // when a value is written.
    EXPECT_EQ(hero.find_field("level")->type.type, Variant::INT);
    EXPECT_EQ(hero.find_field("skills")->type.type, Variant::ARRAY);
    // A field of the base class is found through the derived class, together with its declared
    // default.
    EXPECT_EQ(hero.find_field("name")->default_value, Variant("nobody"));
}

// get_all gives a typed array for skills and a plain number for rank. set_all handles each entry
// by itself: one bad value makes the result false, yet the good ones are still written.
TEST(ClassInfo, ReadingAndWritingAllFieldsByName) {
    HeroRecord hero;
    hero.name = "Ada";
    hero.skills = {StringName("slash")};
    hero.set_gold(30);
    FieldAccess fields = FieldAccess::of(hero);
    Dictionary all = fields.get_all();
    EXPECT_EQ(all.get("name"), Variant("Ada"));
    EXPECT_EQ(all.get("gold"), Variant(30));
    EXPECT_EQ(all.get("rank"), Variant(0));
    Array skills = all.get("skills").as_array();
    EXPECT_EQ(skills.element_type().type, Variant::STRING_NAME);
    EXPECT_EQ(skills[0], Variant(StringName("slash")));

    LogCapture log;
    // The entries cover different outcomes: name has the wrong kind, retired_field matches no
    // field and is passed over silently, and the plain "b" in skills is converted to a StringName.
    Dictionary loaded{{"level", 7},         {"rank", 2},          {"gold", -5},
                      {"name", 12},         {"retired_field", 1}, {"skills", Array{StringName("a"), "b"}},
                      {"seed", int64_t(-1)}};
    EXPECT_FALSE(fields.set_all(loaded));  // "name" had the wrong kind
    EXPECT_EQ(hero.level, 7);
    EXPECT_EQ(hero.rank, Rank::ELITE);
    EXPECT_EQ(hero.gold(), 0);  // through the setter, which clamps
    EXPECT_EQ(hero.name, "Ada");
    EXPECT_EQ(hero.skills, (std::vector<StringName>{StringName("a"), StringName("b")}));
    EXPECT_EQ(hero.seed, ~uint64_t(0));  // 64-bit seeds travel by their bit pattern
    EXPECT_TRUE(log.contains("TestHeroRecord.name expects String, not int", LogLevel::WARNING));
    EXPECT_FALSE(log.contains("retired_field"));
}

// Unlike set_all, a single set to an unknown name does warn, so the five refusals below leave five
// warnings.
TEST(ClassInfo, WrongKindsAreRefusedAndLeaveTheFieldUnchanged) {
    HeroRecord hero;
    FieldAccess f = FieldAccess::of(hero);
    // 2.5 is refused rather than cut to 2, and the array holding 1 fails because of its element,
    // not its container.
    const std::pair<const char*, Variant> refused[] = {
        {"level", Variant(2.5)},       {"level", Variant(int64_t(1) << 40)},  // does not fit a 32-bit field
        {"skills", Variant(Array{1})}, {"stats", Variant(Array{})},          {"unknown", Variant(1)},
    };
    LogCapture log;
    for (const auto& [name, value] : refused) EXPECT_FALSE(f.set(name, value)) << name;
    EXPECT_EQ(hero.level, 1);
    EXPECT_TRUE(hero.skills.empty());
    EXPECT_EQ(log.count(LogLevel::WARNING), 5u);
    EXPECT_TRUE(f.set("stats", Dictionary{{"hp", 3}}));
    EXPECT_TRUE(f.set("level", 4));
    EXPECT_EQ(hero.level, 4);
}

TEST(ClassInfo, AnEnumWithADeclaredRangeTakesOnlyItsOwnNumbers) {
    HeroRecord hero;
    FieldAccess f = FieldAccess::of(hero);
    LogCapture log;
    // The last number, 2 to the power 40, would become 0 if cut to 32 bits, and 0 is a valid rank.
    // The range must therefore be checked on the full 64-bit value.
    for (int64_t n : {int64_t(-1), int64_t(3), int64_t(99), int64_t(1) << 40})
        EXPECT_FALSE(f.set("rank", n)) << n;
    EXPECT_EQ(hero.rank, Rank::TRAINED);
    EXPECT_TRUE(log.contains("TestHeroRecord.rank cannot take this int", LogLevel::WARNING));
    EXPECT_TRUE(f.set("rank", 2));
    EXPECT_EQ(hero.rank, Rank::ELITE);
    Mood mood = Mood::CALM;
    EXPECT_TRUE(VariantTraits<Mood>::from(Variant(7), mood)) << "an enum without a range takes any number";
}

// FieldAccess asks the object for its real class, so a UnitRecord reference to a hero still
// reaches level, which UnitRecord lacks.
TEST(ClassInfo, FieldsAreFoundThroughABasePointer) {
    HeroRecord hero;
    UnitRecord& as_unit = hero;
    FieldAccess f = FieldAccess::of(as_unit);
    EXPECT_EQ(f.info(), &HeroRecord::static_class_info());
    EXPECT_TRUE(f.set("level", 9));
    EXPECT_TRUE(f.set("id", 5));
    EXPECT_EQ(hero.level, 9);
    EXPECT_EQ(hero.id, 5);
}

TEST(ClassInfo, RecordClassesAreRegisteredWithDefaults) {
    const ClassInfo* info = find_record_class("TestHeroRecord");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(find_class("TestSettings"), &Settings::static_class_info());
    EXPECT_EQ(find_record_class("TestSettings"), nullptr);  // not a record class
    EXPECT_EQ(find_class("Nothing"), nullptr);

    // create_record returns a base pointer, so the cast also proves that the object is a real
    // HeroRecord.
    auto r = std::dynamic_pointer_cast<HeroRecord>(info->create_record());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->id, -1);
    EXPECT_EQ(r->level, 1);
}

TEST(ClassInfo, ResetToDefaultsGivesEachObjectItsOwnContainers) {
    HeroRecord a, b;
    const ClassInfo& info = HeroRecord::static_class_info();
    info.reset_to_defaults(&a);
    info.reset_to_defaults(&b);
    EXPECT_EQ(a.name, "nobody");
    // If the reset handed out one shared dictionary, this write would show up in b and in the
    // stored default, and would spoil later resets.
    a.stats.set("hp", 1);
    EXPECT_TRUE(b.stats.empty());
    EXPECT_TRUE(info.find_field("stats")->default_value.as_dictionary().empty());
}

// Calls by name check the argument count and kinds before the method runs. The result comes back
// as a Variant, or as an error text when the call is refused.
TEST(ClassInfo, ConsoleCallsConvertTheirArguments) {
    HeroRecord hero;
    hero.name = "Bo";
    FieldAccess f = FieldAccess::of(hero);

    const MethodInfo* add = f.info()->find_method("add_gold");
    ASSERT_NE(add, nullptr);
    ASSERT_EQ(add->args.size(), 2u);
    EXPECT_EQ(add->args[0].name, StringName("amount"));
    EXPECT_EQ(add->args[1].type.type, Variant::BOOL);
    EXPECT_TRUE(add->returns_value);

    // Gold starts at 0 and the flag doubles the amount, so the call returns 0 + 5 * 2 = 10.
    Variant args[] = {Variant(5), Variant(true)};
    CallResult r = f.call("add_gold", args);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, Variant(10));

    struct Case {
        const char* method;
        std::vector<Variant> args;
        bool ok;
        const char* text;  // result text or error
    };
    // A method without a return value succeeds with a null result, which prints as "<null>".
    const Case cases[] = {
        {"add_gold", {Variant(1)}, false, "add_gold takes 2 arguments, 1 given"},
        {"add_gold",
         {Variant("x"), Variant(true)},
         false,
         "add_gold: argument 1 ('amount') must be int, not String"},
        {"greet", {Variant("you")}, true, "Bo greets you"},  // the base class's method
        {"level_up", {}, true, "<null>"},
        {"fly", {}, false, "TestHeroRecord has no method 'fly'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        CallResult cr = f.call(c.method, c.args);
        EXPECT_EQ(cr.ok, c.ok);
        EXPECT_EQ(cr.ok ? cr.value.to_string() : cr.error, c.text);
    }
    // Gold is still the 10 from the first call, and level went from 1 to 2 by the single level_up.
    EXPECT_EQ(hero.gold(), 10);  // the refused call ran nothing
    EXPECT_EQ(hero.level, 2);
}

TEST(ClassInfo, ConsoleTextIsTurnedIntoTheDeclaredKind) {
    struct Case {
        const char* text;
        Variant::Type type;
        bool ok;
        Variant value;
    };
    // NIL means no declared kind, so the text decides: a whole number, a decimal, true or false,
    // and otherwise a string. With a declared kind the text must fit: "2" becomes 2.0 for FLOAT,
    // but "1.5" is refused for INT. A colour given as three numbers gets an alpha of 1.
    const Case cases[] = {
        {"12", Variant::INT, true, Variant(12)},
        {" -3 ", Variant::INT, true, Variant(-3)},
        {"1.5", Variant::INT, false, {}},
        {"1.5", Variant::FLOAT, true, Variant(1.5)},
        {"2", Variant::FLOAT, true, Variant(2.0)},
        {"true", Variant::BOOL, true, Variant(true)},
        {"yes", Variant::BOOL, false, {}},
        {"hello world", Variant::STRING, true, Variant("hello world")},
        {"slash", Variant::STRING_NAME, true, Variant(StringName("slash"))},
        {"(1, 2.5)", Variant::VECTOR2, true, Variant(Vector2(1, 2.5))},
        {"3,4", Variant::VECTOR2I, true, Variant(Vector2i(3, 4))},
        {"(1, x)", Variant::VECTOR2, false, {}},
        {"1, 0, 0", Variant::COLOR, true, Variant(Color(1, 0, 0, 1))},
        {"7", Variant::NIL, true, Variant(7)},
        {"7.25", Variant::NIL, true, Variant(7.25)},
        {"false", Variant::NIL, true, Variant(false)},
        {"word", Variant::NIL, true, Variant("word")},
        {"[1]", Variant::ARRAY, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Variant out;
        EXPECT_EQ(variant_from_text(c.text, {c.type, {}}, out), c.ok);
        // The output is compared only after a success; nothing is expected of it when the text is
        // refused.
        if (c.ok) {
            EXPECT_EQ(out, c.value);
        }
    }

    Settings s;
    FieldAccess f = FieldAccess::of(s);
    EXPECT_TRUE(f.set_from_text("volume", "0.25"));
    EXPECT_FALSE(f.set_from_text("volume", "loud"));
    EXPECT_FALSE(f.set_from_text("missing", "1"));
    // Still 0.25 after "loud" was refused, so text that cannot be converted does not reset the
    // field.
    EXPECT_DOUBLE_EQ(s.volume, 0.25);
    EXPECT_TRUE(f.set_from_text("window", "(800, 600)"));
    EXPECT_EQ(s.window, Vector2(800, 600));
}

}  // namespace class_info_test
}  // namespace eng
