#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// A picture held in memory as 8-bit RGBA rows, top row first.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color(0, 0, 0, 0));

    int get_width() const { return width_; }
    int get_height() const { return height_; }
    Vector2i get_size() const { return {width_, height_}; }
    bool is_empty() const { return width_ <= 0 || height_ <= 0; }

    // Out-of-range pixels are ignored on write and read as transparent black.
    void set_pixel(int x, int y, Color c);
    Color get_pixel(int x, int y) const;
    void fill(Color c);
    // Copies `src` with its top-left corner at (x, y), clipped to this image.
    void blit(const Image& src, int x, int y);

    const std::vector<uint8_t>& data() const { return pixels_; }
    std::vector<uint8_t>& data_mut() { return pixels_; }
    // Takes ownership of tightly packed RGBA rows; a size mismatch leaves an empty image.
    void set_data(int width, int height, std::vector<uint8_t> rgba);
    void flip_rows();

    // PNG and other SDL_image formats; a failure logs "[Render] ..." and gives an empty image. A file
    // declaring more than `MaxSide` pixels a side or `MaxPixels` in all is refused before decoding.
    static constexpr int MaxSide = 8192;
    static constexpr int64_t MaxPixels = int64_t(4096) * 4096;
    static Image load(const std::string& path);
    bool save_png(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace eng
