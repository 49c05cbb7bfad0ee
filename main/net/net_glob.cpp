#include "main/net/net_glob.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "main/net/net_system.h"

namespace quib {

NetGlob& NetGlob::get() {
    static NetGlob glob;
    return glob;
}

NetGlob::Role NetGlob::role() const {
    const NetSystem* net = Glob::get().system<NetSystem>();
    return net ? net->role : Role::SINGLE_PLAYER;
}

void NetGlob::set_role(Role new_role) {
    if (NetSystem* net = Glob::get().owner<NetSystem>(Log, "set_role")) net->role = new_role;
}

namespace {

int transport_missing(const char* operation) {
    NetGlob::Log.warning(eng::strf("%s: the co-op transport is not built yet", operation));
    return NetGlob::ERR_UNAVAILABLE;
}

}  // namespace

int NetGlob::host_via_relay(const std::string&, const std::string&) {
    return transport_missing("host_via_relay");
}

int NetGlob::connect_via_relay(const std::string&, const std::string&) {
    end_session();
    // The code is recorded only once an attempt has started, which needs the transport.
    return transport_missing("connect_via_relay");
}

int NetGlob::host_session(int port) {
    NetGlob::Log.info(eng::strf("host_session(port=%d)", port));
    return transport_missing("host_session");
}

int NetGlob::connect_to(const std::string&, int) { return transport_missing("connect_to"); }

eng::Task<void> NetGlob::reset_then_connect(std::string connection_target, int port) {
    // The session system resets the running game; without one there is nothing to reset.
    if (session_reset_requested.has_connections())
        session_reset_requested.emit();
    else
        NetGlob::Log.warning("reset_then_connect: no session system to reset; connecting as is");
    co_await eng::next_frame();
    connect_to(connection_target, port);
}

void NetGlob::end_session() {
    NetSystem* net = Glob::get().system<NetSystem>();
    if (!net) return;
    const bool was_multiplayer = net->role != Role::SINGLE_PLAYER;
    net->role = Role::SINGLE_PLAYER;
    net->session_code.clear();
    if (was_multiplayer) session_ended.emit();
}

void NetGlob::cancel_connection() {
    // Without a transport no attempt can be under way; a guest whose session opened is not touched.
    if (is_guest()) return;
    NetGlob::Log.info("cancel_connection: no relay connection is pending");
}

void NetGlob::send_guest_battle_target(int64_t) { transport_missing("send_guest_battle_target"); }

}  // namespace quib
