/*
 * Draws a skeleton's slots while keeping shape geometry from one draw to the next. draw walks the
 * draw order and compares each visible slot with the piece kept at the same position; build
 * appends the vertices and indices of a new piece, and place rewrites positions or colours in an
 * existing one. Neighbouring shape pieces form a run that goes to the canvas in one call, and a
 * region or mesh ends the run so that the paint order holds. Indices count from their run's first
 * vertex, so pieces stay valid only while everything before them is unchanged.
 */
#include "engine/anim/figure_mesh.h"

#include <cstring>

#include "engine/anim/skeleton.h"
#include "engine/render/canvas.h"

namespace eng {

namespace {

// Kept only while every bit holds: a transform equal but for the sign of a zero still places anew.
template <typename T>
bool same_bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A ring fully transparent in the attachment itself covers no pixel: it gets no triangles.
bool shows(const ShapePart& part, const std::vector<Vector2>& ring, const Color& ring_color) {
    return !part.indices.empty() && !ring.empty() && ring_color.a > 0.0;
}

// Each ring's triangles count from its first point, and only its own points are used.
void add_ring_indices(std::vector<uint32_t>& out, const std::vector<int32_t>& tris, size_t ring_size,
                      uint32_t base) {
    const auto count = static_cast<int32_t>(ring_size);
    // A triangle with one bad index is dropped whole, so no index reaches another ring's vertices.
    // With 4 points and base 10, triangle 0, 2, 3 becomes 10, 12, 13.
    auto fits = [count](int32_t v) { return v >= 0 && v < count; };
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const int32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
        if (fits(a) && fits(b) && fits(c))
            out.insert(out.end(), {base + uint32_t(a), base + uint32_t(b), base + uint32_t(c)});
    }
}

void place_ring(Vertex* out, const std::vector<Vector2>& ring, const Transform2D& world, Color color,
                bool positions, bool colors) {
    const float r = static_cast<float>(color.r), g = static_cast<float>(color.g),
                b = static_cast<float>(color.b), a = static_cast<float>(color.a);
    for (size_t i = 0; i < ring.size(); ++i) {
        Vertex& v = out[i];
        if (positions) {
            const Vector2 q = world.xform(ring[i]);
            v.x = static_cast<float>(q.x);
            v.y = static_cast<float>(q.y);
        }
        if (colors) {
            v.r = r;
            v.g = g;
            v.b = b;
            v.a = a;
        }
    }
}

}  // namespace

FigureMesh::FigureMesh() = default;
FigureMesh::~FigureMesh() = default;

void FigureMesh::build(Piece& piece, const Attachment& a, uint32_t run_vertex) {
    piece.first_vertex = static_cast<uint32_t>(vertices_.size());
    piece.first_index = static_cast<uint32_t>(indices_.size());
    for (const ShapePart& part : a.parts) {
        for (const auto* ring : {&part.outline_points, &part.points}) {
            if (!shows(part, *ring, ring == &part.points ? part.fill : part.outline)) continue;
            // The base is taken before the ring's vertices are appended: with 52 vertices stored
            // and a run starting at 40, the ring starts at 12.
            add_ring_indices(indices_, part.indices, ring->size(),
                             static_cast<uint32_t>(vertices_.size()) - run_vertex);
            vertices_.resize(vertices_.size() + ring->size(), Vertex{});
        }
    }
    piece.vertex_count = static_cast<uint32_t>(vertices_.size()) - piece.first_vertex;
    piece.index_count = static_cast<uint32_t>(indices_.size()) - piece.first_index;
    // The new vertices are still blank, so both positions and colours are written; the caller must
    // have set the piece's world and colour already.
    place(piece, a, true, true);
}

void FigureMesh::place(const Piece& piece, const Attachment& a, bool positions, bool colors) {
    Vertex* out = vertices_.data() + piece.first_vertex;
    for (const ShapePart& part : a.parts) {
        // The outline ring goes under its fill, as the fill's points pushed outward.
        for (const auto* ring : {&part.outline_points, &part.points}) {
            const Color& own = ring == &part.points ? part.fill : part.outline;
            // This must skip exactly the rings build skipped, or `out` would drift onto another
            // ring's vertices. Hence the test on the attachment's own colour, which tinting does
            // not change.
            if (!shows(part, *ring, own)) continue;
            place_ring(out, *ring, piece.world, piece.color * own, positions, colors);
            out += ring->size();
        }
    }
    vertices_written_ += piece.vertex_count;
}

void FigureMesh::draw_run(Canvas& canvas, uint32_t run_vertex, uint32_t run_index, uint32_t end_vertex,
                          uint32_t end_index) const {
    if (end_index > run_index)
        canvas.draw_vertices(vertices_.data() + run_vertex, end_vertex - run_vertex,
                             indices_.data() + run_index, end_index - run_index);
}

