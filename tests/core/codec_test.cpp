/*
 * Checks that values survive encode_value and decode_value, that the byte layout stays fixed, and
 * that malformed input ends in an error with no value. Expected bytes are spelled as hex text and
 * turned into vectors by hex(), while Route, registered here, serves as the record class. The
 * default mode carries records; WIRE mode refuses them and also limits how many new names may
 * arrive. That limit is counted over the whole process, so the test that uses it up has to stay
 * last.
 */
#include "engine/core/codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/class_info.h"
#include "engine/core/log.h"

namespace eng {
namespace codec_test {

// A split-party route as the zone file keeps them: a small record with a nested list.
class Route : public Record {
    ENG_CLASS(Route)
public:
    int64_t zone = 0;
    std::string map;
    Array heroes;
};

// The encoder writes fields in this order: zone, map, heroes. The registered name has 14 letters,
// which the golden bytes carry as the length 0e000000, so renaming the class or reordering its
// fields changes those bytes.
ENG_DEFINE_CLASS(Route, "CodecTestRoute") {
    c.field("zone", &Route::zone).field("map", &Route::map, "start").field("heroes", &Route::heroes).record();
}

// Spaces only group digits and are skipped. Two digits make one byte, high digit first: "0e" gives
// 0, then 0 * 16 + 14 = 14. A digit left without a partner at the end adds no byte.
std::vector<uint8_t> hex(std::string_view text) {
    std::vector<uint8_t> out;
    unsigned v = 0;
    int digits = 0;
    for (char ch : text) {
        if (ch == ' ') continue;
        v = v * 16 + static_cast<unsigned>(std::isdigit(ch) ? ch - '0' : std::tolower(ch) - 'a' + 10);
        if (++digits == 2) {
            out.push_back(static_cast<uint8_t>(v));
            v = 0;
            digits = 0;
        }
    }
    return out;
}

// The values are fixed because the golden bytes spell them out: 3, "gate" and the list 1, 2.
std::shared_ptr<Route> make_route() {
    auto r = std::make_shared<Route>();
    r->zone = 3;
    r->map = "gate";
    r->heroes = Array{1, 2};
    return r;
}

TEST(Codec, EveryKindRoundTrips) {
    Array typed_ints = Array::typed(Variant::INT);
    typed_ints.push_back(5);
    Array routes = Array::typed(Variant::RECORD, StringName("CodecTestRoute"));
    routes.push_back(make_route());
    Dictionary typed_dict = Dictionary::typed(Variant::STRING_NAME, Variant::FLOAT);
    typed_dict.set(StringName("speed"), 1.5);
    Dictionary nested{{"list", Array{Array{}, Dictionary{{1, 2}}}}, {Vector2i(1, 2), "cell"}};

    const Variant cases[] = {
        Variant(),
        Variant(true),
        Variant(false),
        Variant(int64_t(-1)),
        Variant(std::numeric_limits<int64_t>::min()),
        Variant(0.1),
        Variant(-0.0),
        Variant(std::numeric_limits<double>::infinity()),
        Variant(""),
        Variant("h\xc3\xa9ros\0x"),
        Variant(StringName("encounter")),
        Variant(Vector2(1.5, -2)),
        Variant(Vector2i(-7, 1ll << 40)),
        Variant(Rect2(1, 2, 3, 4)),
        Variant(Color(0.25, 0.5, 0.75, 1)),
        Variant(PackedByteArray{0, 255, 7}),
        Variant(PackedVector2Array{{1, 2}, {3, 4}}),
        Variant(Array{1, "two", 3.0, Array{}}),
        Variant(typed_ints),
        Variant(typed_dict),
        Variant(nested),
        Variant(routes),
    };
    for (const Variant& v : cases) {
        SCOPED_TRACE(v.to_string());
        std::vector<uint8_t> bytes = encode_value(v);
        // encode_value signals failure with an empty vector. Even nil takes one byte, so an empty
        // result can't be a valid encoding.
        ASSERT_FALSE(bytes.empty());
        DecodeResult r = decode_value(bytes);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.value.get_type(), v.get_type());
        if (v.get_type() == Variant::ARRAY) {
            Array a = v.as_array(), b = r.value.as_array();
            EXPECT_EQ(b.element_type(), a.element_type());
            // Arrays of records are compared by element type only; the next test looks at the
            // fields of a decoded record.
            if (a.element_type().type != Variant::RECORD) {
                EXPECT_EQ(b, a);
            }
        } else if (v.get_type() == Variant::DICTIONARY) {
            EXPECT_EQ(r.value, v);
            // Key and value types are stored as two bytes after the dictionary tag, so they are
            // compared as well as the contents.
            EXPECT_EQ(r.value.as_dictionary().key_type(), v.as_dictionary().key_type());
            EXPECT_EQ(r.value.as_dictionary().value_type(), v.as_dictionary().value_type());
        } else {
            EXPECT_EQ(r.value, v);
        }
    }
}

TEST(Codec, RecordsComeBackAsTheirClassWithTheirFields) {
    DecodeResult r = decode_value(encode_value(Array{make_route()}));
    ASSERT_TRUE(r.ok) << r.error;
    auto route = r.value.as_array()[0].as_record<Route>();
    ASSERT_TRUE(route);
    EXPECT_EQ(route->zone, 3);
    EXPECT_EQ(route->map, "gate");
    EXPECT_EQ(route->heroes, (Array{1, 2}));
}

TEST(Codec, ObjectReferencesAreWrittenAsNil) {
    // The id 42 leaves no trace: the whole encoding is the nil tag. Inside an array the reference
    // still takes up its slot, so the element after decoding is nil and the count is unchanged.
    EXPECT_EQ(encode_value(Variant::from_object_id(42)), hex("00"));
    DecodeResult r = decode_value(encode_value(Array{Variant::from_object_id(42)}));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.value.as_array()[0].is_nil());
}

