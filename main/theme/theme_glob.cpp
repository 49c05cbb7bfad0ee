/*
 * Builds the interface's colours from one table and supplies its main theme. The table feeds a
 * complete default map and sparse override maps for the presets; build_palette lays one set of
 * overrides over the defaults. The shared maps are made on first use and handed out by constant
 * reference, while a palette is a fresh copy the caller may change.
 */
#include "main/theme/theme_glob.h"

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/scene/resource_loader.h"

namespace quib {

namespace {

// Shifts the three colour bytes up and fills the lowest with FF: 0x5C2820 becomes 0x5C2820FF.
constexpr eng::Color rgb(uint32_t hex) { return eng::Color::hex((hex << 8) | 0xFF); }

// One row per slot, one column per named preset (MIDNIGHT to CATPPUCCIN); 0 leaves the default.
struct PresetRow {
    UiColor slot;
    uint32_t fallback;
    // As 0 means "no override", a preset cannot ask for pure black here.
    std::array<uint32_t, 6> presets;
};

// A new slot needs a row here and a name in slot_name. A missing row would be zero-filled and so
// write black to whichever slot has the value 0. The dialogue slots have no preset colours, so
// only custom colours change them.
constexpr std::array<PresetRow, UiColorCount> PaletteRows{{
    {UiColor::BUTTON, 0x5C2820, {0x1F2D4A, 0x44475A, 0x504945, 0x3B4252, 0x073642, 0x45475A}},
    {UiColor::MENU_OUTER, 0x443A22, {0x0F1A2D, 0x282A36, 0x282828, 0x2E3440, 0x002B36, 0x1E1E2E}},
    {UiColor::MENU_INNER, 0x2A2228, {0x1A2236, 0x21222C, 0x1D2021, 0x242933, 0x001A21, 0x181825}},
    {UiColor::ACCENT, 0x1F5C5C, {0x2A4A6A, 0x3D466B, 0x305A5C, 0x35567A, 0x1E5252, 0x5C3D6E}},
    {UiColor::BACKDROP, 0x080604, {0x040810, 0x14161F, 0x121414, 0x1B1F26, 0x000F15, 0x11111B}},
    {UiColor::POPUP, 0x4A2622, {0x2D3F5A, 0x5C2A55, 0x6F3E2C, 0x5C3E2A, 0x5C2820, 0x5C2A40}},
    {UiColor::INFO_BADGE, 0x1F405C, {0x1F4566, 0x2A4E5C, 0x3D5A2D, 0x3E5A37, 0x1F5670, 0x2A4566}},
    {UiColor::DIALOGUE, 0x261F1A, {0, 0, 0, 0, 0, 0}},
    {UiColor::DIALOGUE_NAMEPLATE, 0x3D2F26, {0, 0, 0, 0, 0, 0}},
    {UiColor::BUTTON_ACCEPT, 0x5A7A2A, {0x2A6B4A, 0x408C5C, 0x6B7A2A, 0x4F7A45, 0x3D6B2A, 0x4F7A5C}},
    {UiColor::BUTTON_CANCEL, 0x8C2A22, {0x6B2A40, 0x8C3A4F, 0x8C3D2A, 0x7A3D47, 0x7A3D2A, 0x7A4F66}},
    {UiColor::BUTTON_INFO, 0x8C6B22, {0x6B6128, 0x8C7C40, 0x8C6128, 0x7A6440, 0x7A6128, 0x7A6B4F}},
    {UiColor::BUTTON_NEUTRAL, 0x2A5C7A, {0x3D547A, 0x5A5E78, 0x5A554F, 0x4F5870, 0x2A6B7A, 0x5A5E78}},
}};

UiColorMap make_default_map() {
    UiColorMap map;
    // Rows carry their own slot, so their order does not matter here.
    for (const PresetRow& row : PaletteRows) map[row.slot] = rgb(row.fallback);
    return map;
}

std::array<UiColorMap, ThemePresetCount> make_preset_maps() {
    std::array<UiColorMap, ThemePresetCount> maps;
    for (int p = 0; p < 6; ++p) {
        for (const PresetRow& row : PaletteRows) {
            // Columns are shifted by one because DEFAULT takes index 0: column 0, MIDNIGHT, fills
            // maps[1]. DEFAULT and CUSTOM have no column, so their maps stay empty.
            if (row.presets[p] != 0) maps[p + 1][row.slot] = rgb(row.presets[p]);
        }
    }
    return maps;
}

}  // namespace

const UiColorMap& ThemeGlob::DefaultUiColorMap() {
    static const UiColorMap map = make_default_map();
    return map;
}

const UiColorMap& ThemeGlob::ThemePresets(ThemePreset preset) {
    static const std::array<UiColorMap, ThemePresetCount> maps = make_preset_maps();
    static const UiColorMap none;
    const int index = static_cast<int>(preset);
    // An unknown value, such as one cast from a number, gets a static empty map, so the returned
    // reference stays valid and changes no colours.
    return index >= 0 && index < ThemePresetCount ? maps[index] : none;
}

const FontColorMap& ThemeGlob::DefaultFontColorMap() {
    static const FontColorMap map{
        {FontColor::PRIMARY, rgb(0xFFFFFF)}, {FontColor::OUTLINE, rgb(0x000000)},
        {FontColor::MUTED, rgb(0xA8A8B0)},   {FontColor::ACCENT_GOLD, rgb(0xFFD56B)},
        {FontColor::DANGER, rgb(0xF08080)},  {FontColor::SUCCESS, rgb(0x9DE89C)},
    };
    return map;
}

// NORD, for example, turns BUTTON from 0x5C2820 into 0x3B4252 but leaves DIALOGUE at 0x261F1A. The
// customs are read only for CUSTOM.
UiColorMap ThemeGlob::build_palette(ThemePreset preset, const UiColorMap& customs) {
    UiColorMap palette = DefaultUiColorMap();
    const UiColorMap& overrides = preset == ThemePreset::CUSTOM ? customs : ThemePresets(preset);
    for (const auto& [slot, colour] : overrides) {
        // Entries for slots the defaults lack are dropped, so the palette has exactly the
        // default's slots.
        if (palette.contains(slot)) palette[slot] = colour;
    }
    return palette;
}

const char* ThemeGlob::preset_name(ThemePreset preset) {
    // Looked up by enum value, so the order must follow ThemePreset. Values out of range give an
    // empty string, not null.
    static constexpr std::array<const char*, ThemePresetCount> names{
        "DEFAULT", "MIDNIGHT", "DRACULA", "GRUVBOX", "NORD", "SOLARIZED", "CATPPUCCIN", "CUSTOM"};
    const int index = static_cast<int>(preset);
    return index >= 0 && index < ThemePresetCount ? names[index] : "";
}

const char* ThemeGlob::slot_name(UiColor slot) {
    // The order must follow UiColor, independently of the row order in PaletteRows.
    static constexpr std::array<const char*, UiColorCount> names{
        "BUTTON",        "MENU_OUTER", "MENU_INNER",         "ACCENT",        "BACKDROP",      "POPUP",
        "INFO_BADGE",    "DIALOGUE",   "DIALOGUE_NAMEPLATE", "BUTTON_ACCEPT", "BUTTON_CANCEL", "BUTTON_INFO",
        "BUTTON_NEUTRAL"};
    const int index = static_cast<int>(slot);
    return index >= 0 && index < UiColorCount ? names[index] : "";
}

eng::ThemeRef ThemeGlob::make_main_theme(const std::string& path) {
    // A missing file and one of another type both end up in the fallback, so the caller gets a
    // usable theme either way.
    if (auto theme = eng::ResourceLoader::load_as<eng::Theme>(path)) return theme;
    // Without its file the interface still reads: the engine's own look with the game's text size.
    Log.error(eng::strf("the main theme %s did not load as a theme; the interface uses the plain look",
                        path.c_str()));
    auto theme = std::make_shared<eng::Theme>();
    theme->set_default_font(eng::Font::get_default());
    theme->set_default_font_size(14);
    return theme;
}

}  // namespace quib
