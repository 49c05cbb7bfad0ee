/*
 * Works out where the marks of walls, cliffs and paths go and hands them to the baker. The three
 * placement functions share one walk along the line, which draws the random values for a stop, and
 * differ in how they turn a stop into position and rotation. They return plain data; the scene
 * tree changes when a list is baked into a layer. One generator serves a whole placement call, so
 * with a non-zero seed the result depends on the order of draws.
 */
#include "main/zone/map_nodes/map_wall/decal_placement.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/node2d.h"
#include "engine/core/random.h"
#include "main/zone/map_nodes/decal_multimesh_baker.h"
#include "main/zone/map_nodes/map_cliff/cliff_segment.h"
#include "main/zone/map_nodes/map_path/path_skin.h"
#include "main/zone/map_nodes/map_wall/wall_skin.h"

namespace quib {

using eng::Vector2;

namespace {

double tangent_angle(Vector2 t) { return std::atan2(t.y, t.x); }

}  // namespace

eng::RandomNumberGenerator decal_rng(int seed) {
    // Unseeded skins draw from the global generator, so a bake that seeds it gives the same marks.
    if (seed == 0) return eng::RandomNumberGenerator(eng::global_rng().randi());
    // Going through uint32_t keeps a negative seed from being sign-extended: -1 becomes
    // 4294967295, not the largest 64-bit value.
    return eng::RandomNumberGenerator(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
}

std::vector<DecalStop> decal_stops(const std::vector<Vector2>& points, double from, double to, double stride,
                                   const DecalJitter& jitter, size_t pool_size,
                                   eng::RandomNumberGenerator& rng) {
    std::vector<DecalStop> stops;
    // A stride of zero or less would keep the loop below from ending, and an empty pool has no
    // index to draw.
    if (points.size() < 2 || stride <= 0 || pool_size == 0) return stops;
    const std::vector<double> arc = arc_lengths(points);
    // When `from` lies beyond `to`, as on a very short path, the loop doesn't run and the result
    // is empty.
    for (double s = from; s <= to;) {
        DecalStop stop;
        stop.s = s;
        stop.spot = locate_on_line(points, arc, s);
        // Five draws follow in a fixed order: rotation, offset, scale, pool entry, stride. Adding,
        // dropping or swapping one changes the layout of every seeded skin.
        stop.rotation = rng.randf_range(-jitter.rotation_deg, jitter.rotation_deg) * M_PI / 180.0;
        stop.offset = rng.randf_range(-1.0, 1.0) * jitter.offset;
        stop.scale = 1.0 + rng.randf_range(-jitter.scale, jitter.scale);
        stop.pool_index = rng.randi_range(0, static_cast<int64_t>(pool_size) - 1);
        // A density of 4 gives a stride of 25, so the next stop lies 21.25 to 28.75 further on.
        s += stride * rng.randf_range(0.85, 1.15);
        stops.push_back(stop);
    }
    return stops;
}

std::vector<DecalPlacement> place_wall_decals(const std::vector<Vector2>& points, const WallSkin& skin,
                                              const std::vector<HoleRange>& holes, bool corner_at_start,
                                              bool corner_at_end) {
    std::vector<DecalPlacement> out;
    // This return also skips the corner marks, so a skin with a corner decal but an empty pool
    // gets none.
    if (skin.decal_pool.empty() || skin.decal_density <= 0 || points.size() < 2) return out;
    const std::vector<double> arc = arc_lengths(points);
    if (arc.back() <= 0) return out;
    std::vector<size_t> corner_points;
    // Collects the inner points where the line turns by at least the skin's threshold. Pieces
    // shorter than 0.001 are passed over, as they have no reliable direction.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const Vector2 in = points[i] - points[i - 1], next = points[i + 1] - points[i];
        if (in.length() >= 0.001 && next.length() >= 0.001 &&
            turn_degrees(in, next) >= skin.corner_angle_threshold_deg)
            corner_points.push_back(i);
    }
    // Both ends count as corners for the spacing test, whatever the two corner flags say.
    std::vector<double> corners{arc.front(), arc.back()};
    for (size_t i : corner_points) corners.push_back(arc[i]);

    eng::RandomNumberGenerator rng = decal_rng(skin.decal_seed);
    const DecalJitter jitter{skin.decal_rotation_jitter_deg, skin.decal_offset_jitter,
                             skin.decal_scale_jitter};
    for (const DecalStop& stop : decal_stops(points, 0.0, arc.back(), 100.0 / skin.decal_density, jitter,
                                             skin.decal_pool.size(), rng)) {
        const auto& entry = skin.decal_pool[static_cast<size_t>(stop.pool_index)];
        // Skipping happens after the stop has made its draws, so opening a hole removes marks
        // without moving the others. Holes are tested by x alone.
        if (!entry || !entry->texture || in_holes(holes, stop.spot.point.x)) continue;
        // With an offset of 20 and a corner at 100, stops strictly between 80 and 120 are dropped.
        // Zero or less turns the test off.
        if (entry->endpoint_corner_offset > 0 && std::any_of(corners.begin(), corners.end(), [&](double c) {
                return std::abs(stop.s - c) < entry->endpoint_corner_offset;
            }))
            continue;
        const double scale = entry->base_scale * stop.scale;
        // The mark is moved straight down, not along the normal. Offset 0 is mid-face; with an
        // offset jitter of 0.4 and a face depth of 100 it lands 30 to 70 below the line.
        out.push_back({entry->texture,
                       stop.spot.point + Vector2(0, (0.5 + 0.5 * stop.offset) * skin.face_depth),
                       tangent_angle(stop.spot.tangent) + stop.rotation,
                       {scale, scale}});
    }

    if (!skin.corner_decal) return out;
    // Middle of the span from the cap's top to the face's bottom, measured from the line. Face 80,
    // cap depth 10 and cap height 20 span -30 to 80, so the centre is 25 before the skin's own
    // offset.
    const double centre =
        (skin.face_depth - skin.cap_depth - skin.cap_height) / 2 + skin.corner_decal_y_offset;
    const std::vector<Vector2> dirs = wall_offset_dirs(points, &skin);
    auto corner = [&](size_t i) {
        // The position uses the direction at its given length, while the rotation needs just its
        // heading. A direction of (0, 1) gives rotation 0.
        const Vector2 d = dirs[i], unit = d.normalized();
        out.push_back({skin.corner_decal,
                       points[i] + d * centre,
                       std::atan2(-unit.x, unit.y),
                       {1.0, skin.corner_decal_y_scale}});
    };
    // The end marks follow the flags without a hole test; the inner corners below are left out
    // inside a hole.
    if (corner_at_start) corner(0);
    if (corner_at_end) corner(points.size() - 1);
    for (size_t i : corner_points)
        if (!in_holes(holes, points[i].x)) corner(i);
    return out;
}

std::vector<DecalPlacement> place_cliff_decals(const std::vector<Vector2>& points, const CliffSkin& skin) {
    std::vector<DecalPlacement> out;
    if (skin.decal_pool.empty() || skin.decal_density <= 0 || points.size() < 2) return out;
    const double total = arc_lengths(points).back();
    if (total <= 0) return out;
    eng::RandomNumberGenerator rng = decal_rng(skin.decal_seed);
    const DecalJitter jitter{skin.decal_rotation_jitter_deg, skin.decal_offset_jitter,
                             skin.decal_scale_jitter};
    for (const DecalStop& stop :
         decal_stops(points, 0.0, total, 100.0 / skin.decal_density, jitter, skin.decal_pool.size(), rng)) {
        const auto& entry = skin.decal_pool[static_cast<size_t>(stop.pool_index)];
        if (!entry || !entry->texture) continue;
        // With offset_along_face 0.5, height 200 and a stop offset of 0.4 this is 100 + 40 = 140
        // below the line.
        const double down =
            entry->offset_along_face * skin.cliff_height + stop.offset * skin.cliff_height * 0.5;
        const double scale = entry->base_scale * stop.scale;
        // The tangent is left out of the rotation, so cliff marks don't turn with the line as wall
        // and path marks do.
        out.push_back({entry->texture, stop.spot.point + Vector2(0, down), stop.rotation, {scale, scale}});
    }
    return out;
}

std::vector<DecalPlacement> place_path_decals(const std::vector<Vector2>& points, const PathSkin& skin,
                                              double anchor_overlap) {
    std::vector<DecalPlacement> out;
    if (skin.decal_pool.empty() || skin.decal_density <= 0 || points.size() < 2) return out;
    const double total = arc_lengths(points).back();
    if (total <= 0) return out;
    // Overlap 4 and width 64 give 4 + 16 = 20, so a path of 300 has stops from 20 to 280, and one
    // shorter than 40 has none.
    const double trim = anchor_overlap + skin.segment_width * 0.25;
    eng::RandomNumberGenerator rng = decal_rng(skin.decal_seed);
    const DecalJitter jitter{skin.decal_rotation_jitter_deg, skin.decal_offset_jitter,
                             skin.decal_scale_jitter};
    for (const DecalStop& stop : decal_stops(points, trim, total - trim, 100.0 / skin.decal_density, jitter,
                                             skin.decal_pool.size(), rng)) {
        const auto& entry = skin.decal_pool[static_cast<size_t>(stop.pool_index)];
        if (!entry || !entry->texture) continue;
        // The tangent turned by a quarter: (1, 0) becomes (0, 1). Marks spread to both sides, up
        // to 12.8 from the middle for width 64 and an offset jitter of 0.4.
        const Vector2 normal{-stop.spot.tangent.y, stop.spot.tangent.x};
        const double scale = entry->base_scale * stop.scale;
        out.push_back({entry->texture,
                       stop.spot.point + normal * (stop.offset * skin.segment_width * 0.5),
                       tangent_angle(stop.spot.tangent) + stop.rotation,
                       {scale, scale}});
    }
    return out;
}

std::shared_ptr<eng::PackedScene> bake_decal_layer(eng::Node& generator, std::string_view generator_class,
                                                   std::string_view kind_folder, eng::Node& layer,
                                                   const std::vector<DecalPlacement>& decals) {
    // Runs before the list is looked at, so baking an empty list still clears the former marks.
    for (eng::Node* child : layer.get_children()) child->free();
    std::vector<eng::TextureRef> textures;
    std::vector<eng::Transform2D> transforms;
    // The two lists run in parallel: a texture and its transform share an index, so both must grow
    // together.
    for (const DecalPlacement& d : decals) {
        textures.push_back(d.texture);
        transforms.push_back(eng::Transform2D::from_parts(d.position, d.rotation, d.scale));
    }
    const DecalMultiMeshBaker::Target target{generator_class, kind_folder, "Decals",
                                             DecalMultiMeshBaker::DecalsPathWarning};
    return DecalMultiMeshBaker::save_and_instance(generator, target,
                                                  DecalMultiMeshBaker::bake(textures, transforms), layer);
}

}  // namespace quib
