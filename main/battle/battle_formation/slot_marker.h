#pragma once

#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "main/unit/unit_enums.h"

namespace quib {

// A formation slot's dot on the ground, in its side's colour. Formations keep it hidden; shown, it
// tells where a unit goes back to between turns.
class SlotMarker : public eng::Node2D {
public:
    static constexpr double Radius = 6.0;
    static constexpr eng::Color PartyColor{60.0 / 255.0, 179.0 / 255.0, 113.0 / 255.0, 1.0};
    static constexpr eng::Color FoeColor{139.0 / 255.0, 0.0, 0.0, 1.0};

    SlotMarker();

    UnitTeam team = UnitTeam::PARTY;

    void _draw(eng::Canvas& canvas) override;
};

}  // namespace quib
