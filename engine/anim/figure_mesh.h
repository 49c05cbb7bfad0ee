#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/attachment.h"
#include "engine/render/material.h"

namespace eng {

class Canvas;
class Skeleton;
struct Vertex;

// A figure's vector shapes as last drawn: their triangles, kept with the bone transform and colour
// that placed each slot's piece. A draw rewrites only the pieces whose bone moved or whose colour
// changed and builds anew from the first slot that shows another attachment (a skin, draw order or
// attachment change), so a figure standing still or moving a limb is not shaped again whole. What it
// hands the canvas is, to the bit, what shaping every piece afresh would give.
class FigureMesh {
public:
    FigureMesh();
    ~FigureMesh();
    FigureMesh(const FigureMesh&) = delete;
    FigureMesh& operator=(const FigureMesh&) = delete;

    // Appends the skeleton's draw commands in figure space.
    void draw(const Skeleton& skeleton, Canvas& canvas, Color tint, const MaterialRef& material);

    // Vertices written by the last draw (kept ones are only copied): how much of the figure moved.
    size_t get_vertices_written() const { return vertices_written_; }

private:
    // One drawn slot. Shapes keep their vertices; an image or a mesh breaks the run of shapes and is
    // drawn as it comes.
    struct Piece {
        int slot = -1;
        AttachmentRef attachment;
        Transform2D world;
        Color color;
        uint32_t first_vertex = 0, vertex_count = 0;
        uint32_t first_index = 0, index_count = 0;
        // The run of shapes this piece belongs to: its indices count from the run's first vertex.
        uint32_t run_vertex = 0, run_index = 0;
    };

    void build(Piece& piece, const Attachment& a, uint32_t run_vertex);
    void place(const Piece& piece, const Attachment& a, bool positions, bool colors);
    void draw_run(Canvas& canvas, uint32_t run_vertex, uint32_t run_index, uint32_t end_vertex,
                  uint32_t end_index) const;

    std::vector<Piece> pieces_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    size_t vertices_written_ = 0;
};

}  // namespace eng
