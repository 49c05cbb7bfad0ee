#pragma once

#include <string_view>

#include "engine/render/canvas.h"
#include "engine/render/texture.h"

namespace eng {
class ColorRect;
class Control;
class NinePatchRect;
}  // namespace eng

namespace quib::nine_patch_art {

// A packaged interface image by its path under the resource root; nullptr (logged by the loader)
// when it is missing.
eng::TextureRef load(std::string_view relative_path);

// The tinted rectangle of a framed widget, inside the frame's rim by `inset`, named %ColorRect.
eng::ColorRect* add_tint_rect(eng::Control& parent, double inset, eng::Color tint);
// The frame drawn over it, filling the parent.
eng::NinePatchRect* add_frame(eng::Control& parent, const char* name, eng::TextureRef texture,
                              eng::NinePatchMargins margins);

inline constexpr const char* ButtonFrame = "assets/ui/nine_patch/button_frame.png";
inline constexpr eng::NinePatchMargins ButtonMargins{10, 10, 10, 10};
inline constexpr const char* PanelFrame = "assets/ui/nine_patch/panel_frame.png";
inline constexpr eng::NinePatchMargins PanelMargins{14, 14, 14, 14};
inline constexpr const char* SliderTrack = "assets/ui/nine_patch/slider_track.png";
inline constexpr eng::NinePatchMargins TrackMargins{7, 7, 7, 7};
inline constexpr const char* ProgressUnder = "assets/ui/nine_patch/progress_under.png";
inline constexpr const char* ProgressFill = "assets/ui/nine_patch/progress_fill.png";
inline constexpr const char* ProgressOver = "assets/ui/nine_patch/progress_over.png";
inline constexpr eng::NinePatchMargins BarMargins{7, 7, 7, 7};

}  // namespace quib::nine_patch_art
