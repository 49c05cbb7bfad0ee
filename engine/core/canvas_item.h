#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/node.h"

namespace eng {

// The renderer's draw-command API (engine/render).
class Canvas;
class CanvasLayer;

// Something drawn on a canvas layer. The renderer walks the tree, orders items by z index (and by y
// inside y-sorted parents), and calls _draw on items whose redraw was queued.
class CanvasItem : public Node {
public:
    CanvasItem();
    ~CanvasItem() override;
    std::string get_class_name() const override { return "CanvasItem"; }
    static const ClassInfo& static_class_info();

    void set_visible(bool visible);
    bool is_visible() const { return visible_; }
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Visible itself and through every canvas-item ancestor up to its layer, and inside the tree.
    bool is_visible_in_tree() const;

    // Passed down to children.
    void set_modulate(const Color& c);
    const Color& get_modulate() const { return modulate_; }
    // This item only.
    void set_self_modulate(const Color& c);
    const Color& get_self_modulate() const { return self_modulate_; }
    // Product of the modulates of this item and its canvas-item ancestors.
    Color get_inherited_modulate() const;
    // What this item's own drawing is tinted with: inherited modulate times self-modulate.
    Color get_draw_modulate() const { return get_inherited_modulate() * self_modulate_; }

    void set_z_index(int z);
    int get_z_index() const { return z_index_; }
    // On by default: the z index adds to the parent's.
    void set_z_as_relative(bool on);
    bool is_z_relative() const { return z_relative_; }
    // The z index after adding the parents' where relative.
    int get_effective_z_index() const;

    // Children of a y-sorted item draw in order of their global y.
    void set_y_sort_enabled(bool on);
    bool is_y_sort_enabled() const { return y_sort_; }

    // A top-level item ignores its parents' transforms.
    void set_as_top_level(bool on);
    bool is_set_as_top_level() const { return top_level_; }

    // The local transform (identity for items that have none of their own).
    virtual Transform2D get_transform() const { return Transform2D(); }
    // The transform from this item to its layer's coordinates, through canvas-item ancestors.
    Transform2D get_global_transform() const;
    // The parent canvas item, or nullptr when the chain stops (another kind of node or top level).
    CanvasItem* get_parent_item() const;
    // The canvas layer this item draws on, nullptr for the default layer.
    CanvasLayer* get_canvas_layer() const;

    // Asks the renderer to call _draw again before the next drawn frame.
    void queue_redraw();
    bool is_redraw_queued() const { return redraw_queued_; }
    // The renderer calls this after running _draw.
    void clear_redraw_queued() { redraw_queued_ = false; }
    // Grows on every queued redraw and every change that affects how this item looks.
    uint64_t get_redraw_version() const { return redraw_version_; }

    virtual void _draw(Canvas& canvas);

    Signal<> visibility_changed;
    Signal<> draw;
    Signal<> item_rect_changed;

    // Where a renderer last kept this item's commands; only a hint, the renderer checks it. It lies
    // with the fields below that the renderer reads of every item each frame.
    uint32_t render_slot = UINT32_MAX;

protected:
    // Subclasses call this when their transform changes: every moving unit does, each frame.
    void transform_changed() {
        bump();
        item_rect_changed.emit();
    }
    void _enter_tree() override;

private:
    void bump() { ++redraw_version_; }
    void propagate_visibility_changed();

    // Together after the render slot, and before a 2D node's transform: read for every item drawn.
    int z_index_ = 0;
    bool visible_ = true;
    bool z_relative_ = true;
    bool y_sort_ = false;
    bool top_level_ = false;
    bool redraw_queued_ = true;
    uint64_t redraw_version_ = 1;
    Color modulate_;
    Color self_modulate_;
};

}  // namespace eng
