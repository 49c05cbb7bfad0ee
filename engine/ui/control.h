#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/canvas_item.h"
#include "engine/core/class_info.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_types.h"

namespace eng {

class Container;
class Gui;
class InputEvent;

// A rectangle of the interface. Its edges hang from anchors (fractions of the parent's rectangle,
// or of the screen for a control without a parent control) plus offsets in pixels; containers set
// them for their children. It never gets smaller than its combined minimum size.
//
// Drawing: subclasses override _draw_control; inside a clipping ancestor the drawing is cut to it.
// Input: pointer events reach the top-most control under the pointer first (_gui_input), keys and
// actions the focused control; accept_event() stops an event there.
class Control : public CanvasItem, public Reflected {
    ENG_CLASS(Control)
public:
    Control();
    ~Control() override;
    std::string get_class_name() const override { return "Control"; }

    // Layout.
    void set_anchor(Side side, double anchor, bool keep_offset = false);
    double get_anchor(Side side) const { return anchor_[int(side)]; }
    void set_offset(Side side, double offset);
    double get_offset(Side side) const { return offset_[int(side)]; }
    void set_anchors_preset(LayoutPreset preset, bool keep_offsets = false);
    void set_offsets_preset(LayoutPreset preset, PresetResize resize = PresetResize::MINSIZE,
                            double margin = 0);
    void set_anchors_and_offsets_preset(LayoutPreset preset, PresetResize resize = PresetResize::MINSIZE,
                                        double margin = 0);
    void set_grow_direction_h(GrowDirection d);
    void set_grow_direction_v(GrowDirection d);

    // Position and size inside the parent control; these keep the anchors and move the offsets.
    void set_position(Vector2 p);
    Vector2 get_position() const { return rect_.position; }
    void set_size(Vector2 s);
    Vector2 get_size() const { return rect_.size; }
    Rect2 get_rect() const { return rect_; }
    void set_rect(const Rect2& r);
    // The rectangle in the canvas layer's coordinates (position only: ignores rotation and scale).
    Vector2 get_global_position() const;
    void set_global_position(Vector2 p);
    Rect2 get_global_rect() const { return {get_global_position(), rect_.size}; }
    // This control's own rectangle in its local space.
    Rect2 get_local_rect() const { return {{0, 0}, rect_.size}; }
    // The size anchors resolve against: the parent control's, or the screen's.
    Vector2 get_parent_area_size() const;

    void set_pivot_offset(Vector2 p);
    Vector2 get_pivot_offset() const { return pivot_; }
    void set_rotation(double radians);
    double get_rotation() const { return rotation_; }
    void set_scale(Vector2 s);
    Vector2 get_scale() const { return scale_; }
    Transform2D get_transform() const override;

    void set_custom_minimum_size(Vector2 s);
    Vector2 get_custom_minimum_size() const { return custom_min_; }
    // max(custom minimum, what the content needs).
    Vector2 get_combined_minimum_size() const;
    Vector2 get_minimum_size() const { return _get_minimum_size(); }
    // The content's needs changed: containers above re-lay out.
    void update_minimum_size();

    void set_h_size_flags(uint32_t f);
    uint32_t get_h_size_flags() const { return h_flags_; }
    void set_v_size_flags(uint32_t f);
    uint32_t get_v_size_flags() const { return v_flags_; }
    void set_stretch_ratio(double r);
    double get_stretch_ratio() const { return stretch_ratio_; }

    // Children (and their children) are drawn and picked only inside this control's rectangle.
    void set_clip_contents(bool on);
    bool is_clipping_contents() const { return clip_; }
    // The rectangle in layer coordinates this control's drawing is cut to, if any ancestor clips.
    std::optional<Rect2> get_clip_rect() const;

    // Input.
    void set_mouse_filter(MouseFilter f) { mouse_filter_ = f; }
    MouseFilter get_mouse_filter() const { return mouse_filter_; }
    // Whether a point in local coordinates counts as over this control.
    virtual bool has_point(Vector2 local) const;
    // Stops the event being handled now.
    void accept_event();
    bool is_hovered() const { return hovered_; }
    // The pointer in this control's local coordinates.
    Vector2 get_local_mouse_position() const;
    Vector2 to_local(Vector2 layer_point) const;
    Vector2 to_global(Vector2 local_point) const;

    // Focus.
    void set_focus_mode(FocusMode m);
    FocusMode get_focus_mode() const { return focus_mode_; }
    void grab_focus();
    void release_focus();
    bool has_focus() const;
    // The neighbour the ui_ direction actions move to; unset sides are found by position.
    void set_focus_neighbor(Side side, Control* neighbor);
    Control* get_focus_neighbor(Side side) const { return focus_neighbor_[int(side)].get(); }
    void set_focus_next(Control* c) { focus_next_ = c; }
    void set_focus_previous(Control* c) { focus_prev_ = c; }
    Control* get_focus_next_control() const { return focus_next_.get(); }
    Control* get_focus_previous_control() const { return focus_prev_.get(); }
    // The control focus would move to.
    Control* find_next_valid_focus() const;
    Control* find_prev_valid_focus() const;
    Control* find_valid_focus_neighbor(Side side) const;
    bool is_focusable(bool by_keyboard) const;

    // Tooltip text for the game's own tooltip to read.
    void set_tooltip_text(std::string text) { tooltip_ = std::move(text); }
    const std::string& get_tooltip_text() const { return tooltip_; }

