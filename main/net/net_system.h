#pragma once

#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "main/net/net_glob.h"

namespace quib {

// The co-op session of the running game: whether it plays alone, hosts or joins, and the code of the
// session it is in. Goes with its root scene, so a new one starts alone.
class NetSystem : public eng::Node {
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "NetSystem";

    NetGlob::Role role = NetGlob::Role::SINGLE_PLAYER;
    std::string session_code;
};

}  // namespace quib
