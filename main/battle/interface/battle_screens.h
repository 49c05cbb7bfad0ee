#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "main/battle/interface/inititative_queue/initiative_queue.h"
#include "main/battle/interface/unit_plate/unit_plate_manager.h"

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

}  // namespace quib
