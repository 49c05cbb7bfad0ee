#include "main/net/net_system.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "main/glob.h"
#include "main/net/net_glob.h"

namespace quib {
namespace {

std::unique_ptr<eng::Node> root_scene(bool with_net_system) {
    auto root = std::make_unique<eng::Node>("Main");
    if (with_net_system) root->add_child(std::make_unique<NetSystem>())->set_name(NetSystem::NodeName);
    Glob::get().set_root_scene(root.get());
    return root;
}

// The role is the running game's: a root scene that takes over plays alone, whatever the last one did.
TEST(NetRole, TheRoleGoesWithTheRootSceneThatHoldsIt) {
    NetGlob& net = NetGlob::get();
    std::unique_ptr<eng::Node> first = root_scene(true);
    EXPECT_EQ(net.role(), NetGlob::Role::SINGLE_PLAYER);
    net.set_role(NetGlob::Role::GUEST);
    EXPECT_TRUE(net.is_guest());
    EXPECT_TRUE(net.is_multiplayer());
    first.reset();
    EXPECT_FALSE(net.is_multiplayer()) << "a freed root scene takes its session with it";

    std::unique_ptr<eng::Node> second = root_scene(true);
    EXPECT_EQ(net.role(), NetGlob::Role::SINGLE_PLAYER);

    // Without a net system the game plays alone; a role asked for is refused, and said so once.
    std::unique_ptr<eng::Node> bare = root_scene(false);
    eng::LogCapture log;
    net.set_role(NetGlob::Role::HOST);
    net.set_role(NetGlob::Role::HOST);
    EXPECT_FALSE(net.is_host());
    EXPECT_EQ(log.count(eng::LogLevel::WARNING), 1u);
    EXPECT_TRUE(log.contains("set_role: no NetSystem under the root scene; ignored"));
    Glob::get().set_root_scene(nullptr);
}

TEST(NetRole, EndingASessionPlaysAloneAgainAndTellsOnlyOnce) {
    NetGlob& net = NetGlob::get();
    std::unique_ptr<eng::Node> root = root_scene(true);
    eng::Node listener("Listener");
    int ended = 0;
    net.session_ended.connect(&listener, [&] { ++ended; });
    net.set_role(NetGlob::Role::HOST);
    net.end_session();
    EXPECT_EQ(net.role(), NetGlob::Role::SINGLE_PLAYER);
    EXPECT_EQ(ended, 1);
    net.end_session();
    EXPECT_EQ(ended, 1) << "a game playing alone has no session to end";
    Glob::get().set_root_scene(nullptr);
}

}  // namespace
}  // namespace quib
