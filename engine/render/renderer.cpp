#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

#include "engine/core/canvas_item.h"
#include "engine/core/canvas_layer.h"
#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"
#include "engine/render/light_2d.h"
#include "engine/render/render_target.h"

namespace eng {

struct Renderer::ItemEntry {
    CanvasItem* item;
    Transform2D xform;
    Color modulate;
    int z;
    // Read while gathering, so drawing need not visit the item again.
    ObjectId id;
    uint32_t slot;
    bool redraw;
};

struct Renderer::LayerDraw {
    int number = 0;
    int order = 0;
    CanvasLayer* node = nullptr;
    std::vector<ItemEntry> items;
    std::vector<PointLight2D*> lights;
    CanvasModulate* ambient = nullptr;
};

struct Renderer::ViewDraw {
    RenderTarget* target = nullptr;
    std::deque<LayerDraw> layers;
};

struct Renderer::Cached {
    Canvas canvas;
};

namespace {

// Measured once per draw: the null backend records it and the GL batcher reorders by it.
void bounds_of(const Vertex* vertices, size_t count, Rect2& out) {
    if (count == 0) return;
    float x0 = vertices[0].x, y0 = vertices[0].y, x1 = x0, y1 = y0;
    for (const Vertex& v : std::span(vertices, count)) {
        x0 = v.x < x0 ? v.x : x0;
        x1 = v.x > x1 ? v.x : x1;
        y0 = v.y < y0 ? v.y : y0;
        y1 = v.y > y1 ? v.y : y1;
    }
    // In double the far edges come back exactly, so the batcher's touching test stays exact.
    out = Rect2(x0, y0, static_cast<double>(x1) - x0, static_cast<double>(y1) - y0);
}

// The bounds of a draw's vertices as `how` places them, without writing them anywhere: the same
// arithmetic as the placing, so the batcher sees the same edges.
template <bool Shift>
void placed_bounds(const VertexPlacement& how, size_t count, Rect2& out) {
    const Vertex* src = how.source;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < count; ++i) {
        float x = how.a * src[i].x + how.b * src[i].y + how.c;
        float y = how.d * src[i].x + how.e * src[i].y + how.f;
        if constexpr (Shift) {
            x += how.dx;
            y += how.dy;
        }
        if (i == 0) {
            x0 = x1 = x;
            y0 = y1 = y;
            continue;
        }
        x0 = x < x0 ? x : x0;
        x1 = x > x1 ? x : x1;
        y0 = y < y0 ? y : y0;
        y1 = y > y1 ? y : y1;
    }
    out = Rect2(x0, y0, static_cast<double>(x1) - x0, static_cast<double>(y1) - y0);
}

// One pass writes each vertex. `how` comes by value so its numbers stay in registers while the
// vertices are stored.
template <bool Shift>
void place_vertices(const Vertex* src, Vertex* out, uint32_t count, VertexPlacement how) {
    for (uint32_t i = 0; i < count; ++i) out[i] = how.place<Shift>(src[i]);
}

// Stable by z. A layer holds few distinct z (floor marks, walkers, roofs): each item is moved once
// into place instead of being merged over and over; many distinct z fall back to a merge sort.
template <class Entry>
void sort_by_z(std::vector<Entry>& items) {
    constexpr int MaxLevels = 8;
    int levels[MaxLevels];
    int count = 0;
    for (const Entry& e : items) {
        if (std::find(levels, levels + count, e.z) != levels + count) continue;
        if (count == MaxLevels) {
            std::stable_sort(items.begin(), items.end(),
                             [](const Entry& a, const Entry& b) { return a.z < b.z; });
            return;
        }
        levels[count++] = e.z;
    }
    std::sort(levels, levels + count);
    thread_local std::vector<Entry> sorted;
    sorted.clear();
    sorted.reserve(items.size());
    for (int k = 0; k < count; ++k)
        for (const Entry& e : items)
            if (e.z == levels[k]) sorted.push_back(e);
    items.swap(sorted);
    sorted.clear();
}

}  // namespace

Renderer::Renderer(RenderBackend& backend) : backend_(backend) {}
Renderer::~Renderer() = default;

void Renderer::attach(SceneTree& tree) {
    SceneTree* t = &tree;
    tree.draw_hook = [this, t] { draw_frame(*t); };
}

