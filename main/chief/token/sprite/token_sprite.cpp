/*
 * Shows a token with the skin of its kind and plays two animations at once: a shared one on track
 * 0 and one named after the skin on track 1. The type is read in _ready(), so it can still be
 * changed before the node enters the tree.
 */
#include "main/chief/token/sprite/token_sprite.h"

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "main/helper/marrow_glob.h"

namespace quib {

TokenSprite::TokenSprite(int token_type) : type(token_type) {
    set_name("TokenSprite");
    set_figure_path(FigurePath);
}

std::string TokenSprite::skin_for(int token_type) {
    static const char* const skins[] = {"econ", "fame", "gear", "hero"};
    // Out-of-range types fall back to the first skin: 2 gives "gear", while -1 and 4 give "econ".
    return token_type >= 0 && token_type < 4 ? skins[token_type] : skins[0];
}

void TokenSprite::_ready() {
    const std::string skin = skin_for(type);
    set_skin_name(skin);
    if (eng::Skeleton* skeleton = get_skeleton()) skeleton->set_to_setup_pose();
    eng::AnimationState* state = get_animation_state();
    if (!state) return;
    MarrowGlob::random_anim_start(*state, "animation", 0);
    state->set_animation(1, skin, true);
}

}  // namespace quib
