#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace quib {

class UnitRoot;
struct TargetRequest;
struct TargetResult;

// One use of a chief's gadget, and the table of gadget kinds.
class ChiefGadget : public eng::Node {
public:
    enum Type { POISON = 0, MEDS, MOUNT_SKATEBOARD, FLASHLIGHT, TEST_BEACON, SNACK, FAIRY };
    enum Context { BATTLE = 0, FIELD = 1 };

    static constexpr int TypeCount = 7;
    static constexpr int SlotCount = 4;
    static constexpr double DefaultRestScale = 1.0;
    static constexpr double DefaultPopMult = 1.4;
    static constexpr const char* SkateboardMountConfig = "main/unit/mount/skateboard_mount_config";
    static constexpr double TestBeaconRange = 400.0;

    explicit ChiefGadget(Type type);

    Type type;
    // One entry per timed effect of this use that has not ended yet.
    std::vector<int> queue_free_blocker;

    static Context get_context(int type);
    static bool is_persistent(int type);
    static bool is_key_item(int) { return false; }
    static double get_rest_scale(int type);
    static double get_pop_scale(int type) { return get_rest_scale(type) * DefaultPopMult; }
    static std::string get_description(int type);
    static std::string get_shorthand(int type);
    static const char* type_key(int type);
    // -1 for a name that is no gadget kind.
    static int type_from_key(const std::string& key);
    static std::vector<int> make_empty_slots() { return std::vector<int>(SlotCount, -1); }
    // The snack needs fatigue to eat away; every other kind may always be used.
    static bool can_use_field(int type);
    static std::shared_ptr<TargetRequest> get_target_request(int type);

    static constexpr double TimedEffectDuration = 4.5;
    static constexpr const char* FairyOverlayScene = "main/chief/gadgets/fairy/fairy_overlay";
    static constexpr const char* TestBeaconLabel = "Place beacon";

    // Battle kinds.
    void use();
    // Field kinds without a target.
    void use_field(UnitRoot* unit);
    // Field kinds with a target.
    void use_with_target(UnitRoot* unit, const TargetResult& result);

    void do_mount(UnitRoot* unit);
    void do_snack();

private:
    // The battle's living units of one side; the roster's lists may still hold the dead.
    static std::vector<UnitRoot*> living_battle_units(bool foes);
    void apply_timed_effect(bool foes);
    void open_fairy();
    void release_blocker();
    int next_blocker_ = 0;
};

}  // namespace quib
