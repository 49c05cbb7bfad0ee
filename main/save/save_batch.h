#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quib {

// Writes many files of one slot folder as one save: either every file of the batch reaches the
// folder or none does, even when the game is killed half-way.
//   1. each file is written whole and flushed as "<name>.staged";
//   2. a commit record naming them is written (atomically);
//   3. each staged file is renamed over its file; then the record is removed.
// At the next start `recover` finishes the renames when a record is there (roll forward) and
// removes staged and temporary files that no record names.
class SaveBatch {
public:
    static constexpr const char* CommitFileName = "save_all.commit";
    static constexpr const char* StagedSuffix = ".staged";
    static constexpr std::string_view CommitHeader = "quib save-all 1";

    explicit SaveBatch(std::filesystem::path dir) : dir_(std::move(dir)) {}
    // A batch dropped before `commit` removes what it staged.
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // Whether `path` lies directly in the batch's folder (only those files are staged).
    bool holds(const std::filesystem::path& path) const;

    // Writes and flushes the file's staged copy. False when it could not be written.
    bool stage(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    // Record, renames, record removed. False when the record could not be written (nothing of
    // the batch reached the folder then) or when a rename failed: the other renames still go
    // ahead and the record stays, so the next start finishes the batch or refuses the slot.
    bool commit();
    // Removes every staged file; the folder keeps its previous save.
    void abandon();
    size_t staged_count() const { return names_.size(); }

    // Finishes or clears an interrupted batch in `dir`; returns the log-worthy outcome.
    struct Recovery {
        size_t renamed = 0;
        size_t removed = 0;
        bool had_record = false;
        bool record_damaged = false;
    };
    static Recovery recover(const std::filesystem::path& dir);
    // Whether `dir` still holds a batch that could not be finished: its files mix two saves.
    static bool is_unfinished(const std::filesystem::path& dir);

    // The names a commit record holds, or nothing when it is damaged: a bad header, or a name
    // that is not a plain save file name of the folder.
    static std::optional<std::vector<std::string>> parse_record(std::string_view text);
    static bool is_save_file_name(std::string_view name);

    // The points at which a test may stop a batch as a kill would, leaving the disk as it is.
    enum class Step { STAGED, RECORD_WRITTEN, RENAMED };
    static void set_interrupt_hook(std::function<bool(Step step, const std::string& name)> hook);

private:
    bool interrupted(Step step, const std::string& name);

    std::filesystem::path dir_;
    std::vector<std::string> names_;
    bool done_ = false;
};

}  // namespace quib