// A round trip can't notice a layout change made to encoder and decoder alike. Comparing with
// literal bytes does, and data already stored in this layout depends on it.
TEST(Codec, GoldenBytesFreezeTheLayout) {
    Array ints = Array::typed(Variant::INT);
    ints.push_back(5);
    // Each value starts with a tag byte. Numbers are little-endian: integers and reals take 8
    // bytes, lengths and counts take 4, so -2 is fe followed by seven ff. An array has its element
    // type (00 for untyped), a count, then its elements, each with its own tag even when the array
    // is typed. Element type 0f is followed by a class name. A dictionary has key type, value
    // type, count and pairs. A record has class name, field count, then a name and a tagged value
    // for each field.
    const std::pair<Variant, const char*> cases[] = {
        {Variant(), "00"},
        {Variant(true), "01 01"},
        {Variant(int64_t(-2)), "02 feffffffffffffff"},
        {Variant(1.0), "03 000000000000f03f"},
        {Variant("ab"), "04 02000000 6162"},
        {Variant(StringName("ab")), "05 02000000 6162"},
        {Variant(Vector2(1, 2)), "06 000000000000f03f 0000000000000040"},
        {Variant(Vector2i(1, -1)), "07 0100000000000000 ffffffffffffffff"},
        {Variant(Rect2(0, 0, 1, 1)),
         "08 0000000000000000 0000000000000000 000000000000f03f 000000000000f03f"},
        {Variant(Color(1, 0, 0, 1)),
         "09 000000000000f03f 0000000000000000 0000000000000000 000000000000f03f"},
        {Variant(PackedByteArray{9, 8}), "0a 02000000 0908"},
        {Variant(PackedVector2Array{{0, 1}}), "0b 01000000 0000000000000000 000000000000f03f"},
        {Variant(Array{}), "0c 00 00000000"},
        {Variant(ints), "0c 02 01000000 02 0500000000000000"},
        {Variant(Dictionary{{"a", 1}}), "0d 00 00 01000000 04 01000000 61 02 0100000000000000"},
        {Variant(Dictionary::typed(Variant::STRING, Variant::BOOL)), "0d 04 01 00000000"},
        {Variant(Array::typed(Variant::RECORD, StringName("R"))), "0c 0f 01000000 52 00000000"},
        {Variant(make_route()),
         "0f 0e000000 436f64656354657374526f757465 03000000"
         " 04000000 7a6f6e65 02 0300000000000000"
         " 03000000 6d6170 04 04000000 67617465"
         " 06000000 6865726f6573 0c 00 02000000 02 0100000000000000 02 0200000000000000"},
    };
    for (const auto& [value, bytes] : cases) {
        SCOPED_TRACE(value.to_string());
        EXPECT_EQ(encode_value(value), hex(bytes));
    }
}

