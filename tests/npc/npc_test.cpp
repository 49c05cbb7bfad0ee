#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/figure_data.h"
#include "engine/core/scene_tree.h"
#include "main/npc/imperium_prison/imperium_prisoner/imperium_prisoner.h"
#include "main/npc/npc_system.h"

namespace quib {
namespace {

TEST(ImperiumPrisoner, WearsTwoDifferentFaceParts) {
    eng::SceneTree tree;
    // Held, so the inmates share one load of the figure.
    const eng::FigureDataRef figure = eng::FigureData::load(ImperiumPrisoner::FigurePath);
    ASSERT_NE(figure, nullptr);
    const eng::SkinRef outfit = figure->get_skeleton_data()->find_skin("bandit");
    ASSERT_NE(outfit, nullptr);
    for (int i = 0; i < 50; ++i) {
        auto* prisoner = tree.get_root()->create_child<ImperiumPrisoner>();
        ASSERT_EQ(prisoner->face_parts.size(), 2u);
        EXPECT_NE(prisoner->face_parts[0], prisoner->face_parts[1]);
        for (const std::string& part : prisoner->face_parts) {
            EXPECT_NE(std::find(ImperiumPrisoner::FacePartSkins.begin(),
                                ImperiumPrisoner::FacePartSkins.end(), part),
                      ImperiumPrisoner::FacePartSkins.end());
        }
        EXPECT_EQ(prisoner->skin_name, "bandit");
        // The outfit is worn over the figure's own look.
        const eng::Skeleton* skeleton = prisoner->get_skeleton();
        ASSERT_NE(skeleton->get_skin(), nullptr);
        EXPECT_EQ(skeleton->get_skin()->get_name(), "bandit");
        for (const auto& [key, attachment] : outfit->entries())
            EXPECT_EQ(skeleton->get_skin()->get_attachment(key.first, key.second), attachment);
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
