#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/core/node2d.h"
#include "engine/ui/control.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace quib {

class UnitRoot;

// The battle's list of one unit's effects; its rows are not drawn yet.
class UnitInspectPopup : public eng::Node {
public:
    static constexpr const char* Scene = "main/battle/interface/unit_inspect/unit_inspect_popup";

    UnitInspectPopup();

    eng::WeakRef<UnitRoot> unit_root;
    eng::Signal<> closed;

    // Fills the popup for the unit and follows it: its death closes the popup.
    void open(UnitRoot* unit);
    // Announces `closed` once and frees the popup.
    void close();
    // A left click on the backdrop closes it.
    void on_backdrop_clicked() { close(); }

protected:
    // Moves itself onto the root scene's POPUP layer.
    void _ready() override;

private:
    bool closing_ = false;
};

// The initiative queue: one slot per unit; drawing its slots waits for the battle interface.
class InitiativeQueue : public eng::Control {
public:
    static constexpr const char* Scene = "main/battle/interface/inititative_queue/initiative_queue";

    InitiativeQueue() { set_name("InitiativeQueue"); }

    std::vector<eng::WeakRef<UnitRoot>> units;
    void setup(const std::vector<UnitRoot*>& battle_units);
};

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