// Each input is meant to break one rule, so the expected text shows which check stopped it.
// Offsets in the messages count from 0 at the first tag.
TEST(Codec, HostileBytesGiveAClearErrorAndNoCrash) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    std::vector<uint8_t> deep;
    // One level more than the limit. Each level is an array that claims one element, the next
    // array.
    for (int i = 0; i < CODEC_MAX_DEPTH + 1; ++i) {
        auto level = hex("0c 00 01000000");
        deep.insert(deep.end(), level.begin(), level.end());
    }
    // A nil closes the innermost array, so the bytes are complete and depth is the only thing
    // wrong with them.
    deep.push_back(0);
    // Tag 0f, a five-letter class name and zero fields: well formed apart from the name, which no
    // class is registered under.
    std::vector<uint8_t> unregistered = hex("0f 05000000 4e6f6e6f6e 00000000");
    // Counts are checked against the bytes left before the elements are read. Two Vector2 values
    // need 32 bytes where 16 follow, and two dictionary pairs need at least 4 where 2 follow. For
    // the duplicate key, the tag, two type bytes and the count fill bytes 0 to 6, the first nil
    // pair is 7 and 8, and the second key is at 9.
    const Case cases[] = {
        {"empty input", {}, "truncated"},
        {"truncated integer", hex("02 0100"), "truncated"},
        {"text longer than the input", hex("04 ffffffff 61"), "count 4294967295 at byte 1 exceeds"},
        {"array count beyond the bytes left", hex("0c 00 ffffff7f 00"), "exceeds"},
        {"vector list count beyond the bytes left", hex("0b 02000000 0000000000000000 0000000000000000"),
         "exceeds"},
        {"dictionary count beyond the bytes left", hex("0d 00 00 02000000 00 00"), "exceeds"},
        {"deep nesting", deep, "nesting deeper than 128"},
        {"unknown tag", hex("63"), "unknown tag 99 at byte 0"},
        {"unknown tag inside an array", hex("0c 00 01000000 ee"), "unknown tag 238 at byte 6"},
        {"unknown container type", hex("0c 40 00000000"), "unknown container type tag 64"},
        {"container type one past the last tag", hex("0d 0c 10 01 00 00 00 00 00"),
         "unknown container type tag 16 at byte 2"},
        {"unregistered record class", unregistered, "unregistered record class 'Nonon'"},
        {"trailing bytes", hex("00 00 00"), "2 trailing bytes"},
        {"bool that is neither", hex("01 02"), "neither 0 nor 1"},
        {"element against the array's type", hex("0c 02 01000000 04 00000000"),
         "a String at byte 6 in an array of int"},
        {"duplicate key", hex("0d 00 00 02000000 00 00 00 00"), "duplicate dictionary key at byte 9"},
        {"record in a typed array of another class",
         [] {
             // An array declared to hold records of class X (58), with one element that is a
             // CodecTestRoute. The record itself is valid, so only the class check can refuse it.
             auto b = hex("0c 0f 01000000 58 01000000");
             auto r = encode_value(make_route());
             b.insert(b.end(), r.begin(), r.end());
             return b;
         }(),
         "in an array of X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeResult r = decode_value(c.bytes);
        EXPECT_FALSE(r.ok);
        // A failed decode hands back nil, never the part that was read before the error.
        EXPECT_TRUE(r.value.is_nil());
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

// Cuts the encoding after 0, 1, 2 and so on up to size - 1 bytes. The mix of record, packed list
// and text puts the cut inside tags, counts, names and payloads in turn. The full length is
// accepted at the end, which shows that the cut alone caused the errors.
TEST(Codec, EveryTruncationOfAValidEncodingIsRefused) {
    Dictionary save{{"routes", Array{make_route()}}, {"cells", PackedVector2Array{{1, 2}}}, {"name", "slot"}};
    std::vector<uint8_t> bytes = encode_value(save);
    for (size_t n = 0; n < bytes.size(); ++n) {
        DecodeResult r = decode_value(std::span(bytes.data(), n));
        EXPECT_FALSE(r.ok) << n;
        EXPECT_FALSE(r.error.empty());
    }
    EXPECT_TRUE(decode_value(bytes).ok);
}

TEST(Codec, WireModeAdmitsNoRecords) {
    std::string error;
    // The byte aa is there before the call, so the check below can tell an untouched buffer from
    // one that was cleared or appended to.
    std::vector<uint8_t> out{0xaa};
    EXPECT_FALSE(encode_value_into(Array{make_route()}, CodecMode::WIRE, out, &error));
    EXPECT_EQ(out, std::vector<uint8_t>{0xaa});  // nothing half-written
    EXPECT_NE(error.find("wire"), std::string::npos);
    // This array is empty, so the refusal comes from its declared element type and not from a
    // record found in it.
    EXPECT_FALSE(encode_value_into(Array::typed(Variant::RECORD), CodecMode::WIRE, out, &error));

    // The bytes are made in FULL mode, as WIRE would not produce them; this way the decoder's own
    // refusal is tested.
    std::vector<uint8_t> full = encode_value(Array{make_route()}, CodecMode::FULL);
    DecodeResult r = decode_value(full, CodecMode::WIRE);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("wire"), std::string::npos);

    Dictionary envelope{{"type", "snapshot"}, {"data", Dictionary{{"units", Array{1, 2}}}}};
    DecodeResult w = decode_value(encode_value(envelope, CodecMode::WIRE), CodecMode::WIRE);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.value, Variant(envelope));
}

