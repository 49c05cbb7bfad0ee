/*
 * Shows a modal popup with a single button that ends the day and takes a fatigued party to rest.
 * The constructor builds the label and button, and _ready chooses the wording and opens the popup.
 * A press revives the dead, ends the day, then asks for the outpost's map or a reload of the
 * current one, and frees the popup last.
 */
#include "main/battle/battle_fatigue_popup/battle_fatigue_popup.h"

#include "engine/core/canvas_layer.h"
#include "main/battle/battle_defeat_popup/battle_defeat_popup.h"
#include "main/battle/battle_party.h"
#include "main/battle/interface/framed_column.h"
#include "main/battle/lost_battle_act.h"
#include "main/glob.h"
#include "main/ui/font_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"

namespace quib {

namespace {

bool has_outposts() {
    const LostBattleAct* act = Glob::get().system<LostBattleAct>();
    return act && act->lost_battle_outposts_unlocked();
}

}  // namespace

BattleFatiguePopup::BattleFatiguePopup() {
    set_name("BattleFatiguePopup");
    eng::VBoxContainer* column = build_framed_column(*this, *this, 640.0);
    desc_label_ = add_column_label(*this, *column, "DescLabel", FontGlob::SMALL);
    return_button_ = add_unique<NinePatchButton>(*this, *column, "ReturnButton");
    return_button_->set_custom_minimum_size({280.0, 56.0});
    return_button_->set_h_size_flags(eng::SizeFlags::SHRINK_CENTER);
}

void BattleFatiguePopup::_ready() {
    // With both off the button is the way out, so the day's end can't be dodged by clicking beside
    // the popup.
    close_on_backdrop_click = false;
    close_on_ui_cancel = false;
    ModalPopup::_ready();
    const std::string label = has_outposts() ? "Return to Outpost" : BattleDefeatPopup::return_label();
    return_button_->set_text(label);
    return_button_->set_button_text(label);
    desc_label_->set_text("The party is too fatigued to continue.\n" + label + " to rest.");
    return_button_->pressed.connect(this, [this] { on_button_pressed(); });
    set_default_focus(return_button_);
    open();
}

eng::Task<void> BattleFatiguePopup::on_button_pressed() {
    if (return_button_->is_disabled()) co_return;
    // Disabled before the first wait, so a second press returns above and the day ends once.
    UiGlob::disable_button(*return_button_);
    revive_battle_party(0.0);
    if (LostBattleAct* act = Glob::get().system<LostBattleAct>()) co_await act->lost_battle_end_day_early();
    close();
    // Read after the day has ended, so the choice rests on the state as it then stands. Unlocked
    // outposts win over a bonfire.
    const bool outposts = has_outposts();
    Map* map = ZoneGlob::get().get_map();
    const bool bonfire = map && map->has_safe_bonfire_anchor();
    if (outposts) {
        co_await ZoneGlob::get().request_map_change(OutpostMap, Zone::IMPERIUM_PRISON);
    } else {
        co_await ZoneGlob::get().request_map_reload(bonfire);
    }
    queue_free();
}

BattleFatiguePopup* BattleFatiguePopup::show_popup() {
    ZoneSystem* zone = ZoneGlob::get().system();
    eng::CanvasLayer* layer = zone ? zone->map_overlay_canvas : nullptr;
    // No zone system, no overlay layer or a popup already there all give nullptr.
    if (!layer || layer->first_child_of<BattleFatiguePopup>()) return nullptr;
    return static_cast<BattleFatiguePopup*>(layer->add_child(std::make_unique<BattleFatiguePopup>()));
}

}  // namespace quib
