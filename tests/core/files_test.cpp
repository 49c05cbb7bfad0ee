/*
 * Tests the file helpers against the real file system: where the folders are, atomic writes,
 * reads, path checks and directory operations. The fixture gives each test its own folder, named
 * after the test, and empties it before and after. Failures are provoked through a fault hook or
 * by putting folders where files are expected, and are then judged by return value, log lines and
 * what is left on disk.
 */
#include "engine/core/files.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class Files : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = user_data_dir() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an interrupted earlier run may have left. On a first run there is nothing to
        // remove, which remove_path counts as success.
        remove_path(dir, true);
        ASSERT_TRUE(make_dirs(dir));
    }
    void TearDown() override {
        // The hook outlives the test that sets it. Left in place, it would make atomic writes in
        // later tests fail.
        set_atomic_write_fault_hook(nullptr);
        remove_path(dir, true);
    }
    // Names of everything in the test folder, so a stray temporary file shows up beside the
    // expected names.
    std::vector<std::string> leftovers() const { return list_dir(dir); }
};

TEST_F(Files, TestRunsUseAPrivateUserFolderAndTheSourceResources) {
    fs::path user = user_data_dir();
    EXPECT_NE(user.string().find("quibrpg-test-"), std::string::npos);
    EXPECT_EQ(user_path("slot0/slot.quibsave"), user / "slot0" / "slot.quibsave");
    EXPECT_TRUE(dir_exists(res_path("data")));
    EXPECT_TRUE(file_exists(res_path("engine/core/value_codec.md")));
}

TEST_F(Files, TheUserFolderIsCreatedOnFirstUse) {
    // Kept so it can be put back at the end: the setting is shared by the process, and the new
    // folder lies inside dir, which TearDown deletes.
    fs::path old = user_data_dir();
    fs::path fresh = dir / "nested" / "user";
    set_user_data_dir(fresh);
    // Setting the path creates nothing; the call to user_data_dir() on the next line does. The
    // order of these checks matters.
    EXPECT_FALSE(dir_exists(fresh));
    EXPECT_EQ(user_data_dir(), fresh);
    EXPECT_TRUE(dir_exists(fresh));
    set_user_data_dir(old);
}

TEST_F(Files, AtomicWriteReplacesTheWholeFileAndCreatesFolders) {
    fs::path file = dir / "slot0" / "party.quibsave";
    ASSERT_TRUE(write_file_atomic(file, std::string_view("first version, long")));
    // Shorter than the first text, so any tail of the old content would show.
    ASSERT_TRUE(write_file_atomic(file, std::string_view("second")));
    EXPECT_EQ(read_file_text(file), "second");
    std::vector<uint8_t> bytes{0, 1, 2, 255};
    ASSERT_TRUE(write_file_atomic(file, bytes));
    EXPECT_EQ(read_file_bytes(file), bytes);
    // Empty content is a valid write: the file stays, with size 0.
    ASSERT_TRUE(write_file_atomic(file, std::string_view()));
    EXPECT_EQ(read_file_bytes(file)->size(), 0u);
    EXPECT_EQ(list_dir(dir / "slot0"), std::vector<std::string>{"party.quibsave"});
}

TEST_F(Files, AFailedWriteLeavesTheOldFileIntactAndNoTemporaryFile) {
    fs::path file = dir / "chief.quibsave";
    ASSERT_TRUE(write_file_atomic(file, std::string_view("old progress")));
    for (AtomicWriteStep step :
         {AtomicWriteStep::OPEN, AtomicWriteStep::WRITE, AtomicWriteStep::FLUSH, AtomicWriteStep::RENAME}) {
        SCOPED_TRACE(static_cast<int>(step));
        // Returning true makes that step fail. Each round fails one step and lets the others
        // through, so the cleanup after every stage is covered.
        set_atomic_write_fault_hook([step](AtomicWriteStep s, const fs::path&) { return s == step; });
        // A new capture for each round, so an error line from one step can't satisfy the check for
        // the next.
        LogCapture log;
        EXPECT_FALSE(write_file_atomic(file, std::string_view("new progress")));
        EXPECT_TRUE(log.contains("[Files] cannot write", LogLevel::ERROR));
        EXPECT_EQ(read_file_text(file), "old progress");
        EXPECT_EQ(leftovers(), std::vector<std::string>{"chief.quibsave"});
    }
}