TEST(Codec, RecordFieldsOfAnotherVersionAreToleratedOrDefaulted) {
    LogCapture log;
    // An unknown field is skipped; a field of the wrong kind keeps its default.
    auto bytes =
        hex("0f 0e000000 436f64656354657374526f757465 02000000"
            " 03000000 6f6c64 02 0100000000000000"
            " 04000000 7a6f6e65 04 01000000 78");
    DecodeResult r = decode_value(bytes);
    ASSERT_TRUE(r.ok) << r.error;
    auto route = r.value.as_record<Route>();
    ASSERT_TRUE(route);
    EXPECT_EQ(route->zone, 0);
    // A field missing from the bytes keeps the value a new Route has, the empty string, and not
    // the "start" given at registration.
    EXPECT_EQ(route->map, "");
    EXPECT_TRUE(log.contains("[Codec] CodecTestRoute.zone expects int", LogLevel::WARNING));
}

TEST(Codec, AContainerHoldingItselfCannotBeEncoded) {
    LogCapture log;
    Array a;
    // The array now contains itself, so walking it has no end. The encoder's depth limit is what
    // stops it, and the failure shows as an empty result and an error line.
    a.push_back(a);
    EXPECT_TRUE(encode_value(a).empty());
    EXPECT_TRUE(log.contains("[Codec] cannot encode a value: nesting deeper", LogLevel::ERROR));
    // Takes the array out of itself, so the cycle is gone before the variable goes out of scope.
    a.clear();
}

// Names live for the whole run, so a peer sending ever new ones could grow the game without end: past
// the run's budget of new names a wire message is refused, while names the game knows still pass.
// Last in the file: it spends the budget of this test process.
TEST(Codec, WireMessagesStopAddingNamesPastTheRunsBudget) {
    // Five characters of prefix, then eight digits that message() overwrites. Encoding this name
    // also makes it known to the process, which message(0) relies on below.
    const std::string known = "peer_00000000";
    const std::vector<uint8_t> tmpl = encode_value(Variant(StringName(known)), CodecMode::WIRE);
    auto at = std::search(tmpl.begin(), tmpl.end(), known.begin(), known.end());
    ASSERT_NE(at, tmpl.end());
    const size_t digits = static_cast<size_t>(at - tmpl.begin()) + 5;
    auto message = [&](size_t n) {
        std::vector<uint8_t> bytes = tmpl;
        // Padded to eight digits, so each name is as long as the template's and the stored length
        // stays right: 42 becomes peer_00000042.
        const std::string number = strf("%08zu", n);
        std::copy(number.begin(), number.end(), bytes.begin() + static_cast<std::ptrdiff_t>(digits));
        return bytes;
    };
    size_t accepted = 0;
    DecodeResult last;
    // One more attempt than the budget allows, so a refusal must come within the loop even if no
    // name was spent before it.
    for (size_t n = 1; n <= CODEC_MAX_WIRE_NAMES + 1; ++n) {
        last = decode_value(message(n), CodecMode::WIRE);
        if (!last.ok) break;
        ++accepted;
    }
    // Not an exact count, because the budget belongs to the whole run and earlier decoding may
    // have used part of it.
    EXPECT_LE(accepted, CODEC_MAX_WIRE_NAMES);
    EXPECT_FALSE(last.ok);
    EXPECT_NE(last.error.find("new names came from the wire"), std::string::npos) << last.error;
    // Names already known pass, and save files are not the wire's to limit.
    EXPECT_TRUE(decode_value(message(0), CodecMode::WIRE).ok);
    // The loop tried numbers up to the limit + 1 at most, so this name is still new, yet FULL mode
    // takes it with the budget already spent.
    EXPECT_TRUE(decode_value(message(CODEC_MAX_WIRE_NAMES + 7), CodecMode::FULL).ok);
}

}  // namespace codec_test
}  // namespace eng
