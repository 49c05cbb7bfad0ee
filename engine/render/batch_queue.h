#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/backend.h"
#include "engine/render/texture_atlas.h"

namespace eng {

// A vertex as the GPU reads it for shaders that ignore the custom data.
struct CompactVertex {
    // Left unset on purpose: batches grow and then write every vertex.
    CompactVertex() {}
    constexpr CompactVertex(float x_, float y_, float u_, float v_, float r_, float g_, float b_, float a_)
        : x(x_), y(y_), u(u_), v(v_), r(r_), g(g_), b(b_), a(a_) {}
    float x, y, u, v, r, g, b, a;
};
static_assert(sizeof(CompactVertex) == 32);
struct CustomData {
    float c0, c1, c2, c3;
};

// Draws waiting for their GPU draw calls, in batches of one texture, material and wrap. A draw joins
// the latest waiting batch of its kind even from behind batches of other kinds, as long as it covers
// none of their draws: moving it in front of them then changes no pixel. It moves only among draws of
// its own layer and z index, and never past a shaded draw or a view's picture.
class BatchQueue {
public:
    // A draw's bounds in the pass's design pixels.
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Boxes that only touch share no pixel: a sample on the common edge goes to one side.
        bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    struct Batch {
        const Texture* texture = nullptr;
        const ShaderMaterial* material = nullptr;
        bool repeat = false;
        // The vertices, here or, for a batch opened while nothing waits, straight in the memory the
        // GPU reads them from (`direct`, room for `direct_room`).
        std::vector<CompactVertex> vertices;
        CompactVertex* direct = nullptr;
        size_t direct_count = 0, direct_room = 0;
        // Each vertex's custom data, kept only for a shader that reads it.
        bool wide = false;
        std::vector<CustomData> custom;
        // While every draw of the batch is quads, the batch keeps no indices: the shared quad list
        // draws it.
        bool quads = true;
        std::vector<uint32_t> indices;
        uint64_t serial = 0;  // counts batches of the pass as they open

        size_t vertex_count() const { return direct ? direct_count : vertices.size(); }
        CompactVertex* vertex_data() { return direct ? direct : vertices.data(); }
        const CompactVertex* vertex_data() const { return direct ? direct : vertices.data(); }
        size_t index_count() const { return quads ? vertex_count() / 4 * 6 : indices.size(); }
        void clear() {
            vertices.clear();
            direct = nullptr;
            direct_count = direct_room = 0;
            custom.clear();
            indices.clear();
            quads = true;
        }
    };

    static constexpr size_t MAX_WAITING = 16;
    // Earlier draws' bounds a draw compares itself with at most, so a crowded scene stays cheap;
    // past that it stays behind them.
    static constexpr int LOOK_BACK = 64;
    static constexpr size_t MAX_BATCH_VERTICES = size_t(1) << 20;  // what a driver streams comfortably
    // The bounds of waiting draws are kept in square cells of this many pixels.
    static constexpr float CELL = 32;

    // Memory the GPU draws from, for at least `count` vertices where the next ones go, its size in
    // vertices given in `room`; null when there is none. It holds until the batch is issued.
    using Stream = std::function<CompactVertex*(size_t count, size_t& room)>;

    // `issue` makes the GPU draw call of a batch; the queue empties the batch afterwards. With a
    // stream, the oldest waiting batch writes its vertices straight into it.
    explicit BatchQueue(std::function<void(Batch&)> issue, Stream stream = {})
        : issue_(std::move(issue)), stream_(std::move(stream)) {}

    // The size of the pass drawn next, in design pixels; only while nothing waits.
    void set_area(Vector2 size);
    // `texture` is what the draw samples (the page of a packed image, whose `place` it then is).
    void add(const DrawBatch& draw, const Texture* texture, const TextureAtlas::Place* place);
    // The same with the vertices placed by `how` as they are written (`draw.vertices` and
    // `draw.bounds` unused: the bounds are measured as the vertices are placed).
    void add(const DrawBatch& draw, const Texture* texture, const TextureAtlas::Place* place,
             const VertexPlacement& how);
    // Issues every waiting batch in order.
    void flush();
    size_t waiting() const { return count_; }

private:
    enum class Join { NO, SAME, PLAIN_ON_WHITE, WHITE_OVER_PLAIN };
    struct Entry {
        uint64_t serial;  // of the batch the draw went into
        Box box;
    };

    // `source` places and writes the draw's vertices; `measured`, their bounds when known.
    template <class Source>
    void add_from(const DrawBatch& draw, const Texture* texture, const TextureAtlas::Place* place,
                  const Source& source, const Box* measured);
    // Every other draw: it may open a batch, join an earlier one or change the batch's kind.
    template <class Source>
    void add_anywhere(const DrawBatch& draw, const Texture* texture, const TextureAtlas::Place* place,
                      const Source& source, const Box* measured);
    // Keeps the bounds of a draw of the batch numbered `serial`, for later draws to test.
    void keep_bounds(uint64_t serial, const Box& box);
    static Join joins(const Batch& b, const DrawBatch& draw, const Texture* texture);
    // The index of the latest waiting batch after `floor` holding a draw that `box` covers (`floor`
    // when none); past the look-back, the latest batch.
    size_t latest_covered(const Box& box, size_t floor);
    void cells_of(const Box& box, int& cx0, int& cy0, int& cx1, int& cy1) const;
    void issue_oldest();

    std::function<void(Batch&)> issue_;
    Stream stream_;
    std::vector<Batch> batches_;  // the first `count_` wait, oldest first; the rest keep their storage
    size_t count_ = 0;
    uint64_t next_serial_ = 0;
    // The first waiting batch a draw may still join from behind later ones: a change of layer or z
    // index, or a fixed batch, closes the ones before it.
    size_t reorder_from_ = 0;
    int layer_ = 0, z_ = 0;
    int columns_ = 1, rows_ = 1;
    std::vector<std::vector<Entry>> cells_ = std::vector<std::vector<Entry>>(1);
    std::vector<size_t> filled_;  // cells holding entries, to empty them at the next flush
    std::vector<Entry> large_;    // draws over many cells
};

}  // namespace eng
