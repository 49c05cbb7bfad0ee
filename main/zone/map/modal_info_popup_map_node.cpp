/*
 * Shows a text popup when the party uses a sign, and holds player input until the popup is done.
 * _ready links the child area's interact_triggered to show_popup, which blocks the area and the
 * input, plays the sign's active animations and awaits the zone system's popup hook. Afterwards it
 * undoes these steps. showing_ keeps a second popup from starting meanwhile.
 */
#include "main/zone/map/modal_info_popup_map_node.h"

#include "engine/anim/animation_state.h"
#include "engine/anim/skeletal_sprite.h"
#include "engine/core/canvas_layer.h"
#include "engine/scene/tool_mode.h"
#include "main/helper/marrow_glob.h"
#include "main/party/party_glob.h"
#include "main/zone/map/map.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"

namespace quib {

ENG_DEFINE_CLASS(ModalInfoPopupMapNode, "ModalInfoPopupMapNode") {
    c.field("title", &ModalInfoPopupMapNode::title)
        .field("description", &ModalInfoPopupMapNode::description)
        .base<eng::Node2D>();
}

const std::map<std::string, std::string>& ModalInfoPopupMapNode::DisplayScenes() {
    // Each prison sign shows what it speaks of beneath its text.
    static const std::map<std::string, std::string> scenes{
        {"Mess Hall", "main/zone/map_nodes/info_sign/mess_hall_display"},
        {"Training Yard", "main/zone/map_nodes/info_sign/training_yard_display"},
        {"Prison Overlook", "main/zone/map_nodes/info_sign/overlook_display"},
        {"Jailyard", "main/zone/map_nodes/info_sign/jailyard_display"},
    };
    return scenes;
}

ModalInfoPopupMapNode::ModalInfoPopupMapNode() { set_name("ModalInfoPopupMapNode"); }

OnOffArea* ModalInfoPopupMapNode::area() const {
    // Looked up by name on each call; null when the child is missing or of another type, so
    // callers check.
    return dynamic_cast<OnOffArea*>(get_node_or_null(AreaName));
}

eng::SkeletalSprite* ModalInfoPopupMapNode::sprite() const {
    return dynamic_cast<eng::SkeletalSprite*>(get_node_or_null(SpriteName));
}

std::vector<std::string> ModalInfoPopupMapNode::get_configuration_warnings() const {
    if (title.empty()) return {"title must be set."};
    return {};
}

void ModalInfoPopupMapNode::_ready() {
    if (eng::ToolMode::is_active()) return;
    if (eng::SkeletalSprite* s = sprite())
        if (s->get_animation_state())
            MarrowGlob::random_anim_start(*s->get_animation_state(), "animation", 0);
    if (OnOffArea* a = area()) a->interact_triggered.connect(this, [this] { show_popup(); });
}

eng::Task<void> ModalInfoPopupMapNode::show_popup() {
    OnOffArea* a = area();
    ZoneSystem* zones = ZoneGlob::get().system();
    // Leaves before anything is blocked, so there is nothing to undo on this path.
    if (showing_ || !a || !zones || !zones->order_hooks.show_info_popup) co_return;
    showing_ = true;
    a->add_to_monitoring_block_stack();
    PartyGlob::get().block_input_controller();
    eng::SkeletalSprite* s = sprite();
    eng::AnimationState* state = s ? s->get_animation_state() : nullptr;
    if (state) {
        state->set_animation(2, "activate", false);
        state->set_animation(3, "activ", true);
        // Track 0 holds the idle animation started in _ready; it fades out while tracks 2 and 3
        // play.
        state->set_empty_animation(0, FadeTime);
    }
    auto scene = DisplayScenes().find(title);
    // The title must match a key exactly: "Mess Hall" finds its display, while "mess hall" gives
    // an empty string and the popup gets text alone.
    const std::string display = scene == DisplayScenes().end() ? std::string() : scene->second;
    eng::Node* parent = zones->map_overlay_canvas;
    if (!parent) parent = this;
    // Made before the wait: GCC 12 mishandles temporaries inside a co_await expression.
    eng::Task<void> popup = zones->order_hooks.show_info_popup(*parent, title, description, display);
    co_await popup;
    // The sprite is fetched again because the child may have gone during the wait, which would
    // leave `s` and `state` dangling.
    if (eng::SkeletalSprite* again = sprite(); again && again->get_animation_state()) {
        eng::AnimationState& st = *again->get_animation_state();
        st.set_empty_animation(2, FadeTime);
        st.set_empty_animation(3, FadeTime);
        MarrowGlob::random_anim_start(st, "animation", 0);
    }
    // Input and area were each blocked once above, so each is released once here, whether or not
    // the sprite is still there.
    PartyGlob::get().unblock_input_controller();
    if (OnOffArea* still = area()) still->remove_from_monitoring_block_stack();
    showing_ = false;
}

}  // namespace quib