Rect2 Renderer::get_viewport_rect() const {
    double ww = static_cast<double>(window_size_.x), wh = static_cast<double>(window_size_.y);
    if (ww <= 0 || wh <= 0 || design_size_.x <= 0 || design_size_.y <= 0) return Rect2({}, design_size_);
    double scale = std::min(ww / design_size_.x, wh / design_size_.y);
    Vector2 size = design_size_ * scale;
    return Rect2(Vector2((ww - size.x) * 0.5, (wh - size.y) * 0.5).floor(), size);
}

Vector2 Renderer::window_to_design(Vector2 p) const {
    Rect2 vp = get_viewport_rect();
    if (vp.size.x <= 0 || vp.size.y <= 0) return p;
    return Vector2((p.x - vp.position.x) * design_size_.x / vp.size.x,
                   (p.y - vp.position.y) * design_size_.y / vp.size.y);
}

Rect2 Renderer::get_visible_rect() const {
    Transform2D inv = canvas_transform_.affine_inverse();
    Vector2 a = inv.xform({0, 0}), b = inv.xform(design_size_);
    return Rect2(a, {}).expand(b);
}

Transform2D Renderer::compute_canvas_transform(const SceneTree* tree, Vector2 design_size,
                                               const RenderTarget* view) {
    if (Camera2D* cam = Camera2D::get_current(tree, view)) return cam->get_canvas_transform(design_size);
    return Transform2D();
}

void Renderer::draw_frame(SceneTree& tree) {
    time_ = tree.get_process_time();
    Node* root = tree.get_root();
    FrameInfo info{design_size_, window_size_, get_viewport_rect(), clear_color_, time_};
    backend_.begin_frame(info);
    items_drawn_ = commands_drawn_ = 0;
    ++frame_;
    canvas_transform_ = compute_canvas_transform(&tree, design_size_);
    draw_root(root, &tree);
    backend_.end_frame();
}

void Renderer::draw_frame(Node* root) {
    time_ = frame_ / 60.0;
    FrameInfo info{design_size_, window_size_, get_viewport_rect(), clear_color_, time_};
    backend_.begin_frame(info);
    items_drawn_ = commands_drawn_ = 0;
    ++frame_;
    canvas_transform_ = Transform2D();
    draw_root(root, nullptr);
    backend_.end_frame();
}

void Renderer::begin_layer(CanvasLayer* node, std::deque<LayerDraw>& layers) {
    LayerDraw& l = layers.emplace_back();
    l.node = node;
    l.number = node ? node->get_layer() : 0;
    l.order = static_cast<int>(layers.size());
}

void Renderer::draw_root(Node* root, const SceneTree* tree) {
    if (!root) return;
    drew_this_frame_ = false;
    // Screen pixels per design unit: text is rasterised for them when the design is stretched up. A
    // window smaller than the design is drawn at the design's size and shrunk.
    Rect2 vp = get_viewport_rect();
    window_stretch_ = design_size_.x > 0 ? std::max(1.0, vp.size.x / design_size_.x) : 1.0;
    struct RasterScaleReset {
        ~RasterScaleReset() { Canvas::set_text_raster_scale(1.0); }
    } reset_after;
    // Off-screen views draw first (innermost first) so that items of this frame show their pictures.
    std::vector<ViewDraw> views;
    std::deque<LayerDraw> screen;
    bool root_is_view = root->get_draw_role() == Node::DrawRole::VIEW;
    if (root_is_view) {
        ViewDraw v;
        v.target = static_cast<RenderTarget*>(root);
        collect_view(root, v.layers, views);
        views.push_back(std::move(v));
    } else {
        collect_view(root, screen, views);
    }
    for (ViewDraw& v : views) draw_target(v, tree);
    if (!root_is_view) draw_layers(screen, root, tree, design_size_);
    give_back(screen);
    for (ViewDraw& v : views) give_back(v.layers);
    // Drop the kept commands of items that no longer draw.
    if (frame_ % 120 == 0) {
        for (uint32_t i = 0; i < slots_.size(); ++i) {
            Slot& s = slots_[i];
            if (!s.cached || s.last_frame + 2 >= frame_) continue;
            slot_of_.erase(s.id);
            s.id = 0;
            s.cached.reset();
            s.quick.on = false;
            free_slots_.push_back(i);
        }
    }
}

