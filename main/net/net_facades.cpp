/*
 * Holds the one shared applier, built on the first call to get.
 */
#include "main/net/remote_state_applier.h"

namespace quib {

RemoteStateApplier& RemoteStateApplier::get() {
    static RemoteStateApplier applier;
    return applier;
}

}  // namespace quib
