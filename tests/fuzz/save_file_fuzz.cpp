// The save-file reader against hostile bytes: the entries of a versioned save file and the single
// value record of a settings file, each read as the game reads them, within the save file's cap.
#include <cstdint>
#include <span>

#include "engine/core/log.h"
#include "main/save/save_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::set_log_to_stderr(false);
        return true;
    }();
    (void)quiet;
    if (size > quib::save_format::MaxSaveFileBytes) return 0;
    std::span<const uint8_t> bytes(data, size);
    quib::save_format::ReadResult read = quib::save_format::decode_save_file(bytes);
    if (read.ok) {
        // What was read goes back out as the writer would put it, which must always encode.
        std::vector<uint8_t> out;
        std::string error;
        if (!quib::save_format::encode_save_file(read.version, read.entries, out, error)) __builtin_trap();
    }
    eng::Variant value;
    std::string error;
    quib::save_format::decode_value_record(bytes, value, error);
    return 0;
}
