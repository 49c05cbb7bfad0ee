/*
 * Recognises WAV and MPEG audio by their first bytes and measures MPEG audio without decoding it.
 * The probe skips a leading ID3v2 tag, then hops from header to header, adding up the samples each
 * frame stands for. The header parser supplies both the sample count and the byte length that
 * leads to the next frame.
 */
#include "engine/audio/mp3_probe.h"

#include <cstring>

namespace eng::audio_detail {

namespace {

struct FrameInfo {
    int length = 0;   // bytes, header included
    int samples = 0;  // per channel
    int rate = 0;
};

// Kilobits a second by [MPEG1?][layer 1..3][index].
constexpr int BITRATES[2][3][16] = {
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
};

// Rows run from MPEG 2.5 through 2 to 1, columns follow the header's rate index.
constexpr int RATES[3][3] = {{11025, 12000, 8000}, {22050, 24000, 16000}, {44100, 48000, 32000}};

bool parse_header(const uint8_t* h, FrameInfo& info) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return false;
    const int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer_bits = (h[1] >> 1) & 3;
    const int bitrate_index = (h[2] >> 4) & 0xF;
    const int rate_index = (h[2] >> 2) & 3;
    const int padding = (h[2] >> 1) & 1;
    // Refuses reserved values and the two bitrate indexes whose table entries are 0, as no frame
    // length follows from them. It also keeps the table lookups below in range.
    if (version == 1 || layer_bits == 0 || bitrate_index == 0 || bitrate_index == 15 || rate_index == 3)
        return false;
    const int layer = 4 - layer_bits;  // 1..3
    const bool mpeg1 = version == 3;
    // For the bytes FF FB 90 00 this is MPEG 1, layer 3, index 9, so 128000 bits a second at 44100
    // Hz; the frame is 144 * 128000 / 44100 = 417 bytes and holds 1152 samples.
    const int bitrate = BITRATES[mpeg1 ? 1 : 0][layer - 1][bitrate_index] * 1000;
    const int rate = RATES[version == 0 ? 0 : (version == 2 ? 1 : 2)][rate_index];
    if (layer == 1) {
        info.samples = 384;
        // Layer 1 counts in slots of 4 bytes, so padding adds 4 bytes here and 1 byte in the other
        // layers.
        info.length = (12 * bitrate / rate + padding) * 4;
    } else if (layer == 2 || mpeg1) {
        info.samples = 1152;
        info.length = 144 * bitrate / rate + padding;
    } else {
        info.samples = 576;
        info.length = 72 * bitrate / rate + padding;
    }
    info.rate = rate;
    return info.length > 4;
}

size_t skip_id3v2(const std::vector<uint8_t>& b) {
    if (b.size() < 10 || std::memcmp(b.data(), "ID3", 3) != 0) return 0;
    // The tag size has 7 bits in each byte: 00 00 02 01 means 2 * 128 + 1 = 257, and with the
    // 10-byte tag header the audio starts at 267.
    const size_t size = (static_cast<size_t>(b[6] & 0x7F) << 21) | (static_cast<size_t>(b[7] & 0x7F) << 14) |
                        (static_cast<size_t>(b[8] & 0x7F) << 7) | static_cast<size_t>(b[9] & 0x7F);
    const size_t footer = (b[5] & 0x10) ? 10 : 0;
    return 10 + size + footer;
}

}  // namespace

bool looks_like_wav(const std::vector<uint8_t>& b) {
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 &&
           std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

bool looks_like_mp3(const std::vector<uint8_t>& b) {
    // A tag alone is enough here without any frame being checked, so probe_mp3 can still fail on
    // such a file.
    if (b.size() >= 3 && std::memcmp(b.data(), "ID3", 3) == 0) return true;
    FrameInfo info;
    return b.size() >= 4 && parse_header(b.data(), info);
}

bool probe_mp3(const std::vector<uint8_t>& b, int64_t& frames, int& rate) {
    size_t pos = skip_id3v2(b);
    int64_t total = 0;
    int first_rate = 0;
    while (pos + 4 <= b.size()) {
        FrameInfo info;
        // A frame whose rate differs from the first one's counts as a false match, since the total
        // only makes sense at a single rate.
        if (!parse_header(b.data() + pos, info) || (first_rate != 0 && info.rate != first_rate)) {
            ++pos;  // resynchronise past junk or a trailing tag
            continue;
        }
        if (first_rate == 0) first_rate = info.rate;
        total += info.samples;
        // A last frame cut short still counts in full; the position then lies past the end and the
        // loop stops.
        pos += static_cast<size_t>(info.length);
    }
    // On failure the caller's frames and rate stay untouched.
    if (total == 0) return false;
    frames = total;
    rate = first_rate;
    return true;
}

}  // namespace eng::audio_detail
