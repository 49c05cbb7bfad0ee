/*
 * Turns font files into measured, drawable glyphs through SDL_ttf. A file's bytes are read once
 * and shared; each pixel size of a face is opened on first use and kept, and each glyph is
 * rasterised on its first request, copied onto a shared atlas page and cached with its advance.
 * Measuring and wrapping build on decode_utf8, get_kerning and get_advance, so they need no pixels
 * for plain width sums. A FontVariation owns no face: the same Font methods see its variation_,
 * forward to the base font and add spacing to the result. Where no face can be opened, metrics
 * come back as zero instead of failing.
 */
#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/texture_atlas.h"

namespace eng {

namespace {

constexpr int AtlasSize = TextureAtlas::PAGE_SIZE;
// Clear texels around each glyph, so filtering at its edge reads nothing of its neighbours.
constexpr int GlyphPadding = 1;

// The static's initialiser runs once, so a failed start is logged once and remembered for the rest
// of the run. TTF_WasInit comes first so that a library someone else started is not initialised
// again.
bool ensure_ttf() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        log_error(strf("[Render] cannot start the font library: %s", TTF_GetError()));
        return false;
    }();
    return ok;
}

std::string& fonts_folder_override() {
    static std::string folder;
    return folder;
}

// Glyphs live on the atlas pages the small images share (their white block serves plain rectangles),
// so text, icons and panels batch together.
bool place(int w, int h, TextureRef& page, int& out_x, int& out_y) {
    if (!TextureAtlas::shared().reserve(w + 2 * GlyphPadding, h + 2 * GlyphPadding, page, out_x, out_y))
        return false;
    // The reserved cell includes the padding, so the caller gets the ink's corner inside it. An
    // 8x10 glyph reserves 10x12; a cell at (20, 30) yields (21, 31), leaving one clear texel on
    // each side.
    out_x += GlyphPadding;
    out_y += GlyphPadding;
    return true;
}

using FontBytes = std::shared_ptr<const std::vector<uint8_t>>;

