/*
 * Turns named values into the bytes of a save file and back, and does the same for the single
 * value of a settings file. Writing appends a length before each name and value; reading walks the
 * same layout with Reader, which keeps the position and checks the counts. Save files use the
 * codec's FULL mode and settings files its WIRE mode, so the two directions of a kind must change
 * together.
 */
#include "main/save/save_file_format.h"

#include <unordered_map>

#include "engine/core/codec.h"
#include "engine/core/log.h"

namespace quib::save_format {

namespace {

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    // Shifting gives the low byte first on every machine: 258 is written as 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool put_value(std::vector<uint8_t>& out, const eng::Variant& value, std::string& error,
               eng::CodecMode mode = eng::CodecMode::FULL) {
    // The count precedes the body, so the value is encoded into its own buffer to learn its size.
    // A value that fails adds nothing to out.
    std::vector<uint8_t> body;
    if (!eng::encode_value_into(value, mode, body, &error)) return false;
    // The cast below would cut a larger size to 32 bits, and the reader would then lose its place
    // in the file.
    if (body.size() > UINT32_MAX) {
        error = "value is too large for a value record";
        return false;
    }
    put_u32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return true;
}

// An empty name is written as a count of 0, which decode_save_file takes as the end of the
// entries, so each entry needs a name.
void put_name(std::vector<uint8_t>& out, const std::string& name) {
    put_u32(out, static_cast<uint32_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
}

// Reads a u32 count and takes that many bytes, refusing counts larger than what is left.
class Reader {
public:
    // Holds only a view: the bytes must outlive the reader and the spans it hands out.
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    size_t left() const { return bytes_.size() - pos_; }
    bool at_end() const { return pos_ == bytes_.size(); }

    bool take_counted(std::span<const uint8_t>& out, const char* what, std::string& error) {
        if (left() < 4) {
            error = eng::strf("truncated %s count at byte %zu", what, pos_);
            return false;
        }
        uint32_t n = 0;
        for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        // Comparing with what is left, rather than adding n to the position, cannot overflow. A
        // count of 0 passes and gives an empty span.
        if (n > left()) {
            error =
                eng::strf("%s count %u at byte %zu exceeds the %zu bytes left", what, n, pos_ - 4, left());
            return false;
        }
        out = bytes_.subspan(pos_, n);
        pos_ += n;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

}  // namespace

bool encode_save_file(int64_t version, const std::vector<Entry>& entries, std::vector<uint8_t>& out,
                      std::string& error) {
    out.clear();
    put_name(out, VersionKey);
    // The comma operator empties out first and then yields false as the result.
    if (!put_value(out, eng::Variant(version), error)) return out.clear(), false;
    // No entry may be named VersionKey, since the reader would take its value for the file's
    // version.
    for (const auto& [name, value] : entries) {
        put_name(out, name);
        if (!put_value(out, value, error)) {
            error = eng::strf("'%s': %s", name.c_str(), error.c_str());
            out.clear();
            return false;
        }
    }
    return true;
}

ReadResult decode_save_file(std::span<const uint8_t> bytes) {
    ReadResult result;
    Reader reader(bytes);
    // Each name's place in `entries`, so a file of many entries reads in linear time.
    std::unordered_map<std::string, size_t> index;
    // Builds a fresh result, so the version and entries read before the error are dropped.
    auto fail = [&result](std::string error) {
        ReadResult failed;
        failed.ok = false;
        failed.error = std::move(error);
        return failed;
    };
    while (!reader.at_end()) {
        std::span<const uint8_t> name_bytes;
        std::string error;
        if (!reader.take_counted(name_bytes, "name", error)) return fail(error);
        // An empty name ends the entries, and bytes after it are not looked at.
        if (name_bytes.empty()) break;
        std::string name(name_bytes.begin(), name_bytes.end());
        std::span<const uint8_t> value_bytes;
        if (!reader.take_counted(value_bytes, "value", error)) return fail(error);
        eng::DecodeResult decoded = eng::decode_value(value_bytes, eng::CodecMode::FULL);
        if (!decoded.ok) return fail(eng::strf("value of '%s': %s", name.c_str(), decoded.error.c_str()));
        // The version goes into its own member and never into entries; if it occurs twice, the
        // later one counts.
        if (name == VersionKey) {
            auto v = decoded.value.get_if<int64_t>();
            if (!v) return fail(eng::strf("version is a %s, not an integer", decoded.value.type_name()));
            result.version = *v;
            result.has_version = true;
            continue;
        }
        // The size of entries is the place a new name will get. For a, b, a the map holds a at 0
        // and b at 1; the third finds 0 and replaces that value, so the order stays a, b. The map
        // copies the name, which leaves it free to be moved below.
        auto [at, fresh] = index.try_emplace(name, result.entries.size());
        if (fresh)
            result.entries.emplace_back(std::move(name), std::move(decoded.value));
        else
            result.entries[at->second].second = std::move(decoded.value);
    }
    return result;
}

bool encode_value_record(const eng::Variant& value, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    if (!put_value(out, value, error, eng::CodecMode::WIRE)) return out.clear(), false;
    return true;
}

bool decode_value_record(std::span<const uint8_t> bytes, eng::Variant& value, std::string& error) {
    Reader reader(bytes);
    std::span<const uint8_t> body;
    if (!reader.take_counted(body, "value", error)) return false;
    eng::DecodeResult decoded = eng::decode_value(body, eng::CodecMode::WIRE);
    if (!decoded.ok) {
        error = decoded.error;
        return false;
    }
    // Assigned only on success, so the caller's value survives a failed read.
    value = std::move(decoded.value);
    return true;
}

}  // namespace quib::save_format
