/*
 * Stands in for a GPU by recording each draw with the target and lighting state in force at that
 * moment. begin_frame clears the records and counters, the begin and end calls switch the state
 * flags, and draw copies both into a record. Reading back gives an image of the clear colour, as
 * nothing is rasterized.
 */
#include "engine/render/null_backend.h"

#include <algorithm>

#include "engine/render/render_target.h"

namespace eng {

namespace {
// Null until a backend is set; the pointer is only stored, not owned.
RenderBackend*& active_backend() {
    static RenderBackend* backend = nullptr;
    return backend;
}
}  // namespace

RenderBackend* get_active_backend() { return active_backend(); }
void set_active_backend(RenderBackend* backend) { active_backend() = backend; }

void NullBackend::begin_frame(const FrameInfo& info) {
    info_ = info;
    // Target clear colours outlive the frame, so a target can still be read after a new one
    // begins.
    records_.clear();
    counts_.fill(0);
    lights_ = 0;
}

void NullBackend::begin_target(RenderTarget& target, Color clear_color) {
    target_clear_[&target] = clear_color;
    in_target_ = true;
}

void NullBackend::end_target(RenderTarget&) { in_target_ = false; }

void NullBackend::begin_lit_layer(Color ambient) {
    ambient_ = ambient;
    lit_ = true;
}

void NullBackend::end_lit_layer(const std::vector<LightData>& lights) {
    // Adds up over all lit layers of the frame.
    lights_ += static_cast<int>(lights.size());
    lit_ = false;
}

void NullBackend::draw(const DrawBatch& b) {
    records_.push_back({b.kind, b.item_id, b.layer, b.modulate, b.vertex_count, b.index_count, b.texture,
                        b.material, in_target_, lit_, b.bounds});
    ++counts_[static_cast<size_t>(b.kind)];
}

Image NullBackend::read_target(RenderTarget& target) {
    auto it = target_clear_.find(&target);
    // A target not begun, or already released, yields an empty image.
    if (it == target_clear_.end()) return {};
    Vector2i size = target.get_size();
    return Image(static_cast<int>(size.x), static_cast<int>(size.y), it->second);
}

Image NullBackend::read_screen() {
    return Image(static_cast<int>(info_.window_size.x), static_cast<int>(info_.window_size.y),
                 info_.clear_color);
}

void NullBackend::release_target(RenderTarget& target) { target_clear_.erase(&target); }

std::vector<uint64_t> NullBackend::item_order() const {
    std::vector<uint64_t> out;
    for (const auto& r : records_)
        if (std::find(out.begin(), out.end(), r.item_id) == out.end()) out.push_back(r.item_id);
    return out;
}

size_t NullBackend::total_vertices() const {
    size_t n = 0;
    for (const auto& r : records_) n += r.vertex_count;
    return n;
}

}  // namespace eng
