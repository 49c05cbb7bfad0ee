/*
 * Resolves what a control looks like and tells controls when that may have changed. The getters
 * try the control's own override first, but only when no type is named, then run theme_lookup,
 * then use a fallback of their own. Changes to a theme or type variation go through
 * notify_theme_changed to the child controls as well, while override changes stop at
 * own_theme_changed.
 */
#include "engine/ui/control.h"

#include <array>
#include <utility>

#include "engine/render/font.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"

// A control's look: its theme, the type variation it asks for, the lookup up through its parents'
// themes to the default one, and the values it overrides for itself.

namespace eng {

void Control::set_theme(ThemeRef theme) {
    // The old theme has to be disconnected before theme_ is overwritten, or its changes would keep
    // re-theming this control.
    if (theme_ && theme_conn_) theme_->changed.disconnect(theme_conn_);
    theme_ = std::move(theme);
    theme_conn_ = {};
    // Later edits to the theme reach the subtree through this connection. A null theme is allowed:
    // it connects nothing, and lookups go on to the parents' themes.
    if (theme_) theme_conn_ = theme_->changed.connect(this, [this] { notify_theme_changed(); });
    notify_theme_changed();
}

void Control::set_theme_type_variation(std::string_view v) {
    type_variation_ = std::string(v);
    notify_theme_changed();
}

void Control::notify_theme_changed() {
    // The control itself goes first, then its children. A child with a theme of its own is told
    // too, since its lookups still fall through to the themes above.
    own_theme_changed();
    for (Node* n : get_children())
        if (auto* c = dynamic_cast<Control*>(n)) c->notify_theme_changed();
}

void Control::own_theme_changed() {
    // Runs first so that cached theme items are gone before listeners react and before the minimum
    // size is updated, which may depend on fonts or style boxes.
    _theme_changed();
    theme_changed.emit();
    queue_redraw();
    update_minimum_size();
}

template <class F>
auto Control::theme_lookup(std::string_view type, F&& find) const {
    // The entries are views, so variation_base is declared at function scope to outlive the search
    // loops that read it. A theme_types() chain too long for the eight slots loses its least
    // specific names.
    std::array<std::string_view, 8> types{};
    size_t n = 0;
    std::string variation_base;
    if (!type.empty()) {
        // A named type is searched alone: neither the variation nor this control's own chain takes
        // part.
        types[n++] = type;
    } else {
        if (!type_variation_.empty()) {
            types[n++] = type_variation_;
            // The nearest theme that knows a base for the variation supplies it, with the default
            // theme asked last. Only one base is added; a base of that base is not followed.
            for (const Control* c = this; c && variation_base.empty(); c = c->parent_control())
                if (c->theme_) variation_base = c->theme_->get_type_variation_base(type_variation_);
            if (variation_base.empty())
                variation_base = Theme::get_default()->get_type_variation_base(type_variation_);
            if (!variation_base.empty()) types[n++] = variation_base;
        }
        for (std::string_view t : theme_types())
            if (n < types.size()) types[n++] = t;
    }
    // Nearness beats specificity, because all types are tried in one theme before moving up. If
    // this control's theme has the item only for the last type in the chain and the parent's theme
    // has it for the first, this control's theme still wins.
    for (const Control* c = this; c; c = c->parent_control()) {
        if (!c->theme_) continue;
        for (size_t i = 0; i < n; ++i)
            if (auto v = find(*c->theme_, types[i])) return v;
    }
    const Theme& def = *Theme::get_default();
    for (size_t i = 0; i < n; ++i)
        if (auto v = find(def, types[i])) return v;
    // An empty result of whatever kind the finder returns, so callers can test it and apply their
    // fallback.
    return decltype(find(def, types[0])){};
}

Color Control::get_theme_color(std::string_view name, std::string_view type) const {
    if (type.empty())
        if (auto it = color_overrides_.find(name); it != color_overrides_.end()) return it->second;
    auto v = theme_lookup(type, [&](const Theme& t, std::string_view ty) { return t.find_color(name, ty); });
    // Opaque white when neither an override nor a theme has the colour; has_theme_color tells that
    // case from a real white.
    return v ? *v : Color(1, 1, 1, 1);
}

bool Control::has_theme_color(std::string_view name, std::string_view type) const {
    if (type.empty() && color_overrides_.count(name)) return true;
    return theme_lookup(type, [&](const Theme& t, std::string_view ty) { return t.find_color(name, ty); })
        .has_value();
}

double Control::get_theme_constant(std::string_view name, std::string_view type) const {
    if (type.empty())
        if (auto it = constant_overrides_.find(name); it != constant_overrides_.end()) return it->second;
    auto v =
        theme_lookup(type, [&](const Theme& t, std::string_view ty) { return t.find_constant(name, ty); });
    // Tests whether a value was found, not the value itself, so a constant set to 0 in a near
    // theme still hides one further up.
    return v ? *v : 0.0;
}

FontRef Control::get_theme_font(std::string_view name, std::string_view type) const {
    // A null font override is passed over as if it were not set.
    if (type.empty())
        if (auto it = font_overrides_.find(name); it != font_overrides_.end() && it->second)
            return it->second;
    FontRef f =
        theme_lookup(type, [&](const Theme& t, std::string_view ty) { return t.find_font(name, ty); });
    if (f) return f;
    // With no named font found, the nearest theme that has a default font supplies it; themes
    // without one are skipped. The default theme and then the engine's font come last.
    for (const Control* c = this; c; c = c->parent_control())
        if (c->theme_ && c->theme_->get_default_font()) return c->theme_->get_default_font();
    if (auto& d = Theme::get_default()->get_default_font()) return d;
    return Font::get_default();
}

int Control::get_theme_font_size(std::string_view name, std::string_view type) const {
    if (type.empty())
        if (auto it = font_size_overrides_.find(name); it != font_size_overrides_.end()) return it->second;
    auto v =
        theme_lookup(type, [&](const Theme& t, std::string_view ty) { return t.find_font_size(name, ty); });
    if (v) return *v;
    // The first theme found going up answers with its default size, and the default theme is asked
    // only when there is none on the way.
    for (const Control* c = this; c; c = c->parent_control())
        if (c->theme_) return c->theme_->get_default_font_size();
    return Theme::get_default()->get_default_font_size();
}

TextureRef Control::get_theme_icon(std::string_view name, std::string_view type) const {
    // Unlike a font override, a null icon override is returned as it is, which lets a control hide
    // an icon its theme provides.
    if (type.empty())
        if (auto it = icon_overrides_.find(name); it != icon_overrides_.end()) return it->second;
    return theme_lookup(type, [&](const Theme& t, std::string_view ty) { return t.find_icon(name, ty); });
}

StyleBoxRef Control::get_theme_stylebox(std::string_view name, std::string_view type) const {
    if (type.empty())
        if (auto it = stylebox_overrides_.find(name); it != stylebox_overrides_.end()) return it->second;
    StyleBoxRef box =
        theme_lookup(type, [&](const Theme& t, std::string_view ty) { return t.find_stylebox(name, ty); });
    if (box) return box;
    // Built once and shared by all callers, so a lookup that finds nothing gives a box that can be
    // used rather than null.
    static const StyleBoxRef empty = std::make_shared<StyleBoxEmpty>();
    return empty;
}

namespace {

// Sets an override; false when it already held that value, so the subtree need not hear of it again
// (widgets set their fonts when built and again when ready).
template <class Map, class V>
bool set_override(Map& overrides, std::string_view name, V value) {
    // The map compares without building a std::string, so setting an existing name again makes no
    // key; one is made only for a new name below.
    if (auto it = overrides.find(name); it != overrides.end()) {
        if (it->second == value) return false;
        it->second = std::move(value);
        return true;
    }
    overrides.emplace(std::string(name), std::move(value));
    return true;
}

}  // namespace

void Control::add_theme_color_override(std::string_view name, Color c) {
    // Re-theming an unchanged value would mean another redraw and another minimum size update, so
    // it is skipped.
    if (set_override(color_overrides_, name, c)) own_theme_changed();
}
void Control::add_theme_constant_override(std::string_view name, double v) {
    if (set_override(constant_overrides_, name, v)) own_theme_changed();
}
void Control::add_theme_font_override(std::string_view name, FontRef f) {
    if (set_override(font_overrides_, name, std::move(f))) own_theme_changed();
}
void Control::add_theme_font_size_override(std::string_view name, int size) {
    if (set_override(font_size_overrides_, name, size)) own_theme_changed();
}
void Control::add_theme_icon_override(std::string_view name, TextureRef t) {
    // Icons and style boxes are stored without comparing, so setting the same one again re-themes
    // the control each time.
    icon_overrides_[std::string(name)] = std::move(t);
    own_theme_changed();
}
void Control::add_theme_stylebox_override(std::string_view name, StyleBoxRef box) {
    stylebox_overrides_[std::string(name)] = std::move(box);
    own_theme_changed();
}
void Control::remove_theme_color_override(std::string_view name) {
    // Removing a name that was never overridden does nothing and emits no theme_changed; the other
    // remove methods behave the same way.
    if (auto it = color_overrides_.find(name); it != color_overrides_.end()) {
        color_overrides_.erase(it);
        own_theme_changed();
    }
}
void Control::remove_theme_font_size_override(std::string_view name) {
    if (auto it = font_size_overrides_.find(name); it != font_size_overrides_.end()) {
        font_size_overrides_.erase(it);
        own_theme_changed();
    }
}
void Control::remove_theme_font_override(std::string_view name) {
    if (auto it = font_overrides_.find(name); it != font_overrides_.end()) {
        font_overrides_.erase(it);
        own_theme_changed();
    }
}
void Control::remove_theme_stylebox_override(std::string_view name) {
    if (auto it = stylebox_overrides_.find(name); it != stylebox_overrides_.end()) {
        stylebox_overrides_.erase(it);
        own_theme_changed();
    }
}

}  // namespace eng
