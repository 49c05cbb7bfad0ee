#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/variant.h"
#include "main/glob.h"

namespace quib {

// Co-op over a relay or a direct socket: role, session code and the messages between host and guest.
class NetGlob {
public:
    static constexpr LogTag Log{"[NetGlob]"};
    static constexpr LogTag GuestSessionLog{"[GuestSession]"};
    static constexpr LogTag SpectatorLog{"[Spectator]"};
    static NetGlob& get();

    enum class Role { SINGLE_PLAYER = 0, HOST = 1, GUEST = 2 };
    enum class Msg {
        HELLO = 0,
        GUEST_FIELD_INPUT = 1,
        GUEST_BATTLE_TARGET = 2,
        GUEST_MOVE_TO = 3,
        HOST_STATE_SNAPSHOT = 4,
        HOST_MAP_STATE = 5
    };
    // Error codes of the session operations; OK is 0.
    enum Error { OK = 0, ERR_UNAVAILABLE = 2 };

    static constexpr int PLAYER_HOST = 0;
    static constexpr int PLAYER_GUEST = 1;
    static constexpr int DEFAULT_PORT = 7777;
    static constexpr int SOCKET_BUFFER_SIZE = 1 << 20;
    static constexpr int SOCKET_MAX_QUEUED_PACKETS = 256;
    static constexpr double PRESSURE_DROP_FRACTION = 0.25;

    DebugCommands DEBUG_COMMANDS{{"host_local", "host_session", {}},
                                 {"connect_local", "reset_then_connect", {"127.0.0.1"}}};

    // The root scene's net system keeps the role; without one the game plays alone.
    Role role() const;
    void set_role(Role new_role);
    bool is_host() const { return role() == Role::HOST; }
    bool is_guest() const { return role() == Role::GUEST; }
    bool is_multiplayer() const { return role() != Role::SINGLE_PLAYER; }

    int host_via_relay(const std::string& code, const std::string& relay_base = "");
    int connect_via_relay(const std::string& code, const std::string& relay_base = "");
    int host_session(int port = DEFAULT_PORT);
    int connect_to(const std::string& connection_target, int port = DEFAULT_PORT);
    eng::Task<void> reset_then_connect(std::string connection_target, int port = DEFAULT_PORT);
    void end_session();
    // Gives up a relay connection that was asked for and has not opened yet; nothing else changes.
    void cancel_connection();
    void send_guest_battle_target(int64_t target_unit_id);

    // A connection from a running game asks for a fresh session first; the session system resets it.
    GlobSignal<> session_reset_requested;
    GlobSignal<Role> session_started;
    GlobSignal<> session_ended;
    GlobSignal<> connection_failed;
    GlobSignal<> guest_joined;
    GlobSignal<> guest_left;
    GlobSignal<eng::Vector2> guest_field_input_received;
    GlobSignal<int64_t> guest_battle_target_received;
    GlobSignal<eng::Vector2> guest_move_to_received;
    GlobSignal<const eng::Dictionary&> host_state_snapshot_received;
    GlobSignal<int, const std::string&, bool> host_map_state_received;

private:
    NetGlob() = default;
};

}  // namespace quib