std::vector<Renderer::ItemEntry> Renderer::take_items() {
    if (spare_items_.empty()) return {};
    std::vector<ItemEntry> items = std::move(spare_items_.back());
    spare_items_.pop_back();
    return items;
}

void Renderer::give_back(std::deque<LayerDraw>& layers) {
    for (LayerDraw& l : layers) {
        if (l.items.capacity() == 0) continue;
        l.items.clear();
        spare_items_.push_back(std::move(l.items));
    }
}

void Renderer::collect_view(Node* root, std::deque<LayerDraw>& layers, std::vector<ViewDraw>& views) {
    // A deque: the layer an item's lights and ambient land in stays put while nested layers are added.
    begin_layer(nullptr, layers);
    std::vector<ItemEntry> root_items = take_items();
    Walk walk{&layers[0], &root_items, &layers, &views};
    collect(root, Parent{nullptr, Transform2D(), Color(), 0}, walk);
    layers[0].items = std::move(root_items);
    auto below = [](const LayerDraw& a, const LayerDraw& b) { return a.number < b.number; };
    if (!std::is_sorted(layers.begin(), layers.end(), below))
        std::stable_sort(layers.begin(), layers.end(), below);
}

void Renderer::draw_layers(std::deque<LayerDraw>& layers, Node* root, const SceneTree* tree,
                           Vector2 view_size) {
    const RenderTarget* view =
        root->get_draw_role() == Node::DrawRole::VIEW ? static_cast<const RenderTarget*>(root) : nullptr;
    Transform2D camera = tree ? compute_canvas_transform(tree, view_size, view) : Transform2D();
    for (auto& layer : layers) {
        Transform2D xform;
        if (!layer.node)
            xform = camera;
        else if (layer.node->is_following_viewport())
            xform = camera * layer.node->get_transform();
        else
            xform = layer.node->get_transform();
        draw_layer(layer, xform);
    }
}

void Renderer::collect(Node* node, const Parent& parent, Walk& walk) {
    // Most children are plain drawn items: they are gathered here without the checks for the rarer kinds.
    auto gather = [&](Node* child) {
        if (child->get_draw_role() == Node::DrawRole::ITEM && !child->is_queued_for_deletion())
            collect_item(static_cast<CanvasItem*>(child), parent, walk);
        else
            collect_one(child, parent, walk);
    };
    const int n = node->get_child_count();
    bool y_sort = parent.item && parent.item == node && parent.item->is_y_sort_enabled();
    if (!y_sort) {
        for (int i = 0; i < n; ++i) gather(node->get_child(i));
        return;
    }
    // Each child's subtree moves as one block, ordered by the child's y. The blocks are gathered in
    // place and only moved when the field's walkers have left tree order.
    struct Block {
        double y;
        size_t from, to;
    };
    std::vector<Block> blocks;
    std::vector<ItemEntry>& out = *walk.out;
    const size_t first = out.size();
    for (int i = 0; i < n; ++i) {
        Node* child = node->get_child(i);
        const size_t from = out.size();
        gather(child);
        if (out.size() == from) continue;
        double y = out[from].item == child ? out[from].xform.origin.y : parent.xform.origin.y;
        blocks.push_back({y, from, out.size()});
    }
    auto above = [](const Block& a, const Block& b) { return a.y < b.y; };
    if (std::is_sorted(blocks.begin(), blocks.end(), above)) return;
    std::stable_sort(blocks.begin(), blocks.end(), above);
    std::vector<ItemEntry> sorted;
    sorted.reserve(out.size() - first);
    for (const Block& b : blocks)
        sorted.insert(sorted.end(),
                      std::make_move_iterator(out.begin() + static_cast<std::ptrdiff_t>(b.from)),
                      std::make_move_iterator(out.begin() + static_cast<std::ptrdiff_t>(b.to)));
    std::move(sorted.begin(), sorted.end(), out.begin() + static_cast<std::ptrdiff_t>(first));
}

