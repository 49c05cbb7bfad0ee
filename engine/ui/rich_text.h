#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_types.h"

namespace eng {

// How one stretch of rich text looks; unset parts come from the label's theme.
struct RichTextStyle {
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    int font_size = 0;  // 0: the label's size
    int outline_size = -1;
    std::optional<Color> outline_color;
    std::optional<HAlign> align;
    std::string url;  // the link's meta, empty outside links
    bool wave = false;
    double wave_amplitude = 20.0;
    double wave_frequency = 5.0;
    bool rainbow = false;
    double rainbow_frequency = 1.0;
    double rainbow_saturation = 0.8;
    double rainbow_value = 0.8;

    bool operator==(const RichTextStyle&) const = default;
    bool is_animated() const { return wave || rainbow; }
};

struct RichTextRun {
    std::string text;
    RichTextStyle style;
    bool operator==(const RichTextRun&) const = default;
};

// Bracket markup to runs of text with one style each: [b], [i], [color=name|#rrggbb|#rrggbbaa],
// [font_size=n], [outline_size=n], [outline_color=...], [center], [left], [right], [url] or
// [url=meta], [wave amp= freq=], [rainbow freq= sat= val=], and [lb] / [rb] for literal brackets.
// Values may be quoted. Anything else in brackets, a closing tag that closes nothing and a tag with
// a bad value stay in the text as written; tags left open close at the end.
std::vector<RichTextRun> parse_rich_text(std::string_view markup);

// A colour by name ("red", "gold"), "#rgb", "#rrggbb" or "#rrggbbaa"; nothing when unknown.
std::optional<Color> parse_color_text(std::string_view text);

// Hue (turns, wrapping), saturation and value 0..1 to a colour.
Color color_from_hsv(double h, double s, double v, double alpha = 1.0);

// The text without markup.
std::string rich_text_plain(const std::vector<RichTextRun>& runs);

}  // namespace eng
