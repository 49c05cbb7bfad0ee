#pragma once

#include <string>

#include "engine/core/math.h"

// What the figure reader and writer share: the file's version and how it writes colours.

namespace eng::figure_file {

constexpr int FormatVersion = 1;

// "rrggbb" or "rrggbbaa"; false for anything else.
bool parse_hex_color(const std::string& text, Color& out);
// Always "rrggbbaa".
std::string hex_color(const Color& c);

}  // namespace eng::figure_file