void Renderer::collect_one(Node* child, const Parent& parent, Walk& walk) {
    Node::DrawRole role = child->get_draw_role();
    if (child->is_queued_for_deletion()) return collect_hidden_views(child, *walk.views);
    if (role == Node::DrawRole::VIEW) {
        // An off-screen view's subtree draws into the view, not here.
        ViewDraw v;
        v.target = static_cast<RenderTarget*>(child);
        collect_view(child, v.layers, *walk.views);
        walk.views->push_back(std::move(v));
        return;
    }
    if (role == Node::DrawRole::LAYER) {
        auto* cl = static_cast<CanvasLayer*>(child);
        if (!cl->is_visible()) return collect_hidden_views(cl, *walk.views);
        begin_layer(cl, *walk.layers);
        LayerDraw& layer = walk.layers->back();
        std::vector<ItemEntry> items = take_items();
        Walk inner{&layer, &items, walk.layers, walk.views};
        collect(cl, Parent{nullptr, Transform2D(), Color(), 0}, inner);
        layer.items = std::move(items);
        return;
    }
    if (role == Node::DrawRole::NONE) {
        // Plain nodes break the chain: items below them start fresh, as the core sees it.
        collect(child, Parent{nullptr, Transform2D(), Color(), 0}, walk);
        return;
    }
    auto* item = static_cast<CanvasItem*>(child);
    if (item->is_visible()) {
        if (role == Node::DrawRole::LIGHT) {
            auto* light = static_cast<PointLight2D*>(item);
            if (light->is_enabled()) walk.layer->lights.push_back(light);
        } else if (role == Node::DrawRole::AMBIENT) {
            walk.layer->ambient = static_cast<CanvasModulate*>(item);
        }
    }
    collect_item(item, parent, walk);
}

void Renderer::collect_item(CanvasItem* item, const Parent& parent, Walk& walk) {
    if (!item->is_visible()) return collect_hidden_views(item, *walk.views);
    // Top level drops the parents' transform only; modulate and relative z still pass down.
    const Transform2D xform = parent.item && !item->is_set_as_top_level()
                                  ? parent.xform * item->get_transform()
                                  : item->get_transform();
    // Without a parent item the modulate is the item's own: white times it changes no bit.
    const Color inherited = parent.item ? parent.modulate * item->get_modulate() : item->get_modulate();
    const int z = item->is_z_relative() && parent.item ? parent.z + item->get_z_index() : item->get_z_index();
    walk.out->push_back({item, xform, inherited * item->get_self_modulate(), z, item->get_instance_id(),
                         item->render_slot, item->is_redraw_queued()});
    if (item->get_child_count() > 0) collect(item, Parent{item, xform, inherited, z}, walk);
}

void Renderer::collect_hidden_views(Node* node, std::vector<ViewDraw>& views) {
    if (node->get_draw_role() == Node::DrawRole::VIEW) {
        ViewDraw v;
        v.target = static_cast<RenderTarget*>(node);
        collect_view(node, v.layers, views);
        views.push_back(std::move(v));
        return;
    }
    for (int i = 0, n = node->get_child_count(); i < n; ++i) collect_hidden_views(node->get_child(i), views);
}

Renderer::Slot& Renderer::kept_for(const ItemEntry& e, double raster_scale) {
    // Most items keep last frame's commands: their slot is where they left it and nothing asks for a
    // new draw, so neither the item nor the map is visited.
    if (e.slot < slots_.size() && !e.redraw && !drew_this_frame_) {
        Slot& slot = slots_[e.slot];
        if (slot.id == e.id && !(slot.has_text && std::abs(slot.raster_scale - raster_scale) > 1e-6)) {
            slot.last_frame = frame_;
            return slot;
        }
    }
    return redraw_kept(e, raster_scale);
}

