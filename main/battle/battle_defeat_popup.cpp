#include "main/battle/battle_defeat_popup.h"

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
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

eng::CanvasLayer* overlay_layer() {
    ZoneSystem* zone = ZoneGlob::get().system();
    return zone ? zone->map_overlay_canvas : nullptr;
}

}  // namespace

BattleDefeatPopup* BattleDefeatPopup::show_popup(const std::string& killed_by,
                                                 const std::string& skill_name) {
    eng::CanvasLayer* layer = overlay_layer();
    if (!layer || layer->first_child_of<BattleDefeatPopup>()) return nullptr;
    auto* popup = layer->create_child<BattleDefeatPopup>();
    popup->set_name("BattleDefeatPopup");
    popup->killed_by = killed_by;
    popup->skill_name = skill_name;
    eng::log_warning("[Battle] the defeat popup's screen is not built yet; it holds the killer's names only");
    return popup;
}

BattleFatiguePopup* BattleFatiguePopup::show_popup() {
    eng::CanvasLayer* layer = overlay_layer();
    if (!layer || layer->first_child_of<BattleFatiguePopup>()) return nullptr;
    auto* popup = layer->create_child<BattleFatiguePopup>();
    popup->set_name("BattleFatiguePopup");
    eng::log_warning("[Battle] the fatigue popup's screen is not built yet");
    return popup;
}

}  // namespace quib
