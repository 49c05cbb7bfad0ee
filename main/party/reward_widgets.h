#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"

namespace quib {

class UnitData;

// The passive page of the rewards screen: the player's pick goes to the hero's record and manager.
class PassiveSelection : public eng::Node {
public:
    int unit_id = 0;
    std::vector<std::string> passive_options;
    // The option picked, -1 for none.
    int picked = -1;

    // Gives the picked passive to the hero with the source "level"; nothing without a pick or hero.
    void acquire_passive();
};

// One hero's experience bar on the rewards screen.
class HeroXpProgress : public eng::Node {
public:
    static constexpr int XpPerLevel = 150;

    int unit_id = 0;
    // Experience still to pay into the record.
    int xp_to_add = 0;

    // Pays the experience into the record at most one level at a time; levelling and its rewards
    // come with the rewards screen.
    void add_xp_to_record(UnitData& record);
};

}  // namespace quib
