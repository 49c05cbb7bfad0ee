/*
 * Keeps pictures as tightly packed RGBA bytes and moves them between memory and image files
 * through SDL. Pixel (x, y) starts at byte (y * width + x) * 4, and the drawing methods rely on
 * the buffer being exactly width * height * 4 bytes long. Loading checks the size twice, before
 * decoding where a PNG header gives it and again on the decoded surface, then converts to this
 * layout and hands the rows to set_data.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Adding 0.5 rounds to nearest instead of truncating: 0.5 becomes 128, and 1.0 gives 255.5, cut to
// 255.
uint8_t to_byte(double v) {
    v = clamp(v, 0.0, 1.0);
    return static_cast<uint8_t>(v * 255.0 + 0.5);
}

// The largest image file read; the game's own are a few kilobytes.
constexpr size_t MaxImageFileBytes = size_t(64) << 20;

// The side limits are tested before the product, so huge header values cannot overflow it. Both
// limits matter: 8192 x 2048 just fits MaxPixels, while 8192 x 8192 passes the side test and is
// refused on area.
bool size_allowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= Image::MaxSide && height <= Image::MaxSide &&
           width * height <= Image::MaxPixels;
}

// A PNG's declared size, from its header, so a small file cannot make the decoder allocate gigabytes.
bool png_size(const std::vector<uint8_t>& bytes, int64_t& width, int64_t& height) {
    static const uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach exactly to the end of the height field. False means only that no size was
    // found here, not that the image is bad.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), Signature, 8) != 0) return false;
    // PNG integers are big-endian: bytes 0, 0, 2, 0 read as 512. Widening first keeps a high top
    // byte from turning the result negative.
    auto be32 = [&](size_t at) {
        return (int64_t(bytes[at]) << 24) | (int64_t(bytes[at + 1]) << 16) | (int64_t(bytes[at + 2]) << 8) |
               int64_t(bytes[at + 3]);
    };
    // The signature takes 8 bytes, the chunk length 4 and the chunk type 4, so the width starts at
    // 16.
    width = be32(16);
    height = be32(20);
    return true;
}

}  // namespace

// A size of zero or less leaves the image empty, with both sides 0.
Image::Image(int width, int height, Color fill_color) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<size_t>(width) * height * 4);
    fill(fill_color);
}

void Image::set_pixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = to_byte(c.r);
    p[1] = to_byte(c.g);
    p[2] = to_byte(c.b);
    p[3] = to_byte(c.a);
}

Color Image::get_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0, 0, 0, 0);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::from_rgba8(p[0], p[1], p[2], p[3]);
}

void Image::fill(Color c) {
    uint8_t px[4] = {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], px, 4);
}

// Bytes are replaced, alpha included; nothing is blended.
void Image::blit(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height_; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= height_) continue;
        // The visible span in source columns. For a 30-wide source on a 100-wide image, x = -10
        // gives 10 to 30, landing at column 0, and x = 90 gives 0 to 10. A source wholly off one
        // side gives an empty span.
        int sx0 = std::max(0, -x);
        int sx1 = std::min(src.width_, width_ - x);
        if (sx1 <= sx0) continue;
        std::memcpy(&pixels_[(static_cast<size_t>(dy) * width_ + x + sx0) * 4],
                    &src.pixels_[(static_cast<size_t>(sy) * src.width_ + sx0) * 4],
                    static_cast<size_t>(sx1 - sx0) * 4);
    }
}

void Image::set_data(int width, int height, std::vector<uint8_t> rgba) {
    // The sign tests come first because a negative side cast to size_t would become enormous.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        *this = Image();
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

void Image::flip_rows() {
    size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Rows are swapped in pairs up to the middle: with 5 rows, 0 swaps with 4 and 1 with 3, and
    // row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &pixels_[y * row];
        uint8_t* b = &pixels_[(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

Image Image::load(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = read_file_bytes(path, MaxImageFileBytes);
    if (!bytes) {
        log_error(strf("[Render] cannot load image \"%s\"", path.c_str()));
        return {};
    }
    int64_t width = 0, height = 0;
    // Other formats give no size here and go on to the decoder; the check on the decoded surface
    // covers them.
    if (png_size(*bytes, width, height) && !size_allowed(width, height)) {
        log_error(strf(
            "[Render] image \"%s\" declares %lld x %lld pixels, more than an image may hold; not decoded",
            path.c_str(), static_cast<long long>(width), static_cast<long long>(height)));
        return {};
    }
    // SDL reads straight from bytes without copying, so the vector must outlive the decoding. The
    // 1 passed to IMG_Load_RW makes it close the source, on failure too.
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* loaded = source ? IMG_Load_RW(source, 1) : nullptr;
    if (!loaded) {
        log_error(strf("[Render] cannot load image \"%s\": %s", path.c_str(), IMG_GetError()));
        return {};
    }
    if (!size_allowed(loaded->w, loaded->h)) {
        log_error(strf("[Render] image \"%s\" is %d x %d pixels, more than an image may hold", path.c_str(),
                       loaded->w, loaded->h));
        SDL_FreeSurface(loaded);
        return {};
    }
    // On little-endian machines this packed format lies in memory as R, G, B, A, the order Image
    // keeps.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log_error(strf("[Render] cannot convert image \"%s\": %s", path.c_str(), SDL_GetError()));
        return {};
    }
    Image img;
    std::vector<uint8_t> data(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may include padding, which set_data's exact
    // size check does not allow.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&data[static_cast<size_t>(y) * rgba->w * 4],
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    img.set_data(rgba->w, rgba->h, std::move(data));
    SDL_FreeSurface(rgba);
    return img;
}

bool Image::save_png(const std::string& path) const {
    if (is_empty()) {
        log_error(strf("[Render] cannot save an empty image to \"%s\"", path.c_str()));
        return false;
    }
    // The surface borrows pixels_ instead of copying, so freeing it later leaves the image's
    // buffer alone. The const_cast is there only because SDL takes a non-const pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_,
                                                        32, width_ * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        log_error(strf("[Render] cannot save image \"%s\": %s", path.c_str(), SDL_GetError()));
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) log_error(strf("[Render] cannot save image \"%s\": %s", path.c_str(), IMG_GetError()));
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng
