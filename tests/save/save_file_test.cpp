#include <gtest/gtest.h>

#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "main/party/party_file.h"
#include "main/save/save_glob.h"
#include "main/save/save_system.h"
#include "tests/save/save_test_support.h"

namespace quib::save_test {
namespace {

// An integer value as the file holds it: a four-byte count, the tag 2, then eight bytes, lowest
// first. The count covers tag and payload, 1 + 8 = 9. For 7 the result is 09 00 00 00 02 07
// followed by seven zero bytes. It is spelled out without eng::encode_value, so a change in the
// codec shows up as a failed comparison.
std::vector<uint8_t> int_value_bytes(int64_t v) {
    std::vector<uint8_t> out{0x09, 0x00, 0x00, 0x00, 0x02};
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    return out;
}

class SaveFileTest : public SaveTest {
protected:
    std::filesystem::path slot_file(const char* name) const { return user_dir() / "slot0" / name; }
    // The base SetUp makes root, which add_system needs, so it runs first. Slot 0 matches the
    // folder in slot_file; the two have to change together.
    void SetUp() override {
        SaveTest::SetUp();
        system = add_system<SaveSystem>();
        system->active_save_slot = 0;
        foes = add_system<FakeFoeSystem>();
        party = add_system<FakePartySystem>();
    }
    SaveSystem* system = nullptr;
    FakeFoeSystem* foes = nullptr;
    FakePartySystem* party = nullptr;
};

TEST_F(SaveFileTest, FoeFileIsVersionEntryThenItsFieldByteForByte) {
    foes->foes_slain = 7;
    ASSERT_TRUE(SaveGlob::get().save_from_file_id(SaveGlob::FOE));

    // 0x0B is 11, the length of __version__, and 0x0A further down is 10, the length of
    // foes_slain. Names carry no terminator.
    std::vector<uint8_t> expected{0x0B, 0x00, 0x00, 0x00, '_', '_', 'v', 'e',
                                  'r',  's',  'i',  'o',  'n', '_', '_'};
    auto version = int_value_bytes(0);
    expected.insert(expected.end(), version.begin(), version.end());
    for (uint8_t b :
         std::vector<uint8_t>{0x0A, 0x00, 0x00, 0x00, 'f', 'o', 'e', 's', '_', 's', 'l', 'a', 'i', 'n'})
        expected.push_back(b);
    auto slain = int_value_bytes(7);
    expected.insert(expected.end(), slain.begin(), slain.end());

    EXPECT_EQ(file_bytes(slot_file("foe.quibsave")), expected);
}

TEST_F(SaveFileTest, PartyFileCarriesItsVersionAndEveryFieldInOrder) {
    party->available_heroes = {1, 2};
    ASSERT_TRUE(SaveGlob::get().save_from_file_id(SaveGlob::PARTY));

    std::vector<uint8_t> expected;
    put_entry(expected, "__version__", 2);
    PartySerializer d;
    // The order is written out rather than taken from the class table, so that reordering the
    // saved fields fails here. The values go through put_entry and the codec, which makes this a
    // check of names and order more than of encoding.
    const char* names[] = {"available_heroes",   "available_mercs",      "loadout",      "active_unit_id",
                           "next_unit_id",       "pending_hero_id",      "split_active", "split_assignments",
                           "split_active_route", "split_route_completed"};
    for (const char* name : names) {
        eng::Variant v = eng::FieldAccess::of(*party).get(name);
        put_entry(expected, name, v);
    }
    EXPECT_EQ(file_bytes(slot_file("party.quibsave")), expected);
}

// What the foe system holds after loading a file made of these bytes, from a starting count of 99.
struct LoadCase {
    const char* scenario;
    std::vector<uint8_t> bytes;
    // False leaves no file at all, which differs from a file of zero bytes: both give 0, yet just
    // the missing one logs an error.
    bool create_file;
    int64_t expected_slain;
    bool expects_error_line;
};

// Inside this unnamed namespace the name finds this function ahead of the one declared in the
// support header.
std::vector<uint8_t> entries(std::initializer_list<std::pair<const char*, eng::Variant>> list) {
    std::vector<uint8_t> out;
    for (const auto& [name, value] : list) put_entry(out, name, value);
    return out;
}

TEST_F(SaveFileTest, LoadRulesForMissingEmptyAndOddFiles) {
    // A name count of 0 reads as an empty name, which ends the list.
    std::vector<uint8_t> zero_name{0, 0, 0, 0};
    std::vector<uint8_t> stops_at_empty_name = entries({{"foes_slain", 5}});
    // The zero count sits between two entries for the same field: 5 is kept and the 6 after it is
    // not reached, although a repeated name would otherwise take the later value.
    put_u32(stops_at_empty_name, 0);
    put_entry(stops_at_empty_name, "foes_slain", 6);

    const LoadCase cases[] = {
        {"missing file", {}, false, 0, true},
        {"empty file", {}, true, 0, false},
        {"only the version", entries({{"__version__", 0}}), true, 0, false},
        {"a zero byte count", zero_name, true, 0, false},
        {"only unknown names", entries({{"__version__", 0}, {"old_field", 3}}), true, 0, false},
        {"a plain file", entries({{"__version__", 0}, {"foes_slain", 12}}), true, 12, false},
        {"no version entry", entries({{"foes_slain", 4}}), true, 4, false},
        {"a name twice keeps the later value", entries({{"foes_slain", 1}, {"foes_slain", 2}}), true, 2,
         false},
        {"an empty name ends the list", stops_at_empty_name, true, 5, false},
        {"a later version", entries({{"__version__", 9}, {"foes_slain", 8}}), true, 8, false},
        {"a value of the wrong kind", entries({{"foes_slain", "many"}}), true, 0, false},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.scenario);
        // Clears the file of the case before, so that the missing-file case holds wherever it
        // stands in the table.
        std::filesystem::remove(slot_file("foe.quibsave"));
        if (c.create_file) write_bytes(slot_file("foe.quibsave"), c.bytes);
        // 99 is in no expected result, so a load that leaves the owner alone cannot pass.
        foes->foes_slain = 99;
        eng::LogCapture log;
        // Even a missing file counts as a successful load, because the owner still gets its
        // defaults.
        EXPECT_TRUE(SaveGlob::get().load_to_object_from_file_id(SaveGlob::FOE));
        EXPECT_EQ(foes->foes_slain, c.expected_slain);
        EXPECT_EQ(log.count(eng::LogLevel::ERROR) > 0, c.expects_error_line);
    }
}

TEST_F(SaveFileTest, UnknownNamesAreDroppedAndGoneAfterTheNextSave) {
    write_bytes(slot_file("foe.quibsave"),
                entries({{"__version__", 0}, {"retired", "x"}, {"foes_slain", 3}}));
    SaveGlob::get().load_to_object_from_file_id(SaveGlob::FOE);
    EXPECT_EQ(foes->foes_slain, 3);
    // A save writes the version and the known fields, not what the last load saw, so the retired
    // entry is gone for good.
    ASSERT_TRUE(SaveGlob::get().save_from_file_id(SaveGlob::FOE));
    EXPECT_EQ(file_bytes(slot_file("foe.quibsave")), entries({{"__version__", 0}, {"foes_slain", 3}}));
}

// One field read is enough to make the load partial: active_unit_id goes from 3 to 5 while
// next_unit_id stays 40. When no field is read, as in the unknown-names case above, the owner gets
// defaults instead.
TEST_F(SaveFileTest, FieldsMissingFromAFileKeepTheOwnersValues) {
    party->next_unit_id = 40;
    party->active_unit_id = 3;
    write_bytes(slot_file("party.quibsave"), entries({{"__version__", 2}, {"active_unit_id", 5}}));
    SaveGlob::get().load_to_object_from_file_id(SaveGlob::PARTY);
    EXPECT_EQ(party->active_unit_id, 5);
    EXPECT_EQ(party->next_unit_id, 40);
}

// The wrong-kind field is refused on its own: it is not counted as read, so it neither takes the
// serializer's default nor turns the file into one that gives every field its default.
TEST_F(SaveFileTest, AFieldOfTheWrongKindLeavesTheLiveValueBesideAValidOne) {
    party->next_unit_id = 40;
    party->active_unit_id = 3;
    party->pending_hero_id = 9;
    write_bytes(slot_file("party.quibsave"),
                entries({{"__version__", 2}, {"active_unit_id", 5}, {"next_unit_id", "forty-one"}}));
    // The serializer is held here, instead of loading by id, because its list of names read is
    // checked after the load.
    auto serializer = SaveGlob::get().serializer_by_id(SaveGlob::PARTY);
    eng::LogCapture log;
    ASSERT_TRUE(SaveGlob::get().load_to_object_from_serializer(*serializer));
    EXPECT_EQ(serializer->_loaded_var_names, std::vector<std::string>{"active_unit_id"});
    EXPECT_EQ(party->active_unit_id, 5);
    EXPECT_EQ(party->next_unit_id, 40);
    EXPECT_EQ(party->pending_hero_id, 9);
    EXPECT_TRUE(log.contains("'next_unit_id' holds a", eng::LogLevel::WARNING));
}

// The last value claims 9 bytes and 6 remain.
std::vector<uint8_t> truncated_value() {
    std::vector<uint8_t> b = entries({{"__version__", 0}, {"foes_slain", 12}});
    b.resize(b.size() - 3);
    return b;
}
// The count claims 4294967295 bytes and one follows, so it has to be compared with what is left
// before it serves as a length.
std::vector<uint8_t> huge_name_count() {
    std::vector<uint8_t> b;
    put_u32(b, 0xFFFFFFFFu);
    b.push_back('x');
    return b;
}
// A readable entry of 12 comes first, then the same name with a value count of 2147483632, which
// still fits a signed 32-bit integer, and a single byte behind it. The expected result is 0, so
// the good entry is not kept either.
std::vector<uint8_t> huge_value_count() {
    std::vector<uint8_t> b = entries({{"foes_slain", 12}});
    put_name(b, "foes_slain");
    put_u32(b, 0x7FFFFFF0u);
    b.push_back(2);
    return b;
}
// Two of the four bytes that a count needs.
std::vector<uint8_t> partial_count() { return std::vector<uint8_t>{0x0A, 0x00}; }
std::vector<uint8_t> name_without_value() {
    std::vector<uint8_t> b;
    put_name(b, "foes_slain");
    return b;
}
// The count agrees with the data here, two bytes promised and two present, so reading gets as far
// as decoding and it is tag 99 that fails.
std::vector<uint8_t> bad_codec_value() {
    std::vector<uint8_t> b;
    put_name(b, "foes_slain");
    put_u32(b, 2);
    b.push_back(99);
    b.push_back(0);
    return b;
}
// Both entries decode, but the version is not a number, and the 12 is then not applied.
std::vector<uint8_t> text_version() { return entries({{"__version__", "two"}, {"foes_slain", 12}}); }

TEST_F(SaveFileTest, HostileFilesLoadAsDefaultsWithAnErrorLine) {
    struct Hostile {
        const char* scenario;
        std::vector<uint8_t> bytes;
    };
    const Hostile cases[] = {
        {"truncated value", truncated_value()},       {"huge name count", huge_name_count()},
        {"huge value count", huge_value_count()},     {"partial count", partial_count()},
        {"name without value", name_without_value()}, {"unknown codec tag", bad_codec_value()},
        {"version that is text", text_version()},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.scenario);
        write_bytes(slot_file("foe.quibsave"), c.bytes);
        foes->foes_slain = 99;
        eng::LogCapture log;
        SaveGlob::get().load_to_object_from_file_id(SaveGlob::FOE);
        // A broken file is given up as a whole: the result is the default 0, neither the old 99
        // nor a 12 read before the break. A field of the wrong kind is treated more mildly, being
        // refused alone with a warning.
        EXPECT_EQ(foes->foes_slain, 0);
        EXPECT_TRUE(log.contains("[Save]", eng::LogLevel::ERROR));
    }
}

