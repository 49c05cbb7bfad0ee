/*
 * Turns bracket markup into runs of text that each carry one style, and holds the colour helpers
 * that go with it. parse_rich_text walks the markup once, keeping a stack of open tags and a
 * current style computed from it. split_tag takes a tag apart and apply checks it and writes it
 * into a style; whatever they refuse is kept as plain text. Text gathers in a buffer that must be
 * flushed into a run before the style changes, or it would take on the wrong look.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

namespace eng {

namespace {

struct Tag {
    std::string name;
    std::string value;  // after name=
    std::map<std::string, std::string, std::less<>> args;
};

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Only a matching pair of quotes is removed; a lone or mismatched quote stays part of the value.
std::string unquote(std::string_view s) {
    s = trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return std::string(s);
}

// "name=value key=value" with values optionally quoted.
Tag split_tag(std::string_view body) {
    Tag tag;
    size_t i = 0;
    // Reads from i up to a space outside quotes, or up to '=' when asked. Quotes stay in the token
    // for unquote to strip, so "a b" in quotes remains one value; an unclosed quote runs to the
    // end of the tag.
    auto read_token = [&](bool stop_at_eq) {
        std::string out;
        char quote = 0;
        while (i < body.size()) {
            char ch = body[i];
            if (quote) {
                out.push_back(ch);
                if (ch == quote) quote = 0;
            } else if (ch == '"' || ch == '\'') {
                quote = ch;
                out.push_back(ch);
            } else if (ch == ' ' || (stop_at_eq && ch == '=')) {
                break;
            } else {
                out.push_back(ch);
            }
            ++i;
        }
        return out;
    };
    tag.name = read_token(true);
    if (i < body.size() && body[i] == '=') {
        ++i;
        tag.value = unquote(read_token(false));
    }
    while (i < body.size()) {
        while (i < body.size() && body[i] == ' ') ++i;
        std::string key = read_token(true);
        // Trailing spaces or a stray '=' give an empty key. The loop has to end here, because
        // read_token does not move past a '=' it stops at.
        if (key.empty()) break;
        std::string value;
        if (i < body.size() && body[i] == '=') {
            ++i;
            value = unquote(read_token(false));
        }
        tag.args[key] = value;
    }
    return tag;
}

bool parse_number(std::string_view s, double& out) {
    s = trim(s);
    if (s.empty()) return false;
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up, so "12px" is refused even though it begins with a number.
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// A whole number may be written with a fraction part of zero: "12.0" passes and "12.5" does not.
// The output is written only on success.
bool parse_int(std::string_view s, int lo, int hi, int& out) {
    double v;
    if (!parse_number(s, v) || v != static_cast<int>(v) || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// Applies a tag to a style; false when the tag is not one of ours or its value is bad.
bool apply(const Tag& t, RichTextStyle& s) {
    const std::string& n = t.name;
    // Tags that take neither value nor arguments return this, so [b=1] is refused. The style is
    // already changed by then, which is why a caller testing a tag must pass a copy.
    bool bare = t.value.empty() && t.args.empty();
    if (n == "b") return s.bold = true, bare;
    if (n == "i") return s.italic = true, bare;
    if (n == "center" || n == "left" || n == "right") {
        s.align = n == "center" ? HAlign::CENTER : n == "left" ? HAlign::LEFT : HAlign::RIGHT;
        return bare;
    }
    if (n == "color" || n == "outline_color") {
        auto c = parse_color_text(t.value);
        if (!c) return false;
        (n == "color" ? s.color : s.outline_color) = c;
        return true;
    }
    if (n == "font_size") return parse_int(t.value, 1, 512, s.font_size);
    if (n == "outline_size") return parse_int(t.value, 0, 64, s.outline_size);
    if (n == "url") {
        s.url = t.value;
        return true;
    }
    auto number_arg = [&](const char* key, double& out) {
        auto it = t.args.find(key);
        // A missing argument counts as success and keeps the style's default; only one that is
        // present but not a number spoils the tag. Unknown argument names are ignored.
        return it == t.args.end() || parse_number(it->second, out);
    };
    if (n == "wave") {
        s.wave = true;
        return t.value.empty() && number_arg("amp", s.wave_amplitude) && number_arg("freq", s.wave_frequency);
    }
    if (n == "rainbow") {
        s.rainbow = true;
        return t.value.empty() && number_arg("freq", s.rainbow_frequency) &&
               number_arg("sat", s.rainbow_saturation) && number_arg("val", s.rainbow_value);
    }
    return false;
}

// A tag still waiting for its closing tag, kept in full so that the style can be recomputed from
// the stack.
struct Open {
    Tag tag;
    bool url_from_text = false;
    size_t text_start = 0;  // where the link's own text begins, for [url]meta[/url]
};

}  // namespace

std::optional<Color> parse_color_text(std::string_view text) {
    std::string_view s = trim(text);
    // Six or eight hex digits stand for a colour without the leading mark too ("ffb347").
    const bool bare_hex =
        (s.size() == 6 || s.size() == 8) && std::all_of(s.begin(), s.end(), [](char ch) {
            return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
        });
    if (bare_hex || (!s.empty() && s.front() == '#')) {
        std::string_view hex = bare_hex ? s : s.substr(1);
        auto digit = [](char ch) -> int {
            if (ch >= '0' && ch <= '9') return ch - '0';
            if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
            if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
            return -1;
        };
        // All digits are checked first, so the helpers below never compute with -1.
        for (char ch : hex)
            if (digit(ch) < 0) return std::nullopt;
        auto byte = [&](size_t i) { return digit(hex[i]) * 16 + digit(hex[i + 1]); };
        if (hex.size() == 3 || hex.size() == 4) {
            // Multiplying by 17 repeats the digit, as the short form means: f gives 255 and 8
            // gives 136, the same as 88.
            auto nib = [&](size_t i) { return digit(hex[i]) * 17; };
            return Color::from_rgba8(nib(0), nib(1), nib(2), hex.size() == 4 ? nib(3) : 255);
        }
        if (hex.size() == 6) return Color::from_rgba8(byte(0), byte(2), byte(4));
        if (hex.size() == 8) return Color::from_rgba8(byte(0), byte(2), byte(4), byte(6));
        return std::nullopt;
    }
    // Built once, on the first lookup. Keys must be lower case, since the text is lowered before
    // the search.
    static const std::map<std::string, Color, std::less<>> names = {
        {"white", Color(1, 1, 1)},
        {"black", Color(0, 0, 0)},
        {"red", Color(1, 0, 0)},
        {"green", Color(0, 1, 0)},
        {"blue", Color(0, 0, 1)},
        {"yellow", Color(1, 1, 0)},
        {"cyan", Color(0, 1, 1)},
        {"aqua", Color(0, 1, 1)},
        {"magenta", Color(1, 0, 1)},
        {"fuchsia", Color(1, 0, 1)},
        {"orange", Color::from_rgba8(255, 165, 0)},
        {"purple", Color::from_rgba8(160, 32, 240)},
        {"pink", Color::from_rgba8(255, 192, 203)},
        {"gold", Color::from_rgba8(255, 215, 0)},
        {"gray", Color::from_rgba8(190, 190, 190)},
        {"grey", Color::from_rgba8(190, 190, 190)},
        {"silver", Color::from_rgba8(192, 192, 192)},
        {"lime", Color::from_rgba8(50, 205, 50)},
        {"brown", Color::from_rgba8(165, 42, 42)},
        {"maroon", Color::from_rgba8(176, 48, 96)},
        {"navy", Color::from_rgba8(0, 0, 128)},
        {"teal", Color::from_rgba8(0, 128, 128)},
        {"olive", Color::from_rgba8(128, 128, 0)},
        {"crimson", Color::from_rgba8(220, 20, 60)},
        {"coral", Color::from_rgba8(255, 127, 80)},
        {"salmon", Color::from_rgba8(250, 128, 114)},
        {"violet", Color::from_rgba8(238, 130, 238)},
        {"indigo", Color::from_rgba8(75, 0, 130)},
        {"skyblue", Color::from_rgba8(135, 206, 235)},
        {"navajo_white", Color::from_rgba8(255, 222, 173)},
        {"indian_red", Color::from_rgba8(205, 92, 92)},
        {"lime_green", Color::from_rgba8(50, 205, 50)},
        {"medium_purple", Color::from_rgba8(147, 112, 219)},
        {"transparent", Color(1, 1, 1, 0)},
    };
    std::string lower(s);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    auto it = names.find(lower);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

std::vector<RichTextRun> parse_rich_text(std::string_view markup) {
    std::vector<RichTextRun> runs;
    std::vector<Open> stack;
    RichTextStyle style;
    std::string pending;
    std::string plain;  // every character so far, for [url]meta[/url]
    int links = 0;

    // Text whose style equals the last run's is joined to it, so "a[b][/b]b" comes out as the
    // single run "ab".
    auto flush = [&] {
        if (pending.empty()) return;
        if (!runs.empty() && runs.back().style == style)
            runs.back().text += pending;
        else
            runs.push_back({pending, style});
        pending.clear();
    };
    auto literal = [&](std::string_view s) {
        pending += s;
        plain += s;
    };
    // Starting again from the defaults lets any tag be removed, not just the newest. Later tags
    // win: after [color=red]a[color=blue]b[/color] the style is red again.
    auto rebuild = [&] {
        style = RichTextStyle();
        for (const Open& o : stack) apply(o.tag, style);
    };

    size_t i = 0;
    while (i < markup.size()) {
        char ch = markup[i];
        if (ch != '[') {
            size_t next = markup.find('[', i);
            if (next == std::string_view::npos) next = markup.size();
            literal(markup.substr(i, next - i));
            i = next;
            continue;
        }
        size_t close = markup.find(']', i + 1);
        size_t reopen = markup.find('[', i + 1);
        // A bracket that never closes, or that meets another '[' first, is plain text. Only this
        // one character is consumed, so "[[b]x" gives "[" followed by a bold x.
        if (close == std::string_view::npos || (reopen != std::string_view::npos && reopen < close)) {
            literal("[");
            ++i;
            continue;
        }
        std::string_view body = markup.substr(i + 1, close - i - 1);
        std::string_view whole = markup.substr(i, close - i + 1);
        i = close + 1;
        if (body == "lb") {
            literal("[");
            continue;
        }
        if (body == "rb") {
            literal("]");
            continue;
        }
        if (!body.empty() && body.front() == '/') {
            std::string name(trim(body.substr(1)));
            // Searching from the top finds the innermost open tag of that name. Tags may cross: in
            // "[b][i]x[/b]y" the y stays italic.
            auto it =
                std::find_if(stack.rbegin(), stack.rend(), [&](const Open& o) { return o.tag.name == name; });
            if (it == stack.rend()) {
                literal(whole);
                continue;
            }
            // Must come before the link step below, which only reaches text already in runs, and
            // before the style is rebuilt.
            flush();
            // base() points one past the element found, hence the - 1.
            size_t at = size_t(std::distance(stack.begin(), it.base()) - 1);
            if (stack[at].url_from_text) {
                // [url]meta[/url]: the link's text is its meta too.
                std::string meta = plain.substr(stack[at].text_start);
                for (RichTextRun& r : runs)
                    if (r.style.url == stack[at].tag.value) r.style.url = meta;
            }
            stack.erase(stack.begin() + long(at));
            rebuild();
            continue;
        }
        Tag tag = split_tag(body);
        // Tried on a copy, because apply can change the style even when it refuses the tag.
        RichTextStyle probe = style;
        if (tag.name.empty() || !apply(tag, probe)) {
            literal(whole);
            continue;
        }
        flush();
        // plain also counts text not yet flushed, so its length is where the tag's own text will
        // begin.
        Open open{tag, false, plain.size()};
        if (tag.name == "url" && tag.value.empty()) {
            // Stands in until the closing tag gives the meta.
            open.url_from_text = true;
            // The running number keeps nested links apart. In "[url]a[url]b[/url]c[/url]" the run
            // b gets the meta "b", while a and c get "abc".
            open.tag.value = "\x01" + std::to_string(++links);
        }
        stack.push_back(open);
        rebuild();
    }
    flush();
    // Links left open get their meta here, from all the text up to the end.
    for (size_t k = 0; k < stack.size(); ++k) {
        if (!stack[k].url_from_text) continue;
        std::string meta = plain.substr(stack[k].text_start);
        for (RichTextRun& r : runs)
            if (r.style.url == stack[k].tag.value) r.style.url = meta;
    }
    return runs;
}

Color color_from_hsv(double h, double s, double v, double a) {
    h = (h - std::floor(h)) * 6;
    // The remainder covers a tiny negative hue, where h - floor(h) can round up to 1 and give 6.
    // Normally the hue just wraps: -0.25 becomes 0.75, or 4.5 sixths, so i is 4 and f is 0.5.
    int i = int(h) % 6;
    double f = h - std::floor(h);
    // p is the lowest channel, q falls and t rises across a sixth, so neighbouring cases meet
    // without a jump in colour.
    double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    switch (i) {
        case 0: return {v, t, p, a};
        case 1: return {q, v, p, a};
        case 2: return {p, v, t, a};
        case 3: return {p, q, v, a};
        case 4: return {t, p, v, a};
        default: return {v, p, q, a};
    }
}

// Brackets kept as text come back unescaped, so parsing the result again could read them as tags.
std::string rich_text_plain(const std::vector<RichTextRun>& runs) {
    std::string out;
    for (const RichTextRun& r : runs) out += r.text;
    return out;
}

}  // namespace eng
