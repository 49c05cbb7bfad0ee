/*
 * Converts colours between hex text and Color, where six digits mean opaque and eight carry their
 * own alpha.
 */
#include "engine/anim/figure_format.h"

#include <cmath>

#include "engine/core/log.h"

namespace eng::figure_file {

bool parse_hex_color(const std::string& text, Color& out) {
    if (text.size() != 6 && text.size() != 8) return false;
    uint32_t v = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * 16 + uint32_t(d);
    }
    // An opaque alpha byte goes below the blue one: "ff8000" becomes 0xff8000ff.
    if (text.size() == 6) v = (v << 8) | 0xFF;
    out = Color::hex(v);
    return true;
}

std::string hex_color(const Color& c) {
    // Clamping keeps each channel to two digits; 0.5 gives 127.5, which rounds to 128, "80".
    auto byte = [](double x) { return int(std::lround(clamp(x, 0.0, 1.0) * 255.0)); };
    return strf("%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

}  // namespace eng::figure_file
