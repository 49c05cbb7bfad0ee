/*
 * Stages files beside their targets and makes them the live save through a commit record, which is
 * the point of no return: before it exists the batch can be abandoned, afterwards it can only go
 * forward. stage collects names in names_, and commit writes them to the record and renames in
 * that order. recover repeats the renames for a batch that was cut short, so it has to run before
 * the folder's files are read. done_ marks a batch whose files the destructor must leave alone.
 */
#include "main/save/save_batch.h"

#include <unordered_set>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "main/save/save_glob.h"

namespace quib {

namespace {

// One hook serves all batches of the process; while it is empty, interrupted lets them run
// through.
std::function<bool(SaveBatch::Step, const std::string&)>& interrupt_hook() {
    static std::function<bool(SaveBatch::Step, const std::string&)> hook;
    return hook;
}

// A commit record names at most every file a slot can hold, a few dozen; far fewer than this.
constexpr size_t MaxRecordBytes = size_t(64) << 10;
// Together with the name length, this bounds what parse_record builds from a damaged record.
constexpr size_t MaxRecordNames = 1024;
constexpr size_t MaxFileNameLength = 64;

bool ends_with(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The engine's atomic write leaves "<name>.tmp<pid>.<n>" behind when the game dies mid-write.
bool is_orphaned_temporary(std::string_view name) {
    // The last ".tmp" counts, so a file whose own name contains that text is still recognised.
    const size_t at = name.rfind(".tmp");
    if (at == std::string_view::npos) return false;
    std::string_view rest = name.substr(at + 4);
    const size_t dot = rest.find('.');
    // Both numbers need a digit: ".tmp12.3" passes, while ".tmp.3", ".tmp12" and ".tmp12." do not.
    // A second dot fails in the loop as a non-digit.
    if (dot == 0 || dot == std::string_view::npos || dot + 1 == rest.size()) return false;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (i == dot) continue;
        if (rest[i] < '0' || rest[i] > '9') return false;
    }
    return true;
}

}  // namespace

SaveBatch::~SaveBatch() {
    // done_ is also set after a failed rename or an interruption, so the staged files that recover
    // needs outlive this object.
    if (!done_) abandon();
}

// Folders are compared as written, without resolving them, so another spelling of the same folder
// does not match. The name test is the one parse_record applies; a file staged under a name that
// fails it would make the whole record count as damaged.
bool SaveBatch::holds(const std::filesystem::path& path) const {
    return !dir_.empty() && path.parent_path() == dir_ && is_save_file_name(path.filename().string());
}

// Only the file name of the path is used and the copy goes into dir_, so callers should ask holds
// first.
bool SaveBatch::stage(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    const std::string name = path.filename().string();
    std::filesystem::path staged = dir_ / (name + StagedSuffix);
    if (!eng::write_file_atomic(staged, bytes)) return false;
    // Staging a file again replaces its staged copy but keeps a single name. A second entry would
    // make commit rename a copy that is already gone and count it as a failure.
    bool known = false;
    for (const std::string& n : names_) known = known || n == name;
    if (!known) names_.push_back(name);
    if (interrupted(Step::STAGED, name)) return false;
    return true;
}

bool SaveBatch::commit() {
    if (done_) return false;
    std::string record(CommitHeader);
    record += '\n';
    for (const std::string& name : names_) record += name + '\n';
    const std::filesystem::path record_path = dir_ / CommitFileName;
    // Until this write succeeds no live file has changed, so abandon can still drop the whole
    // batch.
    if (!eng::write_file_atomic(record_path, record)) {
        SaveGlob::Log.error(
            eng::strf("save-all: the commit record of %s could not be written; the slot "
                      "keeps its previous save",
                      dir_.string().c_str()));
        abandon();
        return false;
    }
    if (interrupted(Step::RECORD_WRITTEN, CommitFileName)) return false;
    size_t failed = 0;
    // Goes on after a failed rename, leaving as little as possible to recover. If the second of
    // three files fails, the first and third are already new and only the second stays staged.
    for (const std::string& name : names_) {
        if (!eng::move_path(dir_ / (name + StagedSuffix), dir_ / name)) {
            ++failed;
            SaveGlob::Log.error(eng::strf("save-all: %s could not replace %s",
                                          (dir_ / (name + StagedSuffix)).string().c_str(),
                                          (dir_ / name).string().c_str()));
        }
        if (interrupted(Step::RENAMED, name)) return false;
    }
    done_ = true;
    if (failed == 0) {
        // The record goes last, because its presence tells recover to finish the renames. Without
        // it, recover deletes staged files as leftovers.
        eng::remove_path(record_path);
        return true;
    }
    // The record and the unrenamed staged files stay: the next start finishes the batch, and
    // until then the slot is refused rather than read half old, half new.
    SaveGlob::Log.error(
        eng::strf("save-all: %zu of %zu file(s) of %s could not be renamed; the save "
                  "is finished at the next start",
                  failed, names_.size(), dir_.string().c_str()));
    return false;
}

bool SaveBatch::is_unfinished(const std::filesystem::path& dir) {
    // The record alone decides. Staged files without one never touched the live save, so they do
    // not make the slot unfinished.
    return !dir.empty() && eng::file_exists(dir / CommitFileName);
}

// Must not run while a commit record is on disk, because recover takes a missing staged copy to
// mean that the file was already renamed. The batch is spent afterwards, and commit then returns
// false.
void SaveBatch::abandon() {
    for (const std::string& name : names_) eng::remove_path(dir_ / (name + StagedSuffix));
    names_.clear();
    done_ = true;
}

bool SaveBatch::interrupted(Step step, const std::string& name) {
    if (!interrupt_hook() || !interrupt_hook()(step, name)) return false;
    // Stopped as a kill would stop it: nothing more is written or removed.
    done_ = true;
    return true;
}

void SaveBatch::set_interrupt_hook(std::function<bool(Step, const std::string&)> hook) {
    interrupt_hook() = std::move(hook);
}

// The allowed characters include no slash, backslash or colon, so a name from a record cannot lead
// out of the folder. "hero_1.quibsave" passes; "Hero.quibsave" and "a/b.quibsave" do not.
bool SaveBatch::is_save_file_name(std::string_view name) {
    if (name.empty() || name.size() > MaxFileNameLength || !ends_with(name, ".quibsave")) return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
        if (!plain) return false;
    }
    return name.find("..") == std::string_view::npos;
}

