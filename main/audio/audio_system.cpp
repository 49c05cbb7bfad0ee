#include "main/audio/audio_system.h"

#include "engine/core/log.h"
#include "main/glob.h"
#include "main/session/shell_port.h"

namespace quib {

namespace {

void warn_no_output() {
    static bool warned = false;
    if (warned) return;
    warned = true;
    eng::log_warning("[Audio] sound output is not built yet; music and sounds are tracked but silent");
}

}  // namespace

void AudioSystem::play_sfx_key(std::string_view, double, double) { warn_no_output(); }

void AudioSystem::play_music(const std::string& stream, double, bool record_path) {
    warn_no_output();
    // A stream that is already playing is not restarted.
    if (!is_music_playing || current_music_path != stream) {
        current_music_path = stream;
        is_music_playing = true;
    }
    if (record_path && shell_port().active_slot_index() != -1)
        shell_port().set_active_slot_music_path(stream);
}

void AudioSystem::stop_music(double) { is_music_playing = false; }

eng::Task<void> AudioSystem::crossfade_music(std::string stream, double fade_duration, bool record_path) {
    stop_music(fade_duration / 2.0);
    co_await Glob::new_timer_timeout(*this, fade_duration / 2.0);
    play_music(stream, fade_duration / 2.0, record_path);
}

}  // namespace quib
