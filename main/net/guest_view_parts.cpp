/*
 * Logs a spectator warning as each guest part enters the tree, and lets the predicted hero take
 * itself down.
 */
#include "main/net/guest_view_parts.h"

#include "engine/core/log.h"
#include "main/net/net_glob.h"

namespace quib {

void SpectatorTerrain::_ready() { NetGlob::SpectatorLog.warning("the guest's map display is not built yet"); }

void SpectatorOverlay::_ready() { NetGlob::SpectatorLog.warning("the guest's overlay is not built yet"); }

void GuestTargetPicker::_ready() {
    NetGlob::SpectatorLog.warning("the guest's target picker is not built yet");
}

void GuestClickNavigator::_ready() {
    NetGlob::SpectatorLog.warning("the guest's click navigation is not built yet");
}

void PredictedHero::_ready() { NetGlob::SpectatorLog.warning("the guest's predicted hero is not built yet"); }

// A repeated call does nothing once deletion is queued. queue_free only schedules the deletion, so
// the claimed unit is let go at once rather than when the node goes.
void PredictedHero::kill_node() {
    if (is_queued_for_deletion()) return;
    claimed_unit.reset();
    queue_free();
}

}  // namespace quib
