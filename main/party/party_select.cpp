#include "main/party/party_select.h"

#include "engine/core/log.h"

namespace quib {

void PartySelect::_ready() {
    eng::log_warning("[Party] the party-select screen is not built yet; waiting for a confirmed party");
}

void PartySelect::confirm(const PartySelectSelection& selection) {
    if (is_queued_for_deletion()) return;
    queue_free();
    party_selected.emit(selection);
}

}  // namespace quib
