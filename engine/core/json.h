#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.h"

// JSON text to and from Variant. Objects read as dictionaries in file order, integers as INT,
// numbers with a fraction or exponent as FLOAT. The writer sorts keys by code point.

namespace eng {

// Arrays and objects nested deeper than this are refused by the reader.
constexpr int JSON_MAX_DEPTH = 512;

struct JsonParseResult {
    bool ok = false;
    Variant value;
    std::string error;  // "line 3, column 7: ..." when not ok
    int line = 0;
    int column = 0;
};

JsonParseResult parse_json(std::string_view text);

struct JsonWriteOptions {
    // Pretty output puts one entry per line, indented by one tab per level; compact output has no
    // whitespace at all.
    bool pretty = true;
};

// Kinds JSON lacks are written as their text form (names, vectors, colours) or as arrays of numbers
// (byte arrays); records and objects as null. Reals always carry a '.' or an exponent, so they read
// back as reals; NaN and infinities are written as null.
std::string write_json(const Variant& value, const JsonWriteOptions& options = {});
inline std::string write_json_compact(const Variant& value) { return write_json(value, {.pretty = false}); }

}  // namespace eng
