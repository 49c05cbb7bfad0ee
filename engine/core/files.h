#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// File access for the game: the per-user data folder, the packaged resources, and the atomic
// write that every file holding the player's progress or settings goes through.
// Failures never throw: they log a "[Files] ..." line and give an empty result or false.

namespace eng {

// The per-user data folder: $XDG_DATA_HOME/quibrpg, else ~/.local/share/quibrpg. Created on first use.
std::filesystem::path user_data_dir();
// Tests point it at a folder of their own; an empty path returns to the platform's folder.
void set_user_data_dir(const std::filesystem::path& dir);

// The packaged resource root: the first folder holding a `data` folder, walking up from the
// executable's folder. Settable by tests; an empty path returns to the search.
std::filesystem::path resource_root();
void set_resource_root(const std::filesystem::path& dir);
// Counts the settings of the resource root: what was read from one root is not given out under another.
uint64_t resource_root_generation();

// res_path("data/skills/base.json"), user_path("slot0/slot.quibsave").
std::filesystem::path res_path(std::string_view relative);
std::filesystem::path user_path(std::string_view relative);

// Joins a name that came from outside (a slot name, a file name read from a save) to `base`,
// or nothing when the result would leave `base` (absolute paths, "..", empty names).
std::optional<std::filesystem::path> path_inside(const std::filesystem::path& base,
                                                 std::string_view relative);
bool is_path_inside(const std::filesystem::path& base, std::string_view relative);

// Files larger than `max_bytes` are refused with a log line before anything is read, so a huge or
// growing file never exhausts memory. The default is far above any file the game ships or writes.
constexpr size_t DefaultMaxReadBytes = size_t(256) << 20;
std::optional<std::vector<uint8_t>> read_file_bytes(const std::filesystem::path& path,
                                                    size_t max_bytes = DefaultMaxReadBytes);
std::optional<std::string> read_file_text(const std::filesystem::path& path,
                                          size_t max_bytes = DefaultMaxReadBytes);

bool file_exists(const std::filesystem::path& path);
// What a file looked like (its size and last write), so a copy kept in memory can tell that the
// file changed since; a missing file gives the empty stamp.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const FileStamp&) const = default;
};
FileStamp file_stamp(const std::filesystem::path& path);
bool dir_exists(const std::filesystem::path& path);

// Names (not paths) of a folder's entries, sorted by byte order. A missing folder lists nothing.
enum class ListFilter { ALL, FILES, DIRS };
std::vector<std::string> list_dir(const std::filesystem::path& dir, ListFilter filter = ListFilter::ALL);

// Creates the folder and every missing parent; true when it exists afterwards.
bool make_dirs(const std::filesystem::path& dir);
// Renames or moves a file or folder, replacing a file at `to`.
bool move_path(const std::filesystem::path& from, const std::filesystem::path& to);
// Copies a file, replacing one at `to`.
bool copy_path(const std::filesystem::path& from, const std::filesystem::path& to);
// Removes a file or an empty folder; with `recursive`, a folder and all it holds.
// Removing something that does not exist succeeds.
bool remove_path(const std::filesystem::path& path, bool recursive = false);

// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, creating
// missing folders first. On any failure the old file is untouched and the temporary file is gone.
bool write_file_atomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);
bool write_file_atomic(const std::filesystem::path& path, std::string_view text);

// The steps of an atomic write, for tests that simulate a failure at one of them.
enum class AtomicWriteStep { OPEN, WRITE, FLUSH, RENAME };
// While set, a step for which the hook returns true fails as a real failure would.
void set_atomic_write_fault_hook(
    std::function<bool(AtomicWriteStep step, const std::filesystem::path& path)> hook);

}  // namespace eng