Renderer::Slot& Renderer::redraw_kept(const ItemEntry& e, double raster_scale) {
    CanvasItem& item = *e.item;
    const ObjectId id = e.id;
    uint32_t index = e.slot;
    bool fresh = false;
    if (index >= slots_.size() || slots_[index].id != id) {
        auto found = slot_of_.find(id);
        if (found != slot_of_.end()) {
            index = found->second;
        } else {
            if (free_slots_.empty()) {
                index = static_cast<uint32_t>(slots_.size());
                slots_.emplace_back();
            } else {
                index = free_slots_.back();
                free_slots_.pop_back();
            }
            slots_[index].id = id;
            slots_[index].cached = std::make_unique<Cached>();
            slot_of_.emplace(id, index);
            fresh = true;
        }
        item.render_slot = index;
    }
    Slot& slot = slots_[index];
    slot.last_frame = frame_;
    // A draw earlier in this frame may have queued this item's redraw after it was gathered.
    const bool redraw = e.redraw || (drew_this_frame_ && item.is_redraw_queued());
    // Text drawn for another pixel scale (the window or the camera's zoom changed) is drawn again.
    bool rescaled = slot.has_text && std::abs(slot.raster_scale - raster_scale) > 1e-6;
    if (fresh || redraw || rescaled) {
        drew_this_frame_ = true;
        slot.raster_scale = raster_scale;
        Canvas::set_text_raster_scale(raster_scale);
        Canvas& canvas = slot.cached->canvas;
        canvas.clear();
        item.clear_redraw_queued();
        item._draw(canvas);
        item.draw.emit();
        const auto& commands = canvas.commands();
        slot.has_text = std::any_of(commands.begin(), commands.end(),
                                    [](const DrawCommand& c) { return c.kind == DrawKind::TEXT; });
        slot.empty = commands.empty();
        Quick& quick = slot.quick;
        quick.on = commands.size() == 1 && !commands[0].multimesh && !commands[0].material &&
                   commands[0].vertex_count <= Quick::MAX_VERTICES &&
                   commands[0].index_count <= Quick::MAX_INDICES;
        if (quick.on) {
            const DrawCommand& c = commands[0];
            const Vertex* from = canvas.vertices().data() + c.first_vertex;
            // Kept without custom data, which no draw without a shader reads: none may be lost.
            for (uint32_t i = 0; i < c.vertex_count; ++i) {
                const Vertex& v = from[i];
                if (v.c0 != 0 || v.c1 != 0 || v.c2 != 0 || v.c3 != 0) quick.on = false;
                quick.vertices[i] = {v.x, v.y, v.u, v.v, v.r, v.g, v.b, v.a};
            }
        }
        if (quick.on) {
            const DrawCommand& c = commands[0];
            std::copy_n(canvas.indices().data() + c.first_index, c.index_count, quick.indices);
            quick.kind = c.kind;
            quick.texture = c.texture.get();
            quick.material = nullptr;
            quick.repeat = c.repeat;
            quick.quads = c.quads;
            quick.vertex_count = static_cast<uint8_t>(c.vertex_count);
            quick.index_count = static_cast<uint8_t>(c.index_count);
        }
    }
    return slot;
}

void Renderer::draw_layer(LayerDraw& layer, const Transform2D& xform) {
    // Most layers hold one z: their tree order is already the drawing order.
    auto lower = [](const ItemEntry& a, const ItemEntry& b) { return a.z < b.z; };
    if (!std::is_sorted(layer.items.begin(), layer.items.end(), lower)) sort_by_z(layer.items);
    bool lit = !layer.lights.empty();
    Color ambient = layer.ambient ? layer.ambient->get_color() : Color();
    if (lit) backend_.begin_lit_layer(ambient);
    // Glyphs match the layer's pixels on screen: the window's stretch times the camera's zoom.
    double raster_scale = clamp(window_stretch_ * std::sqrt(std::abs(xform.determinant())), 0.25, 4.0);
    layer_raster_scale_ = raster_scale;
    // A layer without camera or offset leaves its items where they are.
    const bool placed = xform == Transform2D();
    for (auto& e : layer.items) {
        Slot& slot = kept_for(e, raster_scale);
        if (slot.empty) continue;
        ++items_drawn_;
        const Transform2D t = placed ? e.xform : xform * e.xform;
        // Without lights the ambient tint folds into the item's modulate (white when there is none).
        const Color mod = lit || !layer.ambient ? e.modulate : e.modulate * ambient;
        if (const Quick& q = slot.quick; q.on) {
            const Shape shape{q.kind, q.vertex_count, q.index_count, q.repeat,   q.quads,
                              true,   q.texture,      q.material,    q.vertices, q.indices};
            submit_shape(shape, t, mod, e.id, layer.number, e.z);
            continue;
        }
        const Canvas& canvas = slot.cached->canvas;
        for (const auto& cmd : canvas.commands()) submit(canvas, cmd, t, mod, e.id, layer.number, e.z);
    }
    if (!lit) return;
    std::vector<LightData> lights;
    double scale = std::sqrt(std::abs(xform.determinant()));
    for (PointLight2D* l : layer.lights) {
        LightData d;
        Transform2D lt = xform * l->get_global_transform();
        d.position = lt.origin;
        d.texture = l->get_texture().get();
        d.color = l->get_color() * l->get_draw_modulate();
        d.energy = l->get_energy();
        double base = d.texture ? std::max(d.texture->get_width(), d.texture->get_height()) * 0.5 : 128.0;
        d.radius = base * l->get_texture_scale() * scale;
        lights.push_back(d);
    }
    backend_.end_lit_layer(lights);
}

