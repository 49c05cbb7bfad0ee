/*
 * Shows a modal popup after a lost battle and sends the party to the place the player picks. The
 * constructor builds the labels and buttons, show_popup fills in the names and hands the popup to
 * the overlay layer, and _ready turns those names into text, wires the buttons and opens it.
 * Either button revives the dead before the party is moved, then closes and frees the popup. The
 * outpost route waits for a map change in between, so it disables both buttons first.
 */
#include "main/battle/battle_defeat_popup/battle_defeat_popup.h"

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "main/battle/battle_fatigue_popup/battle_fatigue_popup.h"
#include "main/battle/battle_party.h"
#include "main/battle/defeat_revive.h"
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

const std::array<const char*, 10> BattleDefeatPopup::TIPS{
    "Strength increases damage dealt.",
    "Agility increases turn speed.",
    "Cunning increases stagger damage.",
    "Staggered foes take 50% more damage.",
    "OPEN targets take bonus damage \xe2\x80\x94 pair with hitters.",
    "Base skills are always available \xe2\x80\x94 no draw required.",
    "Rest at a bonfire to heal and boost stats with Renown.",
    "Gadgets from the Chief can turn the tide \xe2\x80\x94 don't forget to cycle them.",
    "Overcast skills cost energy but hit harder.",
    "Higher rank foes give one-time speed bonuses on initiative.",
};

namespace {

bool has_outposts() {
    const LostBattleAct* act = Glob::get().system<LostBattleAct>();
    return act && act->lost_battle_outposts_unlocked();
}

Map* current_map() { return ZoneGlob::get().get_map(); }

// The share comes from the first DefeatRevive found under the root scene, and is 0.3 with no root
// or no such child. Both buttons go through here, so the two routes revive alike.
void revive_dead_with_chief_share() {
    eng::Node* root = Glob::get().root_scene();
    const DefeatRevive* chief = root ? root->first_child_of<DefeatRevive>() : nullptr;
    revive_battle_party(chief ? chief->defeat_revive_share() : 0.3);
}

void label_button(NinePatchButton& button, const std::string& text) {
    button.set_text(text);
    button.set_button_text(text);
}

eng::CanvasLayer* overlay_layer() {
    ZoneSystem* zone = ZoneGlob::get().system();
    return zone ? zone->map_overlay_canvas : nullptr;
}

}  // namespace

// The widgets are made here and not in _ready, so the accessors give real pointers as soon as the
// popup exists. Two buttons of 260 with 24 between them take 544 of the 640 width.
BattleDefeatPopup::BattleDefeatPopup() {
    set_name("BattleDefeatPopup");
    eng::VBoxContainer* column = build_framed_column(*this, *this, 640.0);
    killed_by_label_ = add_column_label(*this, *column, "KilledByLabel", FontGlob::LARGE);
    tip_label_ = add_column_label(*this, *column, "TipLabel", FontGlob::X_SMALL);
    auto* buttons = column->create_child<eng::HBoxContainer>();
    buttons->set_alignment(eng::BoxAlignment::CENTER);
    buttons->add_theme_constant_override("separation", 24);
    return_button_ = add_unique<NinePatchButton>(*this, *buttons, "ReturnButton");
    return_button_->set_custom_minimum_size({260.0, 56.0});
    outpost_button_ = add_unique<NinePatchButton>(*this, *buttons, "OutpostButton");
    outpost_button_->set_custom_minimum_size({260.0, 56.0});
    label_button(*outpost_button_, "Return to Outpost");
}

std::string BattleDefeatPopup::make_killed_by_text(const std::string& killed_by,
                                                   const std::string& skill_name) {
    if (killed_by.empty() && skill_name.empty()) return "Defeated.";
    if (skill_name.empty()) return eng::strf("Slain by %s.", killed_by.c_str());
    if (killed_by.empty()) return eng::strf("Slain by %s.", skill_name.c_str());
    return eng::strf("Slain by %s's %s.", killed_by.c_str(), skill_name.c_str());
}

std::string BattleDefeatPopup::return_label() {
    Map* map = current_map();
    return map && map->has_safe_bonfire_anchor() ? "Return to Bonfire" : "Return to Checkpoint";
}

void BattleDefeatPopup::_ready() {
    ModalPopup::_ready();
    // Only a choice of where to go ends a defeat.
    close_on_backdrop_click = false;
    close_on_ui_cancel = false;
    killed_by_label_->set_text(make_killed_by_text(killed_by, skill_name));
    // Tips are cosmetic, so they draw from the engine's global generator.
    const auto tip = static_cast<size_t>(eng::global_rng().randi_range(0, TIPS.size() - 1));
    tip_label_->set_text(eng::strf("Tip: %s", TIPS[tip]));
    label_button(*return_button_, return_label());
    return_button_->pressed.connect(this, &BattleDefeatPopup::on_return_pressed);
    ZoneSystem* zone = ZoneGlob::get().system();
    // False on the outpost's own map, where the trip would lead back to the same place. Without a
    // zone system the unlock alone decides.
    const bool outpost = has_outposts() && !(zone && zone->current_map == BattleFatiguePopup::OutpostMap);
    outpost_button_->set_visible(outpost);
    // The lambda drops the Task that on_outpost_pressed returns, as nothing here waits for it. A
    // hidden button is left unconnected.
    if (outpost) outpost_button_->pressed.connect(this, [this] { on_outpost_pressed(); });
    set_default_focus(return_button_);
    open();
}

void BattleDefeatPopup::on_return_pressed() {
    revive_dead_with_chief_share();
    // With no map the party is revived but not moved.
    if (Map* map = current_map()) map->reposition_party_at_safe_anchor();
    close();
    queue_free();
}

eng::Task<void> BattleDefeatPopup::on_outpost_pressed() {
    if (!outpost_button_->is_visible() || outpost_button_->is_disabled()) co_return;
    // Both are disabled before the wait, so the player can't pick the other way or revive the
    // party again while the map changes.
    UiGlob::disable_button(*return_button_);
    UiGlob::disable_button(*outpost_button_);
    revive_dead_with_chief_share();
    co_await ZoneGlob::get().request_map_change(BattleFatiguePopup::OutpostMap, Zone::IMPERIUM_PRISON);
    // The popup is used again here, so it has to outlive the map change.
    close();
    queue_free();
}

BattleDefeatPopup* BattleDefeatPopup::show_popup(const std::string& killed_by,
                                                 const std::string& skill_name) {
    eng::CanvasLayer* layer = overlay_layer();
    if (!layer || layer->first_child_of<BattleDefeatPopup>()) return nullptr;
    auto popup = std::make_unique<BattleDefeatPopup>();
    // Set before add_child, because _ready reads both names and may run as soon as the popup joins
    // the tree.
    popup->killed_by = killed_by;
    popup->skill_name = skill_name;
    // The layer owns the popup from here, and the caller's pointer lasts only until the popup is
    // freed.
    return static_cast<BattleDefeatPopup*>(layer->add_child(std::move(popup)));
}

}  // namespace quib
