/*
 * Guards the save format by comparing, byte for byte, what a new game writes with a set of files
 * kept in the repository. The fixture starts a game, changes the state of several systems and
 * saves them all. The test then reads the whole user data folder, compares the list of file names
 * and after that the bytes of each expected file. Any change to the steps played or to the saved
 * data therefore shows up as a difference.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "main/act/act_system.h"
#include "main/chief/chief_system.h"
#include "main/foe/foe_system.h"
#include "main/merc/merc_system.h"
#include "main/party/party_select.h"
#include "main/party/party_system.h"
#include "main/rng/rng_system.h"
#include "main/save/save_system.h"
#include "main/session/session_glob.h"
#include "main/unit/unit_data.h"
#include "main/zone/zone_system.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

namespace fs = std::filesystem;

// Every file under `dir`, by its path relative to it.
std::map<std::string, std::vector<uint8_t>> files_under(const fs::path& dir) {
    // The map keeps its keys sorted, so two folders with the same files give their names in the
    // same order, whatever order the disk lists them in.
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        files[fs::relative(entry.path(), dir).string()] =
            eng::read_file_bytes(entry.path()).value_or(std::vector<uint8_t>{});
    }
    return files;
}

void copy_tree(const fs::path& from, const fs::path& to) {
    // Deletes the target with all it holds before copying, so no file from an earlier run stays
    // behind; `to` must therefore name a folder that may be lost.
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// A new game on a fresh slot, played a little, then saved: every file a player's progress leaves.
class SavedSessionTest : public MainTest {
protected:
    void play_new_game_and_save_all() {
        start_new_game_in_the_cell("Fresh");
        Main& m = *main;
        ASSERT_EQ(map_live_count, 1);

        auto merc = UnitDataFactory::hero(1, 0, 2, UnitStatArchetype{});
        merc->unit_type = UnitType::MERC;
        // The id has to be set before the merc is registered, as it is also what the party's list
        // of available mercs receives.
        merc->id = m.party_system->allocate_unit_id();
        merc->xp = 40;
        m.merc_system->register_new_merc_data(merc);
        m.party_system->add_merc_to_available(merc->id);
        m.foe_system->foes_slain = 5;
        m.chief_system->gain_renown(30);
        m.chief_system->token_dict[2] = 4;
        m.chief_system->level_up();
        m.zone_system->save_bonfire_point(PartySelect::FirstZone, PartySelect::FirstMap, "bonfire_a");
        m.act_system->get_current_act_data().save_progress_entry("total_days", 3);
        step_seconds(1.0);
        ASSERT_TRUE(SessionGlob::get().save_all_systems());
    }
};

TEST_F(SavedSessionTest, ANewGamePlayedAndSavedWritesTheSameBytesAsItAlwaysHas) {
    play_new_game_and_save_all();
    const fs::path user_dir = eng::user_data_dir();
    const auto written = files_under(user_dir);
    ASSERT_TRUE(written.count("save.quibsave"));
    ASSERT_TRUE(written.count("slot2/party.quibsave"));
    ASSERT_TRUE(written.count("slot2/merc3.quibsave"));

    // QUIB_SAVED_SESSION_OUT keeps a copy of the files for a comparison by hand; after a deliberate
    // change to what a new game saves, pointing it at tests/main/saved_session refreshes the files.
    if (const char* out = std::getenv("QUIB_SAVED_SESSION_OUT")) copy_tree(user_dir, out);

    // The copy above comes before this folder is read, so a run that writes its copy here compares
    // the new files with themselves and passes.
    const fs::path golden = eng::resource_root() / "tests/main/saved_session";
    const auto expected = files_under(golden);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : written) names.push_back(name);
    std::vector<std::string> expected_names;
    for (const auto& [name, bytes] : expected) expected_names.push_back(name);
    EXPECT_EQ(names, expected_names);
    for (const auto& [name, bytes] : expected) {
        auto it = written.find(name);
        // A file that was not written has already failed the comparison of names, so it is not
        // reported twice.
        if (it == written.end()) continue;
        // Comparing inside EXPECT_TRUE keeps a failure to one line with the file's name, where
        // EXPECT_EQ would print the bytes.
        EXPECT_TRUE(it->second == bytes) << name << " differs from the committed file";
    }
}

}  // namespace
}  // namespace quib::main_test
