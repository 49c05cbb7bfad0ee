/*
 * Works out the texts of two after-battle popups, one for a defeat and one for a party too
 * fatigued to go on, and carries out what their buttons ask. Each show_popup hangs a popup on the
 * map overlay, and _ready picks the wording from the unlocked outposts and the map's bonfire. A
 * press revives the dead first, then moves the party or asks for a map. The handlers that wait on
 * something change a flag before their first wait, so a second press finds it and leaves.
 */
#include "main/battle/battle_defeat_popup.h"

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/battle/battle_glob.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_system.h"
#include "main/party/party_glob.h"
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

ActTracker* tracker() { return ActGlob::get().get_tracker(); }

// Without a tracker the outposts count as locked, so the wording falls back to the bonfire or
// checkpoint.
bool has_outposts() {
    ActTracker* t = tracker();
    return t && t->has_unlocked_outposts();
}

Map* current_map() { return ZoneGlob::get().get_map(); }

}  // namespace

std::string BattleDefeatPopup::make_killed_by_text(const std::string& killed_by,
                                                   const std::string& skill_name) {
    if (killed_by.empty() && skill_name.empty()) return "Defeated.";
    if (skill_name.empty()) return eng::strf("Slain by %s.", killed_by.c_str());
    // A skill with no known user takes the killer's place: an empty killer and "Poison" give
    // "Slain by Poison.".
    if (killed_by.empty()) return eng::strf("Slain by %s.", skill_name.c_str());
    return eng::strf("Slain by %s's %s.", killed_by.c_str(), skill_name.c_str());
}

std::string BattleDefeatPopup::return_label() {
    Map* map = current_map();
    return map && map->has_safe_bonfire_anchor() ? "Return to Bonfire" : "Return to Checkpoint";
}

void BattleDefeatPopup::_ready() {
    killed_by_text = make_killed_by_text(killed_by, skill_name);
    // Tips are cosmetic, so they draw from the engine's global generator.
    tip_text =
        eng::strf("Tip: %s", TIPS[static_cast<size_t>(eng::global_rng().randi_range(0, TIPS.size() - 1))]);
    return_button_text = return_label();
    ZoneSystem* zone = ZoneGlob::get().system();
    // The outpost is not offered while the party already stands on its map. Without a zone system
    // the unlock alone decides.
    outpost_button_visible = has_outposts() && !(zone && zone->current_map == BattleFatiguePopup::OutpostMap);
    BattleGlob::Log.warning("the defeat popup's screen is not built yet; it holds its texts only");
}

void BattleDefeatPopup::on_return_pressed() {
    ChiefSystem* chief = ChiefGlob::get().system();
    // With no chief system the dead come back with a share of 0.3.
    PartyGlob::get().res_dead_heroes(chief ? chief->defeated_hp_heal : 0.3);
    if (Map* map = current_map()) map->reposition_party_at_safe_anchor();
    queue_free();
}

eng::Task<void> BattleDefeatPopup::on_outpost_pressed() {
    if (!outpost_button_visible) co_return;
    // Cleared before the wait, so a second press during the map change returns at the check above
    // and revives nobody twice.
    outpost_button_visible = false;
    ChiefSystem* chief = ChiefGlob::get().system();
    PartyGlob::get().res_dead_heroes(chief ? chief->defeated_hp_heal : 0.3);
    co_await ZoneGlob::get().request_map_change(BattleFatiguePopup::OutpostMap, Zone::IMPERIUM_PRISON);
    queue_free();
}

void BattleFatiguePopup::_ready() {
    if (has_outposts()) {
        button_text = "Return to Outpost";
    } else {
        button_text = BattleDefeatPopup::return_label();
    }
    // The label becomes part of the sentence, so it has to be chosen first: the second line may
    // read "Return to Outpost to rest.".
    desc_text = "The party is too fatigued to continue.\n" + button_text + " to rest.";
    BattleGlob::Log.warning("the fatigue popup's screen is not built yet; it holds its texts only");
}

eng::Task<void> BattleFatiguePopup::on_button_pressed() {
    if (button_disabled) co_return;
    button_disabled = true;
    PartyGlob::get().res_dead_heroes(0.0);
    if (ActTracker* t = tracker()) co_await t->early_end_day();
    // Read once the day has ended, so the destination follows the state that leaves behind.
    const bool outposts = has_outposts();
    Map* map = current_map();
    const bool bonfire = map && map->has_safe_bonfire_anchor();
    // From here on only locals and static constants are used, because the popup may be gone before
    // the map request finishes.
    queue_free();
    if (outposts) {
        co_await ZoneGlob::get().request_map_change(OutpostMap, Zone::IMPERIUM_PRISON);
    } else {
        co_await ZoneGlob::get().request_map_reload(bonfire);
    }
}

namespace {

eng::CanvasLayer* overlay_layer() {
    ZoneSystem* zone = ZoneGlob::get().system();
    return zone ? zone->map_overlay_canvas : nullptr;
}

}  // namespace

BattleDefeatPopup* BattleDefeatPopup::show_popup(const std::string& killed_by,
                                                 const std::string& skill_name) {
    eng::CanvasLayer* layer = overlay_layer();
    // One popup of this type per layer: a second call gets nullptr and leaves the first popup's
    // texts alone.
    if (!layer || layer->first_child_of<BattleDefeatPopup>()) return nullptr;
    auto* popup = layer->create_child<BattleDefeatPopup>();
    popup->set_name("BattleDefeatPopup");
    popup->killed_by = killed_by;
    popup->skill_name = skill_name;
    return popup;
}

BattleFatiguePopup* BattleFatiguePopup::show_popup() {
    eng::CanvasLayer* layer = overlay_layer();
    if (!layer || layer->first_child_of<BattleFatiguePopup>()) return nullptr;
    auto* popup = layer->create_child<BattleFatiguePopup>();
    popup->set_name("BattleFatiguePopup");
    return popup;
}

}  // namespace quib
