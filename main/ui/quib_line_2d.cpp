/*
 * Draws a polyline whose texture follows its size. _process compares length and width with those
 * of the last pick; when they differ, pick_texture runs choose_variant, adopts the texture and
 * settles between stretching and tiling, which _draw reads. A change to points or width queues a
 * redraw but keeps the old choice until _process picks again, while new variants pick at once.
 */
#include "main/ui/quib_line_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"

namespace quib {

namespace {
// Ratio of the larger to the smaller, so 5 against 10 and 20 against 10 both give 2. Both
// arguments must be positive.
double distortion(double a, double b) { return std::max(a / b, b / a); }
}  // namespace

void QuibLine2D::set_points(std::vector<eng::Vector2> points) {
    points_ = std::move(points);
    queue_redraw();
}

void QuibLine2D::set_point_position(size_t index, eng::Vector2 p) {
    if (index >= points_.size()) return;
    points_[index] = p;
    queue_redraw();
}

void QuibLine2D::set_width(double width) {
    width_ = width;
    queue_redraw();
}

void QuibLine2D::set_texture(eng::TextureRef texture) {
    texture_ = std::move(texture);
    queue_redraw();
}

void QuibLine2D::set_variants(std::vector<QuibLineVariantRef> variants) {
    variants_ = std::move(variants);
    pick_texture();
}

double QuibLine2D::line_length() const {
    double total = 0.0;
    for (size_t i = 1; i < points_.size(); ++i) total += (points_[i] - points_[i - 1]).length();
    return total;
}

const QuibLineVariant* QuibLine2D::choose_variant(const std::vector<QuibLineVariantRef>& variants,
                                                  double width, double length) {
    if (variants.empty() || length <= 0 || width <= 0) return nullptr;
    double chosen_width = 0.0;
    double best = INFINITY;
    for (const QuibLineVariantRef& v : variants) {
        if (!v || !v->texture || v->design_width <= 0 || v->design_length <= 0) continue;
        // Design widths 3 and 6 against a line of width 4 give 1.33 and 1.5, so 3 wins; an equal
        // ratio keeps the earlier entry.
        const double d = distortion(width, v->design_width);
        if (d < best) {
            best = d;
            chosen_width = v->design_width;
        }
    }
    const QuibLineVariant* chosen = nullptr;
    best = INFINITY;
    for (const QuibLineVariantRef& v : variants) {
        // Exact comparison works since chosen_width is copied from an entry.
        if (!v || !v->texture || v->design_length <= 0 || v->design_width != chosen_width) continue;
        const double d = distortion(length, v->design_length);
        if (d < best) {
            best = d;
            chosen = v.get();
        }
    }
    return chosen;
}

void QuibLine2D::_ready() {
    texture_mode = TextureMode::STRETCH;
    pick_texture();
}

void QuibLine2D::_process(double) {
    const double length = line_length();
    // The stored values date from the last pick, so small changes add up until they pass
    // Tolerance.
    if (std::abs(length - last_length_) > Tolerance || std::abs(width_ - last_width_) > Tolerance)
        pick_texture();
}

void QuibLine2D::pick_texture() {
    ++picks_;
    const double length = line_length();
    last_length_ = length;
    last_width_ = width_;
    const QuibLineVariant* chosen = choose_variant(variants_, width_, length);
    // Without a usable variant the current texture and mode stay.
    if (!chosen) return;
    if (texture_ != chosen->texture) set_texture(chosen->texture);
    double longest = 0.0;
    for (const QuibLineVariantRef& v : variants_) {
        if (v && v->texture && v->design_width == chosen->design_width)
            longest = std::max(longest, v->design_length);
    }
    // With design lengths 30 and 60 at this width, a line of 60 stretches and one of 61 tiles.
    const bool tile = length > longest;
    texture_mode = tile ? TextureMode::TILE : TextureMode::STRETCH;
    texture_repeat = tile;
    queue_redraw();
}

void QuibLine2D::_draw(eng::Canvas& canvas) {
    if (points_.size() < 2) return;
    if (!texture_) {
        canvas.draw_polyline(points_, default_color, width_);
        return;
    }
    // Tiled, the texture repeats every design length of its variant's width; stretched, once along the line.
    double tile_length = 0.0;
    if (texture_mode == TextureMode::TILE) {
        // For a texture no variant lists, its length is scaled with the width: 64 by 16 at width 8
        // repeats every 32. The max keeps a height of 0 from dividing.
        tile_length = texture_->get_size().x * (width_ / std::max(1.0, texture_->get_size().y));
        for (const QuibLineVariantRef& v : variants_) {
            if (v && v->texture == texture_) tile_length = v->design_length;
        }
    }
    canvas.draw_textured_polyline(points_, texture_, width_, default_color, tile_length);
}

}  // namespace quib
