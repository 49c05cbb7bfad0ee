#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/resource.h"
#include "engine/render/texture.h"

namespace eng {

struct Glyph {
    double advance = 0.0;
    // Where the glyph's bitmap sits relative to the pen on the baseline.
    Vector2 offset;
    Vector2 size;
    TextureRef texture;  // empty for blank glyphs such as spaces
    Rect2 uv;            // normalised region in the atlas page
};

// A scalable font file, rasterised on demand per pixel size into shared atlas pages. Measuring uses
// the same glyph metrics whether or not a window exists, so layout is identical headless.
class Font : public Resource {
    ENG_CLASS(Font)
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // nullptr with a "[Render] ..." line when the file cannot be opened.
    static std::shared_ptr<Font> load(const std::string& path);
    // DejaVu Sans and DejaVu Sans Mono from the packaged fonts folder.
    static std::shared_ptr<Font> get_default();
    static std::shared_ptr<Font> get_mono();
    // Where packaged fonts are looked for first (tests and tools may point it elsewhere).
    static void set_fonts_folder(const std::string& folder);
    static std::string find_font_file(const std::string& file_name);

    // The font file the glyphs come from (a variation's is its face's).
    const std::string& get_file() const { return path_; }

    double get_height(int size) const;       // ascent + descent
    double get_line_height(int size) const;  // baseline to baseline
    double get_ascent(int size) const;
    double get_descent(int size) const;

    // Width of one line (newlines are not treated specially).
    double get_string_width(std::string_view text, int size) const;
    // Widest line by lines times line height; hard newlines break lines.
    Vector2 get_string_size(std::string_view text, int size) const;
    // Greedy word wrap to `max_width` (<= 0: no wrapping); words wider than the width are split.
    std::vector<std::string> wrap_lines(std::string_view text, int size, double max_width) const;
    Vector2 get_wrapped_size(std::string_view text, int size, double max_width) const;

    bool has_glyph(uint32_t codepoint) const;
    // Rasterises the glyph on first use into an atlas page.
    const Glyph& get_glyph(uint32_t codepoint, int size) const;
    double get_kerning(uint32_t prev, uint32_t codepoint, int size) const;
    // The pen's advance after the glyph, without rasterising it.
    double get_advance(uint32_t codepoint, int size) const;

    // Decodes UTF-8; malformed bytes give U+FFFD and never stop the walk.
    static std::vector<uint32_t> decode_utf8(std::string_view text);

protected:
    Font() = default;
    // A variation draws another font's glyphs with extra spacing around them (FontVariation).
    struct Variation;
    std::unique_ptr<Variation> variation_;
    std::string path_;

private:
    struct SizeData;
    SizeData& size_data(int size) const;
    // The variation's base, or null for a plain font.
    const Font* varied() const;
    double extra_advance(uint32_t codepoint) const;

    mutable std::unordered_map<int, std::unique_ptr<SizeData>> sizes_;
};

using FontRef = std::shared_ptr<Font>;

// A face with its own spacing, as a resource file defines it: the screens' font sizes and the theme
// name these rather than bare font files. The face is a font file name ("DejaVuSans-Bold.ttf") found
// as find_font_file finds it; until one is set, or when it cannot be opened, the default face stands
// in (with a "[Render] ..." line), so text always shows. Spacings are pixels at any size: `glyph` after
// every character, `space` after each space besides, `top` above and `bottom` below every line.
class FontVariation : public Font {
    ENG_CLASS(FontVariation)
public:
    FontVariation();
    ~FontVariation();

    // False (the default face kept) when the file cannot be found or opened.
    bool set_face(const std::string& file_name);
    const std::string& get_face() const;
    // A face made in code; null restores the default face.
    void set_base_font(FontRef base);
    const FontRef& get_base_font() const;

    void set_spacing_glyph(double pixels);
    double get_spacing_glyph() const;
    void set_spacing_space(double pixels);
    double get_spacing_space() const;
    void set_spacing_top(double pixels);
    double get_spacing_top() const;
    void set_spacing_bottom(double pixels);
    double get_spacing_bottom() const;
};

}  // namespace eng
