#include "main/ui/nine_patch/nine_patch_art.h"

#include <string>

#include "engine/core/files.h"

namespace quib::nine_patch_art {

eng::TextureRef load(std::string_view relative_path) {
    return eng::Texture::load(eng::res_path(relative_path).string());
}

}  // namespace quib::nine_patch_art
