/*
 * Queues small hand-made draws and checks what comes out at the other end: the batches passed to
 * the issue callback. Most tests give the queue its area, add draws, flush, and read what the
 * callback recorded. The checks follow a quad's indices, which are left out while a batch holds
 * nothing but quads, and its vertices, which can come already placed, be placed while they are
 * written, or go straight into memory lent by a stream callback. The first test covers the step
 * before that, where a canvas marks which of its commands are quads.
 */
#include "engine/render/batch_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace eng::test {
namespace {

// The triangles a batch draws, as vertex numbers, whether it keeps its indices or draws quads.
std::vector<uint32_t> triangles_of(const BatchQueue::Batch& b) {
    // A quad batch has an empty index list, so its triangles are rebuilt from the vertex count: 8
    // vertices give 0 1 2 0 2 3, then 4 5 6 4 6 7.
    if (!b.quads) return b.indices;
    std::vector<uint32_t> out;
    for (uint32_t q = 0; q < b.vertices.size() / 4; ++q)
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) out.push_back(q * 4 + k);
    return out;
}

// A batch of quads drops its indices and draws every four vertices as 0 1 2 0 2 3, so the check
// has to be strict. The other diagonal covers the same corners, yet it is refused because the
// rebuilt triangles would differ. So is a second quad whose indices start again at 0 instead of 4.
TEST(CanvasQuads, OnlyTwoTrianglesPerFourVerticesInOrderCountAsQuads) {
    struct Case {
        const char* what;
        std::vector<uint32_t> indices;
        size_t vertices;
        bool quads;
    };
    const Case cases[] = {
        {"one quad", {0, 1, 2, 0, 2, 3}, 4, true},
        {"a line of two glyphs", {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}, 8, true},
        {"the other diagonal", {0, 1, 3, 1, 2, 3}, 4, false},
        {"a second quad pointing at the first", {0, 1, 2, 0, 2, 3, 0, 1, 2, 0, 2, 3}, 8, false},
        {"a triangle", {0, 1, 2}, 3, false},
        {"nothing", {}, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_quad_list(c.indices.data(), c.indices.size(), c.vertices), c.quads) << c.what;

    Canvas canvas;
    canvas.draw_rect(Rect2(0, 0, 10, 10), Color(1, 0, 0, 1));
    canvas.draw_circle({5, 5}, 4, Color(0, 1, 0, 1));
    canvas.draw_rect(Rect2(0, 0, 10, 10), Color(1, 0, 0, 1), false, 2);
    ASSERT_EQ(canvas.commands().size(), 3u);
    EXPECT_TRUE(canvas.commands()[0].quads) << "a filled rectangle";
    EXPECT_FALSE(canvas.commands()[1].quads) << "a circle";
    EXPECT_FALSE(canvas.commands()[2].quads) << "an outline";
}

TEST(BatchQueue, QuadsThenAnotherShapeThenQuadsDrawEveryTriangleOfEach) {
    std::vector<BatchQueue::Batch> issued;
    // push_back copies the batch, so the record stays as issued whatever the queue does with the
    // batch afterwards.
    BatchQueue queue([&](BatchQueue::Batch& b) { issued.push_back(b); });
    queue.set_area({100, 100});
    auto vertices = [](int n) {
        std::vector<Vertex> v(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = {float(i), 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0};
        return v;
    };
    const std::vector<Vertex> quad = vertices(4), fan = vertices(5);
    const uint32_t quad_idx[] = {0, 1, 2, 0, 2, 3};
    const uint32_t fan_idx[] = {0, 1, 2, 0, 2, 3, 0, 3, 4};
    auto add = [&](const std::vector<Vertex>& v, const uint32_t* idx, size_t n, bool quads) {
        DrawBatch d;
        d.vertices = v.data();
        d.vertex_count = v.size();
        d.indices = idx;
        d.index_count = n;
        d.quads = quads;
        d.bounds = Rect2(0, 0, 10, 10);
        // With no texture and no place on a page, nothing parts these draws, so each flush issues
        // a single batch. The expected counts of 1, 2 and 3 rest on that.
        queue.add(d, nullptr, nullptr);
    };

    add(quad, quad_idx, 6, true);
    add(quad, quad_idx, 6, true);
    queue.flush();
    ASSERT_EQ(issued.size(), 1u);
    EXPECT_TRUE(issued[0].quads) << "quads alone keep no indices";
    EXPECT_TRUE(issued[0].indices.empty());
    EXPECT_EQ(issued[0].index_count(), 12u);

    add(quad, quad_idx, 6, true);
    // The first quad went in while the batch kept no indices, so its six have to be written out
    // before the fan's nine. Vertices are numbered on from those already there: the fan's 0 to 4
    // become 4 to 8 and the last quad's 0 to 3 become 9 to 12, which makes 6 + 9 + 6 = 21 indices.
    add(fan, fan_idx, 9, false);
    add(quad, quad_idx, 6, true);
    queue.flush();
    ASSERT_EQ(issued.size(), 2u);
    const BatchQueue::Batch& mixed = issued[1];
    EXPECT_FALSE(mixed.quads);
    EXPECT_EQ(triangles_of(mixed),
              (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 4, 7, 8, 9, 10, 11, 9, 11, 12}));

    add(quad, quad_idx, 6, true);
    queue.flush();
    ASSERT_EQ(issued.size(), 3u);
    EXPECT_TRUE(issued[2].quads) << "a batch opened again starts as quads";
    EXPECT_EQ(triangles_of(issued[2]), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST(BatchQueue, VerticesPlacedAsTheyAreWrittenMatchVerticesPlacedBeforehand) {
    // An item's own corners, turned, moved, tinted and (for a line of text) shifted onto a whole pixel.
    const std::vector<Vertex> own = {{-16, -16, 0, 0, 1, 0.5f, 1, 1, 0, 0, 0, 0},
                                     {16, -16, 1, 0, 1, 0.5f, 1, 1, 0, 0, 0, 0},
                                     {16, 16, 1, 1, 1, 0.5f, 1, 1, 0, 0, 0, 0},
                                     {-16, 16, 0, 1, 1, 0.5f, 1, 1, 0, 0, 0, 0}};
    const uint32_t idx[] = {0, 1, 2, 0, 2, 3};
    const TextureAtlas::Place page{nullptr, 0.25f, 0.5f, 0.125f, 0.0625f};
    struct Case {
        const char* what;
        bool shift;
        const TextureAtlas::Place* place;
    };
    for (const Case& c : {Case{"own texture", false, nullptr}, Case{"on a shared page", false, &page},
                          Case{"a line of text on a whole pixel", true, &page}}) {
        // These numbers must stay equal to those in the loop below, which works out the same
        // placement by hand. Corner (-16, -16) lands at x = -12.8 + 9.6 + 700.25 = 697.05 and y =
        // -9.6 - 12.8 + 300.5 = 278.1, or at 697.3 and 277.6 with the shift.
        VertexPlacement how{own.data(), 0.8f,  -0.6f,   700.25f, 0.6f, 0.8f,  300.5f,
                            0.25f,      -0.5f, c.shift, 0.5f,    1,    0.75f, 0.5f};
        std::vector<Vertex> placed(own.size());
        for (size_t i = 0; i < own.size(); ++i) {
            const Vertex& v = own[i];
            // The results are compared as exact floats, so the order of the sums matters: adding
            // the shift to the offset first could round differently in the last bit.
            float x = 0.8f * v.x + -0.6f * v.y + 700.25f, y = 0.6f * v.x + 0.8f * v.y + 300.5f;
            if (c.shift) x += 0.25f, y += -0.5f;
            placed[i] = {x, y, v.u, v.v, v.r * 0.5f, v.g * 1, v.b * 0.75f, v.a * 0.5f, 0, 0, 0, 0};
        }
        std::vector<BatchQueue::Batch> issued;
        BatchQueue queue([&](BatchQueue::Batch& b) { issued.push_back(b); });
        queue.set_area({1408, 792});
        DrawBatch d;
        d.vertex_count = own.size();
        d.indices = idx;
        d.index_count = 6;
        d.quads = true;
        // Holds all the turned corners, which span about 678 to 723 across and 278 to 323 down,
        // with or without the shift.
        d.bounds = Rect2(650, 250, 100, 100);
        d.vertices = placed.data();
        queue.add(d, nullptr, c.place);
        queue.flush();
        // With this pointer null, the positions can come only from `how`, which points at the
        // unplaced corners. The flush between the two adds keeps them in separate batches:
        // issued[0] is the expected result, issued[1] the one under test.
        d.vertices = nullptr;
        queue.add(d, nullptr, c.place, how);
        queue.flush();
        ASSERT_EQ(issued.size(), 2u) << c.what;
        ASSERT_EQ(issued[1].vertices.size(), 4u) << c.what;
        for (size_t i = 0; i < 4; ++i) {
            const CompactVertex &want = issued[0].vertices[i], &got = issued[1].vertices[i];
            EXPECT_EQ(std::vector<float>({got.x, got.y, got.u, got.v, got.r, got.g, got.b, got.a}),
                      std::vector<float>({want.x, want.y, want.u, want.v, want.r, want.g, want.b, want.a}))
                << c.what << ", corner " << i;
        }
    }
}

TEST(BatchQueue, TheOldestBatchWritesStraightIntoTheStreamAndOthersKeepTheirOwn) {
    // The stream hands out room in `memory` from where the last batch written there ended.
    std::vector<CompactVertex> memory(40);
    size_t used = 0, opened = 0;
    // Reports the room left, counted in vertices, and returns null when that is less than asked.
    // It reserves nothing: `used` grows only when a direct batch is issued, so a second request
    // before then would get the same address as the first.
    auto stream = [&](size_t count, size_t& room) -> CompactVertex* {
        ++opened;
        room = memory.size() - used;
        return room >= count ? memory.data() + used : nullptr;
    };
    struct Issued {
        bool direct;
        size_t vertices;
        float first_x;
    };
    std::vector<Issued> issued;
    BatchQueue queue(
        [&](BatchQueue::Batch& b) {
            issued.push_back({b.direct != nullptr, b.vertex_count(), b.vertex_data()[0].x});
            if (b.direct) used += b.vertex_count();
        },
        stream);
    queue.set_area({100, 100});
    const uint32_t idx[] = {0, 1, 2, 0, 2, 3};
    Image img(2, 2);
    TextureRef a = Texture::from_image(img), b = Texture::from_image(img);
    auto add = [&](const TextureRef& t, float x) {
        // The vector is gone when this lambda returns, so the queue must have taken the vertices
        // over by then. All four share one x, which lets first_x tell the quads apart.
        std::vector<Vertex> v(4, Vertex{x, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0});
        DrawBatch d;
        d.texture = t.get();
        d.vertices = v.data();
        d.vertex_count = 4;
        d.indices = idx;
        d.index_count = 6;
        d.quads = true;
        // One unit wide and ten apart in the first round, so the third draw can join the first
        // image's batch past the second image's quad.
        d.bounds = Rect2(x, 0, 1, 1);
        queue.add(d, d.texture, nullptr);
    };
    // Two images side by side: the first batch streams, the second keeps its vertices.
    for (int i = 0; i < 4; ++i) add(i % 2 ? b : a, static_cast<float>(i * 10));
    EXPECT_EQ(memory[4].x, 20.0f) << "the first image's second quad, written where it is drawn from";
    queue.flush();
    ASSERT_EQ(issued.size(), 2u);
    EXPECT_TRUE(issued[0].direct);
    EXPECT_EQ(issued[0].vertices, 8u);
    EXPECT_FALSE(issued[1].direct);
    EXPECT_EQ(issued[1].first_x, 10.0f);
    EXPECT_EQ(used, 8u);

    // Past the stream's room the draws go on in a batch of their own.
    issued.clear();
    // 8 of the 40 vertices are used, which leaves 32, room for eight quads. The ninth, at x 8,
    // opens its batch while the full one still waits, so the stream is not asked again.
    for (int i = 0; i < 9; ++i) add(a, static_cast<float>(i));
    queue.flush();
    ASSERT_EQ(issued.size(), 2u);
    EXPECT_TRUE(issued[0].direct);
    EXPECT_EQ(issued[0].vertices, 32u) << "all the room there was";
    EXPECT_FALSE(issued[1].direct);
    EXPECT_EQ(issued[1].first_x, 8.0f);
    EXPECT_EQ(opened, 2u) << "only a batch opened while nothing waits asks for room";
}

}  // namespace
}  // namespace eng::test
