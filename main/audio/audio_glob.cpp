/*
 * Gives the rest of the game one access point for sound, while the loaded streams and players
 * belong to the audio system, which is looked up afresh on each call. Playing, stopping and
 * loading do nothing when that system is absent. Effects go from a key to its loaded variants,
 * then to one random variant with a random pitch; music goes from a path to a cached stream, then
 * to the player. Volumes bypass the system and act on the mixer's buses, and the slider handlers
 * also pass both volumes on for storing.
 */
#include "main/audio/audio_glob.h"

#include "engine/core/random.h"
#include "engine/ui/range.h"
#include "main/audio/audio_system.h"

namespace quib {

AudioGlob& AudioGlob::get() {
    static AudioGlob glob;
    return glob;
}

AudioSystem* AudioGlob::system() const { return Glob::get().system<AudioSystem>(); }

AudioSystem* AudioGlob::owner(const char* call) const { return Glob::get().owner<AudioSystem>(Log, call); }

// A key may list no files, as "death" does; it is still registered, and playing it makes no sound.
const std::vector<std::pair<const char*, std::vector<const char*>>>& AudioGlob::sound_files() {
    static const std::vector<std::pair<const char*, std::vector<const char*>>> files{
        {SFX_HIT, {"assets/audio/sfx/hit_1.wav", "assets/audio/sfx/hit_2.wav", "assets/audio/sfx/hit_3.wav"}},
        {SFX_DEATH, {}},
        {SFX_STAGGER, {"assets/audio/sfx/stagger.wav"}},
        {SFX_BATTLE_START, {"assets/audio/sfx/battle_start.wav"}},
        {SFX_CLICK, {"assets/audio/sfx/click.wav"}},
    };
    return files;
}

void AudioGlob::build_registry() {
    if (AudioSystem* s = owner("build_registry")) s->build_registry();
}

bool AudioGlob::is_registry_built() const {
    const AudioSystem* s = system();
    return s && s->is_registry_built();
}

const std::vector<AudioGlob::StreamRef>& AudioGlob::sounds_of(std::string_view key) const {
    // The function returns a reference, so the empty result has to be an object that outlives the
    // call.
    static const std::vector<StreamRef> none;
    const AudioSystem* s = system();
    return s ? s->sounds_of(key) : none;
}

void AudioGlob::play_sfx_key(std::string_view key, double volume_db, double pitch_variation) {
    const std::vector<StreamRef>& sounds = sounds_of(key);
    if (sounds.empty()) return;
    eng::RandomNumberGenerator& rng = eng::global_rng();
    // The variation is a spread around normal pitch: 0.1 gives a factor between 0.9 and 1.1, and
    // 0.0 leaves it at 1.0.
    const double pitch = 1.0 + rng.randf_range(-pitch_variation, pitch_variation);
    // Both bounds of the roll can come up, so three variants need 0 to 2. The empty check above
    // keeps this from going below zero.
    const int last = static_cast<int>(sounds.size()) - 1;
    const StreamRef& variant = sounds[static_cast<size_t>(rng.randi_range(0, last))];
    play_sfx(variant, volume_db, pitch);
}

void AudioGlob::play_sfx(StreamRef stream, double volume_db, double pitch_scale) {
    if (AudioSystem* s = owner("play_sfx")) s->play_sfx(std::move(stream), volume_db, pitch_scale);
}

AudioGlob::StreamRef AudioGlob::music_stream(const std::string& path) {
    AudioSystem* s = owner("music_stream");
    return s ? s->music_stream(path) : nullptr;
}

void AudioGlob::play_music(const std::string& stream, double fade_duration, bool record_path) {
    AudioSystem* s = owner("play_music");
    if (!s) return;
    // The stream is resolved before the player is touched, so a path that cannot load leaves the
    // current music playing.
    if (StreamRef music = s->music_stream(stream))
        s->play_music(std::move(music), fade_duration, record_path);
}

void AudioGlob::stop_music(double fade_duration) {
    if (AudioSystem* s = owner("stop_music")) s->stop_music(fade_duration);
}

void AudioGlob::crossfade_music(const std::string& stream, double fade_duration, bool record_path) {
    AudioSystem* s = owner("crossfade_music");
    if (!s) return;
    // As in play_music, a failed load ends here, before the current music begins to fade out.
    if (StreamRef music = s->music_stream(stream))
        s->crossfade_music(std::move(music), fade_duration, record_path);
}

void AudioGlob::set_music_volume(double linear) { AudioSystem::set_music_volume(linear); }

double AudioGlob::get_music_volume() const { return AudioSystem::get_music_volume(); }

void AudioGlob::set_sfx_volume(double linear) { AudioSystem::set_sfx_volume(linear); }

double AudioGlob::get_sfx_volume() const { return AudioSystem::get_sfx_volume(); }

void AudioGlob::link_music_slider(eng::Range& slider) {
    // Nothing listens yet, so showing the volume stores nothing.
    slider.set_value(get_music_volume());
    // The handler keeps `this`, which stays valid because the glob is a function-local static.
    // Storing takes both volumes at once, so the one this slider does not control is read back
    // from its bus.
    slider.value_changed.connect(&slider, [this](double value) {
        set_music_volume(value);
        store_volumes(value, get_sfx_volume());
    });
}

void AudioGlob::link_sfx_slider(eng::Range& slider) {
    slider.set_value(get_sfx_volume());
    slider.value_changed.connect(&slider, [this](double value) {
        set_sfx_volume(value);
        store_volumes(get_music_volume(), value);
    });
}

void AudioGlob::store_volumes(double music_linear, double sfx_linear) const {
    AudioSystem* s = owner("store_volumes");
    // The callback is empty until it is installed, and calling an empty std::function throws,
    // hence the second test.
    if (s && s->store_volumes) s->store_volumes(music_linear, sfx_linear);
}

}  // namespace quib