void Renderer::submit(const Canvas& canvas, const DrawCommand& cmd, const Transform2D& t, Color mod,
                      uint64_t item_id, int layer, int z) {
    if (!cmd.multimesh) {
        // A command's indices already count from its first vertex.
        const Shape shape{cmd.kind,
                          cmd.vertex_count,
                          cmd.index_count,
                          cmd.repeat,
                          cmd.quads,
                          false,
                          cmd.texture.get(),
                          cmd.material.get(),
                          canvas.vertices().data() + cmd.first_vertex,
                          canvas.indices().data() + cmd.first_index};
        submit_shape(shape, t, mod, item_id, layer, z);
        return;
    }
    DrawBatch b;
    b.kind = cmd.kind;
    b.texture = cmd.texture.get();
    b.material = cmd.material.get();
    b.repeat = cmd.repeat;
    b.item_id = item_id;
    b.layer = layer;
    b.z = z;
    b.modulate = mod;
    float mr = static_cast<float>(mod.r), mg = static_cast<float>(mod.g), mb = static_cast<float>(mod.b),
          ma = static_cast<float>(mod.a);
    scratch_vertices_.clear();
    scratch_indices_.clear();
    const MultiMesh& mm = *cmd.multimesh;
    size_t nv = mm.vertices.size();
    int count = mm.get_visible_instance_count();
    if (nv == 0 || count == 0) return;
    scratch_vertices_.reserve(nv * count);
    scratch_indices_.reserve(mm.indices.size() * count);
    Transform2D base = t * cmd.multimesh_transform;
    for (int i = 0; i < count; ++i) {
        Transform2D it = base * mm.get_instance_transform(i);
        Color c = mm.get_instance_color(i);
        Color cd = mm.get_instance_custom_data(i);
        uint32_t first = static_cast<uint32_t>(scratch_vertices_.size());
        for (size_t k = 0; k < nv; ++k) {
            Vector2 p = it.xform(mm.vertices[k]);
            Vector2 uv = k < mm.uvs.size() ? mm.uvs[k] : Vector2();
            scratch_vertices_.push_back(
                {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(uv.x),
                 static_cast<float>(uv.y), static_cast<float>(c.r) * mr, static_cast<float>(c.g) * mg,
                 static_cast<float>(c.b) * mb, static_cast<float>(c.a) * ma, static_cast<float>(cd.r),
                 static_cast<float>(cd.g), static_cast<float>(cd.b), static_cast<float>(cd.a)});
        }
        for (int32_t idx : mm.indices)
            if (idx >= 0 && static_cast<size_t>(idx) < nv)
                scratch_indices_.push_back(first + static_cast<uint32_t>(idx));
    }
    bounds_of(scratch_vertices_.data(), scratch_vertices_.size(), b.bounds);
    b.vertices = scratch_vertices_.data();
    b.vertex_count = scratch_vertices_.size();
    b.indices = scratch_indices_.data();
    b.index_count = scratch_indices_.size();
    b.quads = is_quad_list(b.indices, b.index_count, b.vertex_count);
    ++commands_drawn_;
    backend_.draw(b);
}

