#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "main/net/guest_view_parts.h"
#include "main/net/net_glob.h"

namespace quib {

struct PartySelectSelection;
class UnitRoot;

// The session orders: fixed lists of calls on the root scene's systems that reset, save, start and
// move the game from map to map; also builds and tears down a co-op guest's spectator session.
class SessionSystem : public eng::Node {
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "SessionSystem";
    eng::WeakRef<SpectatorTerrain> active_spectator_terrain;
    eng::WeakRef<SpectatorOverlay> active_spectator_overlay;
    eng::WeakRef<GuestTargetPicker> active_guest_target_picker;
    eng::WeakRef<GuestClickNavigator> active_guest_click_navigator;
    eng::WeakRef<PredictedHero> active_predicted_hero;
    // The host's side of a co-op guest, kept through the session's reset (a join resets it): whether a
    // guest is connected and the hero it steers (`GuestSession` acts on them).
    bool guest_connected = false;
    eng::WeakRef<UnitRoot> guest_hero;

    // True when every file reached the disk; a failure is reported, never shown as a good save.
    bool save_all_systems();
    void reset_session();
    // The start orders and the next-map order return once the map load begins to wait.
    void start_session_from_save();
    void start_new_session(const PartySelectSelection& selection);
    void start_quibrebro_session();
    void load_next_map();
    eng::Task<void> spawn_into_map();

    bool is_spectating() const { return active_spectator_overlay.is_valid(); }

protected:
    // Installs the shell facade's save request while in the tree, and fills the audio system's music
    // slot and volume store when ready.
    void _enter_tree() override;
    void _exit_tree() override;
    void _ready() override;

private:
    void initialize_run_from_selection(const PartySelectSelection& selection);
    void on_net_session_started(NetGlob::Role role);
    void on_net_session_ended();

    // Counts resets and spawns, so a spawn whose map load outlived its session does not go live.
    uint64_t spawn_generation_ = 0;
};

}  // namespace quib
