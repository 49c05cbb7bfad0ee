#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "main/npc/imperium_prison/imperium_prisoner/imperium_prisoner.h"
#include "main/npc/npc_system.h"

namespace quib {
namespace {

TEST(ImperiumPrisoner, WearsTwoDifferentFaceParts) {
    eng::SceneTree tree;
    for (int i = 0; i < 50; ++i) {
        auto* prisoner = tree.get_root()->create_child<ImperiumPrisoner>();
        ASSERT_EQ(prisoner->face_parts.size(), 2u);
        EXPECT_NE(prisoner->face_parts[0], prisoner->face_parts[1]);
        for (const std::string& part : prisoner->face_parts) {
            EXPECT_NE(std::find(ImperiumPrisoner::FacePartSkins.begin(), ImperiumPrisoner::FacePartSkins.end(), part),
                      ImperiumPrisoner::FacePartSkins.end());
        }
        EXPECT_EQ(prisoner->skin_name, "bandit");
        prisoner->free();
    }
}

TEST(NpcSystemTest, AResetForgetsSpawnersAndConversations) {
    NpcSystem npcs;
    npcs.spawner_by_unit[7] = {};
    npcs.units_in_conversation.insert(7);
    npcs.reset_active_system_vars();
    EXPECT_TRUE(npcs.spawner_by_unit.empty());
    EXPECT_TRUE(npcs.units_in_conversation.empty());
}

}  // namespace
}  // namespace quib