void Renderer::submit_shape(const Shape& shape, const Transform2D& t, Color mod, uint64_t item_id, int layer,
                            int z) {
    if (shape.index_count == 0 || shape.vertex_count == 0) return;
    DrawBatch& b = draw_;
    b.kind = shape.kind;
    b.texture = shape.texture;
    b.material = shape.material;
    b.repeat = shape.repeat;
    b.vertices = nullptr;
    b.vertex_count = shape.vertex_count;
    b.indices = shape.indices;
    b.index_count = shape.index_count;
    b.quads = shape.quads;
    b.item_id = item_id;
    b.layer = layer;
    b.z = z;
    b.modulate = mod;
    b.bounds = Rect2();
    // A quick draw's vertices are kept plain; the first one's position is read the same way.
    const auto* plain = static_cast<const PlainVertex*>(shape.vertices);
    const auto* src = static_cast<const Vertex*>(shape.vertices);
    const float sx = shape.plain ? plain[0].x : src[0].x, sy = shape.plain ? plain[0].y : src[0].y;
    float a = static_cast<float>(t.x.x), bb = static_cast<float>(t.y.x), c = static_cast<float>(t.origin.x);
    float d = static_cast<float>(t.x.y), e = static_cast<float>(t.y.y), f = static_cast<float>(t.origin.y);
    // Text placed at a fraction of a pixel would be smeared by filtering: an unrotated line whose
    // glyphs were rasterised for its scale on screen moves to the nearest whole window pixel, by
    // the shift its first corner needs.
    float dx = 0, dy = 0;
    const bool snap = shape.kind == DrawKind::TEXT && a == e && bb == 0.0f && d == 0.0f &&
                      std::abs(a * window_stretch_ - layer_raster_scale_) < 1e-4;
    if (snap) {
        float s = static_cast<float>(window_stretch_);
        float x0 = a * sx + bb * sy + c, y0 = d * sx + e * sy + f;
        dx = (std::round(x0 * s) - x0 * s) / s;
        dy = (std::round(y0 * s) - y0 * s) / s;
    }
    const VertexPlacement how{src,
                              a,
                              bb,
                              c,
                              d,
                              e,
                              f,
                              dx,
                              dy,
                              snap,
                              static_cast<float>(mod.r),
                              static_cast<float>(mod.g),
                              static_cast<float>(mod.b),
                              static_cast<float>(mod.a),
                              shape.plain ? uint32_t{sizeof(PlainVertex)} : uint32_t{sizeof(Vertex)}};
    ++commands_drawn_;
    // A backend that places the vertices itself writes each once, where it draws them from, and
    // measures them as it goes.
    if (backend_.draw_placed(b, how)) return;
    if (shape.plain) return place_plain(shape, plain, how, b);
    place_and_draw(src, how, b);
}

void Renderer::place_plain(const Shape& shape, const PlainVertex* plain, VertexPlacement how, DrawBatch& b) {
    // The placing below reads whole vertices: the kept ones get their (empty) custom data back.
    Vertex whole[Quick::MAX_VERTICES];
    for (uint32_t i = 0; i < shape.vertex_count; ++i) {
        const PlainVertex& p = plain[i];
        whole[i] = {p.x, p.y, p.u, p.v, p.r, p.g, p.b, p.a, 0, 0, 0, 0};
    }
    how.source = whole;
    how.stride = sizeof(Vertex);
    place_and_draw(whole, how, b);
}

void Renderer::place_and_draw(const Vertex* src, const VertexPlacement& how, DrawBatch& b) {
    const bool snap = how.shift;
    const uint32_t count = static_cast<uint32_t>(b.vertex_count);
    if (snap)
        placed_bounds<true>(how, count, b.bounds);
    else
        placed_bounds<false>(how, count, b.bounds);
    // Every vertex is written below: the scratch only grows, so it is filled once, not per draw.
    if (scratch_vertices_.size() < count) scratch_vertices_.resize(count);
    Vertex* out = scratch_vertices_.data();
    if (snap)
        place_vertices<true>(src, out, count, how);
    else
        place_vertices<false>(src, out, count, how);
    b.vertices = out;
    backend_.draw(b);
}

void Renderer::draw_target(ViewDraw& view, const SceneTree* tree) {
    RenderTarget& target = *view.target;
    if (target.get_update_mode() == RenderTarget::UpdateMode::DISABLED) return;
    backend_.begin_target(target, target.get_clear_color());
    Vector2i size = target.get_size();
    // A view's pixels are its own units.
    double stretch = window_stretch_;
    window_stretch_ = 1.0;
    draw_layers(view.layers, &target, tree,
                Vector2(static_cast<double>(size.x), static_cast<double>(size.y)));
    window_stretch_ = stretch;
    backend_.end_target(target);
    target.mark_drawn();
}

}  // namespace eng
