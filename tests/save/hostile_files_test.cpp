/*
 * Feeds the save and settings code with interrupted, damaged, oversized and out-of-range files and
 * checks both the outcome and the logged line. The first tests cut or block a save-all at chosen
 * steps through hooks, planted files or folders in the way, then restart the save system and look
 * at what recovery left on disk. The commit record is the turning point: before it the old save
 * stays, after it the new one is completed, at a later start if need be. The slot and settings
 * tests write raw bytes and load them, expecting defaults, clamped values or the last of repeated
 * entries. Log captures are opened before the action under test, so that its lines are caught.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/log.h"
#include "main/act/act_system.h"
#include "main/rng/rng_files.h"
#include "main/save/save_batch.h"
#include "main/save/save_file_format.h"
#include "main/save/save_glob.h"
#include "main/save/save_system.h"
#include "main/save/settings/settings_serializer.h"
#include "main/skill/skill_system.h"
#include "tests/save/save_test_support.h"

namespace quib::save_test {
namespace {

class HostileFilesTest : public SlotSystemTest {
protected:
    // The hooks are global and outlive a test. They are removed first, so that neither the base
    // teardown nor the next test meets an injected fault.
    void TearDown() override {
        SaveBatch::set_interrupt_hook(nullptr);
        eng::set_atomic_write_fault_hook(nullptr);
        SlotSystemTest::TearDown();
    }
    // Loads the file into a new slot object, so a name that was only changed in the running
    // system's memory cannot pass for a saved one.
    std::string slot_name_on_disk(int slot) const {
        auto fresh = SaveSlot::make(slot);
        fresh->load_from_file();
        return fresh->save_name;
    }
};

// Two files of one slot: a save-all writes both, and a reader must never see one of each.
const char* const kFiles[] = {"party.quibsave", "foe.quibsave"};

TEST_F(HostileFilesTest, ASaveAllCutShortRecoversToOneWholeSaveWithNoTemporaryFiles) {
    struct Case {
        const char* when;
        SaveBatch::Step step;
        const char* at_name;
        bool new_save_expected;
    };
    // A save-all stages each file, writes the commit record, then renames the staged files into
    // place. The expected result changes exactly at the record: a cut during staging leaves "old"
    // in both files, a cut from the record onward must end with "new" in both.
    const Case cases[] = {
        {"after the first staged file", SaveBatch::Step::STAGED, "party.quibsave", false},
        {"after every staged file", SaveBatch::Step::STAGED, "foe.quibsave", false},
        {"right after the commit record", SaveBatch::Step::RECORD_WRITTEN, SaveBatch::CommitFileName, true},
        {"between the renames", SaveBatch::Step::RENAMED, "party.quibsave", true},
        {"after the last rename", SaveBatch::Step::RENAMED, "foe.quibsave", true},
    };
    system->initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // Puts both files back to "old", since earlier cases may have left them new.
        for (const char* name : kFiles) write_bytes(slot_dir(0) / name, entries({{"which", "old"}}));
        // Returning true stops the batch at this step for this file, which imitates a program that
        // ended there. The hook refers to the loop's case, so it is removed before the restart.
        SaveBatch::set_interrupt_hook([&c](SaveBatch::Step step, const std::string& name) {
            return step == c.step && name == c.at_name;
        });
        {
            SaveBatch batch(slot_dir(0));
            const std::vector<uint8_t> fresh = entries({{"which", "new"}});
            // A cut during staging makes stage return false, and the remaining files are then not
            // staged. The commit call that follows must not turn such a partial batch into a save.
            for (const char* name : kFiles) {
                if (!batch.stage(slot_dir(0) / name, fresh)) break;
            }
            batch.commit();
        }
        SaveBatch::set_interrupt_hook(nullptr);

        eng::LogCapture log;
        restart();
        const std::vector<uint8_t> expected = entries({{"which", c.new_save_expected ? "new" : "old"}});
        for (const char* name : kFiles) EXPECT_EQ(file_bytes(slot_dir(0) / name), expected) << name;
        // The warning appears exactly when a record was found. That includes the cut after the
        // last rename, where both files are already new but the record still has to be cleared.
        EXPECT_EQ(log.contains("finished an interrupted save-all", eng::LogLevel::WARNING),
                  c.new_save_expected);
        // Directory order is not fixed, hence the sort. Comparing the whole list also proves that
        // no staged file and no record remain.
        auto names = eng::list_dir(slot_dir(0));
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"foe.quibsave", "party.quibsave", "slot.quibsave"}));
    }
}

TEST_F(HostileFilesTest, ARollForwardThatCannotFinishIsKeptForTheNextStart) {
    system->initialize();
    // Builds by hand what a cut right after the commit record leaves: the header, one name per
    // line with a closing line break, and both staged files.
    const std::string record = std::string(SaveBatch::CommitHeader) + "\nparty.quibsave\nfoe.quibsave\n";
    write_bytes(slot_dir(0) / SaveBatch::CommitFileName, std::vector<uint8_t>(record.begin(), record.end()));
    for (const char* name : kFiles)
        write_bytes(slot_dir(0) / (std::string(name) + ".staged"), entries({{"which", "new"}}));
    // A folder where a file should go: its rename cannot happen now.
    write_bytes(slot_dir(0) / "party.quibsave" / "in_the_way", {1});
    eng::LogCapture log;
    restart();
    EXPECT_TRUE(log.contains("could not be finished; it is tried again", eng::LogLevel::ERROR));
    // The record and the staged file are the only way to complete the save later. Dropping either
    // one here would leave the slot half old and half new.
    EXPECT_TRUE(eng::file_exists(slot_dir(0) / SaveBatch::CommitFileName));
    EXPECT_TRUE(eng::file_exists(slot_dir(0) / "party.quibsave.staged"));

    // With the obstacle gone, the next start has to finish from the kept record, and only then may
    // the record and the staged file disappear.
    std::filesystem::remove_all(slot_dir(0) / "party.quibsave");
    restart();
    for (const char* name : kFiles)
        EXPECT_EQ(file_bytes(slot_dir(0) / name), entries({{"which", "new"}})) << name;
    EXPECT_FALSE(eng::file_exists(slot_dir(0) / SaveBatch::CommitFileName));
    EXPECT_FALSE(eng::file_exists(slot_dir(0) / "party.quibsave.staged"));
}

// A rename in the way (a folder where the file goes) during a live save-all: the save fails as such,
// the other files take the new save, and no start ever reads the slot half old, half new.
TEST_F(HostileFilesTest, ASaveAllWhoseRenameFailsIsAFailedSaveAndItsSlotIsNeverReadMixed) {
    system->initialize();
    ASSERT_TRUE(system->save_slots[0]->name_new_save("Before"));
    system->save_slot_selection(0);
    ASSERT_TRUE(rng_files::write_rng_file({1}, {2}));
    // Replaces the stream file with a folder that is not empty, so a rename onto that path fails
    // while staging beside it still works.
    std::filesystem::remove(slot_dir(0) / "rng.quibsave");
    write_bytes(slot_dir(0) / "rng.quibsave" / "in_the_way", {1});
    // The counter belongs to the shared SaveGlob and may not be zero here, so only its growth is
    // checked.
    const uint64_t failed_before = SaveGlob::get().failed_write_count();

    SaveGlob& save = SaveGlob::get();
    {
        eng::LogCapture log;
        save.begin_save_all();
        system->get_active_save_slot().save_name = "After";
        // Between begin and finish the writes are only staged, so both report success. The blocked
        // path does not show until finish_save_all tries the renames.
        EXPECT_TRUE(save.save_active_slot());
        EXPECT_TRUE(rng_files::write_rng_file({3}, {4}));
        EXPECT_FALSE(save.finish_save_all());
        EXPECT_GT(save.failed_write_count(), failed_before);
        EXPECT_TRUE(log.contains("could not be renamed", eng::LogLevel::ERROR));
    }
    // The commit record was already written when the rename failed, so the slot file has its new
    // content. Only the stream file is still waiting in its staged form.
    EXPECT_EQ(slot_name_on_disk(0), "After");
    EXPECT_TRUE(eng::file_exists(slot_dir(0) / SaveBatch::CommitFileName));
    EXPECT_TRUE(eng::file_exists(slot_dir(0) / "rng.quibsave.staged"));
    // Later in the same run the slot cannot be chosen while the fault lasts.
    EXPECT_TRUE(system->refuses_slot(0));

    {
        eng::LogCapture log;
        restart();
        EXPECT_TRUE(log.contains("could not be finished", eng::LogLevel::ERROR));
        // The slot is marked as unfinished, and selecting it leaves active_save_slot at -1,
        // meaning no slot is active. Loading it now would combine the new slot file with a stream
        // file that is not in place.
        EXPECT_TRUE(system->save_slots[0]->holds_unfinished_save);
        system->save_slot_selection(0);
        EXPECT_EQ(system->active_save_slot, -1);
        EXPECT_TRUE(log.contains("it is not loaded", eng::LogLevel::ERROR));
    }

    // Third start: the folder is removed, so recovery can do the remaining rename and the slot
    // becomes selectable again.
    std::filesystem::remove_all(slot_dir(0) / "rng.quibsave");
    restart();
    EXPECT_FALSE(system->save_slots[0]->holds_unfinished_save);
    system->save_slot_selection(0);
    EXPECT_EQ(system->active_save_slot, 0);
    EXPECT_EQ(system->get_active_save_slot().save_name, "After");
    std::vector<int64_t> seeds, states;
    ASSERT_TRUE(rng_files::read_rng_file(seeds, states));
    // Seed 3 comes from the staged file. Seed 1 belonged to the save before it and would mean that
    // the slot was read mixed.
    EXPECT_EQ(seeds, (std::vector<int64_t>{3}));
    EXPECT_FALSE(eng::file_exists(slot_dir(0) / SaveBatch::CommitFileName));
    EXPECT_FALSE(eng::file_exists(slot_dir(0) / "rng.quibsave.staged"));
}

TEST_F(HostileFilesTest, OneFileThatCannotBeStagedKeepsTheWholePreviousSave) {
    system->initialize();
    ASSERT_TRUE(system->save_slots[0]->name_new_save("Before"));
    system->save_slot_selection(0);
    ASSERT_TRUE(rng_files::write_rng_file({1}, {2}));
    const auto slot_before = file_bytes(slot_dir(0) / "slot.quibsave");
    const auto rng_before = file_bytes(slot_dir(0) / "rng.quibsave");
    // Fails the flush of the staged stream file only. The slot file stages normally, so the test
    // shows that one bad file holds back a good one.
    eng::set_atomic_write_fault_hook([](eng::AtomicWriteStep step, const std::filesystem::path& path) {
        return step == eng::AtomicWriteStep::FLUSH && path.filename() == "rng.quibsave.staged";
    });
    eng::LogCapture log;

    SaveGlob& save = SaveGlob::get();
    save.begin_save_all();
    system->get_active_save_slot().save_name = "After";
    EXPECT_TRUE(save.save_active_slot());
    // Unlike a failed rename, this fault happens while staging, so the write itself reports it. No
    // commit record exists yet, and the whole batch can still be dropped.
    EXPECT_FALSE(rng_files::write_rng_file({3}, {4}));
    EXPECT_FALSE(save.finish_save_all());

    // The "1 others" is the slot file, which had been staged successfully before the stream file
    // failed.
    EXPECT_TRUE(log.contains("none of the 1 others replaced the slot's previous save", eng::LogLevel::ERROR));
    // Compared byte by byte with the copies taken before the save-all, so even a rewrite with the
    // same name but other content would be noticed.
    EXPECT_EQ(file_bytes(slot_dir(0) / "slot.quibsave"), slot_before);
    EXPECT_EQ(file_bytes(slot_dir(0) / "rng.quibsave"), rng_before);
    auto names = eng::list_dir(slot_dir(0));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"rng.quibsave", "slot.quibsave"}));
}

TEST_F(HostileFilesTest, TheStartRemovesWhatWritesCutShortLeftBehind) {
    system->initialize();
    // Two temporary files of atomic writes and one staged file. Slot 1 has no commit record, so
    // the staged file belongs to a save that was never committed and must be removed, not renamed.
    const std::vector<std::string> leftovers = {"hero1.quibsave.tmp4242.7", "party.quibsave.staged",
                                                "save_all.commit.tmp1.0"};
    for (const std::string& name : leftovers) write_bytes(slot_dir(1) / name, {1, 2, 3});
    write_bytes(user_dir() / "save.quibsave.tmp99.3", {1});
    // A record whose names leave the folder is refused whole; nothing it names is moved.
    write_bytes(slot_dir(2) / SaveBatch::CommitFileName,
                std::vector<uint8_t>{'q', 'u', 'i', 'b', ' ',  's', 'a', 'v', 'e', '-', 'a',
                                     'l', 'l', ' ', '1', '\n', '.', '.', '/', 's', 'a', 'v',
                                     'e', '.', 'q', 'u', 'i',  'b', 's', 'a', 'v', 'e', '\n'});
    // This is the staged file the record above points at. If the record were followed, it would
    // replace the global save and the selected slot would become 2, so the 0 checked below shows
    // that it was not.
    write_bytes(user_dir() / "save.quibsave.staged", entries({{"last_selected_slot", 2}}));

    eng::LogCapture log;
    SaveSystem* again = restart();
    EXPECT_EQ(eng::list_dir(slot_dir(1)), (std::vector<std::string>{"slot.quibsave"}));
    EXPECT_EQ(eng::list_dir(slot_dir(2)), (std::vector<std::string>{"slot.quibsave"}));
    EXPECT_FALSE(eng::file_exists(user_dir() / "save.quibsave.tmp99.3"));
    EXPECT_FALSE(eng::file_exists(user_dir() / "save.quibsave.staged"));
    EXPECT_EQ(again->last_selected_slot, 0);
    EXPECT_TRUE(log.contains("save_all.commit is damaged", eng::LogLevel::ERROR));
    // The count matches the three leftovers in the folder of slot 1.
    EXPECT_TRUE(log.contains("removed 3 temporary file(s)", eng::LogLevel::WARNING));
}

TEST_F(HostileFilesTest, ACommitRecordHoldsOnlyPlainSaveFileNames) {
    const std::string header = std::string(SaveBatch::CommitHeader) + "\n";
    struct Case {
        std::string text;
        bool accepted;
    };
    // A record is accepted only when each line is a plain name ending in .quibsave, is closed by a
    // line break and follows the right header. A header with no names is valid. A missing last
    // line break is refused because the name may have been cut. The length 19 keeps the zero byte
    // inside the string: 14 characters, the zero and 4 more. Without it the text would end at the
    // zero and look like a valid name.
    const Case cases[] = {
        {header + "hero1.quibsave\nzone.quibsave\n", true},
        {header, true},
        {header + "../save.quibsave\n", false},
        {header + "/etc/passwd.quibsave\n", false},
        {header + std::string("hero1.quibsave\0.png", 19) + "\n", false},
        {header + "hero1.png\n", false},
        {header + "hero1.quibsave", false},
        {"quib save-all 2\nhero1.quibsave\n", false},
        {header + std::string(100, 'a') + ".quibsave\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SaveBatch::parse_record(c.text).has_value(), c.accepted);
    }
}

TEST_F(HostileFilesTest, DamagedSlotFilesLoadTheirDefaultsWithALineNamingTheFile) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* expected_name;
        // Null means that the file is fine and no log line is looked for.
        const char* line;
    };
    std::vector<uint8_t> truncated = entries({{"save_name", "Kept"}});
    // Cuts into the last value, so its stored length reaches past the end of the file.
    truncated.resize(truncated.size() - 3);
    std::vector<uint8_t> huge_count;
    // Four bytes that announce a huge name with nothing behind them. The reader has to compare the
    // count with the bytes left before it uses it.
    put_u32(huge_count, 0xFFFFFFFFu);
    const Case cases[] = {
        {"a count past the end", truncated, SaveSlot::EmptySaveName, "is damaged"},
        {"a name count of 4 GB", huge_count, SaveSlot::EmptySaveName, "is damaged"},
        {"a version that is no integer", entries({{"__version__", "zero"}, {"save_name", "X"}}),
         SaveSlot::EmptySaveName, "version is a"},
        {"a name given twice keeps its later value", entries({{"save_name", "First"}, {"save_name", "Last"}}),
         "Last", nullptr},
    };
    system->initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same slot file, so the result depends on this case's bytes
        // alone.
        write_bytes(slot_dir(1) / "slot.quibsave", c.bytes);
        eng::LogCapture log;
        EXPECT_EQ(slot_name_on_disk(1), c.expected_name);
        if (c.line) {
            // The line has to name the slot folder as well as the file, because each slot has a
            // slot.quibsave.
            EXPECT_TRUE(log.contains("slot1/slot.quibsave", eng::LogLevel::ERROR));
            EXPECT_TRUE(log.contains(c.line, eng::LogLevel::ERROR));
        }
    }
}

TEST_F(HostileFilesTest, AnOversizedSaveFileIsRefusedUnread) {
    system->initialize();
    const auto path = slot_dir(1) / "slot.quibsave";
    write_bytes(path, entries({{"save_name", "Huge"}}));
    // Extends the file to one byte over the limit while its valid start stays in place. If the
    // reader decoded it anyway, the name "Huge" would come out instead of the default.
    std::filesystem::resize_file(path, save_format::MaxSaveFileBytes + 1);
    eng::LogCapture log;
    EXPECT_EQ(slot_name_on_disk(1), SaveSlot::EmptySaveName);
    EXPECT_TRUE(log.contains("bytes; not read", eng::LogLevel::ERROR));
}

TEST_F(HostileFilesTest, ManyEntriesWithRepeatedNamesReadAsTheLastOfEach) {
    // Hashed names keep this linear; bench/save_format_bench.cpp times 200,000 entries.
    std::vector<uint8_t> bytes;
    // Writes 5000 different names four times each. The last round gives junk4999 the value 19999,
    // because 19999 % 5000 = 4999.
    for (int i = 0; i < 20000; ++i) put_entry(bytes, eng::strf("junk%d", i % 5000), i);
    put_entry(bytes, "save_name", "Crowded");
    save_format::ReadResult read = save_format::decode_save_file(bytes);
    ASSERT_TRUE(read.ok);
    // 5000 junk names and save_name. Repeated names take one place each, so junk4999 is at index
    // 4999 and save_name comes last.
    ASSERT_EQ(read.entries.size(), 5001u);
    EXPECT_EQ(read.entries[4999].second, eng::Variant(int64_t(19999)));
    EXPECT_EQ(read.entries.back().second, eng::Variant("Crowded"));
}

TEST_F(HostileFilesTest, ADamagedGlobalSaveIsRewrittenWithItsDefaults) {
    system->initialize();
    // The first four bytes give a name length of 11, but only two characters follow.
    write_bytes(user_dir() / "save.quibsave", {0x0B, 0, 0, 0, '_', '_'});
    eng::LogCapture log;
    SaveSystem* again = restart();
    EXPECT_EQ(again->last_selected_slot, 0);
    EXPECT_TRUE(log.contains("save.quibsave is damaged", eng::LogLevel::ERROR));
    EXPECT_TRUE(log.contains("it is rewritten with slot 0", eng::LogLevel::WARNING));
    // Reads the file itself rather than the system's memory, so the test shows that the repair
    // reached the disk and that the next start will find a valid file.
    save_format::ReadResult reread = save_format::decode_save_file(file_bytes(user_dir() / "save.quibsave"));
    ASSERT_TRUE(reread.ok);
    ASSERT_EQ(reread.entries.size(), 1u);
    EXPECT_EQ(reread.entries[0].first, "last_selected_slot");
    EXPECT_EQ(reread.entries[0].second, eng::Variant(int64_t(0)));
}

using S = SettingsSerializer;

class HostileSettingsTest : public SaveTest {
protected:
    // A settings file is one encoded value, with no list of named entries around it as in the slot
    // files, so the slot helpers do not fit here.
    void write_value(const char* name, const eng::Variant& value) {
        std::vector<uint8_t> bytes;
        put_value(bytes, value);
        write_bytes(user_dir() / name, bytes);
    }
};

TEST_F(HostileSettingsTest, ValuesOutsideTheirRangeKeepTheDefaultOrAreClamped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct AudioCase {
        eng::Variant music, sfx;
        double expected_music, expected_sfx;
        bool warned;
    };
    // Volumes that are not finite fall back to the default 0.5 and are reported. Finite ones
    // outside 0 to 1 are clamped without that warning: 7.0 becomes 1.0 and -3.0 becomes 0.0. A
    // whole number such as 1 is accepted as a volume. The two keys are judged separately, so a NaN
    // for music leaves sfx at its stored 0.25.
    const AudioCase audio[] = {
        {nan, 0.25, 0.5, 0.25, true},       {inf, -inf, 0.5, 0.5, true},    {7.0, -3.0, 1.0, 0.0, false},
        {int64_t(1), 0.0, 1.0, 0.0, false}, {"loud", 0.3, 0.0, 0.3, false},
    };
    for (const AudioCase& c : audio) {
        SCOPED_TRACE(c.music.to_string() + " " + c.sfx.to_string());
        write_value(S::AUDIO_FILE_PATH, eng::Dictionary{{"music", c.music}, {"sfx", c.sfx}});
        eng::LogCapture log;
        S::AudioSettings s = S::load_audio_settings();
        EXPECT_DOUBLE_EQ(s.music, c.expected_music);
        EXPECT_DOUBLE_EQ(s.sfx, c.expected_sfx);
        EXPECT_EQ(log.contains("is not a finite volume", eng::LogLevel::WARNING), c.warned);
    }

    struct EnumCase {
        const char* file;
        const char* key;
        eng::Variant stored;
        int64_t expected;
    };
    // Choices are not clamped as volumes are: anti_aliasing 4, one past the highest valid 3, gives
    // OFF and not MSAA_8X. The valid rows show that the check does not simply refuse everything.
    const EnumCase enums[] = {
        {S::DISPLAY_FILE_PATH, "screen_mode", int64_t(99), S::WINDOWED},
        {S::DISPLAY_FILE_PATH, "screen_mode", int64_t(-1), S::WINDOWED},
        {S::DISPLAY_FILE_PATH, "screen_mode", nan, S::WINDOWED},
        {S::DISPLAY_FILE_PATH, "screen_mode", int64_t(1), S::BORDERLESS},
        {S::DISPLAY_FILE_PATH, "anti_aliasing", int64_t(4), S::OFF},
        {S::DISPLAY_FILE_PATH, "anti_aliasing", int64_t(3), S::MSAA_8X},
    };
    for (const EnumCase& c : enums) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored.to_string());
        write_value(c.file, eng::Dictionary{{c.key, c.stored}});
        eng::LogCapture log;
        // Both settings are in the same file, so the key decides which field of the loaded
        // settings is compared.
        const int64_t got = std::string(c.key) == "screen_mode" ? S::load_display_settings().screen_mode
                                                                : S::load_display_settings().anti_aliasing;
        EXPECT_EQ(got, c.expected);
    }
}

// Wrong kinds, NaN and infinities are never taken silently: the setting keeps its default with a line.
TEST_F(HostileSettingsTest, ValuesOfAKindTheSettingCannotTakeKeepTheDefaultWithALine) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* file;
        const char* key;
        eng::Variant stored;
        // Loads the setting again and compares it with its default. It is a function because each
        // case needs its own loader and type, and because it must run after the file is written
        // and the log capture is open.
        std::function<bool()> kept_default;
        const char* line;
    };
    const Case cases[] = {
        {S::UI_FILE_PATH, "show_unit_plates", eng::Array{1, 2},
         [] { return S::load_ui_settings().show_unit_plates == S::UiSettings().show_unit_plates; },
         "cannot take"},
        {S::UI_FILE_PATH, "show_initiative_queue", nan,
         [] { return S::load_ui_settings().show_initiative_queue == S::UiSettings().show_initiative_queue; },
         "cannot take"},
        {S::DISPLAY_FILE_PATH, "screen_mode", eng::Dictionary{{"a", 1}},
         [] { return S::load_display_settings().screen_mode == S::DEFAULT_SCREEN_MODE; }, "cannot take"},
        {S::DISPLAY_FILE_PATH, "anti_aliasing", inf,
         [] { return S::load_display_settings().anti_aliasing == S::DEFAULT_ANTI_ALIASING; }, "cannot take"},
        {S::THEME_FILE_PATH, "preset", -inf, [] { return S::load_theme().preset == S::DEFAULT_THEME_PRESET; },
         "cannot take"},
        {S::THEME_FILE_PATH, "custom", eng::Dictionary{{int64_t(0), "red"}},
         [] { return S::load_theme().custom.empty(); }, "1 custom colour(s) are not colours"},
        {S::AUDIO_FILE_PATH, "music", eng::Array{},
         [] { return S::load_audio_settings().music == S::DEFAULT_MUSIC_VOLUME; }, "cannot take"},
        {S::FILE_PATH, "interact", "E",
         [] {
             // The fallback has one binding, so a load that returned no value would count as not
             // empty and fail. Only a file that was read and whose single bad binding was dropped
             // passes.
             return S::load_keybindings().value_or(S::KeyBindings{{"x", 1}}).empty();
         },
         "1 binding(s) hold no valid key code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.key + " " + c.stored.to_string());
        // Each file holds only the key under test, so the expected warning cannot come from
        // another setting.
        write_value(c.file, eng::Dictionary{{c.key, c.stored}});
        eng::LogCapture log;
        EXPECT_TRUE(c.kept_default());
        EXPECT_TRUE(log.contains(c.file, eng::LogLevel::WARNING));
        EXPECT_TRUE(log.contains(c.line, eng::LogLevel::WARNING));
    }
}

TEST_F(HostileSettingsTest, OnlyValidKeyCodesAreTaken) {
    // Two of the six bindings are usable. 'E' is a plain key code, and 87.0 is accepted because it
    // is a real without a fraction and equals the code of 'W'. NaN, zero, 1 << 40 and 0x0FFF are
    // the four counted in the warning.
    write_value(S::FILE_PATH, eng::Dictionary{{"interact", int64_t('E')},
                                              {"nan_key", std::numeric_limits<double>::quiet_NaN()},
                                              {"zero", int64_t(0)},
                                              {"too_big", int64_t(1) << 40},
                                              {"unknown_code", int64_t(0x0FFF)},
                                              {"whole_real", 87.0}});
    eng::LogCapture log;
    auto bindings = S::load_keybindings();
    // One bad binding does not throw away the whole file; the good ones are still returned.
    ASSERT_TRUE(bindings.has_value());
    EXPECT_EQ(*bindings, (S::KeyBindings{{"interact", 'E'}, {"whole_real", 'W'}}));
    EXPECT_TRUE(log.contains("4 binding(s) hold no valid key code", eng::LogLevel::WARNING));
}

TEST_F(HostileSettingsTest, EveryDamagedFileFallsBackWithALineNamingIt) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* line;
    };
    std::vector<uint8_t> not_a_dictionary;
    // A well-formed value of the wrong kind: it decodes without error, so it needs a check and a
    // message of its own.
    put_value(not_a_dictionary, eng::Array{1, 2});
    std::vector<uint8_t> truncated;
    put_value(truncated, eng::Dictionary{{"music", 0.1}});
    // Removes the end of the number, so the dictionary announces more than the file holds.
    truncated.resize(truncated.size() - 2);
    // A file of zero bytes counts as damaged and is reported as an error, as the truncated one is.
    const Case cases[] = {
        {"a value that is no dictionary", not_a_dictionary, "not a dictionary; using the defaults"},
        {"a count past the end", truncated, "is damaged"},
        {"an empty file", {}, "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(user_dir() / S::AUDIO_FILE_PATH, c.bytes);
        eng::LogCapture log;
        EXPECT_DOUBLE_EQ(S::load_audio_settings().music, S::DEFAULT_MUSIC_VOLUME);
        EXPECT_TRUE(log.contains(S::AUDIO_FILE_PATH, eng::LogLevel::ERROR));
        EXPECT_TRUE(log.contains(c.line, eng::LogLevel::ERROR));
    }
    write_bytes(user_dir() / S::UI_FILE_PATH, {});
    // The file is created empty and then extended to one byte over the limit. The size must be
    // checked before any content is read, and the loader still returns its defaults, with
    // show_unit_plates on.
    std::filesystem::resize_file(user_dir() / S::UI_FILE_PATH, S::MaxFileBytes + 1);
    eng::LogCapture log;
    EXPECT_TRUE(S::load_ui_settings().show_unit_plates);
    EXPECT_TRUE(log.contains("bytes; not read", eng::LogLevel::ERROR));
}

}  // namespace
}  // namespace quib::save_test