// Each font file's bytes, read once for the whole run: every size and variation of a face opens
// them from memory instead of seeking through the file for each glyph.
FontBytes font_bytes(const std::string& path) {
    static std::map<std::string, FontBytes> read;
    // Failed reads are not stored, so a later call for the same path tries the disk again.
    if (auto it = read.find(path); it != read.end()) return it->second;
    // The upper limit exists because SDL_RWFromConstMem takes the length as an int; a larger file
    // would not survive the cast in open_face.
    auto data = read_file_bytes(path);
    if (!data || data->empty() || data->size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return nullptr;
    FontBytes bytes = std::make_shared<const std::vector<uint8_t>>(std::move(*data));
    read[path] = bytes;
    return bytes;
}

// The face at `size` over bytes that must outlive it; nullptr (TTF_GetError tells why) on failure.
TTF_Font* open_face(const FontBytes& bytes, int size) {
    if (!bytes) {
        // Sets the library's error text by hand, since no SDL call has failed yet and callers
        // print TTF_GetError.
        TTF_SetError("the file cannot be read");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 hands the stream to SDL_ttf, which closes it with the face and also when opening
    // fails, so it is not freed here. The stream does not copy the bytes.
    return rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
}

}  // namespace

// One opened size of a face, with its metrics and rasterised glyphs. The destructor body runs
// before the members are destroyed, so the face is closed while the bytes it reads from still
// exist.
struct Font::SizeData {
    FontBytes bytes;  // what the face reads from, held while it is open
    TTF_Font* ttf = nullptr;
    double ascent = 0, descent = 0, line_skip = 0;
    std::unordered_map<uint32_t, Glyph> glyphs;
    ~SizeData() {
        if (ttf) TTF_CloseFont(ttf);
    }
};

// What makes a Font a variation: the strong reference to the base it forwards to, and the pixels
// added to advances (glyph, space) and to ascent and descent (top, bottom). `face` is the file
// name asked for through set_face, empty when the base was set directly.
struct Font::Variation {
    FontRef base;
    std::string face;
    double glyph = 0, space = 0, top = 0, bottom = 0;
    // The base's glyphs with this variation's advance, by size and codepoint.
    std::unordered_map<uint64_t, Glyph> glyphs;
};

// Defined here because SizeData and Variation are complete types only in this source file, and
// destroying the owned objects needs that.
Font::~Font() = default;

// Null has two meanings: this is no variation, or it is one whose base is missing. Callers
// therefore test variation_ first and then the pointer.
const Font* Font::varied() const { return variation_ ? variation_->base.get() : nullptr; }

// A space gets both amounts: with glyph = 1 and space = 3, ' ' is widened by 4 and 'a' by 1.
double Font::extra_advance(uint32_t codepoint) const {
    if (!variation_) return 0.0;
    return variation_->glyph + (codepoint == ' ' ? variation_->space : 0.0);
}

std::shared_ptr<Font> Font::load(const std::string& path) {
    // Weak references let a font and its opened sizes go when the last user drops it; the next
    // load then builds a new one. The key is the path as written, so two spellings of one file
    // give two fonts.
    static std::map<std::string, std::weak_ptr<Font>> cache;
    if (auto it = cache.find(path); it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    if (!ensure_ttf()) return nullptr;
    // Opening a trial size tells a bad file apart at load time, when nullptr can still be
    // returned. The face is closed again, as size_data opens the sizes that are really used. The
    // bytes outlive the probe because font_bytes keeps its own reference.
    TTF_Font* probe = open_face(font_bytes(path), 16);
    if (!probe) {
        log_error(strf("[Render] cannot open font \"%s\": %s", path.c_str(), TTF_GetError()));
        return nullptr;
    }
    TTF_CloseFont(probe);
    std::shared_ptr<Font> font(new Font());
    font->path_ = path;
    cache[path] = font;
    return font;
}

// Takes effect for later lookups only. The default and mono fonts are searched for once, so the
// folder must be set before their first use to affect them.
void Font::set_fonts_folder(const std::string& folder) { fonts_folder_override() = folder; }

std::string Font::find_font_file(const std::string& file_name) {
    namespace fs = std::filesystem;
    // A face named by a scene is a file of the fonts folders, never a path elsewhere on the machine.
    if (!path_inside(fs::path("fonts"), file_name)) {
        log_error(strf("[Render] font \"%s\" is not a file of the fonts folders", file_name.c_str()));
        return {};
    }
    // Candidates are tried in the order they are added: the override folder, the folders at and
    // above the executable, the working directory, then the system's DejaVu folder.
    std::vector<fs::path> candidates;
    if (!fonts_folder_override().empty()) candidates.push_back(fs::path(fonts_folder_override()) / file_name);
    if (char* base = SDL_GetBasePath()) {
        // Test and tool executables live in subfolders of the build; the assets sit at its top.
        fs::path dir = fs::path(base).lexically_normal();
        SDL_free(base);
        // The base path ends in a separator, which leaves it without a filename, and its
        // parent_path would only strip that separator. Doing so first makes each later step climb
        // a real level: "/a/build/tests/" gives /a/build/tests, then /a/build, /a and the root.
        if (!dir.has_filename()) dir = dir.parent_path();
        for (int up = 0; up < 4 && !dir.empty(); ++up) {
            candidates.push_back(dir / "assets" / "fonts" / file_name);
            // A root is its own parent, so without this test the remaining rounds would add the
            // same folder again.
            if (dir.parent_path() == dir) break;
            dir = dir.parent_path();
        }
    }
    candidates.push_back(fs::path("assets") / "fonts" / file_name);
    candidates.push_back(fs::path("/usr/share/fonts/truetype/dejavu") / file_name);
    std::error_code ec;
    // The error_code overload reports an unreadable candidate as not a file instead of throwing,
    // so the search moves on to the next one.
    for (const auto& c : candidates)
        if (fs::is_regular_file(c, ec)) return c.string();
    return {};
}

std::shared_ptr<Font> Font::get_default() {
    // Never destroyed, like the atlas its glyphs sit on: nothing of it is torn down after the
    // renderer, the atlas or the logger at exit.
    static const auto* font = new std::shared_ptr<Font>([] {
        // A failed search is kept too: later calls return the same null font without looking or
        // logging again.
        std::string path = find_font_file("DejaVuSans.ttf");
        if (path.empty()) log_error("[Render] font \"DejaVuSans.ttf\" not found");
        return path.empty() ? nullptr : load(path);
    }());
    return *font;
}

std::shared_ptr<Font> Font::get_mono() {
    // Never destroyed, like the atlas its glyphs sit on: nothing of it is torn down after the
    // renderer, the atlas or the logger at exit.
    static const auto* font = new std::shared_ptr<Font>([] {
        std::string path = find_font_file("DejaVuSansMono.ttf");
        if (path.empty()) log_error("[Render] font \"DejaVuSansMono.ttf\" not found");
        return path.empty() ? nullptr : load(path);
    }());
    return *font;
}

Font::SizeData& Font::size_data(int size) const {
    // Sizes outside 1..512 share the slot of the nearest limit, so a request for 600 measures and
    // draws as 512.
    size = std::clamp(size, 1, 512);
    auto& slot = sizes_[size];
    // The slot is filled even when the face cannot be opened. It then keeps a null face and zero
    // metrics, so the error is logged once per size and callers must test `ttf` before using it.
    if (!slot) {
        slot = std::make_unique<SizeData>();
        slot->bytes = font_bytes(path_);
        slot->ttf = open_face(slot->bytes, size);
        if (!slot->ttf) {
            log_error(
                strf("[Render] cannot open font \"%s\" at size %d: %s", path_.c_str(), size, TTF_GetError()));
        } else {
            TTF_SetFontHinting(slot->ttf, TTF_HINTING_LIGHT);
            TTF_SetFontKerning(slot->ttf, 1);
            slot->ascent = TTF_FontAscent(slot->ttf);
            // SDL_ttf reports the descent as a negative number below the baseline. It is stored
            // positive so that get_height can add it: an ascent of 15 and a descent of -4 give 19.
            slot->descent = -TTF_FontDescent(slot->ttf);
            slot->line_skip = TTF_FontLineSkip(slot->ttf);
        }
    }
    return *slot;
}

double Font::get_height(int size) const { return get_ascent(size) + get_descent(size); }
double Font::get_line_height(int size) const {
    if (variation_) {
        const Font* base = varied();
        // Adds the same top and bottom that get_ascent and get_descent add one each, so line
        // height and glyph height grow by equal amounts.
        return base ? base->get_line_height(size) + variation_->top + variation_->bottom : 0.0;
    }
    return size_data(size).line_skip;
}
double Font::get_ascent(int size) const {
    if (variation_) return varied() ? varied()->get_ascent(size) + variation_->top : 0.0;
    return size_data(size).ascent;
}
double Font::get_descent(int size) const {
    if (variation_) return varied() ? varied()->get_descent(size) + variation_->bottom : 0.0;
    return size_data(size).descent;
}

bool Font::has_glyph(uint32_t codepoint) const {
    if (variation_) return varied() && varied()->has_glyph(codepoint);
    // Asks the face at size 16, the size load() already proved can be opened, and opens it here if
    // nothing has used it yet.
    auto& d = size_data(16);
    return d.ttf && TTF_GlyphIsProvided32(d.ttf, codepoint) != 0;
}

const Glyph& Font::get_glyph(uint32_t codepoint, int size) const {
    if (variation_) {
        static const Glyph none;
        const Font* base = varied();
        if (!base) return none;
        const double extra = extra_advance(codepoint);
        // Without extra spacing the base's own cached glyph serves, and no second copy is kept.
        if (extra == 0.0) return base->get_glyph(codepoint, size);
        // Packs both values into one key, the size in the upper 32 bits and the codepoint in the
        // lower: 'A' at size 16 is (16 << 32) | 65.
        const uint64_t key = (uint64_t(uint32_t(size)) << 32) | codepoint;
        if (auto it = variation_->glyphs.find(key); it != variation_->glyphs.end()) return it->second;
        // A copy, so the base's cached advance stays as it is for its other users. The texture and
        // uv still point at the base's pixels on the atlas; only the advance differs.
        Glyph g = base->get_glyph(codepoint, size);
        g.advance += extra;
        return variation_->glyphs.emplace(key, std::move(g)).first->second;
    }
    auto& d = size_data(size);
    // The returned reference points into the map. Later insertions do not move an unordered_map's
    // elements, so it stays valid as more glyphs are added.
    if (auto it = d.glyphs.find(codepoint); it != d.glyphs.end()) return it->second;
    Glyph g;
    if (d.ttf) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(d.ttf, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0)
            g.advance = advance;
        // A glyph without ink, such as a space, is not rendered. It is cached with its advance and
        // no texture.
        bool blank = maxx <= minx || maxy <= miny;
        SDL_Surface* surf =
            blank ? nullptr : TTF_RenderGlyph32_Blended(d.ttf, codepoint, SDL_Color{255, 255, 255, 255});
        if (surf) {
            // On a little-endian machine this format lays the bytes out as R, G, B, A, which is
            // why `alpha` reads the fourth byte of a pixel.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(surf);
            if (rgba) {
                // Trim the empty margins the glyph surface carries around the ink.
                SDL_LockSurface(rgba);
                auto alpha = [&](int x, int y) {
                    return static_cast<uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
                };
                // The bounds start inside out, so a surface without a single visible pixel leaves
                // x1 < x0 and is skipped below.
                int x0 = rgba->w, x1 = -1, y0 = rgba->h, y1 = -1;
                for (int y = 0; y < rgba->h; ++y)
                    for (int x = 0; x < rgba->w; ++x)
                        if (alpha(x, y)) {
                            x0 = std::min(x0, x);
                            x1 = std::max(x1, x);
                            y0 = std::min(y0, y);
                            y1 = std::max(y1, y);
                        }
                if (x1 >= x0 && y1 >= y0) {
                    int w = x1 - x0 + 1, h = y1 - y0 + 1;
                    int ax = 0, ay = 0;
                    TextureRef page;
                    // When no atlas page has room the glyph keeps its advance but gets no texture,
                    // and it is cached in that state, so text keeps its spacing.
                    if (place(w, h, page, ax, ay)) {
                        // Rows are copied one by one because the surface's pitch may exceed its
                        // width, while the image is packed at w * 4 bytes per row.
                        Image bits(w, h);
                        for (int y = 0; y < h; ++y)
                            std::memcpy(&bits.data_mut()[static_cast<size_t>(y) * w * 4],
                                        static_cast<uint8_t*>(rgba->pixels) + (y0 + y) * rgba->pitch + x0 * 4,
                                        static_cast<size_t>(w) * 4);
                        // In place: a new glyph costs its own pixels, not a copy of the page.
                        page->blit(bits, ax, ay);
                        g.texture = page;
                        g.uv = Rect2(double(ax) / AtlasSize, double(ay) / AtlasSize, double(w) / AtlasSize,
                                     double(h) / AtlasSize);
                        // The glyph surface's top row is the font's ascent line and its left the pen.
                        g.offset = Vector2(x0, y0 - d.ascent);
                        g.size = Vector2(w, h);
                    }
                }
                SDL_UnlockSurface(rgba);
                SDL_FreeSurface(rgba);
            }
        }
    }
    return d.glyphs.emplace(codepoint, std::move(g)).first->second;
}

double Font::get_kerning(uint32_t prev, uint32_t codepoint, int size) const {
    if (variation_) return varied() ? varied()->get_kerning(prev, codepoint, size) : 0.0;
    auto& d = size_data(size);
    // Zero stands for "no previous character", which is how the measuring loops start a line.
    if (!d.ttf || prev == 0) return 0.0;
    return TTF_GetFontKerningSizeGlyphs32(d.ttf, prev, codepoint);
}

// Turns UTF-8 into codepoints and does not fail: a byte that starts no complete sequence becomes
// U+FFFD and decoding resumes at the very next byte, so one bad byte does not swallow the valid
// text after it.
std::vector<uint32_t> Font::decode_utf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        uint8_t c = static_cast<uint8_t>(s[i]);
        uint32_t cp = 0xFFFD;
        int len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6 || (c >> 4) == 14 || (c >> 3) == 30) {
            len = (c >> 5) == 6 ? 2 : ((c >> 4) == 14 ? 3 : 4);
            // Keeps the lead byte's payload bits: 5, 4 or 3 of them for lengths 2, 3 and 4. For C3
            // A9 the lead gives 3, and (3 << 6) | 0x29 is 0xE9, é.
            uint32_t v = c & (0x3F >> (len - 1));
            // Checked before the loop so that a sequence cut off by the end of the text is not
            // read past it.
            bool ok = i + len <= s.size();
            for (int k = 1; ok && k < len; ++k) {
                uint8_t cc = static_cast<uint8_t>(s[i + k]);
                if ((cc >> 6) != 2) ok = false;
                v = (v << 6) | (cc & 0x3F);
            }
            if (ok)
                cp = v;
            else
                len = 1;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

double Font::get_advance(uint32_t codepoint, int size) const {
    if (variation_) return varied() ? varied()->get_advance(codepoint, size) + extra_advance(codepoint) : 0.0;
    auto& d = size_data(size);
    // Uses a rasterised glyph's advance if there is one, and otherwise asks only for metrics, so
    // measuring text takes no atlas space.
    if (auto it = d.glyphs.find(codepoint); it != d.glyphs.end()) return it->second.advance;
    int advance = 0;
    if (d.ttf && TTF_GlyphMetrics32(d.ttf, codepoint, nullptr, nullptr, nullptr, nullptr, &advance) == 0)
        return advance;
    return 0.0;
}

// Measures the text as a single line; newlines are not breaks here, so callers split at them
// first.
double Font::get_string_width(std::string_view text, int size) const {
    double w = 0.0;
    uint32_t prev = 0;
    for (uint32_t cp : decode_utf8(text)) {
        w += get_kerning(prev, cp, size) + get_advance(cp, size);
        prev = cp;
    }
    return w;
}

Vector2 Font::get_string_size(std::string_view text, int size) const {
    double width = 0.0;
    int lines = 1;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        // At the last line nl is npos, and the huge count that results is cut by substr to the
        // rest of the text. Empty text still counts as one line, and a trailing newline adds
        // another.
        width = std::max(width, get_string_width(text.substr(start, nl - start), size));
        if (nl == std::string_view::npos) break;
        ++lines;
        start = nl + 1;
    }
    return {width, lines * get_line_height(size)};
}

