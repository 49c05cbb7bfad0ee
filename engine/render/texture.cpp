#include "engine/render/texture.h"

#include <algorithm>
#include <filesystem>
#include <list>
#include <map>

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
    if (gpu_handle != 0 && target_ == nullptr) released().push_back({gpu_owner, gpu_handle});
}

std::shared_ptr<Texture> Texture::from_image(Image image) {
    return std::make_shared<Texture>(std::move(image));
}

namespace {

// What a loaded file looked like, so a kept image whose file changed since is read again.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const FileStamp&) const = default;
};

FileStamp stamp_of(const std::string& path) {
    std::error_code error;
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(path, error);
    if (error) return {};
    stamp.written = std::filesystem::last_write_time(path, error);
    return error ? FileStamp{} : stamp;
}

// Loaded textures by path, and the ones used last, held so a scene built again (the next battle's
// skill icons) shows them without decoding them anew.
struct LoadedTextures {
    struct Entry {
        std::weak_ptr<Texture> texture;
        FileStamp stamp;
        // Set while the entry is among the kept, at `order` in the list of them.
        std::shared_ptr<Texture> held;
        size_t held_bytes = 0;
        std::list<std::string>::iterator order;
    };
    std::map<std::string, Entry, std::less<>> by_path;
    // Paths of the kept textures, the one used last first.
    std::list<std::string> recent;
    size_t held_bytes = 0;

    void keep(Entry& entry, const std::string& path, std::shared_ptr<Texture> texture) {
        if (entry.held) {
            recent.splice(recent.begin(), recent, entry.order);
            return;
        }
        const size_t bytes =
            static_cast<size_t>(texture->get_width()) * static_cast<size_t>(texture->get_height()) * 4;
        if (bytes > Texture::KeptBytes) return;
        entry.held = std::move(texture);
        entry.held_bytes = bytes;
        entry.order = recent.insert(recent.begin(), path);
        held_bytes += bytes;
        while (held_bytes > Texture::KeptBytes) let_go(by_path.find(recent.back())->second);
    }
    void let_go(Entry& entry) {
        if (!entry.held) return;
        held_bytes -= entry.held_bytes;
        entry.held.reset();
        recent.erase(entry.order);
    }
};

LoadedTextures& loaded_textures() {
    static LoadedTextures loaded;
    return loaded;
}

}  // namespace

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    LoadedTextures& loaded = loaded_textures();
    auto it = loaded.by_path.find(path);
    if (it != loaded.by_path.end()) {
        LoadedTextures::Entry& entry = it->second;
        if (std::shared_ptr<Texture> alive = entry.texture.lock()) {
            // Held by the cache alone, the file may have changed since it was read.
            const bool only_kept = entry.held && alive.use_count() == 2;
            if (!only_kept || stamp_of(path) == entry.stamp) {
                loaded.keep(entry, path, alive);
                return alive;
            }
        }
        loaded.let_go(entry);
    }
    const FileStamp stamp = stamp_of(path);
    Image img = Image::load(path);
    if (img.is_empty()) return nullptr;
    auto tex = from_image(std::move(img));
    if (it == loaded.by_path.end()) it = loaded.by_path.emplace(path, LoadedTextures::Entry{}).first;
    it->second.texture = tex;
    it->second.stamp = stamp;
    loaded.keep(it->second, path, tex);
    return tex;
}

void Texture::update(Image image) {
    width_ = image.get_width();
    height_ = image.get_height();
    image_ = std::move(image);
    ++version_;
    changes_since_ = version_;
    changes_ = {};
}

void Texture::blit(const Image& src, int x, int y) {
    image_.blit(src, x, y);
    ++version_;
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + src.get_width(), width_), y1 = std::min(y + src.get_height(), height_);
    if (x1 <= x0 || y1 <= y0) return;
    if (changes_.width > 0) {
        x0 = std::min(x0, changes_.x);
        y0 = std::min(y0, changes_.y);
        x1 = std::max(x1, changes_.x + changes_.width);
        y1 = std::max(y1, changes_.y + changes_.height);
    }
    changes_ = {x0, y0, x1 - x0, y1 - y0};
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
