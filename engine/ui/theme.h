#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/resource.h"
#include "engine/core/signal.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/ui/style_box.h"

namespace eng {

// Colours, constants, fonts, font sizes, icons and style boxes by control type and item name.
// A control looks an item up in its own overrides, then in the themes of itself and its
// ancestors, then in the default theme, trying its type chain (say "CheckBox", then "Button")
// in each. Every change announces `changed`; controls in the tree then redraw and re-measure.
//
// A game keeps its palette here too: named colours of a type of its own ("Palette") that its
// widgets read by slot name; swapping a preset is one bulk update and one `changed`.
//
// A theme is a resource: a theme file lists each kind of item as "Type/name" keys (scene_format.md).
class Theme : public Object, public Resource {
    ENG_CLASS(Theme)
public:
    std::string get_class_name() const override { return "Theme"; }

    void set_color(std::string_view name, std::string_view type, Color c);
    std::optional<Color> find_color(std::string_view name, std::string_view type) const;
    void set_constant(std::string_view name, std::string_view type, double v);
    std::optional<double> find_constant(std::string_view name, std::string_view type) const;
    void set_font(std::string_view name, std::string_view type, FontRef font);
    FontRef find_font(std::string_view name, std::string_view type) const;
    void set_font_size(std::string_view name, std::string_view type, int size);
    std::optional<int> find_font_size(std::string_view name, std::string_view type) const;
    void set_icon(std::string_view name, std::string_view type, TextureRef icon);
    TextureRef find_icon(std::string_view name, std::string_view type) const;
    void set_stylebox(std::string_view name, std::string_view type, StyleBoxRef box);
    StyleBoxRef find_stylebox(std::string_view name, std::string_view type) const;

    // Every colour name this theme holds for `type`, in name order.
    std::vector<std::string> get_color_names(std::string_view type) const;

    // A variation ("TitleLabel") is looked up first, then its base type ("Label").
    void set_type_variation(std::string_view variation, std::string_view base);
    std::string get_type_variation_base(std::string_view variation) const;

    // What controls use when no type of theirs names a font or a size.
    void set_default_font(FontRef font);
    const FontRef& get_default_font() const { return default_font_; }
    void set_default_font_size(int size);
    int get_default_font_size() const { return default_font_size_; }

    // Every item of one kind by "Type/name" (colours, numbers, fonts, font sizes, textures or style
    // boxes as values); setting replaces every item of that kind, or changes nothing and returns false
    // when a key has no type or name or a value is of the wrong kind.
    enum class ItemKind { COLOR, CONSTANT, FONT, FONT_SIZE, ICON, STYLEBOX };
    Dictionary get_items(ItemKind kind) const;
    bool set_items(ItemKind kind, const Dictionary& items);
    // Variation to base type, as set_type_variation pairs them; setting replaces them all.
    Dictionary get_type_variations() const;
    bool set_type_variations(const Dictionary& variations);

    // Changes between these announce `changed` once, at the end.
    void begin_bulk_update() { ++bulk_; }
    void end_bulk_update();

    // The theme every control falls back on: a dark interface with the packaged fonts.
    static const std::shared_ptr<Theme>& get_default();

    Signal<> changed;

private:
    template <class T>
    using Table = std::map<std::string, std::map<std::string, T, std::less<>>, std::less<>>;
    template <class T>
    static const T* find_in(const Table<T>& table, std::string_view name, std::string_view type);
    template <class T>
    static void put(Table<T>& table, std::string_view name, std::string_view type, T value);
    void emit_changed();

    Table<Color> colors_;
    Table<double> constants_;
    Table<FontRef> fonts_;
    Table<int> font_sizes_;
    Table<TextureRef> icons_;
    Table<StyleBoxRef> styleboxes_;
    std::map<std::string, std::string, std::less<>> variations_;
    FontRef default_font_;
    int default_font_size_ = 16;
    int bulk_ = 0;
    bool pending_ = false;
};

using ThemeRef = std::shared_ptr<Theme>;

}  // namespace eng
