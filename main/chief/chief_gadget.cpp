#include "main/chief/chief_gadget.h"

#include <array>

#include "engine/core/log.h"
#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/balance/balance_glob.h"
#include "main/chief/chief_glob.h"
#include "main/targeting/target_request.h"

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
    return def ? std::string(def->shorthand).substr(0, 5) : "";
}

const char* ChiefGadget::type_key(int type) {
    const GadgetDef* def = def_of(type);
    return def ? def->key : "";
}

int ChiefGadget::type_from_key(const std::string& key) {
    for (int i = 0; i < TypeCount; ++i) {
        if (key == GadgetDefs[static_cast<size_t>(i)].key) return i;
    }
    return -1;
}

bool ChiefGadget::can_use_field(int type) {
    if (type != SNACK) return true;
    ActTracker* tracker = ActGlob::get().get_tracker();
    return tracker && tracker->fatigue > 0;
}

std::shared_ptr<TargetRequest> ChiefGadget::get_target_request(int type) {
    if (type != TEST_BEACON) return nullptr;
    auto request = std::make_shared<TargetRequest>();
    request->mode = TargetRequest::Mode::POINT;
    request->max_range = TestBeaconRange;
    request->label = "Place beacon";
    return request;
}

void ChiefGadget::use() {
    ChiefGlob::Log.warning(
        eng::strf("gadget %s: battle gadgets are not built yet; it has no effect", type_key(type)));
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

void ChiefGadget::use_with_target(UnitRoot*, const TargetResult&) {
    ChiefGlob::Log.warning(eng::strf("gadget %s: the test beacon's mark is not built yet", type_key(type)));
}

void ChiefGadget::do_mount(UnitRoot*) {
    ChiefGlob::Log.warning(
        eng::strf("do_mount: mounting the party on %s is not built yet", SkateboardMountConfig));
}

void ChiefGadget::do_snack() {
    if (ActTracker* tracker = ActGlob::get().get_tracker())
        tracker->add_fatigue(-BalanceGlob::FatigueReductionFromSnack);
}

}  // namespace quib
