// The fields theme and style box files set (scene_format.md, "Themes and style boxes").

#include "engine/core/class_info.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"

namespace eng {

namespace {

// The order must follow the numbering of Side, as StringBox margins cast the index straight to it.
// The texture margins below pick their members in this order too.
constexpr const char* SideNames[4] = {"left", "top", "right", "bottom"};
// Clockwise from the top left; index i names element i of the corner array.
constexpr const char* CornerNames[4] = {"top_left", "top_right", "bottom_right", "bottom_left"};

// One kind of a theme's items as "Type/name" keys; values read as `value_type`.
FieldInfo theme_items(const char* name, Theme::ItemKind kind, Variant::Type value_type) {
    FieldInfo f;
    f.name = StringName(name);
    f.type = {Variant::DICTIONARY, {}};
    f.default_value = Dictionary::typed(Variant::STRING, value_type);
    // The cast from void* does no adjustment, so self must be the address of the Theme itself.
    // Theme has two bases, and a pointer to its Resource part may differ from that address.
    f.get = [kind](const void* self) { return Variant(static_cast<const Theme*>(self)->get_items(kind)); };
    f.set = [kind](void* self, const Variant& v) {
        // The type is checked first, so as_dictionary is reached only for a dictionary. Another
        // type of value returns false and the theme stays as it was.
        return v.get_type() == Variant::DICTIONARY &&
               static_cast<Theme*>(self)->set_items(kind, v.as_dictionary());
    };
    return f;
}

// Four per-side (or per-corner) numbers of an array member, as `prefix_left` and so on.
template <class T>
void sides(ClassBuilder<T>& c, const std::string& prefix, std::array<double, 4> T::*member,
           const char* const (&names)[4], double def) {
    for (int i = 0; i < 4; ++i) {
        c.property(
            prefix + "_" + names[i], [member, i](const T& s) { return (s.*member)[i]; },
            [member, i](T& s, double v) { (s.*member)[i] = v; }, def);
    }
}

}  // namespace

ENG_DEFINE_CLASS(Theme, "Theme") {
    // Goes through the theme's setters rather than its members, so loading a font or size
    // announces the change. The default of 16 equals the initial value in the class; keep the two
    // the same.
    c.property(
         "default_font", [](const Theme& t) { return t.get_default_font(); },
         [](Theme& t, FontRef font) { t.set_default_font(std::move(font)); }, FontRef())
        .property("default_font_size", &Theme::get_default_font_size, &Theme::set_default_font_size, 16);
    // Written out like theme_items, but without a kind: this dictionary pairs strings with strings
    // and has a setter of its own.
    FieldInfo variations;
    variations.name = StringName("type_variations");
    variations.type = {Variant::DICTIONARY, {}};
    variations.default_value = Dictionary::typed(Variant::STRING, Variant::STRING);
    variations.get = [](const void* self) {
        return Variant(static_cast<const Theme*>(self)->get_type_variations());
    };
    variations.set = [](void* self, const Variant& v) {
        return v.get_type() == Variant::DICTIONARY &&
               static_cast<Theme*>(self)->set_type_variations(v.as_dictionary());
    };
    c.field_info(std::move(variations))
        .field_info(theme_items("colors", Theme::ItemKind::COLOR, Variant::COLOR))
        .field_info(theme_items("constants", Theme::ItemKind::CONSTANT, Variant::FLOAT))
        .field_info(theme_items("fonts", Theme::ItemKind::FONT, Variant::RECORD))
        .field_info(theme_items("font_sizes", Theme::ItemKind::FONT_SIZE, Variant::INT))
        .field_info(theme_items("icons", Theme::ItemKind::ICON, Variant::RECORD))
        .field_info(theme_items("styleboxes", Theme::ItemKind::STYLEBOX, Variant::RECORD))
        .base<Resource>();
}

ENG_DEFINE_CLASS(StyleBox, "StyleBox") {
    for (int i = 0; i < 4; ++i) {
        // A fixed copy for each pass, which the lambdas capture; pass 2, for example, ties
        // content_margin_right to the third side.
        const Side side = static_cast<Side>(i);
        c.property(
            std::string("content_margin_") + SideNames[i],
            [side](const StyleBox& s) { return s.get_content_margin(side); },
            [side](StyleBox& s, double v) { s.set_content_margin(side, v); }, -1.0);
    }
    c.base<Resource>();
}

ENG_DEFINE_CLASS(StyleBoxEmpty, "StyleBoxEmpty") { c.base<StyleBox>(); }

ENG_DEFINE_CLASS(StyleBoxFlat, "StyleBoxFlat") {
    // A default-made box supplies the defaults, so changing an initial value in the class changes
    // it here too. The per-side arrays don't use it: their default is the 0.0 passed to sides,
    // which has to be kept in step by hand.
    const StyleBoxFlat d;
    c.field("bg_color", &StyleBoxFlat::bg_color, d.bg_color)
        .field("border_color", &StyleBoxFlat::border_color, d.border_color);
    sides(c, "border_width", &StyleBoxFlat::border_width, SideNames, 0.0);
    sides(c, "corner_radius", &StyleBoxFlat::corner_radius, CornerNames, 0.0);
    c.field("corner_detail", &StyleBoxFlat::corner_detail, d.corner_detail)
        .field("shadow_color", &StyleBoxFlat::shadow_color, d.shadow_color)
        .field("shadow_size", &StyleBoxFlat::shadow_size, d.shadow_size)
        .field("shadow_offset", &StyleBoxFlat::shadow_offset, d.shadow_offset);
    sides(c, "expand_margin", &StyleBoxFlat::expand_margin, SideNames, 0.0);
    c.field("draw_center", &StyleBoxFlat::draw_center, d.draw_center)
        .field("anti_aliased", &StyleBoxFlat::anti_aliased, d.anti_aliased)
        .base<StyleBox>();
}

ENG_DEFINE_CLASS(StyleBoxTexture, "StyleBoxTexture") {
    // Source of the defaults for the stretch, colour and centre fields below; texture and
    // region_rect are registered without one.
    const StyleBoxTexture d;
    c.field("texture", &StyleBoxTexture::texture).field("region_rect", &StyleBoxTexture::region_rect);
    for (int i = 0; i < 4; ++i) {
        // These margins are four named members, not an array, so sides can't be used. The index
        // picks a pointer to a member instead: i = 2 pairs texture_margin_right with
        // NinePatchMargins::right.
        double NinePatchMargins::*side = i == 0   ? &NinePatchMargins::left
                                         : i == 1 ? &NinePatchMargins::top
                                         : i == 2 ? &NinePatchMargins::right
                                                  : &NinePatchMargins::bottom;
        c.property(
            std::string("texture_margin_") + SideNames[i],
            [side](const StyleBoxTexture& s) { return s.texture_margin.*side; },
            [side](StyleBoxTexture& s, double v) { s.texture_margin.*side = v; }, 0.0);
    }
    // Unlike the texture margins, this one is an array of four, so the shared helper fits.
    sides(c, "expand_margin", &StyleBoxTexture::expand_margin, SideNames, 0.0);
    // 0 stretch, 1 tile, 2 tile and fit.
    c.field("axis_stretch_horizontal", &StyleBoxTexture::axis_stretch_horizontal, d.axis_stretch_horizontal)
        .field("axis_stretch_vertical", &StyleBoxTexture::axis_stretch_vertical, d.axis_stretch_vertical)
        .field("modulate_color", &StyleBoxTexture::modulate_color, d.modulate_color)
        .field("draw_center", &StyleBoxTexture::draw_center, d.draw_center)
        .base<StyleBox>();
}

}  // namespace eng
