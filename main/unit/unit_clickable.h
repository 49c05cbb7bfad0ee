#pragma once

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/physics/area_2d.h"

namespace eng {
class InputEvent;
class Node;
}  // namespace eng

namespace quib {

class UnitRoot;

// The pointer-pickable outline of a unit's figure; battle targeting listens to its clicks.
class UnitClickable : public eng::Area2D {
public:
    // Picking only sees areas on some layer; physics layer 10 is one no map area watches (units stand
    // on 1, arrows on 5, the led hero is marked on 3 and 6).
    static constexpr uint32_t ClickableLayer = 1u << 9;
    static constexpr double DefaultWidth = 28.0;
    static constexpr double DefaultHeight = 48.0;

    UnitClickable();
    std::string get_class_name() const override { return "UnitClickable"; }

    eng::WeakRef<UnitRoot> unit_root;

    eng::Signal<UnitRoot*> clicked;
    eng::Signal<> hover_entered;
    eng::Signal<> hover_exited;

    void set_enabled(bool enabled) { set_pickable(enabled); }
    bool is_enabled() const { return is_pickable(); }
    // Takes over the hitbox's shapes; an empty hitbox leaves the clickable's own.
    void adopt_shapes_from(eng::Node* hitbox);

private:
    void on_input_event(eng::InputEvent& event);
};

}  // namespace quib