std::optional<std::vector<std::string>> SaveBatch::parse_record(std::string_view text) {
    // Every line ends in a newline, the last one included. A record cut off inside a line is
    // refused, and the find below always has a newline to hit.
    if (text.size() > MaxRecordBytes || !ends_with(text, "\n")) return std::nullopt;
    std::vector<std::string> names;
    std::unordered_set<std::string_view> seen;
    bool header = true;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (header) {
            if (line != CommitHeader) return std::nullopt;
            header = false;
            continue;
        }
        if (!is_save_file_name(line) || names.size() >= MaxRecordNames) return std::nullopt;
        // The set holds views into text, which stays valid for the whole call. A name listed twice
        // is returned once, at its first place.
        if (seen.insert(line).second) names.emplace_back(line);
    }
    if (header) return std::nullopt;
    return names;
}

SaveBatch::Recovery SaveBatch::recover(const std::filesystem::path& dir) {
    Recovery out;
    if (!eng::dir_exists(dir)) return out;
    const std::filesystem::path record_path = dir / CommitFileName;
    if (eng::file_exists(record_path)) {
        out.had_record = true;
        std::optional<std::string> text = eng::read_file_text(record_path, MaxRecordBytes);
        std::optional<std::vector<std::string>> names = text ? parse_record(*text) : std::nullopt;
        // Without a readable list the staged copies cannot be matched to a batch. The record is
        // removed and the sweep below deletes them; the live files stay as they are.
        if (!names) {
            out.record_damaged = true;
            SaveGlob::Log.error(eng::strf("%s is damaged; the interrupted save-all is dropped",
                                          record_path.string().c_str()));
        } else {
            bool all = true;
            for (const std::string& name : *names) {
                const std::filesystem::path staged = dir / (name + StagedSuffix);
                // Already renamed before the interruption when its staged copy is gone.
                if (!eng::file_exists(staged)) continue;
                if (eng::move_path(staged, dir / name))
                    ++out.renamed;
                else
                    all = false;
            }
            if (!all) {
                // The record and its staged files stay, so the next start finishes the save.
                SaveGlob::Log.error(
                    eng::strf("%s: an interrupted save-all could not be finished; it is "
                              "tried again at the next start and the slot is not loaded until then",
                              dir.string().c_str()));
                // Leaves before the sweep, which would delete the staged copies that the next
                // attempt needs.
                return out;
            }
            SaveGlob::Log.warning(eng::strf("%s: finished an interrupted save-all (%zu file(s) renamed)",
                                            dir.string().c_str(), out.renamed));
        }
        // Reached when the renames are complete or the record is unreadable. Left in place, it
        // would keep is_unfinished true.
        eng::remove_path(record_path);
    }
    // A staged copy still here is named by no usable record, so it can go along with the orphaned
    // temporaries.
    for (const std::string& name : eng::list_dir(dir, eng::ListFilter::FILES)) {
        if (!ends_with(name, StagedSuffix) && !is_orphaned_temporary(name)) continue;
        if (eng::remove_path(dir / name)) ++out.removed;
    }
    if (out.removed > 0)
        SaveGlob::Log.warning(eng::strf("%s: removed %zu temporary file(s) of an unfinished save",
                                        dir.string().c_str(), out.removed));
    return out;
}

}  // namespace quib
