#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/log.h"

namespace eng {

namespace {

uint8_t to_byte(double v) {
    v = clamp(v, 0.0, 1.0);
    return static_cast<uint8_t>(v * 255.0 + 0.5);
}

}  // namespace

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

void Image::blit(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height_; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= height_) continue;
        int sx0 = std::max(0, -x);
        int sx1 = std::min(src.width_, width_ - x);
        if (sx1 <= sx0) continue;
        std::memcpy(&pixels_[(static_cast<size_t>(dy) * width_ + x + sx0) * 4],
                    &src.pixels_[(static_cast<size_t>(sy) * src.width_ + sx0) * 4],
                    static_cast<size_t>(sx1 - sx0) * 4);
    }
}

void Image::set_data(int width, int height, std::vector<uint8_t> rgba) {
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
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &pixels_[y * row];
        uint8_t* b = &pixels_[(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

Image Image::load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        log_error(strf("[Render] cannot load image \"%s\": %s", path.c_str(), IMG_GetError()));
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log_error(strf("[Render] cannot convert image \"%s\": %s", path.c_str(), SDL_GetError()));
        return {};
    }
    Image img;
    std::vector<uint8_t> data(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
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
