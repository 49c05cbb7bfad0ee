/*
 * Keeps pixels on the CPU and counts their changes in version_, so the holder of a GPU copy can
 * tell when it is stale. update replaces the whole image and restarts the record of pastes, while
 * blit widens one box of changed pixels that get_changes_since hands out. The destructor gives
 * back the atlas place and queues the GPU handle, which take_released_gpu_textures later passes
 * on.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/kept_resources.h"
#include "engine/core/log.h"
#include "engine/render/texture_atlas.h"

namespace eng {

namespace {

uint64_t next_texture_id() {
    static uint64_t next = 1;
    return next++;
}

std::vector<ReleasedGpuTexture>& released() {
    // Never destroyed: textures held by other statics (font atlases) release into it at exit.
    static auto* list = new std::vector<ReleasedGpuTexture>();
    return *list;
}

}  // namespace

Texture::Texture(Image image)
    : id_(next_texture_id()),
      width_(image.get_width()),
      height_(image.get_height()),
      image_(std::move(image)) {}

Texture::Texture(int width, int height, RenderTarget* target)
    : id_(next_texture_id()), width_(width), height_(height), target_(target) {}

Texture::~Texture() {
    if (atlas_page >= 0) TextureAtlas::shared().release(*this);
    // Only queued here, since a GL object has to be deleted with its context current and the last
    // reference may go anywhere. A render target's texture queues nothing.
    if (gpu_handle != 0 && target_ == nullptr) released().push_back({gpu_owner, gpu_handle});
}

std::shared_ptr<Texture> Texture::from_image(Image image) {
    return std::make_shared<Texture>(std::move(image));
}

namespace {

// Loaded textures by path, and the ones used last, held so a scene built again (the next battle's
// skill icons) shows them without decoding them anew.
KeptResources<Texture>& loaded_textures() {
    static KeptResources<Texture> loaded(Texture::KeptBytes);
    return loaded;
}

}  // namespace

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    KeptResources<Texture>& loaded = loaded_textures();
    if (std::shared_ptr<Texture> kept = loaded.find(path)) return kept;
    // Stamped before the decode: were the file rewritten in between, the kept entry would carry
    // the older stamp and not pass for the new file.
    const FileStamp stamp = file_stamp(path);
    Image img = Image::load(path);
    // Nothing is kept for a failed load, so the next call tries the file again.
    if (img.is_empty()) return nullptr;
    auto tex = from_image(std::move(img));
    const size_t bytes = static_cast<size_t>(tex->get_width()) * static_cast<size_t>(tex->get_height()) * 4;
    loaded.add(path, path, stamp, tex, bytes);
    return tex;
}

void Texture::update(Image image) {
    width_ = image.get_width();
    height_ = image.get_height();
    image_ = std::move(image);
    ++version_;
    // Earlier versions now predate the record, so get_changes_since refuses them and the caller
    // has to send the whole image.
    changes_since_ = version_;
    changes_ = {};
}

void Texture::blit(const Image& src, int x, int y) {
    image_.blit(src, x, y);
    ++version_;
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + src.get_width(), width_), y1 = std::min(y + src.get_height(), height_);
    if (x1 <= x0 || y1 <= y0) return;
    // One box covers all pastes: 8 by 8 pixels at (0, 0) and again at (20, 0) record 28 by 8, the
    // untouched gap included.
    if (changes_.width > 0) {
        x0 = std::min(x0, changes_.x);
        y0 = std::min(y0, changes_.y);
        x1 = std::max(x1, changes_.x + changes_.width);
        y1 = std::max(y1, changes_.y + changes_.height);
    }
    changes_ = {x0, y0, x1 - x0, y1 - y0};
}

bool Texture::is_clear(int x0, int y0, int x1, int y1) const {
    if (target_ || image_.is_empty() || x0 < 0 || y0 < 0 || x1 > width_ || y1 > height_ || x0 >= x1 ||
        y0 >= y1)
        return false;
    // The extra row and column of zeros let boxes at the left or top edge use the same four
    // look-ups.
    const size_t stride = static_cast<size_t>(width_) + 1;
    if (shown_sums_version_ != version_) {
        shown_sums_.assign(stride * (static_cast<size_t>(height_) + 1), 0);
        const uint8_t* px = image_.data().data();
        for (int y = 0; y < height_; ++y) {
            uint32_t row = 0;
            for (int x = 0; x < width_; ++x) {
                row += px[(static_cast<size_t>(y) * width_ + x) * 4 + 3] != 0;
                shown_sums_[(y + 1) * stride + x + 1] = shown_sums_[y * stride + x + 1] + row;
            }
        }
        shown_sums_version_ = version_;
    }
    auto at = [&](int x, int y) { return shown_sums_[static_cast<size_t>(y) * stride + x]; };
    // The unsigned sum may wrap below zero halfway; adding the shared corner back undoes it.
    return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) == 0;
}

bool Texture::get_changes_since(uint64_t since_version, Region& out) const {
    if (since_version < changes_since_ || since_version > version_) return false;
    out = changes_;
    return true;
}

void Texture::clear_changes() const {
    changes_since_ = version_;
    changes_ = {};
}

std::vector<ReleasedGpuTexture> take_released_gpu_textures() {
    std::vector<ReleasedGpuTexture> out;
    out.swap(released());
    return out;
}

}  // namespace eng
