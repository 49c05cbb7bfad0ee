#include "main/audio/audio_system.h"

#include "engine/core/log.h"
#include "main/audio/audio_glob.h"
#include "main/glob.h"

namespace quib {

namespace {

void warn_no_output() {
    static bool warned = false;
    if (warned) return;
    warned = true;
    AudioGlob::Log.warning("sound output is not built yet; music and sounds are tracked but silent");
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
    const AudioGlob::MusicSlot& slot = AudioGlob::get().music_slot;
    if (record_path && slot.is_active && slot.remember && slot.is_active()) slot.remember(stream);
}

void AudioSystem::stop_music(double) { is_music_playing = false; }

eng::Task<void> AudioSystem::crossfade_music(std::string stream, double fade_duration, bool record_path) {
    stop_music(fade_duration / 2.0);
    co_await Glob::new_timer_timeout(*this, fade_duration / 2.0);
    play_music(stream, fade_duration / 2.0, record_path);
}

}  // namespace quib
