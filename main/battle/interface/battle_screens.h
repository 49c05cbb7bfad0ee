#pragma once

#include <vector>

#include "engine/core/node2d.h"
#include "engine/core/object.h"

namespace quib {

class UnitRoot;

// Keeps one plate per unit over the battle's units; the plates themselves are not drawn yet.
class UnitPlateManager : public eng::Node2D {
public:
    UnitPlateManager() { set_name("UnitPlateManager"); }

    // Plates lean away from the screen edge the party stands at.
    bool party_on_right = false;

    // A plate for the unit, once.
    void add_unit(UnitRoot* unit);
    void remove_unit(UnitRoot* unit);
    bool has_plate(const UnitRoot* unit) const;
    size_t plate_count() const { return units_.size(); }

private:
    std::vector<eng::WeakRef<UnitRoot>> units_;
};

}  // namespace quib