TEST_F(SaveFileTest, RandomBytesNeverCrashTheReader) {
    FakePartySystem starting;
    const eng::Dictionary fresh = eng::FieldAccess::of(starting).get_all();
    // A fixed start value gives the same bytes on each run, so a round number in a failure can be
    // replayed.
    uint32_t state = 12345;
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes;
        size_t size = round % 64;
        for (size_t i = 0; i < size; ++i) {
            state = state * 1664525u + 1013904223u;
            // The top byte is taken because the low bits of such a generator repeat after short
            // periods.
            bytes.push_back(static_cast<uint8_t>(state >> 24));
        }
        // Small counts keep some rounds reading real entries.
        if (size > 4 && round % 2) bytes[1] = bytes[2] = bytes[3] = 0;
        write_bytes(slot_file("party.quibsave"), bytes);
        // Values unlike the defaults, so a load that changes nothing fails the comparison below.
        party->next_unit_id = 77;
        party->loadout = {4};
        eng::LogCapture log;
        EXPECT_TRUE(SaveGlob::get().load_to_object_from_file_id(SaveGlob::PARTY)) << "round " << round;
        // Noise holds no readable party entry: the party is back at its starting values.
        EXPECT_EQ(eng::FieldAccess::of(*party).get_all(), fresh) << "round " << round;
    }
}

