#pragma once

#include <array>
#include <string>

#include "engine/render/font.h"
#include "main/glob.h"
#include "main/log_tag.h"

namespace quib {

class FontGlob {
public:
    static FontGlob& get();

    // Smallest to largest: stepping one value down always gives the next smaller size.
    enum FontSize {
        XX_MINI = 0,
        X_MINI,
        MINI,
        XX_SMALL,
        X_SMALL,
        SMALL,
        MED_MINUS,
        MED,
        MED_PLUS,
        LARGE,
        X_LARGE,
        XX_LARGE,
        HUGE,
        X_HUGE,
        XX_HUGE,
    };
    static constexpr int FontSizeCount = 15;
    static constexpr std::array<int, FontSizeCount> FontSizes{14, 16, 18, 20, 24, 28, 32, 38,
                                                              42, 48, 54, 60, 72, 84, 96};

    // Labels take the label variation of a size, the nine-patch widgets the nine-patch one. Both sets
    // are font variation files, loaded once through the resource cache before the first screen and
    // shared by every widget; a size whose file is missing or broken shows in the plain face (book
    // for labels, bold for the nine-patch widgets) after a logged error naming the file.
    static constexpr const char* FontVariationFolder = "assets/theme/font/var/";
    static constexpr const char* NpbVariationFolder = "assets/theme/font/nine_patch/";
    const eng::FontRef& FontVariations(FontSize size);
    const eng::FontRef& NpbVariations(FontSize size);
    // Loads both sets if they are not loaded yet; start-up calls it before the first screen.
    void load_variations();
    // One variation file's font, or `fallback_face` (a font file name) with a logged error.
    static eng::FontRef load_variation(const std::string& path, const char* fallback_face);
    // "label_var_xx_mini", "npb_med": the variation's name under its folder.
    static std::string label_variation_name(FontSize size);
    static std::string npb_variation_name(FontSize size);
    static const char* size_name(FontSize size);
    static int pixel_size(FontSize size);

    DebugCommands DEBUG_COMMANDS;
    static constexpr LogTag Log{"[Font]"};

private:
    FontGlob() = default;
    bool loaded_ = false;
    std::array<eng::FontRef, FontSizeCount> label_variations_;
    std::array<eng::FontRef, FontSizeCount> npb_variations_;
};

}  // namespace quib
