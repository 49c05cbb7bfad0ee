#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace quib {

class UnitRoot;
class Skill;

// The unit's skills and its turn-by-turn hand. Until skill instances exist it holds the owned keys;
// the drawing cycle arrives with the deck's own issue.
class SkillDeck : public eng::Node {
public:
    eng::WeakRef<UnitRoot> unit_root;
    // One entry per owned copy, in the record's skill-list order.
    std::vector<std::string> skill_keys;
    int base_hand_size = 1;
    int job_hand_size = 2;
    int turns_since_extra_base = 0;
    double extra_base_chance_start = 0.1;
    double extra_base_chance_ramp = 0.1;
    double extra_base_chance_max = 1.0;
    Skill* priority_skill = nullptr;
    Skill* active_skill = nullptr;
    // Seconds of the unit's clock heard since the battle started.
    double clock_seconds = 0.0;

    eng::Signal<> before_hand_discarded;
    eng::Signal<> hand_discarded;
    eng::Signal<> discard_pile_cleared;
    eng::Signal<> skills_drawn;
    eng::Signal<Skill*> skill_cast;

    void _ready() override;
    void on_skill_map_updated();
    void on_speed_ticked(double seconds);

private:
    void rebuild_from_record();
};

}  // namespace quib