    // Theme.
    void set_theme(ThemeRef theme);
    const ThemeRef& get_theme() const { return theme_; }
    void set_theme_type_variation(std::string_view v);
    const std::string& get_theme_type_variation() const { return type_variation_; }
    Color get_theme_color(std::string_view name, std::string_view type = {}) const;
    double get_theme_constant(std::string_view name, std::string_view type = {}) const;
    FontRef get_theme_font(std::string_view name, std::string_view type = {}) const;
    int get_theme_font_size(std::string_view name, std::string_view type = {}) const;
    TextureRef get_theme_icon(std::string_view name, std::string_view type = {}) const;
    StyleBoxRef get_theme_stylebox(std::string_view name, std::string_view type = {}) const;
    bool has_theme_color(std::string_view name, std::string_view type = {}) const;
    // Per-control overrides win over every theme. They are the control's own (its children never
    // read them), so a change re-themes the control alone, not its subtree.
    void add_theme_color_override(std::string_view name, Color c);
    void add_theme_constant_override(std::string_view name, double v);
    void add_theme_font_override(std::string_view name, FontRef f);
    void add_theme_font_size_override(std::string_view name, int size);
    void add_theme_icon_override(std::string_view name, TextureRef t);
    void add_theme_stylebox_override(std::string_view name, StyleBoxRef box);
    void remove_theme_color_override(std::string_view name);
    void remove_theme_font_size_override(std::string_view name);
    void remove_theme_font_override(std::string_view name);
    void remove_theme_stylebox_override(std::string_view name);
    // The type chain looked up in themes, most specific first.
    virtual std::span<const std::string_view> theme_types() const;

    // Signals.
    Signal<> resized;
    Signal<> minimum_size_changed;
    Signal<> size_flags_changed;
    Signal<> mouse_entered;
    Signal<> mouse_exited;
    Signal<> focus_entered;
    Signal<> focus_exited;
    Signal<InputEvent&> gui_input;
    // Any theme it reads from changed (also after set_theme and overrides).
    Signal<> theme_changed;

    // Virtuals.
    virtual void _gui_input(InputEvent& event);
    virtual Vector2 _get_minimum_size() const { return {}; }
    virtual void _draw_control(Canvas&) {}
    void _draw(Canvas& canvas) final;

    // Internal: the rectangle containers give a child, and the per-tree interface state.
    void fit_rect(const Rect2& r);
    void notify_theme_changed();
    Gui* get_gui() const;

protected:
    void _enter_tree() override;
    void _exit_tree() override;
    // The size changed (after the rectangle is set); containers re-sort here.
    virtual void _resized() {}
    virtual void _focus_changed(bool) {}
    virtual void _hover_changed(bool) {}
    virtual void _visibility_changed() {}
    // Theme items may differ now: subclasses drop what they cached.
    virtual void _theme_changed() {}
    // False keeps the focus away (a disabled button).
    virtual bool _accepts_focus() const { return true; }

private:
    friend class Gui;
    friend class Container;
    template <class T>
    using Overrides = std::map<std::string, T, std::less<>>;

    // What notify_theme_changed does for this control, without its children.
    void own_theme_changed();
    void apply_anchors();
    // Grows `r` to the minimum size along the grow directions and takes it as the rect.
    void place_rect(Rect2 r);
    void set_rect_internal(Rect2 r);
    void children_follow_anchors();
    void redraw_clipped_subtree();
    Control* parent_control() const;
    // The parent when it lays out its children, else nullptr.
    Container* parent_container() const;
    bool clipped_by_ancestor() const;
    template <class F>
    auto theme_lookup(std::string_view type, F&& find) const;

    Rect2 rect_;
    std::array<double, 4> anchor_{0, 0, 0, 0};
    std::array<double, 4> offset_{0, 0, 0, 0};
    GrowDirection grow_h_ = GrowDirection::END;
    GrowDirection grow_v_ = GrowDirection::END;
    Vector2 pivot_;
    double rotation_ = 0.0;
    Vector2 scale_{1, 1};
    Vector2 custom_min_;
    mutable Vector2 min_cache_;
    mutable bool min_valid_ = false;
    uint32_t h_flags_ = SizeFlags::FILL;
    uint32_t v_flags_ = SizeFlags::FILL;
    double stretch_ratio_ = 1.0;
    bool clip_ = false;
    // Set by Container: layout asks this on every move, cheaper than a cast.
    bool is_container_ = false;
    MouseFilter mouse_filter_ = MouseFilter::STOP;
    FocusMode focus_mode_ = FocusMode::NONE;
    bool hovered_ = false;
    std::array<WeakRef<Control>, 4> focus_neighbor_;
    WeakRef<Control> focus_next_, focus_prev_;
    std::string tooltip_;
    ThemeRef theme_;
    std::string type_variation_;
    Overrides<Color> color_overrides_;
    Overrides<double> constant_overrides_;
    Overrides<FontRef> font_overrides_;
    Overrides<int> font_size_overrides_;
    Overrides<TextureRef> icon_overrides_;
    Overrides<StyleBoxRef> stylebox_overrides_;
    Control* parent_cache_ = nullptr;
    ObjectId gui_tree_ = 0;
    int gui_root_slot_ = -1;  // place among the interface's roots, -1 when not one
    Connection theme_conn_;
};

// Registers the field tables of every interface control (the scene loader reads them by name).
void register_ui_classes();

}  // namespace eng
