#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "main/passive/passive.h"
#include "main/passive/passive_holder.h"

namespace quib {

class Skill;
class UnitRoot;

// A unit's passives. Each is kept while at least one source ("persistent", "level",
// "skill_<library>_<name>") holds it; the unit asks only for the summed bonuses.
class PassiveManager : public eng::Node {
public:
    static constexpr const char* PersistentSource = "persistent";
    static constexpr const char* LevelSource = "level";
    // "skill_6_pierce": every copy of one skill shares it.
    static std::string skill_source(int library_index, const std::string& skill_name);

    PassiveManager() = default;

    // Set by assembly before the manager is ready; the hub is also the holder the manager reads.
    template <class Root>
    void set_unit_root(Root* root) {
        unit_root = root;
        holder_ = root;
    }

    void add_passive(const std::string& id, const std::string& source);
    void remove_passive_source(const std::string& id, const std::string& source);
    bool has_passive(const std::string& id) const;
    // None when the unit does not hold it.
    std::shared_ptr<Passive> get_passive(const std::string& id) const;
    // The held ids, in the order they came.
    std::vector<std::string> get_passive_ids() const;

    // Asked by a damage sub-event for each target it damages.
    double collect_stagger_bonus(const Skill* skill, const UnitRoot* target);
    int get_stat_bonus(UnitStat stat) const;
    int get_resist_bonus() const;
    double get_cast_range_bonus() const;
    // The amount through every passive in the order they came.
    double apply_overcast_resistance(double amount) const;

    // "persistent" for every id of the unit record's passives.
    void add_persistent_passives(const std::vector<std::string>& ids);
    // Clears every passive's per-cast state; runs each time the unit leaves its casting state.
    void on_casting_exited();

    void _ready() override;

    eng::Signal<std::string> passive_added;
    eng::Signal<std::string> passive_removed;

    UnitRoot* unit_root = nullptr;

private:
    PassiveHolder* holder_ = nullptr;
    struct Entry {
        std::string id;
        std::shared_ptr<Passive> passive;
    };
    std::vector<Entry> passives_by_id_;
};

}  // namespace quib
