#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "main/glob.h"
#include "main/unit/controller/input_controller.h"

namespace quib {

class UnitRoot;

// The host's input controller of the guest's hero: the guest's field input drives it.
class RemoteInputController : public InputController {
public:
    RemoteInputController() { set_name("RemoteInputController"); }
    eng::Vector2 current_input;
    // The host's own keys and pointer belong to the host's hero.
    void _unhandled_input(eng::InputEvent&) override {}
};

// The host's side of a guest: the claimed hero, its input and its move requests. Whether a guest is
// connected and the hero it holds are the session system's, which listens for the guest while it is
// in the tree; without it a call is logged once and does nothing.
class GuestSession {
public:
    static GuestSession& get();

    static constexpr int GUEST_SLOT_INDEX = 1;
    static constexpr double LEASH_RADIUS = 500.0;
    static constexpr double LEASH_SOFT_RANGE = 90.0;
    static constexpr double LEASH_BOOST_DURATION = 1.0;
    static constexpr double LEASH_BOOST_FACTOR = 1.3;

    DebugCommands DEBUG_COMMANDS;
    bool is_guest_connected() const;

    // The guest arrived or left (or the network session ended).
    void on_guest_joined();
    void on_guest_left();
    // The party's heroes were placed on a map: the guest claims its hero again at the end of the frame.
    void on_heroes_added_to_map();

    UnitRoot* claimed_hero() const;
    // Gives the guest the second loadout hero on the map; nothing with fewer than two.
    void claim();
    // Hands the claimed hero back to the host.
    void release();
    // Walks the claimed hero to the point, held within the leash around the led hero; not in battle.
    void on_guest_move_to(eng::Vector2 target_pos);
    // The guest's input held inside the leash around `leader` for a body at `body`.
    static eng::Vector2 soft_leash_clamp(eng::Vector2 input, eng::Vector2 body, eng::Vector2 leader);

private:
    GuestSession() = default;
};

}  // namespace quib
