/*
 * Keeps a GadgetDiamond in the bottom right corner, shows it while a map exists and no battle is
 * active, and passes slot cycling and gadget use on. Battle and map signals make it work out its
 * visibility afresh from the two globals. Key presses and presses on the active slot both have to
 * pass accepts_use before they reach the ChiefSystem.
 */
#include "main/chief/controls/field_gadget_hud.h"

#include "engine/core/scene_tree.h"
#include "engine/input/input_events.h"
#include "main/battle/battle_glob.h"
#include "main/chief/chief_gadget.h"
#include "main/chief/chief_system.h"
#include "main/chief/controls/gadget_diamond.h"
#include "main/targeting/targeting_glob.h"
#include "main/ui/ui_build.h"
#include "main/zone/zone_glob.h"

namespace quib {

FieldGadgetHUD::FieldGadgetHUD() {
    set_name("FieldGadgetHUD");
    set_mouse_filter(eng::MouseFilter::IGNORE);
    // With all anchors at 1.0 the offsets count back from the bottom right corner: -230 to -30
    // gives a 200 by 200 box, the size of the diamond, 30 away from both edges.
    set_anchor(eng::Side::LEFT, 1.0);
    set_anchor(eng::Side::RIGHT, 1.0);
    set_anchor(eng::Side::TOP, 1.0);
    set_anchor(eng::Side::BOTTOM, 1.0);
    set_offset(eng::Side::LEFT, -230.0);
    set_offset(eng::Side::RIGHT, -30.0);
    set_offset(eng::Side::TOP, -230.0);
    set_offset(eng::Side::BOTTOM, -30.0);
    diamond_ = add_unique<GadgetDiamond>(*this, *this, "FieldDiamond");
}

bool FieldGadgetHUD::is_shown() const { return is_visible(); }

void FieldGadgetHUD::_ready() {
    // The context has to be set before initialize, which draws at once from the row that the
    // context selects.
    diamond_->context = ChiefGadget::FIELD;
    diamond_->initialize(chief_system.get());
    diamond_->use_requested.connect(this, &FieldGadgetHUD::on_use_requested);
    BattleGlob& battle = BattleGlob::get();
    battle.battle_started.connect(this, &FieldGadgetHUD::update_visibility);
    battle.battle_ended.connect(this, &FieldGadgetHUD::on_battle_ended);
    ZoneGlob& zone = ZoneGlob::get();
    zone.map_live.connect(this, &FieldGadgetHUD::update_visibility);
    zone.map_shutting_down.connect(this, &FieldGadgetHUD::update_visibility);
    // Stays hidden until one of the signals above triggers the first update.
    set_visible(false);
    set_process_unhandled_input(true);
}

void FieldGadgetHUD::update_visibility() {
    set_visible(ZoneGlob::get().map() != nullptr && !BattleGlob::get().is_active());
}

void FieldGadgetHUD::on_battle_ended() {
    update_visibility();
    if (is_visible()) diamond_->_refresh_all();
}

bool FieldGadgetHUD::accepts_use() const {
    return is_visible() && !BattleGlob::get().is_active() && !TargetingGlob::get().is_targeting();
}

void FieldGadgetHUD::_unhandled_input(eng::InputEvent& event) {
    if (!accepts_use()) return;
    if (event.is_action_pressed("cycle_gadget_slot")) {
        diamond_->cycle_slot();
    } else if (event.is_action_pressed("use_gadget") && diamond_->get_active_gadget_type() != -1) {
        if (ChiefSystem* chief = chief_system.get()) chief->on_gadget_input();
    } else {
        // Leaves the event unhandled for other nodes; this includes use_gadget while the active
        // slot is empty.
        return;
    }
    if (eng::SceneTree* tree = get_tree()) tree->set_input_as_handled();
}

// The button route skips _unhandled_input, so it has to repeat the accepts_use check.
void FieldGadgetHUD::on_use_requested() {
    if (!accepts_use()) return;
    if (ChiefSystem* chief = chief_system.get()) chief->on_gadget_input();
}

}  // namespace quib
