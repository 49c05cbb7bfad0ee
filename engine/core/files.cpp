/*
 * Finds the user data and resource folders, and wraps file reading, listing, moving and writing so
 * that failures are mostly logged and returned rather than thrown. Folder overrides, the cached
 * resource root and the write fault hook share one mutex-guarded settings object. res_path and
 * user_path join a name to a root without checking it; path_inside is the one that refuses names
 * climbing out. write_file_atomic writes a temporary file beside the target, flushes it and
 * renames it over the target, so a reader sees the old content or the new one.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <new>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

// The mutex guards all the other members. It is not recursive, so code holding it must not call a
// function here that locks it again.
struct FileSettings {
    std::mutex mutex;
    fs::path user_dir_override;
    fs::path resource_root_override;
    fs::path found_resource_root;
    bool resource_root_searched = false;
    std::function<bool(AtomicWriteStep, const fs::path&)> fault_hook;
};

FileSettings& settings() {
    static FileSettings s;
    return s;
}

fs::path platform_user_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, since it would make the folder depend on the current
    // directory.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "quibrpg";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "quibrpg";
    return fs::temp_directory_path() / "quibrpg";
}

fs::path search_resource_root() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path dir = ec ? fs::current_path(ec) : exe.parent_path();
    // Climbs from the program's folder: for /opt/game/bin it tries /opt/game/bin/data,
    // /opt/game/data, /opt/data and /data, and returns the folder that holds data, not data
    // itself.
    for (fs::path d = dir; !d.empty(); d = d.parent_path()) {
        if (fs::is_directory(d / "data", ec)) return d;
        // The parent of the root is the root itself, so without this the loop would never end.
        if (d == d.root_path()) break;
    }
    log_warning(strf("[Files] no folder holding 'data' above %s; resources resolve from there", dir.c_str()));
    return dir;
}

bool fault(AtomicWriteStep step, const fs::path& path) {
    std::function<bool(AtomicWriteStep, const fs::path&)> hook;
    {
        // The hook is copied under the lock but called after it is released, so a hook may itself
        // call functions here that take the lock.
        std::lock_guard lock(settings().mutex);
        hook = settings().fault_hook;
    }
    return hook && hook(step, path);
}

std::atomic<uint64_t> temp_counter{0};

}  // namespace

fs::path user_data_dir() {
    fs::path dir;
    {
        std::lock_guard lock(settings().mutex);
        dir = settings().user_dir_override;
    }
    if (dir.empty()) dir = platform_user_dir();
    std::error_code ec;
    // Checked on each call, so a folder deleted while the program runs is made again. A failure is
    // only logged and the path is returned anyway.
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec)
            log_error(
                strf("[Files] cannot create the user data folder %s: %s", dir.c_str(), ec.message().c_str()));
    }
    return dir;
}

void set_user_data_dir(const fs::path& dir) {
    std::lock_guard lock(settings().mutex);
    // An empty path removes the override and brings back the platform folder.
    settings().user_dir_override = dir;
}

fs::path resource_root() {
    std::lock_guard lock(settings().mutex);
    FileSettings& s = settings();
    if (!s.resource_root_override.empty()) return s.resource_root_override;
    // The search runs once and its result is kept, even when it found nothing and fell back to the
    // starting folder. The lock is held throughout, so two threads cannot both search.
    if (!s.resource_root_searched) {
        s.found_resource_root = search_resource_root();
        s.resource_root_searched = true;
    }
    return s.found_resource_root;
}

namespace {
std::atomic<uint64_t> root_generation{0};
}  // namespace

void set_resource_root(const fs::path& dir) {
    std::lock_guard lock(settings().mutex);
    settings().resource_root_override = dir;
    // Goes up on every call, even with the same folder, so a caller that stored the number can
    // tell that paths resolved earlier may be stale.
    ++root_generation;
}

uint64_t resource_root_generation() { return root_generation.load(); }

fs::path res_path(std::string_view relative) { return resource_root() / fs::path(relative); }
fs::path user_path(std::string_view relative) { return user_data_dir() / fs::path(relative); }

std::optional<fs::path> path_inside(const fs::path& base, std::string_view relative) {
    // A zero byte would end the name early once it reaches the system as a C string, so the path
    // opened would differ from the one checked.
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
    fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    // Lexical check: no part may climb out, whatever lies on disk.
    int depth = 0;
    for (const fs::path& part : rel) {
        if (part == "..") {
            // Fails as soon as the depth drops below zero, not just at the end: a/../../b ends at
            // depth 0 but has left the base on its way.
            if (--depth < 0) return std::nullopt;
        } else if (part != "." && !part.empty()) {
            ++depth;
        }
    }
    // Depth 0 means the base itself, as with "." or "a/..", which does not count as a path inside
    // it. Symbolic links are not looked at.
    if (depth <= 0) return std::nullopt;
    return base / rel.lexically_normal();
}

bool is_path_inside(const fs::path& base, std::string_view relative) {
    return path_inside(base, relative).has_value();
}

std::optional<std::vector<uint8_t>> read_file_bytes(const fs::path& path, size_t max_bytes) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    // On Linux a directory can be opened as a stream and fails only on reading, so it is asked
    // about separately.
    if (!in || fs::is_directory(path, ec)) {
        log_error(strf("[Files] cannot open %s for reading", path.c_str()));
        return std::nullopt;
    }
    auto too_large = [&] {
        log_error(strf("[Files] %s is larger than %zu bytes; not read", path.c_str(), max_bytes));
        return std::nullopt;
    };
    const uintmax_t size = fs::file_size(path, ec);
    // Turns a file that is too big away before any memory is reserved. When the size cannot be
    // had, the check inside the loop is the only bound.
    if (!ec && size > max_bytes) return too_large();
    std::vector<uint8_t> bytes;
    try {
        if (!ec) bytes.reserve(static_cast<size_t>(size));
        char buf[65536];
        while (in) {
            // The last read usually comes up short and sets the fail state; gcount() still gives
            // the bytes it got, and these are kept before the loop ends.
            in.read(buf, sizeof(buf));
            // A file that grows while it is read is held to the same bound.
            if (bytes.size() + static_cast<size_t>(in.gcount()) > max_bytes) return too_large();
            bytes.insert(bytes.end(), buf, buf + in.gcount());
        }
    } catch (const std::bad_alloc&) {
        log_error(strf("[Files] out of memory while reading %s", path.c_str()));
        return std::nullopt;
    }
    // Reaching the end of the file sets eof and fail but not bad, so only a real read error lands
    // here and the partial content is dropped.
    if (in.bad()) {
        log_error(strf("[Files] error while reading %s", path.c_str()));
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> read_file_text(const fs::path& path, size_t max_bytes) {
    auto bytes = read_file_bytes(path, max_bytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool file_exists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

FileStamp file_stamp(const fs::path& path) {
    std::error_code error;
    FileStamp stamp;
    stamp.size = fs::file_size(path, error);
    // If either query fails the whole stamp is the default one, so a file that cannot be examined
    // never gives a half-filled stamp.
    if (error) return {};
    stamp.written = fs::last_write_time(path, error);
    return error ? FileStamp{} : stamp;
}

bool dir_exists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::vector<std::string> list_dir(const fs::path& dir, ListFilter filter) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    // A folder that is missing or cannot be opened gives an empty list without a log line.
    if (ec) return names;
    for (const fs::directory_entry& e : it) {
        std::error_code ec2;
        bool is_dir = e.is_directory(ec2);
        if (filter == ListFilter::FILES && (is_dir || !e.is_regular_file(ec2))) continue;
        if (filter == ListFilter::DIRS && !is_dir) continue;
        names.push_back(e.path().filename().string());
    }
    // The system returns entries in no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool make_dirs(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        log_error(strf("[Files] cannot create the folder %s: %s", dir.c_str(), ec.message().c_str()));
        return false;
    }
    return true;
}

bool move_path(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        log_error(strf("[Files] cannot move %s to %s: %s", from.c_str(), to.c_str(), ec.message().c_str()));
        return false;
    }
    return true;
}

bool copy_path(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        log_error(strf("[Files] cannot copy %s to %s: %s", from.c_str(), to.c_str(), ec.message().c_str()));
        return false;
    }
    return true;
}

bool remove_path(const fs::path& path, bool recursive) {
    std::error_code ec;
    if (recursive)
        fs::remove_all(path, ec);
    else
        fs::remove(path, ec);
    // Removing a path that does not exist sets no error, so it counts as success.
    if (ec) {
        log_error(strf("[Files] cannot remove %s: %s", path.c_str(), ec.message().c_str()));
        return false;
    }
    return true;
}

bool write_file_atomic(const fs::path& path, std::span<const uint8_t> bytes) {
    if (path.filename().empty()) {
        log_error(strf("[Files] cannot write %s: not a file name", path.c_str()));
        return false;
    }
    fs::path dir = path.parent_path();
    if (!dir.empty() && !make_dirs(dir)) return false;

    fs::path temp = path;
    // Process id and counter keep writers of the same target apart, in other threads or processes:
    // a.sav might use a.sav.tmp412.0 and then a.sav.tmp412.1. Staying in the target's folder keeps
    // the later rename on one file system.
    temp += strf(".tmp%d.%llu", int(getpid()), static_cast<unsigned long long>(temp_counter.fetch_add(1)));
    auto fail = [&](const char* what, int err) {
        log_error(strf("[Files] cannot write %s (%s): %s", path.c_str(), what,
                       err ? std::strerror(err) : "failed"));
        return false;
    };

    if (fault(AtomicWriteStep::OPEN, path)) return fail("open", 0);
    // O_EXCL makes the open fail if the temporary name already exists, rather than write into
    // someone else's file.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open", errno);
    auto abandon = [&](const char* what, int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(what, err);
    };

    size_t done = 0;
    while (done < bytes.size()) {
        if (fault(AtomicWriteStep::WRITE, path)) return abandon("write", 0);
        // write() may take fewer bytes than asked, so done moves on by what was taken and the rest
        // is tried again. An EINTR before any byte was written is simply retried.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon("write", errno);
        }
        done += static_cast<size_t>(n);
    }
    // With no bytes the loop above never runs, so the hook is asked about the write step here.
    if (bytes.empty() && fault(AtomicWriteStep::WRITE, path)) return abandon("write", 0);
    if (fault(AtomicWriteStep::FLUSH, path)) return abandon("flush", 0);
    // The data must be on disk before the rename; otherwise a power cut could leave the new name
    // pointing at missing content.
    if (::fsync(fd) != 0) return abandon("flush", errno);
    if (::close(fd) != 0) {
        // Saved first because unlink() may change errno. abandon() is not used here, as it would
        // close the descriptor a second time.
        int err = errno;
        ::unlink(temp.c_str());
        return fail("close", err);
    }
    if (fault(AtomicWriteStep::RENAME, path)) {
        ::unlink(temp.c_str());
        return fail("rename", 0);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return fail("rename", err);
    }
    // The rename itself reaches the disk once the folder is flushed too.
    if (!dir.empty()) {
        // Best effort: the new file is already in place, so a failure to open or flush the folder
        // does not turn the result into false.
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

bool write_file_atomic(const fs::path& path, std::string_view text) {
    return write_file_atomic(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void set_atomic_write_fault_hook(std::function<bool(AtomicWriteStep, const fs::path&)> hook) {
    std::lock_guard lock(settings().mutex);
    settings().fault_hook = std::move(hook);
}

}  // namespace eng
