#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/variant.h"

// The binary value codec: a self-describing, little-endian encoding of every Variant kind
// (layout in engine/core/value_codec.md). Save files use FULL; the co-op wire uses WIRE,
// which admits no records. Object references are never encoded: they are written as nil.

namespace eng {

enum class CodecMode { FULL, WIRE };

// Containers and records nested deeper than this are refused by the encoder and the decoder.
constexpr int CODEC_MAX_DEPTH = 128;
// Names stay interned for the whole run: WIRE decoding may add at most this many new ones over the
// run, so a peer cannot grow the process without bound; past it a message is refused.
constexpr size_t CODEC_MAX_WIRE_NAMES = 65536;

struct DecodeResult {
    bool ok = false;
    Variant value;
    std::string error;  // empty when ok
};

// Appends the encoding of `value` to `out`. On failure (a record in WIRE mode, nesting beyond
// CODEC_MAX_DEPTH, e.g. a container that holds itself) `out` is left as it was and `error` says why.
bool encode_value_into(const Variant& value, CodecMode mode, std::vector<uint8_t>& out,
                       std::string* error = nullptr);
// The encoding of `value`; empty (with a "[Codec] ..." error line) when it cannot be encoded.
std::vector<uint8_t> encode_value(const Variant& value, CodecMode mode = CodecMode::FULL);

// Decodes exactly one value filling all of `bytes`. Never trusts a count: hostile bytes give
// ok = false and an error text, never a crash or a huge allocation.
DecodeResult decode_value(std::span<const uint8_t> bytes, CodecMode mode = CodecMode::FULL);

}  // namespace eng
