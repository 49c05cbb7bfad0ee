#pragma once

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include <vector>

#include "main/party/party_select_selection.h"
#include "main/party/starting_skill_pack.h"

namespace quib {

// The screen where a new game's heroes are chosen; announces the choice once, then frees itself.
class PartySelect : public eng::Node {
public:
    static constexpr const char* FirstMap = "imperium_cell";
    static constexpr Zone FirstZone = Zone::IMPERIUM_PRISON;
    // The level every hero chosen here starts at.
    static constexpr int LevelStart = 3;

    struct Choice {
        int job = 0;
        StartingSkillPack pack;
    };

    // The records of the chosen heroes (the hero preset at LevelStart with each pack), in the order
    // chosen, and where the run begins.
    static PartySelectSelection make_selection(const std::vector<Choice>& choices);

    eng::Signal<const PartySelectSelection&> party_selected;

    // Announces the confirmed party and frees the screen at the end of the frame.
    void confirm(const PartySelectSelection& selection);

protected:
    void _ready() override;
};

}  // namespace quib