// Splits at newlines, then fills each line greedily with words. If each character is 10 wide and
// max_width is 50, "aa bb cc" gives "aa bb" (exactly 50 still fits) and "cc"; the space at the
// break is dropped.
std::vector<std::string> Font::wrap_lines(std::string_view text, int size, double max_width) const {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (max_width <= 0.0) {
            out.emplace_back(para);
        } else {
            std::string line;
            size_t i = 0;
            bool any = false;
            // The <= lets an empty paragraph run once with an empty word, and lets a trailing
            // space yield a last empty word, which keeps that space in the line.
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                std::string_view word =
                    para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
                // `any` tells the first word from a line that is empty because the paragraph began
                // with a space. In " a" the first word is empty, and the second still gets its
                // space in front.
                std::string candidate =
                    line.empty() && !any ? std::string(word) : line + " " + std::string(word);
                if (!line.empty() && get_string_width(candidate, size) > max_width) {
                    out.push_back(line);
                    line = std::string(word);
                } else {
                    line = candidate;
                }
                any = true;
                // A single word wider than the line is cut where it stops fitting.
                while (get_string_width(line, size) > max_width) {
                    auto cps = decode_utf8(line);
                    size_t bytes = 0, fit_bytes = 0;
                    double w = 0;
                    uint32_t prev = 0;
                    for (size_t k = 0; k < cps.size(); ++k) {
                        size_t len = cps[k] < 0x80 ? 1 : cps[k] < 0x800 ? 2 : cps[k] < 0x10000 ? 3 : 4;
                        w += get_kerning(prev, cps[k], size) + get_glyph(cps[k], size).advance;
                        prev = cps[k];
                        if (w > max_width) break;
                        bytes += len;
                        fit_bytes = bytes;
                    }
                    // Not even the first character fits, so one is taken regardless; otherwise the
                    // loop would cut nothing and never end.
                    if (fit_bytes == 0) {
                        fit_bytes = cps.empty() ? line.size()
                                                : (cps[0] < 0x80      ? 1
                                                   : cps[0] < 0x800   ? 2
                                                   : cps[0] < 0x10000 ? 3
                                                                      : 4);
                        fit_bytes = std::min(fit_bytes, line.size());
                    }
                    // A lone character wider than the line stays whole, which also ends the loop.
                    if (fit_bytes >= line.size()) break;
                    out.push_back(line.substr(0, fit_bytes));
                    // The rest stays in `line`, so following words can join it. At 10 per
                    // character and a width of 25, "abcdef" puts out "ab" and "cd" and goes on
                    // with "ef".
                    line = line.substr(fit_bytes);
                }
                if (sp == std::string_view::npos) break;
                i = sp + 1;
            }
            // Runs for each paragraph, even an empty one, so blank lines survive and the wrapped
            // result has at least one line.
            out.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

// The width is that of the widest wrapped line, which can be less than max_width, or more when a
// single character is wider than it.
Vector2 Font::get_wrapped_size(std::string_view text, int size, double max_width) const {
    auto lines = wrap_lines(text, size, max_width);
    double w = 0.0;
    for (const auto& l : lines) w = std::max(w, get_string_width(l, size));
    return {w, lines.size() * get_line_height(size)};
}

FontVariation::FontVariation() {
    // Must exist before set_base_font, which writes into it. Its presence is also what makes the
    // inherited Font methods forward to the base.
    variation_ = std::make_unique<Variation>();
    set_base_font(nullptr);
}

FontVariation::~FontVariation() = default;

bool FontVariation::set_face(const std::string& file_name) {
    const std::string file = file_name.empty() ? std::string() : find_font_file(file_name);
    FontRef face = file.empty() ? nullptr : load(file);
    if (!file_name.empty() && !face)
        log_error(strf("[Render] font \"%s\" not found; the default face stands in", file_name.c_str()));
    // Clears the stored face name, so the name is assigned afterwards. It is kept even if the file
    // was not found: get_face then returns what was asked for while the default face draws. An
    // empty name selects the default and counts as success.
    set_base_font(face);
    variation_->face = file_name;
    return file_name.empty() || face != nullptr;
}

const std::string& FontVariation::get_face() const { return variation_->face; }

void FontVariation::set_base_font(FontRef base) {
    // The default can itself be null when its file is missing; the variation then measures as zero
    // and returns empty glyphs.
    if (!base) base = get_default();
    variation_->base = std::move(base);
    variation_->face.clear();
    // These copies hold the old base's pixels and advances. Clearing them also ends the life of
    // glyph references handed out for this variation earlier.
    variation_->glyphs.clear();
    path_ = variation_->base ? variation_->base->get_file() : std::string();
}

const FontRef& FontVariation::get_base_font() const { return variation_->base; }

void FontVariation::set_spacing_glyph(double pixels) {
    variation_->glyph = pixels;
    // The spacing is baked into the cached advances, so they must be rebuilt. Top and bottom
    // spacing are added at each query and need no such reset.
    variation_->glyphs.clear();
}
double FontVariation::get_spacing_glyph() const { return variation_->glyph; }
void FontVariation::set_spacing_space(double pixels) {
    variation_->space = pixels;
    variation_->glyphs.clear();
}
double FontVariation::get_spacing_space() const { return variation_->space; }
void FontVariation::set_spacing_top(double pixels) { variation_->top = pixels; }
double FontVariation::get_spacing_top() const { return variation_->top; }
void FontVariation::set_spacing_bottom(double pixels) { variation_->bottom = pixels; }
double FontVariation::get_spacing_bottom() const { return variation_->bottom; }

}  // namespace eng
