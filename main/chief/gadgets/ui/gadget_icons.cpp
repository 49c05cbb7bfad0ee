/*
 * Makes skeletal icons for gadget kinds and starts their looping animations once they enter the
 * tree. The base class sets figure and skin, then calls start_loops() from _ready(), which each
 * kind may override.
 */
#include "main/chief/gadgets/ui/gadget_icons.h"

#include "engine/anim/animation_state.h"
#include "main/chief/chief_gadget.h"
#include "main/helper/marrow_glob.h"

namespace quib {

GadgetIcon::GadgetIcon(std::string skin, bool animated) : is_animated(animated), skin_(std::move(skin)) {
    set_name("GadgetIcon");
    set_figure_path(FigurePath);
    // Reads the member, since the parameter has been moved from by now.
    set_skin_name(skin_);
}

std::unique_ptr<GadgetIcon> GadgetIcon::make(int gadget_type, bool animated) {
    switch (gadget_type) {
        case ChiefGadget::POISON: return std::make_unique<PoisonGadgetUi>(animated);
        case ChiefGadget::MEDS: return std::make_unique<MedsGadgetUi>(animated);
        case ChiefGadget::FAIRY: return std::make_unique<FairyGadgetUi>(animated);
        // Kinds without an icon give null, so callers must check the result.
        default: return nullptr;
    }
}

// Called here and not in the constructor, where a virtual call would not reach the derived class.
void GadgetIcon::_ready() { start_loops(); }

void MedsGadgetUi::start_loops() {
    // Multiplies the scale already set, so on_map_scale must be chosen before the icon enters the
    // tree.
    set_scale(get_scale() * on_map_scale);
    if (eng::AnimationState* state = get_animation_state(); state && is_animated)
        MarrowGlob::random_anim_start(*state, "animation", 0);
}

void FairyGadgetUi::start_loops() {
    eng::AnimationState* state = get_animation_state();
    if (!state) return;
    if (is_animated) {
        MarrowGlob::random_anim_start(*state, "bob", 0);
        MarrowGlob::random_anim_start(*state, "orbs_scale", 1);
        MarrowGlob::random_anim_start(*state, "wings", 2);
    }
    // These two loops run even when is_animated is false. Each loop has its own track, so none
    // replaces another.
    MarrowGlob::random_anim_start(*state, "orbs", 3);
    MarrowGlob::random_anim_start(*state, "wings_glow", 4);
}

}  // namespace quib
