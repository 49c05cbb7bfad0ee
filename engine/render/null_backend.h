#pragma once

#include <array>
#include <map>

#include "engine/render/backend.h"

namespace eng {

// Accepts every command without a GPU and keeps counts, so drawing code runs in tests.
class NullBackend : public RenderBackend {
public:
    struct Record {
        DrawKind kind;
        uint64_t item_id;
        int layer;
        Color modulate;
        size_t vertex_count;
        size_t index_count;
        const Texture* texture;
        const ShaderMaterial* material;
        bool in_target;
        bool lit;
        Rect2 bounds;  // of the vertices, in the target's design-space pixels
    };

    void begin_frame(const FrameInfo& info) override;
    void end_frame() override { ++frames_; }
    void begin_target(RenderTarget& target, Color clear_color) override;
    void end_target(RenderTarget& target) override;
    void begin_lit_layer(Color ambient) override;
    void end_lit_layer(const std::vector<LightData>& lights) override;
    void draw(const DrawBatch& batch) override;
    Image read_target(RenderTarget& target) override;
    Image read_screen() override;
    void release_target(RenderTarget& target) override;
    void set_msaa(int samples) override { msaa_ = samples; }
    int get_msaa() const override { return msaa_; }
    bool is_headless() const override { return true; }

    // Draws of the current frame, in order (cleared by begin_frame).
    const std::vector<Record>& records() const { return records_; }
    // Item ids in the order they first drew this frame.
    std::vector<uint64_t> item_order() const;
    int count(DrawKind kind) const { return counts_[static_cast<size_t>(kind)]; }
    int total_draws() const { return static_cast<int>(records_.size()); }
    size_t total_vertices() const;
    int frames() const { return frames_; }
    int lights_drawn() const { return lights_; }
    Color last_ambient() const { return ambient_; }
    const FrameInfo& frame_info() const { return info_; }

private:
    std::vector<Record> records_;
    std::array<int, static_cast<size_t>(DrawKind::COUNT)> counts_{};
    std::map<const RenderTarget*, Color> target_clear_;
    FrameInfo info_;
    int frames_ = 0;
    int lights_ = 0;
    int msaa_ = 0;
    Color ambient_;
    bool in_target_ = false;
    bool lit_ = false;
};

}  // namespace eng
