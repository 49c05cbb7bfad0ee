#pragma once

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "main/party/party_select_selection.h"

namespace quib {

// The screen where a new game's heroes are chosen; announces the choice once, then frees itself.
class PartySelect : public eng::Node {
public:
    static constexpr const char* FirstMap = "imperium_cell";
    static constexpr Zone FirstZone = Zone::IMPERIUM_PRISON;

    eng::Signal<const PartySelectSelection&> party_selected;

    // Announces the confirmed party and frees the screen at the end of the frame.
    void confirm(const PartySelectSelection& selection);

protected:
    void _ready() override;
};

}  // namespace quib
