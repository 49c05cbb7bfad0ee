// The five settings readers against hostile bytes: each file holds the same input, then every
// reader takes it (value record, dictionary, ranges of volumes, modes, presets and key codes).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "main/save/settings/settings_serializer.h"

namespace {
std::filesystem::path& fuzz_dir() {
    static std::filesystem::path dir;
    return dir;
}
void remove_fuzz_dir() {
    std::error_code ec;
    std::filesystem::remove_all(fuzz_dir(), ec);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using quib::SettingsSerializer;
    static const bool ready = [] {
        eng::set_log_to_stderr(false);
        // Memory-backed when the machine has it: the files are rewritten for every input.
        std::filesystem::path tmp = std::filesystem::is_directory("/dev/shm")
                                        ? std::filesystem::path("/dev/shm")
                                        : std::filesystem::temp_directory_path();
        auto d = tmp / ("quib-settings-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        eng::set_user_data_dir(d);
        fuzz_dir() = d;
        std::atexit(remove_fuzz_dir);
        return true;
    }();
    (void)ready;
    std::span<const uint8_t> bytes(data, size);
    for (const char* name : {SettingsSerializer::FILE_PATH, SettingsSerializer::AUDIO_FILE_PATH,
                             SettingsSerializer::DISPLAY_FILE_PATH, SettingsSerializer::UI_FILE_PATH,
                             SettingsSerializer::THEME_FILE_PATH}) {
        // A plain write: the atomic writer's flush to disk would cost far more than the reading.
        std::ofstream out(SettingsSerializer::path_of(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return 0;
    }
    SettingsSerializer::load_audio_settings();
    SettingsSerializer::load_display_settings();
    SettingsSerializer::load_ui_settings();
    SettingsSerializer::load_theme();
    SettingsSerializer::load_keybindings();
    return 0;
}
