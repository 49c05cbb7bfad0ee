#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/variant.h"

// The byte layout of versioned save files and single-value settings files.
// An entry is a name record (u32 little-endian byte count, UTF-8 name) and a value record
// (u32 little-endian byte count, one value in the value codec).

namespace quib::save_format {

constexpr const char* VersionKey = "__version__";
// A save file holds one system's or record's fields, a few kilobytes; a file past this is refused
// unread, so a huge file can neither stall the start nor exhaust memory.
constexpr size_t MaxSaveFileBytes = size_t(8) << 20;

using Entry = std::pair<std::string, eng::Variant>;

// The whole file: "__version__" first, then the entries in the order given.
// False (with `error` set) when a value cannot be encoded; `out` is then left empty.
bool encode_save_file(int64_t version, const std::vector<Entry>& entries, std::vector<uint8_t>& out,
                      std::string& error);

struct ReadResult {
    // False when a count runs past the end of the file, a value fails to decode or the version is
    // not an integer; nothing read is kept then.
    bool ok = true;
    std::string error;
    int64_t version = 0;
    bool has_version = false;
    // Every other entry in file order; a name that occurs twice keeps its later value in place.
    std::vector<Entry> entries;
};

// Reads entries until an empty name or the end of the file. Every count is checked against the
// bytes left before anything is read or allocated.
ReadResult decode_save_file(std::span<const uint8_t> bytes);

// A settings file: one value record and nothing else. Settings are plain data: a record of the
// game's data classes is refused both ways, so a settings file never builds game objects.
bool encode_value_record(const eng::Variant& value, std::vector<uint8_t>& out, std::string& error);
// False when the count does not fit the bytes, the value does not decode or it holds a record.
bool decode_value_record(std::span<const uint8_t> bytes, eng::Variant& value, std::string& error);

}  // namespace quib::save_format