TEST_F(SaveFileTest, AWriteInterruptedBeforeTheRenameLeavesTheOldFile) {
    foes->foes_slain = 1;
    ASSERT_TRUE(SaveGlob::get().save_from_file_id(SaveGlob::FOE));
    auto before = file_bytes(slot_file("foe.quibsave"));

    // Each step fails in a round of its own, and after each the file must still hold the bytes
    // saved with a count of 1, not the 2 being written.
    for (eng::AtomicWriteStep failing : {eng::AtomicWriteStep::OPEN, eng::AtomicWriteStep::WRITE,
                                         eng::AtomicWriteStep::FLUSH, eng::AtomicWriteStep::RENAME}) {
        eng::set_atomic_write_fault_hook(
            [failing](eng::AtomicWriteStep step, const std::filesystem::path&) { return step == failing; });
        foes->foes_slain = 2;
        eng::LogCapture log;
        EXPECT_FALSE(SaveGlob::get().save_from_file_id(SaveGlob::FOE));
        EXPECT_TRUE(log.contains("[Save] failed to write", eng::LogLevel::ERROR));
        EXPECT_EQ(file_bytes(slot_file("foe.quibsave")), before);
        EXPECT_EQ(eng::list_dir(user_dir() / "slot0").size(), 1u) << "no temporary file is left beside it";
    }
    eng::set_atomic_write_fault_hook(nullptr);
    // Set to 0 so that the 1 below can come from the file alone, not from memory.
    foes->foes_slain = 0;
    SaveGlob::get().load_to_object_from_file_id(SaveGlob::FOE);
    EXPECT_EQ(foes->foes_slain, 1);
}

TEST_F(SaveFileTest, SystemFilesNeedAnActiveSlot) {
    // With no slot there is no folder to write to; the save is refused before even a directory is
    // created.
    system->active_save_slot = -1;
    eng::LogCapture log;
    EXPECT_FALSE(SaveGlob::get().save_from_file_id(SaveGlob::FOE));
    EXPECT_TRUE(log.contains("no slot is active", eng::LogLevel::ERROR));
    EXPECT_TRUE(eng::list_dir(user_dir()).empty());
}

TEST_F(SaveFileTest, DeletingAFileByKind) {
    ASSERT_TRUE(SaveGlob::get().save_from_file_id(SaveGlob::FOE));
    EXPECT_TRUE(SaveGlob::get().delete_file_from_id(SaveGlob::FOE));
    EXPECT_FALSE(eng::file_exists(slot_file("foe.quibsave")));
    // Deleting a file that is already gone also reports success.
    EXPECT_TRUE(SaveGlob::get().delete_file_from_id(SaveGlob::FOE));
}

}  // namespace
}  // namespace quib::save_test
