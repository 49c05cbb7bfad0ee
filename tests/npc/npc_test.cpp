#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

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
    const eng::SkeletonData& data = *figure->get_skeleton_data();
    for (const char* part : ImperiumPrisoner::FacePartSkins) {
        ASSERT_NE(data.find_skin(part), nullptr) << part;
        EXPECT_GT(data.find_skin(part)->size(), 0u) << part;
    }
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        auto* prisoner = tree.get_root()->create_child<ImperiumPrisoner>();
        ASSERT_EQ(prisoner->face_parts.size(), 2u);
        EXPECT_NE(prisoner->face_parts[0], prisoner->face_parts[1]);
        EXPECT_EQ(prisoner->skin_name, "bandit");
        const eng::Skeleton* skeleton = prisoner->get_skeleton();
        ASSERT_NE(skeleton->get_skin(), nullptr);
        EXPECT_EQ(skeleton->get_skin()->get_name(), "bandit");
        // The worn skin is exactly the two parts picked; the rest of the look is the figure's own.
        size_t worn = 0;
        for (const char* part : ImperiumPrisoner::FacePartSkins) {
            const bool picked = std::find(prisoner->face_parts.begin(), prisoner->face_parts.end(), part) !=
                                prisoner->face_parts.end();
            for (const auto& [key, attachment] : data.find_skin(part)->entries()) {
                EXPECT_EQ(skeleton->get_skin()->get_attachment(key.first, key.second) == attachment, picked)
                    << part;
            }
            if (picked) worn += data.find_skin(part)->size();
            if (picked) seen.insert(part);
        }
        EXPECT_EQ(skeleton->get_skin()->size(), worn);
        // Facing down, both parts show on the face.
        for (const std::string& part : prisoner->face_parts) {
            const int slot = data.find_slot(part);
            ASSERT_GE(slot, 0) << part;
            EXPECT_NE(skeleton->slots()[static_cast<size_t>(slot)].attachment, nullptr) << part;
        }
        prisoner->free();
    }
    EXPECT_EQ(seen.size(), ImperiumPrisoner::FacePartSkins.size()) << "every part turns up among 50 inmates";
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
