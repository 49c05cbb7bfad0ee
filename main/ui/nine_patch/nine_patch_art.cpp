/*
 * Builds the two layers that framed widgets share: a tinted rectangle and a nine-patch frame, each
 * a child that the parent owns and that follows its size.
 */
#include "main/ui/nine_patch/nine_patch_art.h"

#include <string>

#include "engine/core/files.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/nine_patch_rect.h"

namespace quib::nine_patch_art {

eng::TextureRef load(std::string_view relative_path) {
    return eng::Texture::load(eng::res_path(relative_path).string());
}

eng::ColorRect* add_tint_rect(eng::Control& parent, double inset, eng::Color tint) {
    // White multiplied by the self-modulation gives exactly the tint, so a later recolour needs
    // only that one property.
    auto* rect = parent.create_child<eng::ColorRect>(eng::Color(1, 1, 1));
    rect->set_name("ColorRect");
    rect->set_unique_name_in_owner(true);
    rect->set_anchors_preset(eng::LayoutPreset::FULL_RECT);
    for (eng::Side side : {eng::Side::LEFT, eng::Side::TOP}) rect->set_offset(side, inset);
    // Right and bottom offsets count from the far edges, hence the minus: an inset of 3 in a 100
    // by 40 parent leaves 94 by 34.
    for (eng::Side side : {eng::Side::RIGHT, eng::Side::BOTTOM}) rect->set_offset(side, -inset);
    rect->set_self_modulate(tint);
    return rect;
}

eng::NinePatchRect* add_frame(eng::Control& parent, const char* name, eng::TextureRef texture,
                              eng::NinePatchMargins margins) {
    auto* frame = parent.create_child<eng::NinePatchRect>();
    frame->set_name(name);
    frame->set_unique_name_in_owner(true);
    frame->set_anchors_preset(eng::LayoutPreset::FULL_RECT);
    frame->set_texture(std::move(texture));
    frame->set_patch_margins(margins);
    return frame;
}

}  // namespace quib::nine_patch_art