void FigureMesh::draw(const Skeleton& skeleton, Canvas& canvas, Color tint, const MaterialRef& material) {
    thread_local std::vector<Color> one(1);
    thread_local std::vector<Vector2> points;
    const std::vector<Slot>& slots = skeleton.slots();
    const std::vector<Bone>& bones = skeleton.bones();
    vertices_written_ = 0;
    canvas.draw_set_material(material);
    size_t next = 0;
    // While the slots drawn so far show what they showed last time, their pieces are kept.
    bool kept = true;
    uint32_t run_vertex = 0, run_index = 0, end_vertex = 0, end_index = 0;
    for (int index : skeleton.draw_order()) {
        const Slot& slot = slots[size_t(index)];
        const Attachment* a = slot.attachment.get();
        if (!a) continue;
        const Bone& bone = bones[size_t(slot.data->bone)];
        const Color color = tint * slot.color * a->color;
        // An invisible slot counts as absent, so fading out to zero alpha, or back in, changes the
        // sequence and rebuilds the pieces after it.
        if (color.a <= 0.0) continue;
        // The first mismatch ends reuse for the rest of this draw. If the third visible slot
        // changes its attachment, two pieces stay and the buffers are cut back to where the second
        // ends. An unchanged beginning also means unchanged run starts, so the kept indices still
        // fit.
        if (kept &&
            (next >= pieces_.size() || pieces_[next].slot != index || pieces_[next].attachment.get() != a)) {
            kept = false;
            pieces_.resize(next);
            vertices_.resize(end_vertex);
            indices_.resize(end_index);
        }
        if (!kept) {
            Piece& fresh = pieces_.emplace_back();
            fresh.slot = index;
            // Holding the attachment keeps its address from being reused, so the pointer
            // comparison above cannot mistake a new attachment for this one.
            fresh.attachment = slot.attachment;
            fresh.world = bone.world;
            fresh.color = color;
            fresh.run_vertex = run_vertex;
            fresh.run_index = run_index;
            fresh.first_vertex = end_vertex;
            fresh.first_index = end_index;
            // Regions and meshes store no vertices here; their pieces only hold their position in
            // the sequence.
            if (a->kind == Attachment::SHAPE) build(fresh, *a, run_vertex);
        }
        Piece& piece = pieces_[next++];
        if (a->kind == Attachment::SHAPE) {
            // Movement and colour are checked apart, so a figure that stands still while its tint
            // changes has only its colours rewritten.
            const bool moved = !same_bits(piece.world, bone.world);
            const bool recoloured = !same_bits(piece.color, color);
            if (kept && (moved || recoloured)) {
                piece.world = bone.world;
                piece.color = color;
                place(piece, *a, moved, recoloured);
            }
            end_vertex = piece.first_vertex + piece.vertex_count;
            end_index = piece.first_index + piece.index_count;
            continue;
        }
        // Shapes gathered so far lie beneath this image, so they are drawn first; the next run
        // starts where they end.
        draw_run(canvas, run_vertex, run_index, end_vertex, end_index);
        run_vertex = end_vertex;
        run_index = end_index;
        switch (a->kind) {
            case Attachment::REGION: {
                if (!a->texture) break;
                canvas.draw_set_transform_matrix(
                    bone.world * Transform2D::from_parts(a->offset, deg_to_rad(a->rotation), {1, 1}));
                Rect2 src = a->region.size.x > 0 ? a->region : Rect2({}, a->texture->get_size());
                // The rectangle is centred on the matrix's origin: a size of 40 by 20 starts at
                // (-20, -10).
                canvas.draw_texture_rect_region(a->texture, Rect2(a->size * -0.5, a->size), src, color);
                break;
            }
            case Attachment::MESH: {
                size_t n = a->vertex_count();
                points.resize(n);
                if (a->weights.empty()) {
                    for (size_t i = 0; i < n; ++i) points[i] = bone.world.xform(a->vertices[i]);
                } else {
                    for (size_t i = 0; i < n; ++i) {
                        Vector2 p;
                        // Each bone places its own copy of the vertex, and the weights blend them:
                        // x of 10 at 0.75 and 20 at 0.25 gives 12.5.
                        for (const VertexWeight& w : a->weights[i]) {
                            if (w.bone < 0 || size_t(w.bone) >= bones.size()) continue;
                            p += bones[size_t(w.bone)].world.xform(w.position) * w.weight;
                        }
                        points[i] = p;
                    }
                }
                // The bones have already been applied to the points, so a matrix left by an
                // earlier region must not move them again.
                canvas.draw_set_transform_matrix(Transform2D());
                one[0] = color;
                canvas.draw_polygon(points, one, a->uvs, a->texture, a->triangles);
                break;
            }
            case Attachment::SHAPE: break;
        }
    }
    // When every slot matched but fewer are shown, the leftover tail goes: three matches out of
    // five pieces drop the last two. After a mismatch the tail was already cut.
    if (kept && next < pieces_.size()) {
        pieces_.resize(next);
        vertices_.resize(end_vertex);
        indices_.resize(end_index);
    }
    draw_run(canvas, run_vertex, run_index, end_vertex, end_index);
    canvas.draw_set_transform_matrix(Transform2D());
    canvas.draw_set_material(nullptr);
}

}  // namespace eng
