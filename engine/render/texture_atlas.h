#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Texture;

// Shared pages for small images (interface frames, icons, figure parts, particles) and the fonts'
// glyphs, so that most draws of a screen read one texture and batch together. An image is packed the first
// time it is drawn without a repeat or a shader, with its edge pixels copied around it so filtering at its
// border reads what clamping would. Each page keeps a white block for plain-colour draws.
class TextureAtlas {
public:
    static constexpr int PAGE_SIZE = 1024;
    // Larger images keep their own texture.
    static constexpr int MAX_IMAGE_SIDE = 256;
    static constexpr int PADDING = 2;
    static constexpr int MAX_PAGES = 8;

    // Where a packed image lies: its page and its uv rectangle there.
    struct Place {
        const Texture* page = nullptr;
        float u0 = 0, v0 = 0, du = 1, dv = 1;
    };

    static TextureAtlas& shared();

    // The page place of `texture`, packing it (or its changed pixels) now; false when it draws from
    // its own texture (too large, no pixels, a view's picture, every page full).
    bool locate(const Texture& texture, Place& out);
    // Moves whenever a place found earlier may no longer hold (a page started again, the pages
    // forgotten, packing switched on or off).
    uint64_t get_stamp() const { return stamp_; }

    // A lasting region of a smooth page for pixels pasted in place (glyphs); false only when the
    // region is larger than a page. Glyph pages are not counted against the page limit.
    bool reserve(int width, int height, std::shared_ptr<Texture>& page, int& x, int& y);

    // Off: every image draws from its own texture (comparisons, tools); glyphs still share pages.
    void set_enabled(bool on) {
        if (on != enabled_) ++stamp_;
        enabled_ = on;
    }
    bool is_enabled() const { return enabled_; }

    int get_page_count() const { return static_cast<int>(pages_.size()); }
    const Texture* get_page(int index) const;
    // Images packed on a page and still alive.
    int get_page_images(int index) const;
    // Forgets every page (images pack again when next drawn).
    void clear();

    // A packed texture is going away; a page whose images are all gone starts empty.
    void release(const Texture& texture);

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    struct Page {
        std::shared_ptr<Texture> texture;
        std::vector<Shelf> shelves;
        int bottom = 0;
        int live = 0;
        bool lasting = false;  // holds glyphs: never starts empty
        uint64_t generation = 0;
        bool nearest = false;
    };

    TextureAtlas() = default;
    bool allocate(Page& page, int w, int h, int& x, int& y);
    void reset(Page& page);
    void paste(Page& page, const Texture& texture, int x, int y);
    Page& add_page(bool nearest);
    bool locate_again(const Texture& texture, Place& out);

    std::vector<Page> pages_;
    uint64_t next_generation_ = 1;
    uint64_t stamp_ = 1;
    bool enabled_ = true;
};

}  // namespace eng
