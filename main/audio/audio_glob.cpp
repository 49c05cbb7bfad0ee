#include "main/audio/audio_glob.h"

#include "engine/audio/audio_stream.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/range.h"
#include "main/audio/audio_system.h"

namespace quib {

AudioGlob& AudioGlob::get() {
    static AudioGlob glob;
    return glob;
}

AudioSystem* AudioGlob::system() const { return Glob::get().system<AudioSystem>(); }

const std::vector<std::pair<const char*, std::vector<const char*>>>& AudioGlob::sound_files() {
    static const std::vector<std::pair<const char*, std::vector<const char*>>> files{
        {SFX_HIT,
         {"assets/audio/sfx/hit_1.wav", "assets/audio/sfx/hit_2.wav", "assets/audio/sfx/hit_3.wav"}},
        {SFX_DEATH, {}},
        {SFX_STAGGER, {"assets/audio/sfx/stagger.wav"}},
        {SFX_BATTLE_START, {"assets/audio/sfx/battle_start.wav"}},
        {SFX_CLICK, {"assets/audio/sfx/click.wav"}},
    };
    return files;
}

void AudioGlob::build_registry() {
    registry_.clear();
    registry_built_ = true;
    for (const auto& [key, files] : sound_files()) {
        std::vector<StreamRef>& sounds = registry_[key];
        for (const char* file : files) {
            if (StreamRef stream = eng::AudioStream::load(file)) {
                sounds.push_back(std::move(stream));
            } else {
                Log.warning(eng::strf("AudioGlob: SFX not found — %s", file));
            }
        }
    }
}

const std::vector<AudioGlob::StreamRef>& AudioGlob::sounds_of(std::string_view key) const {
    static const std::vector<StreamRef> none;
    auto it = registry_.find(key);
    return it == registry_.end() ? none : it->second;
}

void AudioGlob::play_sfx_key(std::string_view key, double volume_db, double pitch_variation) {
    const std::vector<StreamRef>& sounds = sounds_of(key);
    if (sounds.empty()) return;
    eng::RandomNumberGenerator& rng = eng::global_rng();
    const double pitch = 1.0 + rng.randf_range(-pitch_variation, pitch_variation);
    const int last = static_cast<int>(sounds.size()) - 1;
    const StreamRef& variant = sounds[static_cast<size_t>(rng.randi_range(0, last))];
    play_sfx(variant, volume_db, pitch);
}

void AudioGlob::play_sfx(StreamRef stream, double volume_db, double pitch_scale) {
    if (AudioSystem* s = system()) s->play_sfx(std::move(stream), volume_db, pitch_scale);
}

AudioGlob::StreamRef AudioGlob::music_stream(const std::string& path) {
    auto it = music_.find(path);
    if (it != music_.end()) return it->second;
    StreamRef stream = eng::AudioStream::load(path);
    if (!stream) return nullptr;
    stream->set_loop(true);
    music_.emplace(path, stream);
    return stream;
}

void AudioGlob::play_music(const std::string& stream, double fade_duration, bool record_path) {
    AudioSystem* s = system();
    if (!s) return;
    if (StreamRef music = music_stream(stream)) s->play_music(std::move(music), fade_duration, record_path);
}

void AudioGlob::stop_music(double fade_duration) {
    if (AudioSystem* s = system()) s->stop_music(fade_duration);
}

void AudioGlob::crossfade_music(const std::string& stream, double fade_duration, bool record_path) {
    AudioSystem* s = system();
    if (!s) return;
    if (StreamRef music = music_stream(stream)) s->crossfade_music(std::move(music), fade_duration, record_path);
}

void AudioGlob::set_music_volume(double linear) { AudioSystem::set_music_volume(linear); }

double AudioGlob::get_music_volume() const { return AudioSystem::get_music_volume(); }

void AudioGlob::set_sfx_volume(double linear) { AudioSystem::set_sfx_volume(linear); }

double AudioGlob::get_sfx_volume() const { return AudioSystem::get_sfx_volume(); }

void AudioGlob::link_music_slider(eng::Range& slider) {
    // Nothing listens yet, so showing the volume stores nothing.
    slider.set_value(get_music_volume());
    slider.value_changed.connect(&slider, [this](double value) {
        set_music_volume(value);
        if (store_volumes) store_volumes(value, get_sfx_volume());
    });
}

void AudioGlob::link_sfx_slider(eng::Range& slider) {
    slider.set_value(get_sfx_volume());
    slider.value_changed.connect(&slider, [this](double value) {
        set_sfx_volume(value);
        if (store_volumes) store_volumes(get_music_volume(), value);
    });
}

}  // namespace quib
