/*
 * Describes the gadget types in one table and carries out their effects. The static lookups work
 * on a plain type number and need no gadget object. A battle gadget goes through use() and stays
 * alive until its timed effects or its overlay have ended, then frees itself. Field gadgets go
 * through use_field(), or through use_with_target() when they need a point on the ground; neither
 * of these frees the gadget.
 */
#include "main/chief/chief_gadget.h"

#include <array>

#include "engine/core/log.h"
#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/balance/balance_glob.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_system.h"
#include "main/chief/chief_glob.h"
#include "main/chief/gadgets/fairy/fairy_overlay.h"
#include "main/chief/gadgets/test_beacon_mark.h"
#include "main/chief/gadgets/ui/poison_particles.h"
#include "main/effect/debuffs.h"
#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/party/party_glob.h"
#include "main/targeting/target_request.h"
#include "main/unit/mount/mount_config.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_mount.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/zone_glob.h"

namespace quib {

namespace {

struct GadgetDef {
    ChiefGadget::Context context;
    bool persistent;
    double rest_scale;
    const char* description;
    const char* shorthand;
    const char* key;
};

// Indexed by the type number, so rows must keep the order of ChiefGadget::Type. A new type needs
// its row at the same index: a missing one would compile and leave null strings at the end.
// GadgetNames in card_metadata_names.cpp follows the same order.
const std::array<GadgetDef, ChiefGadget::TypeCount> GadgetDefs{{
    {ChiefGadget::BATTLE, false, 0.7, "Impair all enemies with 4.5 seconds of TOXIN", "POISN", "POISON"},
    {ChiefGadget::BATTLE, false, 0.7, "Buff all allies with 4.5 seconds of QUICK", "MEDS", "MEDS"},
    {ChiefGadget::FIELD, true, 0.7, "Ride a skateboard for faster movement", "SKATE", "MOUNT_SKATEBOARD"},
    {ChiefGadget::FIELD, true, 0.7, "Toggle a flashlight for visibility", "FLASH", "FLASHLIGHT"},
    {ChiefGadget::FIELD, false, ChiefGadget::DefaultRestScale, "Place a test beacon on the ground", "BEACN",
     "TEST_BEACON"},
    {ChiefGadget::FIELD, false, ChiefGadget::DefaultRestScale, "Eat a snack to reduce fatigue", "SNACK",
     "SNACK"},
    {ChiefGadget::BATTLE, true, 0.5, "Pause battle and inspect any combatant's soul", "FAIRY", "FAIRY"},
}};

// The range check behind the static lookups: a number such as -1, a card's answer for no gadget,
// gives nullptr, and the callers then return their defaults.
const GadgetDef* def_of(int type) {
    return type >= 0 && type < ChiefGadget::TypeCount ? &GadgetDefs[static_cast<size_t>(type)] : nullptr;
}

}  // namespace

ChiefGadget::ChiefGadget(Type t) : type(t) { set_name("ChiefGadget"); }

ChiefGadget::Context ChiefGadget::get_context(int type) {
    const GadgetDef* def = def_of(type);
    return def ? def->context : BATTLE;
}

bool ChiefGadget::is_persistent(int type) {
    const GadgetDef* def = def_of(type);
    return def && def->persistent;
}

double ChiefGadget::get_rest_scale(int type) {
    const GadgetDef* def = def_of(type);
    return def ? def->rest_scale : DefaultRestScale;
}

std::string ChiefGadget::get_description(int type) {
    const GadgetDef* def = def_of(type);
    return def ? def->description : "";
}

std::string ChiefGadget::get_shorthand(int type) {
    const GadgetDef* def = def_of(type);
    // Caps the label at five characters; the present rows all fit.
    return def ? std::string(def->shorthand).substr(0, 5) : "";
}

const char* ChiefGadget::type_key(int type) {
    const GadgetDef* def = def_of(type);
    return def ? def->key : "";
}

// The reverse of type_key. The match is exact and case-sensitive, and an unknown key gives -1.
int ChiefGadget::type_from_key(const std::string& key) {
    for (int i = 0; i < TypeCount; ++i) {
        if (key == GadgetDefs[static_cast<size_t>(i)].key) return i;
    }
    return -1;
}

// Only the snack has a condition: it needs an act tracker with fatigue above zero, so it is not
// spent for nothing. Other types answer true, battle gadgets included; get_context is what tells
// the two kinds apart.
bool ChiefGadget::can_use_field(int type) {
    if (type != SNACK) return true;
    ActTracker* tracker = ActGlob::get().get_tracker();
    return tracker && tracker->fatigue > 0;
}

// A null request means the gadget is used without aiming. The beacon asks for a point within its
// range, and use_with_target() receives the answer.
std::shared_ptr<TargetRequest> ChiefGadget::get_target_request(int type) {
    if (type != TEST_BEACON) return nullptr;
    auto request = std::make_shared<TargetRequest>();
    request->mode = TargetRequest::Mode::POINT;
    request->max_range = TestBeaconRange;
    request->label = TestBeaconLabel;
    return request;
}

// Skips units that are gone, have no info or are dead. Without a battle system the list is empty,
// which the caller treats like a battle with nobody left to affect.
std::vector<UnitRoot*> ChiefGadget::living_battle_units(bool foes) {
    std::vector<UnitRoot*> units;
    BattleSystem* battle = BattleGlob::get().system();
    if (!battle) return units;
    for (const auto& ref : foes ? battle->battle_foes : battle->battle_party_heroes) {
        UnitRoot* unit = ref.get();
        UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
        if (info && !info->is_dead) units.push_back(unit);
    }
    return units;
}

void ChiefGadget::use() {
    switch (type) {
        case POISON: apply_timed_effect(true); break;
        case MEDS: apply_timed_effect(false); break;
        case FAIRY: open_fairy(); break;
        default: ChiefGlob::Log.warning(eng::strf("gadget %s is not a battle gadget", type_key(type))); break;
    }
}

// Poison puts TOXIN on the foes, and meds put QUICK on the party. The gadget is passed to the
// effects as their source and listens for their end, so it has to outlive them; the blocker list
// counts those still running.
void ChiefGadget::apply_timed_effect(bool foes) {
    EffectGlob& effects = EffectGlob::get();
    // Toxin's length is tied to its tick rate, three tick periods, so changing the rate changes
    // the duration with it.
    const double duration = foes ? ToxinDebuff::TickRate * 3 : TimedEffectDuration;
    for (UnitRoot* unit : living_battle_units(foes)) {
        std::shared_ptr<Effect> effect;
        if (foes) {
            effect = effects.create_debuff_effect(this, EffectGlob::Debuff::TOXIN, duration);
        } else {
            effect = effects.create_buff_effect(this, EffectGlob::Buff::QUICK, duration);
        }
        if (!effect) continue;
        // One blocker for each effect created. With three living foes the list holds three, and
        // the gadget is freed when the third effect ends.
        queue_free_blocker.push_back(next_blocker_++);
        // Connected before the effect is applied, so an early end is not missed. ONE_SHOT keeps
        // one effect from releasing two blockers.
        effect->duration_ended.connect(
            this, [this](double) { release_blocker(); }, eng::ConnectFlags::ONE_SHOT);
        EffectGlob::apply_to_unit(effect, unit);
    }
    Map* map = ZoneGlob::get().get_map();
    // An encounter of another node type, or no map at all, leaves this null; the effects still
    // apply, just without particles.
    auto* encounter =
        map ? dynamic_cast<EncounterMapNode*>(map->get_encounter(BattleGlob::get().active_encounter_id()))
            : nullptr;
    BattlePosition* position =
        encounter ? (foes ? encounter->get_foe_pos() : encounter->get_party_pos()) : nullptr;
    if (position)
        position->add_child(std::make_unique<PoisonParticles>(foes ? PoisonParticles::PoisonColor
                                                                   : PoisonParticles::MedsColor));
    // Nothing to outlive: no unit took the effect.
    if (queue_free_blocker.empty()) queue_free();
}

// Removes the newest number whichever effect ended, because only the count matters.
void ChiefGadget::release_blocker() {
    if (!queue_free_blocker.empty()) queue_free_blocker.pop_back();
    if (queue_free_blocker.empty()) queue_free();
}

// The overlay belongs to the battle system, not to the gadget. The gadget only waits for it to
// close, and without a battle it is freed at once.
void ChiefGadget::open_fairy() {
    BattleSystem* battle = BattleGlob::get().system();
    if (!battle) {
        queue_free();
        return;
    }
    auto* overlay = battle->create_child<FairyOverlay>();
    // Connected before open(), so the close is heard however soon it comes.
    overlay->closed.connect(
        this, [this] { queue_free(); }, eng::ConnectFlags::ONE_SHOT);
    overlay->open();
}

void ChiefGadget::use_field(UnitRoot* unit) {
    switch (type) {
        case MOUNT_SKATEBOARD: do_mount(unit); break;
        case SNACK: do_snack(); break;
        // The flashlight does nothing and stays in its slot.
        case FLASHLIGHT: break;
        default: ChiefGlob::Log.warning(eng::strf("gadget %s is not a field gadget", type_key(type))); break;
    }
}

// Only the beacon uses a target, and only its position; the unit is not needed. The mark becomes a
// child of the map, so it does not depend on the gadget's lifetime.
void ChiefGadget::use_with_target(UnitRoot*, const TargetResult& result) {
    if (type != TEST_BEACON) return;
    eng::Node* map = ZoneGlob::get().map();
    if (!map) return;
    auto* beacon = map->create_child<TestBeaconMark>();
    beacon->set_global_position(result.position);
}

// Toggles the skateboard for the whole active loadout, with the given unit deciding the direction.
// If that unit rides a skateboard, every mounted hero gets off; if it is on foot or on another
// mount, all heroes with a mount component get on.
void ChiefGadget::do_mount(UnitRoot* unit) {
    std::shared_ptr<MountConfig> config = MountConfig::skateboard();
    if (!config || !unit) return;
    UnitMount* own = unit->unit_mount.get();
    // Compares mount ids rather than config pointers, so another config object with the same id
    // still counts as the skateboard.
    const bool riding =
        own && own->is_mounted && own->mount_config && own->mount_config->mount_id == config->mount_id;
    for (UnitRoot* hero : PartyGlob::get().get_active_loadout_hero_roots()) {
        UnitMount* mount = hero ? hero->unit_mount.get() : nullptr;
        if (!mount) continue;
        if (riding) {
            if (mount->is_mounted) mount->dismount();
        } else {
            mount->mount(config);
        }
    }
}

void ChiefGadget::do_snack() {
    // Fatigue is lowered by adding a negative amount; without a tracker the snack has no effect.
    if (ActTracker* tracker = ActGlob::get().get_tracker())
        tracker->add_fatigue(-BalanceGlob::FatigueReductionFromSnack);
}

}  // namespace quib
