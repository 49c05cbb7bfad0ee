#include "main/ui/font_glob.h"

#include <algorithm>

namespace quib {

FontGlob& FontGlob::get() {
    static FontGlob glob;
    return glob;
}

namespace {

constexpr std::array<const char*, FontGlob::FontSizeCount> SizeNames{
    "xx_mini",  "x_mini", "mini",    "xx_small", "x_small", "small",  "med_minus", "med",
    "med_plus", "large",  "x_large", "xx_large", "huge",    "x_huge", "xx_huge"};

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

void FontGlob::load_variations() {
    if (loaded_) return;
    loaded_ = true;
    // Labels read in the plain face; the framed widgets in the bold one, which holds up over tinted frames.
    eng::FontRef label_face = eng::Font::get_default();
    eng::FontRef npb_face = eng::Font::load(eng::Font::find_font_file("DejaVuSans-Bold.ttf"));
    if (!npb_face) npb_face = label_face;
    label_variations_.fill(label_face);
    npb_variations_.fill(npb_face);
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