TEST_F(Files, AWriteOverSomethingThatIsNotAFileFailsCleanly) {
    fs::path blocker = dir / "zone.quibsave";
    // The folder inside keeps the blocker from being empty, so its survival can be checked after
    // the refused write.
    ASSERT_TRUE(make_dirs(blocker / "inside"));
    LogCapture log;
    EXPECT_FALSE(write_file_atomic(blocker, std::string_view("data")));
    EXPECT_TRUE(dir_exists(blocker / "inside"));
    EXPECT_EQ(leftovers(), std::vector<std::string>{"zone.quibsave"});
    EXPECT_FALSE(write_file_atomic(dir / "zone.quibsave" / "inside", std::string_view("x")));  // a folder too
}

TEST_F(Files, ReadingAMissingFileGivesNothingAndALogLine) {
    LogCapture log;
    EXPECT_FALSE(read_file_bytes(dir / "missing.quibsave").has_value());
    EXPECT_FALSE(read_file_text(dir).has_value());  // a folder is not a file
    EXPECT_TRUE(log.contains("[Files] cannot open", LogLevel::ERROR));
}

TEST_F(Files, NamesFromOutsideStayInsideTheirFolder) {
    // The second entry is the expected path below dir, and nullptr means refusal. Dots are
    // resolved before judging: "a/../b.json" stays inside, while "a/../../escape" ends one level
    // above. A name that resolves to the folder itself, such as "a/..", is refused too.
    const std::pair<const char*, const char*> cases[] = {
        {"slot0/slot.quibsave", "slot0/slot.quibsave"},
        {"a/../b.json", "b.json"},
        {"./c", "c"},
        {"../escape", nullptr},
        {"a/../../escape", nullptr},
        {"/etc/passwd", nullptr},
        {"", nullptr},
        {".", nullptr},
        {"a/..", nullptr},
    };
    for (const auto& [name, inside] : cases) {
        SCOPED_TRACE(name);
        auto p = path_inside(dir, name);
        EXPECT_EQ(p.has_value(), inside != nullptr);
        // Guards the dereference when the check above has already failed.
        if (p && inside) {
            EXPECT_EQ(*p, dir / inside);
        }
    }
    // The explicit length 3 keeps the zero byte in the view; built from the bare literal it would
    // end after "a".
    EXPECT_FALSE(is_path_inside(dir, std::string_view("a\0b", 3)));
}

TEST_F(Files, ListingMovingCopyingAndRemoving) {
    // Written in reverse order, so the sorted listing can't be mere creation order.
    ASSERT_TRUE(write_file_atomic(dir / "b.json", std::string_view("b")));
    ASSERT_TRUE(write_file_atomic(dir / "a.json", std::string_view("a")));
    ASSERT_TRUE(make_dirs(dir / "sub" / "deeper"));
    EXPECT_EQ(list_dir(dir), (std::vector<std::string>{"a.json", "b.json", "sub"}));
    EXPECT_EQ(list_dir(dir, ListFilter::FILES), (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_EQ(list_dir(dir, ListFilter::DIRS), std::vector<std::string>{"sub"});
    EXPECT_TRUE(list_dir(dir / "nothing").empty());

    EXPECT_TRUE(move_path(dir / "a.json", dir / "sub" / "a.json"));
    EXPECT_TRUE(copy_path(dir / "b.json", dir / "sub" / "b.json"));
    EXPECT_TRUE(copy_path(dir / "b.json", dir / "sub" / "b.json"));  // replaces
    EXPECT_EQ(list_dir(dir / "sub", ListFilter::FILES), (std::vector<std::string>{"a.json", "b.json"}));

    LogCapture log;
    EXPECT_FALSE(move_path(dir / "gone", dir / "x"));
    EXPECT_FALSE(remove_path(dir / "sub"));  // not empty without `recursive`
    EXPECT_TRUE(log.contains("[Files]", LogLevel::ERROR));
    EXPECT_TRUE(remove_path(dir / "sub", true));
    EXPECT_FALSE(dir_exists(dir / "sub"));
    // Removing what doesn't exist is a success, unlike moving it.
    EXPECT_TRUE(remove_path(dir / "never-there"));
}

}  // namespace
}  // namespace eng
