// The fields that scene and resource files set on the audio module's node and resource types.

#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/core/class_info.h"

namespace eng {

// The property goes through the getter and setter, so a loaded value takes the same path as one
// set from code.
ENG_DEFINE_CLASS(AudioStream, "AudioStream") {
    c.property("loop", &AudioStream::get_loop, &AudioStream::set_loop, false).base<Resource>();
}

const ClassInfo& AudioStreamPlayer::static_class_info() {
    // The static local makes the builder run once, on the first call; later calls return the same
    // reference.
    static const ClassInfo& info =
        ClassBuilder<AudioStreamPlayer>::make("AudioStreamPlayer", [](ClassBuilder<AudioStreamPlayer>& c) {
            // The values given for bus, volume and pitch equal those a new Voice in the audio
            // server starts with: "Master", 0 dB and 1.
            c.property("stream", &AudioStreamPlayer::get_stream, &AudioStreamPlayer::set_stream)
                .property("bus", &AudioStreamPlayer::get_bus, &AudioStreamPlayer::set_bus,
                          std::string("Master"))
                .property("volume_db", &AudioStreamPlayer::get_volume_db, &AudioStreamPlayer::set_volume_db,
                          0.0)
                .property("pitch_scale", &AudioStreamPlayer::get_pitch_scale,
                          &AudioStreamPlayer::set_pitch_scale, 1.0)
                .base<Node>();
        });
    return info;
}

}  // namespace eng
