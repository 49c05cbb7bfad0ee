/*
 * Runs the save system through start-up, selection, saving, deletion and damaged files, and
 * compares the outcome with the bytes and folders on disk. A slot's progress lives in its SaveSlot
 * object, in its slot.quibsave file, and, while the slot is active, in the act and skill facades.
 * Selecting a slot fills the facades from the object, and saving the active slot copies them back
 * and writes the file. The facades are shared by all slots of a run, so several tests check that
 * nothing crosses from one slot to another.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "main/act/act_glob.h"
#include "main/act/act_system.h"
#include "main/rng/rng_files.h"
#include "main/save/save_glob.h"
#include "main/save/save_system.h"
#include "main/skill/skill_glob.h"
#include "main/skill/skill_system.h"
#include "tests/save/save_test_support.h"

namespace quib::save_test {
namespace {

// Builds the nested form in which a slot stores its seen skills: seen(4, "pierce") is library 4
// holding "pierce" mapped to true.
eng::Dictionary seen(int library, const char* skill) {
    return eng::Dictionary{{library, eng::Dictionary{{skill, true}}}};
}

class SlotTest : public SlotSystemTest {
protected:
    std::vector<std::string> files_in(const std::filesystem::path& dir) const {
        auto names = eng::list_dir(dir);
        // Sorting makes the result independent of the order in which the directory is listed, so
        // it can be compared with a fixed list of names.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The slot's own file as the save system reads it back.
    std::shared_ptr<SaveSlot> reread(int slot) const {
        // A new object takes its values from the disk. Asking the system's own slot would also
        // pass when a change was made in memory and never written.
        auto fresh = SaveSlot::make(slot);
        fresh->load_from_file();
        return fresh;
    }
};

TEST_F(SlotTest, AFirstStartWritesTheGlobalFileAndFourEmptySlots) {
    eng::LogCapture log;
    system->initialize();

    EXPECT_EQ(files_in(user_dir()),
              (std::vector<std::string>{"save.quibsave", "slot0", "slot1", "slot2", "slot3"}));
    EXPECT_EQ(file_bytes(user_dir() / "save.quibsave"),
              entries({{"__version__", 0}, {"last_selected_slot", 0}}));
    // The slot files are compared byte by byte, so a field added to or removed from the slot
    // format has to be changed here as well.
    const std::vector<uint8_t> empty_slot = entries({{"__version__", 0},
                                                     {"save_name", "EMPTY SAVE"},
                                                     {"is_party_select_finished", false},
                                                     {"last_music_path", ""},
                                                     {"seen_skills", eng::Dictionary()},
                                                     {"current_act_index", 0}});
    for (int slot = 0; slot < SaveGlob::NumberOfSaveSlots; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(files_in(slot_dir(slot)), (std::vector<std::string>{"slot.quibsave"}));
        EXPECT_EQ(file_bytes(slot_dir(slot) / "slot.quibsave"), empty_slot);
        EXPECT_TRUE(system->save_slots[slot]->is_default());
    }
    // No slot is active after start-up, which -1 stands for. The 0 in save.quibsave is only the
    // remembered choice and does not select anything.
    EXPECT_EQ(system->active_save_slot, -1);
    EXPECT_FALSE(SaveGlob::get().is_save_slot_selected());
    EXPECT_EQ(log.count(eng::LogLevel::ERROR), 0u) << "a first start is not a fault";
}

TEST_F(SlotTest, ASecondStartLoadsTheSlotsAndTheLastSelection) {
    system->initialize();
    ASSERT_TRUE(system->save_slots[2]->name_new_save("Quib"));
    // Selecting writes the remembered number to save.quibsave at once, so the restart finds 2
    // without any further save. Naming the slot has already written its own file.
    system->save_slot_selection(2);

    SaveSystem* again = restart();
    EXPECT_EQ(again->last_selected_slot, 2);
    EXPECT_EQ(again->save_slots[2]->save_name, "Quib");
    EXPECT_TRUE(again->save_slots[0]->is_default());
}

TEST_F(SlotTest, SlotLifeCycle) {
    system->initialize();
    int completed = 0;
    system->slot_select_completed.connect([&completed] { ++completed; });

    // The same object is used through the whole test: it is named, selected, saved and reset in
    // place.
    SaveSlot& slot = *system->save_slots[1];
    ASSERT_TRUE(slot.name_new_save("Brave"));
    EXPECT_FALSE(slot.is_default());
    EXPECT_EQ(reread(1)->save_name, "Brave");

    // Selecting a player slot makes it active and remembers it.
    slot.current_act_index = 2;
    // The act and the skills are set in memory without a save. Selection therefore has to hand the
    // object's values to the facades and not read the older file again.
    slot.seen_skills = seen(4, "pierce");
    system->save_slot_selection(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(SaveGlob::get().get_active_save_slot(), 1);
    EXPECT_EQ(SaveGlob::get().get_active_slot_dir(), slot_dir(1));
    EXPECT_EQ(&system->get_active_save_slot(), &slot);
    EXPECT_EQ(system->last_selected_slot, 1);
    EXPECT_EQ(file_bytes(user_dir() / "save.quibsave"),
              entries({{"__version__", 0}, {"last_selected_slot", 1}}));
    EXPECT_EQ(ActGlob::get().current_act_index(), 2);
    EXPECT_EQ(SkillGlob::get().get_seen_skills(), (SkillGlob::SeenSkills{{4, {{"pierce", true}}}}));

    // Party select finishing marks and writes the slot.
    ASSERT_TRUE(system->save_party_select_finished_to_slot());
    EXPECT_TRUE(reread(1)->is_party_select_finished);

    // The arena slot is never remembered as the last selection.
    system->save_slot_selection(SaveGlob::QuibrebroSlotIndex);
    EXPECT_EQ(completed, 2);
    // The arena slot becomes active like the others, and the selection signal fires for it too.
    // Only the remembered number stays at 1, both in memory and in the file.
    EXPECT_EQ(system->active_save_slot, 3);
    EXPECT_EQ(system->last_selected_slot, 1);
    EXPECT_EQ(file_bytes(user_dir() / "save.quibsave"),
              entries({{"__version__", 0}, {"last_selected_slot", 1}}));

    // A session reset leaves the slots alone.
    system->reset_active_system_vars();
    EXPECT_FALSE(SaveGlob::get().is_save_slot_selected());
    // With no slot selected the directory is an empty path, so a caller has to check for that
    // before adding a file name to it.
    EXPECT_TRUE(SaveGlob::get().get_active_slot_dir().empty());
    EXPECT_EQ(reread(1)->save_name, "Brave");

    // Deleting (resetting) the slot removes every file of its folder and leaves a fresh slot file.
    write_bytes(slot_dir(1) / "hero3.quibsave", entries({{"level", 4}}));
    write_bytes(slot_dir(1) / "zone.quibsave", entries({{"current_map", "cell"}}));
    ASSERT_TRUE(system->set_save_to_default(slot));
    EXPECT_EQ(files_in(slot_dir(1)), (std::vector<std::string>{"slot.quibsave"}));
    // The reset changes the existing object and its file together, so the reference taken earlier
    // stays valid and shows the same defaults as a fresh read.
    EXPECT_TRUE(slot.is_default());
    EXPECT_TRUE(reread(1)->is_default());
    EXPECT_TRUE(slot.seen_skills.empty());
    EXPECT_EQ(slot.current_act_index, 0);
}

TEST_F(SlotTest, DeletingAFolderThatIsNotThereDoesNothing) {
    // The system was not initialized here, so slot 2 is a valid number without a folder. That
    // counts as success, and the call must not create the folder either.
    EXPECT_TRUE(SaveGlob::get().delete_slot_folder(2));
    EXPECT_TRUE(eng::list_dir(user_dir()).empty());
    eng::LogCapture log;
    // The slots run from 0 to 3, so 4 is just past the end. A number out of range is a failure,
    // unlike a valid slot whose folder is absent.
    EXPECT_FALSE(SaveGlob::get().delete_slot_folder(4));
    EXPECT_TRUE(SaveGlob::get().get_slot_dir(-1).empty());
}

// Whether a slot is empty is decided by its name, compared exactly. No other field changes between
// the two checks, and a single trailing space makes the slot count as used.
TEST_F(SlotTest, ASlotNamedEmptySaveCountsAsEmpty) {
    auto slot = SaveSlot::make(0);
    slot->save_name = "EMPTY SAVE";
    EXPECT_TRUE(slot->is_default());
    slot->save_name = "EMPTY SAVE ";
    EXPECT_FALSE(slot->is_default());
}

TEST_F(SlotTest, ANewSlotStartsWithNoSeenSkillsAndTheFirstAct) {
    system->initialize();
    ASSERT_TRUE(system->save_slots[0]->name_new_save("First"));
    system->save_slot_selection(0);
    // Play on slot 0 fills the facades.
    SkillGlob::get().set_seen_skills({{1, {{"slash", true}}}});
    ActGlob::get().set_current_act_index(3);
    // Copies the facades into slot 0 and writes its file, which is what the last two checks of
    // this test read back.
    ASSERT_TRUE(SaveGlob::get().save_active_slot());

    // A new game on slot 2 in the same run takes nothing from slot 0.
    SaveSlot& second = *system->save_slots[2];
    ASSERT_TRUE(second.name_new_save("Second"));
    EXPECT_TRUE(reread(2)->seen_skills.empty());
    EXPECT_EQ(reread(2)->current_act_index, 0);
    // Selecting a fresh slot has to overwrite the facades with its empty values. Skipping the step
    // because there is nothing to load would leave the old progress in play.
    system->save_slot_selection(2);
    EXPECT_TRUE(SkillGlob::get().get_seen_skills().empty());
    EXPECT_EQ(ActGlob::get().current_act_index(), 0);
    // Slot 0 keeps its own.
    EXPECT_EQ(reread(0)->seen_skills, seen(1, "slash"));
    EXPECT_EQ(reread(0)->current_act_index, 3);
}

TEST_F(SlotTest, SavingTheActiveSlotKeepsSeenSkillsActAndMusic) {
    system->initialize();
    ASSERT_TRUE(system->save_slots[1]->name_new_save("Quib"));
    system->save_slot_selection(1);
    // The music path is set on the slot itself, while skills and act are set on the facades and
    // reach the slot only through the save.
    system->get_active_save_slot().last_music_path = "assets/audio/music/prison.mp3";
    SkillGlob::get().set_seen_skills({{0, {{"guard", true}}}, {2, {{"spark", true}}}});
    ActGlob::get().set_current_act_index(1);

    ASSERT_TRUE(SaveGlob::get().save_active_slot());
    auto back = reread(1);
    EXPECT_EQ(back->last_music_path, "assets/audio/music/prison.mp3");
    EXPECT_EQ(back->seen_skills, (eng::Dictionary{{0, eng::Dictionary{{"guard", true}}},
                                                  {2, eng::Dictionary{{"spark", true}}}}));
    EXPECT_EQ(back->current_act_index, 1);

    // The slot keeps its own copy: later sightings reach the file only at the next save.
    SkillGlob::get().set_seen_skills({});
    EXPECT_EQ(system->get_active_save_slot().seen_skills.size(), 2u);

    // Without an active slot there is no file to save to, so the call must return false.
    system->reset_active_system_vars();
    eng::LogCapture log;
    EXPECT_FALSE(SaveGlob::get().save_active_slot());
}

TEST_F(SlotTest, AMusicPathFromTheSlotFileIsResumedOnlyWhenTheGameShipsIt) {
    // This file really exists, so the paths that point to it cannot be turned down merely for
    // leading nowhere.
    const std::filesystem::path outside = user_dir() / "elsewhere.wav";
    write_bytes(outside, {1, 2, 3});
    struct Case {
        std::string path;
        bool kept;
    };
    // A path is kept only if it lies in the music folder and names a shipped track. The fourth
    // case begins with the right folder and then climbs out of it, so comparing the start of the
    // text is not enough. The sfx case is in the assets but in the wrong folder.
    const Case cases[] = {
        {"assets/audio/music/menu.mp3", true},
        {"../../elsewhere.wav", false},
        {outside.string(), false},
        {"assets/audio/music/../../../../elsewhere.wav", false},
        {"assets/audio/sfx/click.wav", false},
        {"assets/audio/music/not_shipped.mp3", false},
    };
    system->initialize();
    ASSERT_TRUE(system->save_slots[0]->name_new_save("Quib"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        system->save_slots[0]->last_music_path = c.path;
        // Writing does not filter the path. The check belongs to loading, so each case first has
        // to get into the file unchanged.
        ASSERT_TRUE(system->save_slots[0]->write_file());
        eng::LogCapture log;
        auto back = reread(0);
        EXPECT_EQ(back->last_music_path, c.kept ? c.path : std::string());
        // The warning and the kept path exclude each other: a dropped path is reported, and an
        // accepted one is silent.
        EXPECT_EQ(log.contains("is not one the game ships", eng::LogLevel::WARNING), !c.kept);
    }
}

TEST_F(SlotTest, AMissingSlotFileMovesTheFolderAsideAndTouchesNoOtherSlot) {
    system->initialize();
    ASSERT_TRUE(system->save_slots[1]->name_new_save("Keep"));
    ASSERT_TRUE(system->save_slots[2]->name_new_save("Lost"));
    write_bytes(slot_dir(2) / "hero1.quibsave", entries({{"level", 9}}));
    // Only the slot's main file goes. The hero file stays behind, which makes this a lost slot and
    // not one that was never used.
    std::filesystem::remove(slot_dir(2) / "slot.quibsave");

    eng::LogCapture log;
    SaveSystem* again = restart();
    EXPECT_TRUE(
        log.contains("[Save] slot 2 has no slot.quibsave; its folder was moved to", eng::LogLevel::WARNING));
    // Nothing the player made is destroyed: the old folder sits beside the slots.
    EXPECT_EQ(files_in(user_dir() / "slot2.lost1"), (std::vector<std::string>{"hero1.quibsave"}));
    EXPECT_EQ(files_in(slot_dir(2)), (std::vector<std::string>{"slot.quibsave"}));
    EXPECT_TRUE(again->save_slots[2]->is_default());
    EXPECT_EQ(again->save_slots[2]->set_aside_folder, "slot2.lost1") << "the screen names where it went";
    EXPECT_EQ(again->save_slots[1]->save_name, "Keep");
    EXPECT_EQ(again->save_slots[1]->set_aside_folder, "");

    // A second loss of the same slot does not overwrite the first.
    write_bytes(slot_dir(2) / "party.quibsave", entries({{"loadout", eng::Array{1}}}));
    std::filesystem::remove(slot_dir(2) / "slot.quibsave");
    // The name lost1 is taken by now, so this start moves the folder to the next number, lost2.
    again = restart();
    EXPECT_EQ(files_in(user_dir() / "slot2.lost1"), (std::vector<std::string>{"hero1.quibsave"}));
    EXPECT_EQ(files_in(user_dir() / "slot2.lost2"), (std::vector<std::string>{"party.quibsave"}));
    EXPECT_EQ(again->save_slots[2]->set_aside_folder, "slot2.lost2");

    // An empty slot with nothing to move is no loss.
    again = restart();
    // The folder name describes the current start only. The start before this one wrote a new
    // slot.quibsave, so nothing is moved now and the name is blank again.
    EXPECT_EQ(again->save_slots[2]->set_aside_folder, "");
}

TEST_F(SlotTest, AnUnreadableSlotFileIsTreatedAsMissing) {
    system->initialize();
    ASSERT_TRUE(system->save_slots[0]->name_new_save("Keep"));
    ASSERT_TRUE(system->save_slots[1]->name_new_save("Broken"));
    write_bytes(slot_dir(1) / "party.quibsave", entries({{"loadout", eng::Array{1}}}));
    auto damaged = file_bytes(slot_dir(1) / "slot.quibsave");
    // Keeping half of the bytes gives a file that exists but ends too early, so the trouble is
    // found while decoding and not while looking for the file.
    damaged.resize(damaged.size() / 2);
    write_bytes(slot_dir(1) / "slot.quibsave", damaged);

    eng::LogCapture log;
    SaveSystem* again = restart();
    EXPECT_TRUE(log.contains("[Save] slot 1 has an unreadable slot.quibsave; its folder was moved to",
                             eng::LogLevel::WARNING));
    // The game's files are kept aside, with the damaged file, rather than written over by the next new game.
    EXPECT_EQ(files_in(user_dir() / "slot1.lost1"),
              (std::vector<std::string>{"party.quibsave", "slot.quibsave"}));
    EXPECT_EQ(files_in(slot_dir(1)), (std::vector<std::string>{"slot.quibsave"}));
    EXPECT_TRUE(again->save_slots[1]->is_default());
    EXPECT_EQ(again->save_slots[1]->set_aside_folder, "slot1.lost1");
    // Slot 0 was in order, and the damage in its neighbour must not reset it.
    EXPECT_EQ(again->save_slots[0]->save_name, "Keep");
}

TEST_F(SlotTest, ALastSelectionOutsideThePlayerSlotsFallsBackToSlotZero) {
    struct Case {
        int64_t stored;
        int64_t expected;
    };
    // Player slots are 0 to 2. Slot 3 exists but is the arena slot, so a stored 3 falls back to 0
    // just like 7 and -1. The stored 0 shows that landing on slot 0 is not by itself a reason to
    // warn.
    const Case cases[] = {{2, 2}, {0, 0}, {3, 0}, {7, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        write_bytes(user_dir() / "save.quibsave",
                    entries({{"__version__", 0}, {"last_selected_slot", c.stored}}));
        eng::LogCapture log;
        // Each case needs a start of its own, because the stored selection is read during
        // start-up.
        SaveSystem* again = restart();
        EXPECT_EQ(again->last_selected_slot, c.expected);
        EXPECT_EQ(log.contains("is not a player slot", eng::LogLevel::WARNING), c.stored != c.expected);
    }
}

TEST_F(SlotTest, TheStreamFileFollowsTheSaveSystemThatReplacedAnother) {
    system->initialize();
    ASSERT_TRUE(system->save_slots[0]->name_new_save("Streams"));
    system->save_slot_selection(0);
    // A new save system is made before the old one goes: the streams keep their file.
    SaveSystem* replacement = add_system<SaveSystem>();
    // Set directly and not through a selection, so the new system has nothing but this number to
    // lead the streams to slot 0.
    replacement->active_save_slot = 0;
    // Freeing the old system comes after the new one was added. Its cleanup must not cut the link
    // that the new one has already set up.
    system->free();
    system = replacement;
    system->set_name(SaveSystem::NodeName);
    // No path is passed in: the stream file is found through the active slot. Reading the numbers
    // back and finding rng.quibsave in slot 0 shows that the link still works.
    ASSERT_TRUE(rng_files::write_rng_file({5, 6}, {7, 8}));
    std::vector<int64_t> seeds, states;
    ASSERT_TRUE(rng_files::read_rng_file(seeds, states));
    EXPECT_EQ(seeds, (std::vector<int64_t>{5, 6}));
    EXPECT_EQ(states, (std::vector<int64_t>{7, 8}));
    EXPECT_TRUE(eng::file_exists(slot_dir(0) / "rng.quibsave"));
}

TEST_F(SlotTest, AFailedWriteIsReportedNotHidden) {
    system->initialize();
    system->save_slot_selection(0);
    std::vector<std::string> failed;
    auto connection = SaveGlob::get().save_write_failed.connect(
        [&failed](const std::string& path) { failed.push_back(path); });
    // The count runs on across saves and may already be above zero, so the test compares
    // differences and not absolute numbers.
    const uint64_t before = SaveGlob::get().failed_write_count();

    // Failing at FLUSH affects every atomic write while the hook is set, so the slot file and the
    // global file both fail, in the order of the two calls below.
    eng::set_atomic_write_fault_hook([](eng::AtomicWriteStep step, const std::filesystem::path&) {
        return step == eng::AtomicWriteStep::FLUSH;
    });
    eng::LogCapture log;
    EXPECT_FALSE(SaveGlob::get().save_active_slot());
    EXPECT_FALSE(SaveGlob::get().save_from_file_id(SaveGlob::SAVE));
    eng::set_atomic_write_fault_hook(nullptr);

    EXPECT_EQ(SaveGlob::get().failed_write_count(), before + 2);
    EXPECT_EQ(failed, (std::vector<std::string>{(slot_dir(0) / "slot.quibsave").string(),
                                                (user_dir() / "save.quibsave").string()}));
    // Once the hook is gone the same save succeeds. The count neither rises nor goes back, because
    // it totals past failures and does not describe the latest write.
    EXPECT_TRUE(SaveGlob::get().save_active_slot());
    EXPECT_EQ(SaveGlob::get().failed_write_count(), before + 2);
    // The listener holds a reference to the local list of paths, so it has to be removed before
    // that list goes out of scope.
    SaveGlob::get().save_write_failed.disconnect(connection);
}

}  // namespace
}  // namespace quib::save_test
