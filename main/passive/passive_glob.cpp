/*
 * Registers the passives the game knows and finds them by id. The registry is filled once, when
 * get is first called, and not changed afterwards; definitions are shared as const, while each
 * passive_script call makes a separate behaviour object for the unit that asks. Lookups walk the
 * list from the front, and the order of registration is also the order of all_ids.
 */
#include "main/passive/passive_glob.h"

#include "engine/core/log.h"
#include "main/passive/passive.h"

namespace quib {

namespace {

// A new object per call, since a behaviour holds state of its own unit, such as
// consumed_this_cast.
template <typename Behaviour>
PassiveDef::Script script_of() {
    return [] { return std::make_shared<Behaviour>(); };
}

std::shared_ptr<const PassiveDef> make_def(std::string id, std::string display_name, std::string description,
                                           PassiveDef::Category category, double weight,
                                           PassiveDef::Script script) {
    auto def = std::make_shared<PassiveDef>();
    def->id = std::move(id);
    def->display_name = std::move(display_name);
    def->description = std::move(description);
    def->category = category;
    def->balance_weight = weight;
    def->passive_script = std::move(script);
    return def;
}

}  // namespace

PassiveGlob& PassiveGlob::get() {
    static PassiveGlob glob;
    return glob;
}

// RangeBonus is a double and is cast to match %d: 450.0 gives "+450 cast range."
PassiveGlob::PassiveGlob() {
    // The texts come from the behaviours' constants, so a tuned constant retells itself.
    defs_.push_back(make_def("RANGED", "Ranged",
                             eng::strf("+%d cast range.", static_cast<int>(RangedPassive::RangeBonus)),
                             PassiveDef::Category::OFFENSIVE, 4.0, script_of<RangedPassive>()));
    defs_.push_back(make_def(
        "PRECISE", "Precise",
        eng::strf("Adds %.2f stagger damage to the first hit each cast.", PrecisePassive::StaggerBonus),
        PassiveDef::Category::OFFENSIVE, 3.0, script_of<PrecisePassive>()));
    defs_.push_back(make_def("STEADY", "Steady",
                             eng::strf("Reduces incoming overcast by %.1fs.", SteadyPassive::Resistance),
                             PassiveDef::Category::DEFENSIVE, 2.0, script_of<SteadyPassive>()));
}

std::shared_ptr<const PassiveDef> PassiveGlob::get_def(const std::string& id) const {
    for (const auto& def : defs_) {
        if (def->id == id) return def;
    }
    PassiveGlob::Log.warning("PassiveGlob: unknown passive id " + id);
    return nullptr;
}

// Unlike get_def it logs nothing, so it suits ids that may well be unknown.
bool PassiveGlob::has_def(const std::string& id) const {
    for (const auto& def : defs_) {
        if (def->id == id) return true;
    }
    return false;
}

std::vector<std::string> PassiveGlob::all_ids() const {
    std::vector<std::string> ids;
    for (const auto& def : defs_) ids.push_back(def->id);
    return ids;
}

}  // namespace quib
