#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/backend.h"
#include "engine/render/canvas.h"

namespace eng {

class CanvasItem;
class CanvasLayer;
class Node;
class RenderTarget;
class SceneTree;

// Draws every canvas item of a tree each frame: layers bottom to top (the default canvas is layer 0),
// inside a layer by z index, then tree order with y-sorted parents ordering their children by y.
// An item's `_draw` runs when its redraw is queued; its commands are kept until the next one.
class Renderer {
public:
    explicit Renderer(RenderBackend& backend);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderBackend& get_backend() { return backend_; }

    void set_design_size(Vector2 size) { design_size_ = size; }
    Vector2 get_design_size() const { return design_size_; }
    // The window's drawable size in pixels; the design area is fitted inside with its aspect kept.
    void set_window_size(Vector2i size) { window_size_ = size; }
    Vector2i get_window_size() const { return window_size_; }
    void set_clear_color(Color c) { clear_color_ = c; }

    // Sets the tree's draw hook to draw this renderer's frame.
    void attach(SceneTree& tree);
    void draw_frame(SceneTree& tree);
    // Draws the subtree under `root` (tests and tools without a tree use it; no camera applies).
    void draw_frame(Node* root);

    // The letterboxed rectangle of the design area in window pixels.
    Rect2 get_viewport_rect() const;
    Vector2 window_to_design(Vector2 window_point) const;
    // World to design-screen pixels through the current camera (identity without one).
    Transform2D get_canvas_transform() const { return canvas_transform_; }
    // The world rectangle the current camera shows.
    Rect2 get_visible_rect() const;

    // Counts from the last drawn frame.
    int get_items_drawn() const { return items_drawn_; }
    int get_commands_drawn() const { return commands_drawn_; }

    // World to design-screen for a tree's current camera, without drawing (input uses it headless);
    // with `view`, the camera inside that off-screen view, for a picture of `design_size`.
    static Transform2D compute_canvas_transform(const SceneTree* tree, Vector2 design_size,
                                                const RenderTarget* view = nullptr);

private:
    struct ItemEntry;
    struct LayerDraw;
    struct ViewDraw;
    struct Cached;
    // A kept vertex without the custom data: the fields of a Vertex up to its colour, laid out as
    // there, for draws that no shader reads custom data of.
    struct PlainVertex {
        float x, y, u, v, r, g, b, a;
    };
    // What a draw hands on, wherever its vertices are kept. `plain`: the vertices are PlainVertex.
    struct Shape {
        DrawKind kind = DrawKind::POLYGON;
        uint32_t vertex_count = 0;
        uint32_t index_count = 0;
        bool repeat = false;
        bool quads = false;
        bool plain = false;
        const Texture* texture = nullptr;
        const ShaderMaterial* material = nullptr;
        const void* vertices = nullptr;
        const uint32_t* indices = nullptr;
    };
    // The one small command of an item that draws a single image or box without a shader, copied
    // beside its slot: the frame reads it from there, in slot order, instead of from the canvas's
    // own storage.
    struct Quick {
        static constexpr uint32_t MAX_VERTICES = 4, MAX_INDICES = 6;
        bool on = false;
        bool repeat = false;
        bool quads = false;
        uint8_t vertex_count = 0, index_count = 0;
        DrawKind kind = DrawKind::POLYGON;
        const Texture* texture = nullptr;
        const ShaderMaterial* material = nullptr;
        PlainVertex vertices[MAX_VERTICES];
        uint32_t indices[MAX_INDICES];
    };
    // Kept commands, by slot; each item remembers its slot, the map finds it otherwise (another
    // renderer drew the item since). What a frame reads of a quick item, from the id to its
    // vertices, lies in the first three cache lines of the slot.
    struct alignas(64) Slot {
        ObjectId id = 0;
        uint64_t last_frame = 0;
        bool has_text = false;
        bool empty = true;
        Quick quick;
        double raster_scale = 1.0;  // the text pixel scale the canvas was drawn for
        std::unique_ptr<Cached> cached;
    };

    void draw_root(Node* root, const SceneTree* tree);
    void draw_layers(std::deque<LayerDraw>& layers, Node* root, const SceneTree* tree, Vector2 view_size);
    // What the walk carries down: the nearest canvas item above and what it passes on.
    struct Parent {
        CanvasItem* item;
        Transform2D xform;
        Color modulate;
        int z;
    };
    // Where the walk puts what it finds: the current layer and its items, and the frame's layers and views.
    struct Walk {
        LayerDraw* layer;
        std::vector<ItemEntry>* out;
        std::deque<LayerDraw>* layers;
        std::vector<ViewDraw>* views;
    };
    // One walk gathers a view's items by layer and, before it, every off-screen view inside it.
    void collect_view(Node* root, std::deque<LayerDraw>& layers, std::vector<ViewDraw>& views);
    void collect(Node* node, const Parent& parent, Walk& walk);
    void collect_one(Node* child, const Parent& parent, Walk& walk);
    void collect_item(CanvasItem* item, const Parent& parent, Walk& walk);
    // Views under a hidden or departing subtree still draw, for whoever shows their pictures.
    void collect_hidden_views(Node* node, std::vector<ViewDraw>& views);
    void begin_layer(CanvasLayer* node, std::deque<LayerDraw>& layers);
    void draw_layer(LayerDraw& layer, const Transform2D& camera);
    // The item's slot with its commands current; `redraw_kept` runs its `_draw` when they are not.
    Slot& kept_for(const ItemEntry& entry, double raster_scale);
    Slot& redraw_kept(const ItemEntry& entry, double raster_scale);
    void submit(const Canvas& canvas, const DrawCommand& cmd, const Transform2D& xform, Color modulate,
                uint64_t item_id, int layer, int z);
    void submit_shape(const Shape& shape, const Transform2D& xform, Color modulate, uint64_t item_id,
                      int layer, int z);
    // For a backend that does not place vertices itself: places them in the scratch and draws.
    void place_plain(const Shape& shape, const PlainVertex* plain, VertexPlacement how, DrawBatch& b);
    void place_and_draw(const Vertex* src, const VertexPlacement& how, DrawBatch& b);
    void draw_target(ViewDraw& view, const SceneTree* tree);
    // Item lists keep their storage from frame to frame instead of growing anew each frame.
    std::vector<ItemEntry> take_items();
    void give_back(std::deque<LayerDraw>& layers);

    RenderBackend& backend_;
    Vector2 design_size_{1408, 792};
    Vector2i window_size_{1408, 792};
    Color clear_color_{0.08, 0.08, 0.1, 1};
    Transform2D canvas_transform_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_slots_;
    std::unordered_map<ObjectId, uint32_t> slot_of_;
    std::vector<Vertex> scratch_vertices_;
    // The draw handed on, its every field set for each draw rather than built and cleared anew.
    DrawBatch draw_;
    std::vector<uint32_t> scratch_indices_;
    std::vector<std::vector<ItemEntry>> spare_items_;
    uint64_t frame_ = 0;
    // Whether an item's `_draw` ran this frame: it may have queued redraws of items gathered before.
    bool drew_this_frame_ = false;
    int items_drawn_ = 0;
    int commands_drawn_ = 0;
    double start_ticks_ = -1.0;
    double window_stretch_ = 1.0;
    double layer_raster_scale_ = 1.0;
    double time_ = 0.0;
};

}  // namespace eng
