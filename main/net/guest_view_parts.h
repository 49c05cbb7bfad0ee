#pragma once

#include "engine/core/node.h"
#include "engine/core/object.h"

namespace quib {

// The co-op guest's spectator session parts; each sets itself up when added to the tree.
class SpectatorTerrain : public eng::Node {
protected:
    void _ready() override;
};

class SpectatorOverlay : public eng::Node {
protected:
    void _ready() override;
};

class GuestTargetPicker : public eng::Node {
protected:
    void _ready() override;
};

class GuestClickNavigator : public eng::Node {
protected:
    void _ready() override;
};

class PredictedHero : public eng::Node {
public:
    // The hero this guest steers, as shown on the guest's screen.
    eng::WeakRef<eng::Node> claimed_unit;
    // Lets go of the claimed unit and frees itself, unless already being freed.
    void kill_node();

protected:
    void _ready() override;
};

}  // namespace quib
