#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/theme.h"
#include "main/log_tag.h"

namespace quib {

// The palette's colour slots. Their numbers key the custom colours in the theme settings file, so
// the order never changes.
enum class UiColor {
    BUTTON = 0,
    MENU_OUTER,
    MENU_INNER,
    ACCENT,
    BACKDROP,
    POPUP,
    INFO_BADGE,
    DIALOGUE,
    DIALOGUE_NAMEPLATE,
    BUTTON_ACCEPT,
    BUTTON_CANCEL,
    BUTTON_INFO,
    BUTTON_NEUTRAL,
};
inline constexpr int UiColorCount = 13;

// The settings menu's preset list and the theme settings file store these numbers.
enum class ThemePreset { DEFAULT = 0, MIDNIGHT, DRACULA, GRUVBOX, NORD, SOLARIZED, CATPPUCCIN, CUSTOM };
inline constexpr int ThemePresetCount = 8;

// Text colours: fixed whatever the preset.
enum class FontColor { PRIMARY = 0, OUTLINE, MUTED, ACCENT_GOLD, DANGER, SUCCESS };
inline constexpr int FontColorCount = 6;

using UiColorMap = std::map<UiColor, eng::Color>;
using FontColorMap = std::map<FontColor, eng::Color>;

// The palette tables and the game's main interface theme.
class ThemeGlob {
public:
    static constexpr LogTag Log{"[Theme]"};
    static constexpr const char* MainThemePath = "assets/theme/main_theme";
    // Where the nine-patch frames and the other interface images lie.
    static constexpr const char* NinePatchFolder = "assets/ui/nine_patch/";

    static const UiColorMap& DefaultUiColorMap();
    // Each preset's overrides of the default column; empty for DEFAULT and CUSTOM.
    static const UiColorMap& ThemePresets(ThemePreset preset);
    static const FontColorMap& DefaultFontColorMap();

    // The palette in force: the defaults, overlaid with `customs` under CUSTOM, else with the preset's
    // own table.
    static UiColorMap build_palette(ThemePreset preset, const UiColorMap& customs);

    static const char* preset_name(ThemePreset preset);
    static const char* slot_name(UiColor slot);

    // The game's interface theme (fonts, text colours and the nine-patch widgets' transparent boxes),
    // read from its packaged file through the resource cache; a missing or broken file logs and gives a
    // plain theme, so text still shows.
    static eng::ThemeRef make_main_theme(const std::string& path = MainThemePath);
};

}  // namespace quib
