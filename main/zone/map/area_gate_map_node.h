#pragma once

#include <string>

#include "engine/core/class_info.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace quib {

class MapGate;

// Keeps its gate locked until the act has bought the gate's area at an outpost; from then on the
// gate opens for the party like any other.
class AreaGateMapNode : public eng::Node {
    ENG_CLASS_STATIC(AreaGateMapNode)
public:
    AreaGateMapNode();
    std::string get_class_name() const override { return "AreaGateMapNode"; }

    eng::WeakRef<MapGate> gate;
    // The act's area key that an outpost sells.
    std::string area_key;

protected:
    void _ready() override;

private:
    void on_map_nav_settled();
};

}  // namespace quib
