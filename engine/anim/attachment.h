#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

// One filled outline of a shape attachment, in its bone's space. The outline ring is the same
// points pushed outward, so it shares the fill's triangles and costs no stroke.
struct ShapePart {
    std::vector<Vector2> points;
    Color fill;
    Color outline{0, 0, 0, 0};
    double outline_width = 0.0;
    // Filled once when the figure is loaded.
    std::vector<int32_t> indices;
    std::vector<Vector2> outline_points;

    void prepare();
};

// One influence of a weighted mesh vertex: a bone and the vertex's place in that bone's space.
struct VertexWeight {
    int bone = 0;
    Vector2 position;
    double weight = 1.0;
};

// What a slot shows. Vector shapes are the figures' own look; regions and meshes draw from images.
struct Attachment {
    enum Kind { SHAPE, REGION, MESH };

    Kind kind = SHAPE;
    std::string name;
    Color color;

    // SHAPE: drawn in order.
    std::vector<ShapePart> parts;

    // REGION: a rectangle of `texture_path` (empty region: the whole image), centred on `offset`
    // in the bone's space, turned by `rotation` degrees.
    std::string texture_path;
    Rect2 region;
    Vector2 size;
    Vector2 offset;
    double rotation = 0.0;

    // MESH: either plain points in the bone's space or, when `weights` is not empty, per vertex a
    // list of bone influences; uvs in 0..1 of the region (or of the image).
    std::vector<Vector2> vertices;
    std::vector<std::vector<VertexWeight>> weights;
    std::vector<Vector2> uvs;
    std::vector<int32_t> triangles;

    // Loaded with the figure; empty when the image is missing (the attachment then draws nothing).
    TextureRef texture;

    size_t vertex_count() const { return weights.empty() ? vertices.size() : weights.size(); }
};

using AttachmentRef = std::shared_ptr<const Attachment>;

}  // namespace eng
