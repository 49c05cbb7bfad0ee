/*
 * Draws a slot's dot in the colour of its team; the marker starts out hidden.
 */
#include "main/battle/battle_formation/slot_marker.h"

#include "engine/render/canvas.h"

namespace quib {

SlotMarker::SlotMarker() {
    set_name("Control");
    set_visible(false);
}

void SlotMarker::_draw(eng::Canvas& canvas) {
    canvas.draw_circle({}, Radius, team == UnitTeam::PARTY ? PartyColor : FoeColor);
}

}  // namespace quib
