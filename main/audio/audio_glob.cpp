#include "main/audio/audio_glob.h"

#include "main/audio/audio_system.h"

namespace quib {

AudioGlob& AudioGlob::get() {
    static AudioGlob glob;
    return glob;
}

AudioSystem* AudioGlob::system() const { return Glob::get().system<AudioSystem>(); }

void AudioGlob::play_sfx_key(std::string_view key, double volume_db, double pitch_variation) {
    if (AudioSystem* s = system()) s->play_sfx_key(key, volume_db, pitch_variation);
}

void AudioGlob::play_music(const std::string& stream, double fade_duration, bool record_path) {
    if (AudioSystem* s = system()) s->play_music(stream, fade_duration, record_path);
}

void AudioGlob::stop_music(double fade_duration) {
    if (AudioSystem* s = system()) s->stop_music(fade_duration);
}

void AudioGlob::crossfade_music(const std::string& stream, double fade_duration, bool record_path) {
    if (AudioSystem* s = system()) s->crossfade_music(stream, fade_duration, record_path);
}

void AudioGlob::set_music_volume(double linear) {
    if (AudioSystem* s = system()) s->music_volume = linear;
}

double AudioGlob::get_music_volume() const {
    AudioSystem* s = system();
    return s ? s->music_volume : 1.0;
}

void AudioGlob::set_sfx_volume(double linear) {
    if (AudioSystem* s = system()) s->sfx_volume = linear;
}

double AudioGlob::get_sfx_volume() const {
    AudioSystem* s = system();
    return s ? s->sfx_volume : 1.0;
}

}  // namespace quib
