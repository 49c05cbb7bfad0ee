/*
 * Turns a font size step into its pixel size, its file names and its shared fonts. Every lookup by
 * size clamps the step first, so an out-of-range value gives the nearest end. The two font sets
 * load together on first request or through an earlier `load_variations`, and later requests
 * return references into the arrays.
 */
#include "main/ui/font_glob.h"

#include <algorithm>

#include "engine/scene/resource_loader.h"

namespace quib {

FontGlob& FontGlob::get() {
    static FontGlob glob;
    return glob;
}

namespace {

// Indexed by `FontSize`, so the order must match the enum. A missing entry would be a null
// pointer, which must not reach the string building below.
constexpr std::array<const char*, FontGlob::FontSizeCount> SizeNames{
    "xx_mini",  "x_mini", "mini",    "xx_small", "x_small", "small",  "med_minus", "med",
    "med_plus", "large",  "x_large", "xx_large", "huge",    "x_huge", "xx_huge"};

// A cast value of -1 becomes 0, and 20 becomes 14, the last index.
int clamp_index(FontGlob::FontSize size) {
    return std::clamp(static_cast<int>(size), 0, FontGlob::FontSizeCount - 1);
}

}  // namespace

const char* FontGlob::size_name(FontSize size) { return SizeNames[clamp_index(size)]; }

int FontGlob::pixel_size(FontSize size) { return FontSizes[clamp_index(size)]; }

std::string FontGlob::label_variation_name(FontSize size) {
    return std::string("label_var_") + size_name(size);
}

std::string FontGlob::npb_variation_name(FontSize size) { return std::string("npb_") + size_name(size); }

// A failed load still yields a font object, so text stays drawable.
eng::FontRef FontGlob::load_variation(const std::string& path, const char* fallback_face) {
    if (eng::FontRef font = eng::ResourceLoader::load_as<eng::Font>(path)) return font;
    Log.error(eng::strf("font variation %s did not load as a font; its size shows in %s", path.c_str(),
                        fallback_face));
    auto plain = std::make_shared<eng::FontVariation>();
    plain->set_face(fallback_face);
    return plain;
}

void FontGlob::load_variations() {
    if (loaded_) return;
    // Set before the loop: a file that fails is logged once and keeps its fallback instead of
    // being retried on each lookup.
    loaded_ = true;
    for (int i = 0; i < FontSizeCount; ++i) {
        const auto size = static_cast<FontSize>(i);
        label_variations_[i] =
            load_variation(std::string(FontVariationFolder) + label_variation_name(size), "DejaVuSans.ttf");
        npb_variations_[i] =
            load_variation(std::string(NpbVariationFolder) + npb_variation_name(size), "DejaVuSans-Bold.ttf");
    }
}

const eng::FontRef& FontGlob::FontVariations(FontSize size) {
    load_variations();
    return label_variations_[clamp_index(size)];
}

const eng::FontRef& FontGlob::NpbVariations(FontSize size) {
    load_variations();
    return npb_variations_[clamp_index(size)];
}

}  // namespace quib
