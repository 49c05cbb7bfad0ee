/*
 * Packs small textures into shared pages and answers a draw with a page and a uv rectangle. locate
 * uses the place remembered on the texture while stamp_ and the pixel version agree; otherwise
 * locate_again refreshes, moves or packs the image. Space is handed out in shelves and comes back
 * only when a whole page is reset, which gives the page a new generation so that old places on it
 * stop matching. reserve takes space from the same pages without counting a live image, and marks
 * the page lasting.
 */
#include "engine/render/texture_atlas.h"

#include <algorithm>
#include <cstring>

#include "engine/render/texture.h"

namespace eng {

namespace {

constexpr int WHITE_BLOCK = 4;

// The image with its border pixels repeated PADDING times on every side.
Image extruded(const Image& src, int pad) {
    // Needs at least one pixel each way for the clamps to hold, which locate_again sees to by
    // refusing empty images. With a pad of 2 the row a b c becomes a a a b c c c, and the first
    // and last rows are repeated likewise.
    int w = src.get_width(), h = src.get_height();
    Image out(w + 2 * pad, h + 2 * pad);
    const uint8_t* in = src.data().data();
    uint8_t* px = out.data_mut().data();
    int ow = w + 2 * pad;
    for (int y = 0; y < h + 2 * pad; ++y) {
        int sy = std::clamp(y - pad, 0, h - 1);
        uint8_t* row = px + static_cast<size_t>(y) * ow * 4;
        const uint8_t* srow = in + static_cast<size_t>(sy) * w * 4;
        std::memcpy(row + pad * 4, srow, static_cast<size_t>(w) * 4);
        for (int x = 0; x < pad; ++x) {
            std::memcpy(row + x * 4, srow, 4);
            std::memcpy(row + (pad + w + x) * 4, srow + (w - 1) * 4, 4);
        }
    }
    return out;
}

}  // namespace

TextureAtlas& TextureAtlas::shared() {
    // Never destroyed: textures held by other statics leave their pages at exit.
    static auto* atlas = new TextureAtlas();
    return *atlas;
}

const Texture* TextureAtlas::get_page(int index) const {
    if (index < 0 || index >= get_page_count()) return nullptr;
    return pages_[static_cast<size_t>(index)].texture.get();
}

int TextureAtlas::get_page_images(int index) const {
    if (index < 0 || index >= get_page_count()) return 0;
    return pages_[static_cast<size_t>(index)].live;
}

void TextureAtlas::clear() {
    // Packed textures keep their old page index, but next_generation_ is not set back, so a page
    // made later at that index does not match them.
    pages_.clear();
    ++stamp_;
}

void TextureAtlas::reset(Page& page) {
    // The old pixels stay in the page texture; the new generation and the moved stamp are what
    // keep textures from using places that are gone.
    page.shelves.clear();
    page.bottom = 0;
    page.live = 0;
    page.generation = next_generation_++;
    ++stamp_;
    int x = 0, y = 0;
    // Has to be the first allocation: it lands on the corner add_page painted white and so keeps
    // images off it.
    allocate(page, WHITE_BLOCK, WHITE_BLOCK, x, y);
}

bool TextureAtlas::allocate(Page& page, int w, int h, int& x, int& y) {
    // The lowest shelf that takes the image without wasting more than half its height.
    Shelf* best = nullptr;
    // An image 20 high takes shelves from 20 to 32 high; a shelf of 40 is passed over.
    for (Shelf& s : page.shelves)
        if (s.height >= h && s.height <= h + h / 2 + 2 && PAGE_SIZE - s.used >= w &&
            (!best || s.height < best->height))
            best = &s;
    if (!best) {
        // A refusal changes nothing on the page, so callers can try one page after another.
        if (page.bottom + h > PAGE_SIZE || w > PAGE_SIZE) return false;
        page.shelves.push_back({page.bottom, h, 0});
        page.bottom += h;
        best = &page.shelves.back();
    }
    x = best->used;
    y = best->y;
    best->used += w;
    return true;
}

void TextureAtlas::paste(Page& page, const Texture& texture, int x, int y) {
    // The blit moves the page's own version, which tells a backend to send the page again. Noting
    // the image's version then stops the next look-up from pasting the same pixels.
    page.texture->blit(extruded(texture.get_image(), PADDING), x, y);
    texture.atlas_version = texture.get_version();
}

bool TextureAtlas::locate(const Texture& texture, Place& out) {
    // Nearly every draw of a frame finds its place as the last look-up left it: that answer stays
    // short, the rest lives apart.
    if (texture.atlas_stamp == stamp_ && texture.atlas_version == texture.get_version()) {
        out = texture.atlas_place;
        return true;
    }
    auto look_again = [&]() __attribute__((noinline)) {
        if (!locate_again(texture, out)) return false;
        // Read after the search, because packing can reset a page and move stamp_. A failed search
        // stores nothing, so an image without a place goes through the full checks at each
        // look-up.
        texture.atlas_stamp = stamp_;
        texture.atlas_place = out;
        return true;
    };
    return look_again();
}

bool TextureAtlas::locate_again(const Texture& texture, Place& out) {
    if (!enabled_) return false;
    int w = texture.get_width(), h = texture.get_height();
    // Views' pictures live on the GPU; images with a white block are batch partners already (fonts).
    if (texture.get_render_target() || texture.get_image().is_empty() || w > MAX_IMAGE_SIDE ||
        h > MAX_IMAGE_SIDE || texture.has_white_texel()) {
        // An image that no longer belongs on a page (grown past the limit, given a white block of
        // its own) gives its place back, or the page would count it among its images for good.
        if (texture.atlas_page >= 0) release(texture);
        return false;
    }
    bool nearest = texture.is_filter_nearest();
    auto place_on = [&](Page& page) {
        out.page = page.texture.get();
        // Steps over the padding: for a 16 by 16 image packed at (0, 4), u0 is 2/1024, v0 is
        // 6/1024 and du is 16/1024.
        out.u0 = static_cast<float>(texture.atlas_x + PADDING) / PAGE_SIZE;
        out.v0 = static_cast<float>(texture.atlas_y + PADDING) / PAGE_SIZE;
        out.du = static_cast<float>(w) / PAGE_SIZE;
        out.dv = static_cast<float>(h) / PAGE_SIZE;
        return true;
    };
    if (texture.atlas_page >= 0 && texture.atlas_page < get_page_count()) {
        Page& page = pages_[static_cast<size_t>(texture.atlas_page)];
        // Another generation means the page was restarted or replaced, so the remembered corner
        // may belong to a different image and is dropped without a release.
        if (page.generation == texture.atlas_generation) {
            bool same_size = texture.atlas_width == w && texture.atlas_height == h;
            if (page.nearest == nearest && same_size) {
                if (texture.atlas_version != texture.get_version())
                    paste(page, texture, texture.atlas_x, texture.atlas_y);
                return place_on(page);
            }
            release(texture);
        }
    }
    texture.atlas_page = -1;
    int pw = w + 2 * PADDING, ph = h + 2 * PADDING;
    int x = 0, y = 0;
    int chosen = -1;
    for (size_t i = 0; i < pages_.size() && chosen < 0; ++i)
        if (pages_[i].nearest == nearest && allocate(pages_[i], pw, ph, x, y)) chosen = static_cast<int>(i);
    if (chosen < 0) {
        // A page whose images have all gone is taken over before a new one is made.
        for (size_t i = 0; i < pages_.size() && chosen < 0; ++i) {
            if (pages_[i].live != 0 || pages_[i].lasting) continue;
            pages_[i].nearest = nearest;
            pages_[i].texture->set_filter_nearest(nearest);
            reset(pages_[i]);
            if (allocate(pages_[i], pw, ph, x, y)) chosen = static_cast<int>(i);
        }
    }
    if (chosen < 0) {
        if (get_page_count() >= MAX_PAGES) return false;
        Page& page = add_page(nearest);
        chosen = get_page_count() - 1;
        if (!allocate(page, pw, ph, x, y)) return false;
    }
    // Looked up by index only now, since adding a page can move the elements of pages_.
    Page& page = pages_[static_cast<size_t>(chosen)];
    ++page.live;
    texture.atlas_page = chosen;
    texture.atlas_generation = page.generation;
    texture.atlas_x = x;
    texture.atlas_y = y;
    texture.atlas_width = w;
    texture.atlas_height = h;
    paste(page, texture, x, y);
    return place_on(page);
}

TextureAtlas::Page& TextureAtlas::add_page(bool nearest) {
    Page& page = pages_.emplace_back();
    Image pixels(PAGE_SIZE, PAGE_SIZE);
    for (int by = 0; by < WHITE_BLOCK; ++by)
        for (int bx = 0; bx < WHITE_BLOCK; ++bx) pixels.set_pixel(bx, by, Color(1, 1, 1, 1));
    page.texture = Texture::from_image(std::move(pixels));
    page.texture->set_white_texel({WHITE_BLOCK * 0.5, WHITE_BLOCK * 0.5});
    page.texture->set_filter_nearest(nearest);
    page.nearest = nearest;
    reset(page);
    return page;
}

bool TextureAtlas::reserve(int width, int height, std::shared_ptr<Texture>& page_texture, int& x, int& y) {
    if (width > PAGE_SIZE || height > PAGE_SIZE || width <= 0 || height <= 0) return false;
    Page* chosen = nullptr;
    for (Page& p : pages_)
        if (!p.nearest && allocate(p, width, height, x, y)) {
            chosen = &p;
            break;
        }
    if (!chosen) {
        chosen = &add_page(false);
        if (!allocate(*chosen, width, height, x, y)) return false;
    }
    // Set even when images already share the page: from here on neither release nor a take-over
    // restarts it, as either would hand the reserved region out again.
    chosen->lasting = true;
    page_texture = chosen->texture;
    return true;
}

void TextureAtlas::release(const Texture& texture) {
    int index = texture.atlas_page;
    texture.atlas_page = -1;
    texture.atlas_stamp = 0;
    if (index < 0 || index >= get_page_count()) return;
    Page& page = pages_[static_cast<size_t>(index)];
    // After a restart the live count belongs to other images, so a texture with an old generation
    // must not lower it.
    if (page.generation != texture.atlas_generation) return;
    if (--page.live <= 0 && !page.lasting) reset(page);
}

}  // namespace eng
