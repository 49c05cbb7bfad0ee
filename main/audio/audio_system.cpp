/*
 * Plays music through a single player and effects through a pool that grows on demand, both held
 * as child nodes. Music requests raise a shared generation number, which lets a crossfade that is
 * waiting between its two halves notice that it has been overtaken. Starting and fading are
 * private steps shared by the play, stop and crossfade calls. Volume settings act on the mixer's
 * buses, apart from the players' own levels, so fades and user volume do not overwrite each other.
 */
#include "main/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/core/log.h"
#include "main/audio/audio_glob.h"
#include "main/glob.h"

namespace quib {

namespace {

void set_bus_linear(const char* bus, double linear) {
    eng::AudioServer& server = eng::AudioServer::get();
    const int index = server.get_bus_index(bus);
    if (index < 0) return;
    server.set_bus_volume_db(index, eng::linear_to_db(linear));
}

double bus_linear(const char* bus) {
    const eng::AudioServer& server = eng::AudioServer::get();
    const int index = server.get_bus_index(bus);
    return index < 0 ? 1.0 : eng::db_to_linear(server.get_bus_volume_db(index));
}

}  // namespace

AudioSystem::AudioSystem() { set_name(std::string(NodeName)); }

AudioSystem::~AudioSystem() = default;

void AudioSystem::_ready() {
    // The sounds load once, when the system comes up and the packaged files are reachable.
    if (!registry_built_) build_registry();
    // Becoming ready again must not add a second music player, since one pointer tracks it.
    if (music_player_) return;
    auto player = std::make_unique<eng::AudioStreamPlayer>();
    player->set_name("MusicPlayer");
    player->set_bus(MusicBus);
    music_player_ = static_cast<eng::AudioStreamPlayer*>(add_child(std::move(player)));
}

void AudioSystem::build_registry() {
    // Clearing destroys the old lists, so references handed out earlier by sounds_of end with a
    // rebuild.
    registry_.clear();
    // This marks that loading was attempted, not that each file was found.
    registry_built_ = true;
    for (const auto& [key, files] : AudioGlob::sound_files()) {
        // Indexing creates the entry even when a key has no files or they all fail to load.
        std::vector<StreamRef>& sounds = registry_[key];
        for (const char* file : files) {
            if (StreamRef stream = eng::AudioStream::load(file)) {
                sounds.push_back(std::move(stream));
            } else {
                AudioGlob::Log.warning(eng::strf("AudioGlob: SFX not found — %s", file));
            }
        }
    }
}

const std::vector<AudioSystem::StreamRef>& AudioSystem::sounds_of(std::string_view key) const {
    static const std::vector<StreamRef> none;
    auto it = registry_.find(key);
    return it == registry_.end() ? none : it->second;
}

// Repeated requests for a path return the same stream object, which start_music relies on when it
// compares pointers. A failed load is not cached, so the next request tries again.
AudioSystem::StreamRef AudioSystem::music_stream(const std::string& path) {
    auto it = music_.find(path);
    if (it != music_.end()) return it->second;
    StreamRef stream = eng::AudioStream::load(path);
    if (!stream) return nullptr;
    stream->set_loop(true);
    music_.emplace(path, stream);
    return stream;
}

// Prefers an idle player, then a new one while fewer than 16 exist, and only then interrupts a
// sound.
eng::AudioStreamPlayer* AudioSystem::take_sfx_player() {
    for (eng::AudioStreamPlayer* player : pool_) {
        if (!player->is_playing()) return player;
    }
    if (static_cast<int>(pool_.size()) < MAX_CONCURRENT_SFX) {
        auto player = std::make_unique<eng::AudioStreamPlayer>();
        player->set_bus(SfxBus);
        pool_.push_back(static_cast<eng::AudioStreamPlayer*>(add_child(std::move(player))));
        return pool_.back();
    }
    // All busy: the one created or last taken over the longest ago is cut off and goes last.
    eng::AudioStreamPlayer* oldest = pool_.front();
    // With A, B, C all busy, A is returned and the order becomes B, C, A, so the next takeover
    // hits B. The pointer is read first because rotating changes the front.
    std::rotate(pool_.begin(), pool_.begin() + 1, pool_.end());
    return oldest;
}

void AudioSystem::play_sfx(StreamRef stream, double volume_db, double pitch_scale) {
    // Checked before a player is taken, so a null stream cannot cut off a sound.
    if (!stream) return;
    eng::AudioStreamPlayer* player = take_sfx_player();
    player->set_stream(std::move(stream));
    player->set_volume_db(volume_db);
    player->set_pitch_scale(pitch_scale > 0.0 ? pitch_scale : 1.0);
    player->play();
}

void AudioSystem::start_music(StreamRef stream, double fade_duration, bool record_path) {
    if (!music_player_ || !stream) return;
    // An earlier fade-out must not work against the rise started below.
    music_player_->stop_fade();
    // A stream that is already playing is not restarted; it only fades back up.
    if (!music_player_->is_playing() || music_player_->get_stream() != stream) {
        // The stream is copied rather than moved because its path is still needed below.
        music_player_->set_stream(stream);
        music_player_->set_volume_db(SilentDb);
        music_player_->play();
    }
    // The target is 0 dB whatever volume the user chose, since that is applied on the bus.
    music_player_->fade_to(0.0, fade_duration);
    if (!record_path || stream->get_path().empty()) return;
    if (music_slot.is_active && music_slot.remember && music_slot.is_active())
        music_slot.remember(stream->get_path());
}

void AudioSystem::fade_out_music(double fade_duration) {
    if (!music_player_ || !music_player_->is_playing()) return;
    music_player_->fade_to(SilentDb, fade_duration, true);
}

void AudioSystem::play_music(StreamRef stream, double fade_duration, bool record_path) {
    // Raised even if nothing can be started, so a crossfade still waiting gives up its second
    // half.
    ++music_generation_;
    start_music(std::move(stream), fade_duration, record_path);
}

void AudioSystem::stop_music(double fade_duration) {
    ++music_generation_;
    fade_out_music(fade_duration);
}

// One player serves both pieces, so they follow each other instead of overlapping: a duration of
// 1.0 fades out for 0.5, then fades in for 0.5. The stream is taken by value so that it survives
// the wait inside the coroutine.
eng::Task<void> AudioSystem::crossfade_music(StreamRef stream, double fade_duration, bool record_path) {
    const uint64_t generation = ++music_generation_;
    fade_out_music(fade_duration / 2.0);
    co_await Glob::new_timer_timeout(*this, fade_duration / 2.0);
    // If this crossfade took number 5 and stop_music then raised it to 6, the two differ here and
    // the music stays stopped.
    if (generation != music_generation_) co_return;
    start_music(std::move(stream), fade_duration / 2.0, record_path);
}

void AudioSystem::set_music_volume(double linear) { set_bus_linear(MusicBus, linear); }

double AudioSystem::get_music_volume() { return bus_linear(MusicBus); }

void AudioSystem::set_sfx_volume(double linear) { set_bus_linear(SfxBus, linear); }

double AudioSystem::get_sfx_volume() { return bus_linear(SfxBus); }

// Reports the stream held, whether or not it is playing; is_music_playing answers that separately.
std::string AudioSystem::current_music_path() const {
    if (!music_player_ || !music_player_->get_stream()) return {};
    return music_player_->get_stream()->get_path();
}

bool AudioSystem::is_music_playing() const { return music_player_ && music_player_->is_playing(); }

}  // namespace quib
