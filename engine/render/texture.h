#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/resource.h"
#include "engine/render/image.h"
#include "engine/render/texture_atlas.h"

namespace eng {

class RenderTarget;

// Pixels the renderer can draw from. The CPU copy is the truth; a backend uploads it again
// whenever `get_version()` moves, so an image built pixel by pixel shows after `update`.
class Texture : public Resource {
    ENG_CLASS(Texture)
public:
    explicit Texture(Image image);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> from_image(Image image);
    // Loads once per path; later calls share the texture. Missing files give nullptr and a log line.
    // The images used last stay decoded after their users let go, up to `KeptBytes` of pixels, so a
    // scene built again shows them at once; a file changed on disk since is read again.
    static std::shared_ptr<Texture> load(const std::string& path);
    static constexpr size_t KeptBytes = size_t(16) << 20;

    uint64_t get_id() const { return id_; }
    int get_width() const { return width_; }
    int get_height() const { return height_; }
    Vector2 get_size() const { return {static_cast<double>(width_), static_cast<double>(height_)}; }

    const Image& get_image() const { return image_; }
    void update(Image image);
    uint64_t get_version() const { return version_; }

    // Nearest filtering keeps pixel art crisp; smooth is the default.
    bool is_filter_nearest() const { return nearest_; }
    void set_filter_nearest(bool on) {
        nearest_ = on;
        atlas_stamp = 0;  // packed on a page of the other filtering: looked up again
    }

    // A block of opaque white pixels centred on `texel`, so plain-colour draws can share this texture's
    // batches (font atlases carry one); negative: none.
    void set_white_texel(Vector2 texel) {
        white_texel_ = texel;
        atlas_stamp = 0;  // a texture with a white block draws from itself
    }
    bool has_white_texel() const { return white_texel_.x >= 0 && width_ > 0 && height_ > 0; }
    Vector2 get_white_uv() const { return {white_texel_.x / width_, white_texel_.y / height_}; }

    // Whether every texel of the box (x0, y0 inclusive, x1, y1 exclusive) is fully transparent, so a
    // draw that samples only there leaves the pixels under it as they were. False for a box that
    // leaves the image and for pixels that live on the GPU only.
    bool is_clear(int x0, int y0, int x1, int y1) const;

    // Set when the pixels live on the GPU only (a render target's colour buffer).
    RenderTarget* get_render_target() const { return target_; }

    // Pastes `src` with its top-left at (x, y) into the pixels in place (font atlases grow this way).
    void blit(const Image& src, int x, int y);

    // The pixels pasted since `since_version`, so a backend holding that version re-sends only them;
    // false when more than pastes changed (a new image) or the record was cleared after it.
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
    };
    bool get_changes_since(uint64_t since_version, Region& out) const;
    // A backend has sent the current pixels; the record of pastes starts again.
    void clear_changes() const;

    // Backend bookkeeping: the GPU object, the version it holds and the backend (context) it lives in.
    mutable uint32_t gpu_handle = 0;
    mutable uint64_t gpu_version = 0;
    mutable uint64_t gpu_owner = 0;
    // Atlas bookkeeping: the shared page this image was packed on and where (see TextureAtlas).
    mutable int atlas_page = -1;
    mutable uint64_t atlas_generation = 0;
    mutable uint64_t atlas_version = 0;
    mutable int atlas_x = 0, atlas_y = 0, atlas_width = 0, atlas_height = 0;
    // Where the last look-up found it, good while the atlas's stamp and the pixels are as they
    // were then: most frames draw each image many times and move nothing on the pages.
    mutable uint64_t atlas_stamp = 0;
    mutable TextureAtlas::Place atlas_place;

private:
    friend class RenderTarget;
    Texture(int width, int height, RenderTarget* target);

    uint64_t id_;
    int width_ = 0;
    int height_ = 0;
    Image image_;
    uint64_t version_ = 1;
    mutable uint64_t changes_since_ = 1;
    mutable Region changes_;
    bool nearest_ = false;
    Vector2 white_texel_{-1, -1};
    // Counts of texels with some alpha over each top-left box, made on the first question about them.
    mutable std::vector<uint32_t> shown_sums_;
    mutable uint64_t shown_sums_version_ = 0;
    RenderTarget* target_ = nullptr;
};

using TextureRef = std::shared_ptr<Texture>;

struct ReleasedGpuTexture {
    uint64_t owner;
    uint32_t handle;
};
// GPU textures whose owner died; each GL backend deletes its own on its thread each frame.
std::vector<ReleasedGpuTexture> take_released_gpu_textures();

}  // namespace eng
