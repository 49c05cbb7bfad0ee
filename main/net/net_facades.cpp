#include "main/net/guest_session.h"
#include "main/net/remote_state_applier.h"

namespace quib {

GuestSession& GuestSession::get() {
    static GuestSession session;
    return session;
}

RemoteStateApplier& RemoteStateApplier::get() {
    static RemoteStateApplier applier;
    return applier;
}

}  // namespace quib
