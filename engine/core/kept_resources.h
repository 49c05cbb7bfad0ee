#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "engine/core/files.h"

namespace eng {

// Resources read from files, shared by path while anyone holds them; the ones used last stay held
// after their users let go, up to `budget` bytes, so a scene built again (the next battle's plates)
// finds them without reading the file anew. One held by the budget alone whose file changed since
// it was read is not given out again.
template <class T>
class KeptResources {
public:
    explicit KeptResources(size_t budget) : budget_(budget) {}

    // The resource loaded as `path` while it stands and its file is unchanged, else nullptr (the
    // caller reads it and adds it).
    std::shared_ptr<T> find(const std::string& path) {
        auto it = by_path_.find(path);
        if (it == by_path_.end()) return nullptr;
        Entry& entry = it->second;
        if (std::shared_ptr<T> alive = entry.resource.lock()) {
            // Held by the budget alone, the file may have changed since it was read.
            const bool only_kept = entry.held && alive.use_count() == 2;
            if (!only_kept || file_stamp(entry.file) == entry.stamp) {
                keep(entry, path);
                return alive;
            }
        }
        let_go(entry);
        return nullptr;
    }

    // A resource just read from `file`, which looked like `stamp`; it costs `bytes` while kept.
    void add(const std::string& path, const std::filesystem::path& file, const FileStamp& stamp,
             const std::shared_ptr<T>& resource, size_t bytes) {
        Entry& entry = by_path_[path];
        let_go(entry);
        entry.resource = resource;
        entry.file = file;
        entry.stamp = stamp;
        entry.bytes = bytes;
        keep(entry, path);
    }

    size_t held_bytes() const { return held_bytes_; }

private:
    struct Entry {
        std::weak_ptr<T> resource;
        std::filesystem::path file;
        FileStamp stamp;
        size_t bytes = 0;
        // Set while the entry is among the kept, at `order` in the list of them.
        std::shared_ptr<T> held;
        std::list<std::string>::iterator order;
    };

    void keep(Entry& entry, const std::string& path) {
        if (entry.held) {
            recent_.splice(recent_.begin(), recent_, entry.order);
            return;
        }
        if (entry.bytes > budget_) return;
        entry.held = entry.resource.lock();
        if (!entry.held) return;
        entry.order = recent_.insert(recent_.begin(), path);
        held_bytes_ += entry.bytes;
        while (held_bytes_ > budget_) let_go(by_path_.find(recent_.back())->second);
    }
    void let_go(Entry& entry) {
        if (!entry.held) return;
        held_bytes_ -= entry.bytes;
        entry.held.reset();
        recent_.erase(entry.order);
    }

    size_t budget_;
    std::map<std::string, Entry, std::less<>> by_path_;
    // Paths of the kept resources, the one used last first.
    std::list<std::string> recent_;
    size_t held_bytes_ = 0;
};

}  // namespace eng
