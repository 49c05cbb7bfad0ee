#include "engine/ui/clip_canvas.h"

#include <algorithm>
#include <vector>

#include "engine/render/canvas.h"

namespace eng {

namespace {

struct ClipVertex {
    Vector2 p;  // in clip space
    Vector2 uv;
    Color c;
};

ClipVertex mix(const ClipVertex& a, const ClipVertex& b, double t) {
    return {a.p.lerp(b.p, t), a.uv.lerp(b.uv, t), a.c.lerp(b.c, t)};
}

// One edge of the clip rectangle: keeps points whose coordinate on `axis` is on the inside.
void clip_edge(const std::vector<ClipVertex>& in, std::vector<ClipVertex>& out, int axis, double bound,
               bool keep_greater) {
    out.clear();
    auto coord = [axis](const ClipVertex& v) { return axis == 0 ? v.p.x : v.p.y; };
    auto inside = [&](const ClipVertex& v) { return keep_greater ? coord(v) >= bound : coord(v) <= bound; };
    for (size_t i = 0; i < in.size(); ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % in.size()];
        bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        if (ia != ib) {
            double t = (bound - coord(a)) / (coord(b) - coord(a));
            out.push_back(mix(a, b, t));
        }
    }
}

}  // namespace

bool fits_unclipped(const Canvas& src, const Transform2D& to_clip, const Rect2& clip) {
    for (const DrawCommand& cmd : src.commands())
        if (cmd.repeat) return false;
    const Transform2D back = to_clip.affine_inverse();
    const double x0 = clip.position.x, y0 = clip.position.y, x1 = clip.end().x, y1 = clip.end().y;
    for (const Vertex& v : src.vertices()) {
        const Vector2 p = to_clip.xform({v.x, v.y});
        // On the edge counts as inside: the cut keeps such triangles whole too, and drops only
        // those lying along an edge, which have no area to draw.
        if (!(p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1)) return false;
        // The cut hands on each point as mapped there and back, and drops custom data.
        const Vector2 q = back.xform(p);
        if (static_cast<float>(q.x) != v.x || static_cast<float>(q.y) != v.y) return false;
        if (v.c0 != 0 || v.c1 != 0 || v.c2 != 0 || v.c3 != 0) return false;
    }
    return true;
}

void copy_clipped(const Canvas& src, Canvas& dst, const Transform2D& to_clip, const Rect2& clip) {
    Transform2D back = to_clip.affine_inverse();
    const auto& verts = src.vertices();
    const auto& idx = src.indices();
    // Cuts happen on every redraw of a clipped control: the lists keep their storage between them.
    thread_local std::vector<Vector2> points, uvs;
    thread_local std::vector<Color> colors;
    thread_local std::vector<int32_t> tris;
    thread_local std::vector<ClipVertex> poly, tmp;
    for (const DrawCommand& cmd : src.commands()) {
        if (cmd.kind == DrawKind::MULTIMESH || cmd.kind == DrawKind::PARTICLES) {
            dst.draw_set_transform_matrix(cmd.multimesh_transform);
            if (cmd.kind == DrawKind::MULTIMESH)
                dst.draw_multimesh(cmd.multimesh, cmd.texture);
            else
                dst.draw_particles(cmd.multimesh, cmd.texture);
            dst.draw_set_transform_matrix(Transform2D());
            continue;
        }
        points.clear();
        uvs.clear();
        colors.clear();
        tris.clear();
        if (cmd.kind == DrawKind::TEXT && cmd.vertex_count > 0) {
            // The renderer puts a line of text on whole pixels by its first corner: the cut keeps
            // that corner, drawn by no triangle, so cut text sits where the whole line would.
            const Vertex& v = verts[cmd.first_vertex];
            points.push_back({v.x, v.y});
            uvs.push_back({v.u, v.v});
            colors.push_back(Color(v.r, v.g, v.b, v.a));
        }
        for (uint32_t i = 0; i + 2 < cmd.index_count; i += 3) {
            poly.clear();
            for (int k = 0; k < 3; ++k) {
                const Vertex& v = verts[cmd.first_vertex + idx[cmd.first_index + i + k]];
                poly.push_back({to_clip.xform({v.x, v.y}), {v.u, v.v}, Color(v.r, v.g, v.b, v.a)});
            }
            double minx = std::min({poly[0].p.x, poly[1].p.x, poly[2].p.x});
            double maxx = std::max({poly[0].p.x, poly[1].p.x, poly[2].p.x});
            double miny = std::min({poly[0].p.y, poly[1].p.y, poly[2].p.y});
            double maxy = std::max({poly[0].p.y, poly[1].p.y, poly[2].p.y});
            if (maxx <= clip.position.x || minx >= clip.end().x || maxy <= clip.position.y ||
                miny >= clip.end().y)
                continue;
            bool whole = minx >= clip.position.x && maxx <= clip.end().x && miny >= clip.position.y &&
                         maxy <= clip.end().y;
            if (!whole) {
                clip_edge(poly, tmp, 0, clip.position.x, true);
                clip_edge(tmp, poly, 0, clip.end().x, false);
                clip_edge(poly, tmp, 1, clip.position.y, true);
                clip_edge(tmp, poly, 1, clip.end().y, false);
                if (poly.size() < 3) continue;
            }
            int32_t base = static_cast<int32_t>(points.size());
            for (const ClipVertex& v : poly) {
                points.push_back(back.xform(v.p));
                uvs.push_back(v.uv);
                colors.push_back(v.c);
            }
            for (size_t k = 1; k + 1 < poly.size(); ++k)
                tris.insert(tris.end(), {base, base + int32_t(k), base + int32_t(k + 1)});
        }
        if (tris.empty()) continue;
        dst.draw_set_material(cmd.material);
        if (cmd.repeat) {
            Vector2 size = cmd.texture ? cmd.texture->get_size() : Vector2(1, 1);
            for (Vector2& uv : uvs) uv = uv * size;
            dst.draw_repeating_textured_polygon(points, cmd.texture, colors.empty() ? Color() : colors[0],
                                                uvs, tris);
        } else {
            dst.draw_triangles(cmd.kind, points, colors, uvs, cmd.texture, tris);
        }
    }
    dst.draw_set_material(nullptr);
}

}  // namespace eng
