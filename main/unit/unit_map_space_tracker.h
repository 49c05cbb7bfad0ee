#pragma once

#include <string>

#include "engine/core/node2d.h"
#include "main/unit/damage_packet.h"

namespace quib {

class UnitRoot;

// Carries the unit's visuals and floating feedback; follows the body between map spaces.
class UnitMapSpaceTracker : public eng::Node2D {
public:
    eng::WeakRef<UnitRoot> unit_root;
    bool is_staggered = false;
    int damage_numbers_shown = 0;
    int last_damage_number = 0;
    int effect_popups_shown = 0;
    std::string last_effect_popup_key;

    virtual void stagger();
    virtual void unstagger();
    virtual void show_damage_number(int amount, DamagePacket::DamageType type);
    virtual void show_effect_popup(const std::string& effect_key);
};

}  // namespace quib
