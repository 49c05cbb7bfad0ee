/*
 * Tests three sets of characters and their bookkeeping: the face parts a prisoner puts on when
 * created, the registry of spawners and conversations, and the gambler's appearing and vanishing.
 * The registry is tested both on the NpcSystem itself and through the NpcGlob facade when no
 * system is in the tree. The gambler's show and hide run as tasks that move on only while the test
 * steps the tree, so frame counts stand for time here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/anim/figure_data.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "main/npc/ghostly_gambler/ghostly_gambler.h"
#include "main/npc/imperium_prison/imperium_prisoner/imperium_prisoner.h"
#include "main/npc/npc_glob.h"
#include "main/npc/npc_system.h"

namespace quib {
namespace {

TEST(ImperiumPrisoner, WearsTwoDifferentFaceParts) {
    eng::SceneTree tree;
    // Held, so the inmates share one load of the figure.
    const eng::FigureDataRef figure = eng::FigureData::load(ImperiumPrisoner::FigurePath);
    ASSERT_NE(figure, nullptr);
    const eng::SkeletonData& data = *figure->get_skeleton_data();
    // A missing or empty part would leave the comparisons further down with nothing to compare, so
    // each part is first shown to exist and to hold attachments.
    for (const char* part : ImperiumPrisoner::FacePartSkins) {
        ASSERT_NE(data.find_skin(part), nullptr) << part;
        EXPECT_GT(data.find_skin(part)->size(), 0u) << part;
    }
    std::set<std::string> seen;
    // One prisoner shows just two parts, so the names are collected over many prisoners to see
    // that each part can be picked.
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
                // The match is compared with picked, so this checks both directions: a picked
                // part's attachment must be in the worn skin, and an unpicked part's must not be.
                EXPECT_EQ(skeleton->get_skin()->get_attachment(key.first, key.second) == attachment, picked)
                    << part;
            }
            if (picked) worn += data.find_skin(part)->size();
            if (picked) seen.insert(part);
        }
        // The loop above looks up only the keys of known parts and would miss anything else in the
        // skin. Equal sizes rule out extra entries.
        EXPECT_EQ(skeleton->get_skin()->size(), worn);
        // Facing down, both parts show on the face.
        for (const std::string& part : prisoner->face_parts) {
            const int slot = data.find_slot(part);
            // The index is checked before it is cast to size_t, since a negative one would become
            // a huge position.
            ASSERT_GE(slot, 0) << part;
            EXPECT_NE(skeleton->slots()[static_cast<size_t>(slot)].attachment, nullptr) << part;
        }
        prisoner->free();
    }
    EXPECT_EQ(seen.size(), ImperiumPrisoner::FacePartSkins.size()) << "every part turns up among 50 inmates";
}

TEST(NpcSystemTest, AResetForgetsSpawnersAndConversations) {
    NpcSystem npcs;
    // The entries are written straight into the containers, so 7 needs no unit behind it.
    npcs.spawner_by_unit[7] = {};
    npcs.units_in_conversation.insert(7);
    npcs.reset_active_system_vars();
    EXPECT_TRUE(npcs.spawner_by_unit.empty());
    EXPECT_TRUE(npcs.units_in_conversation.empty());
}

TEST(NpcSystemTest, TheRegistryKnowsEachCharactersLatestSpawnerAndWhoIsTalking) {
    eng::SceneTree tree;
    auto* npcs = tree.get_root()->create_child<NpcSystem>();
    auto* first = tree.get_root()->create_child<eng::Node>();
    auto* second = tree.get_root()->create_child<eng::Node>();
    auto* prisoner = tree.get_root()->create_child<eng::Node>();
    auto* guard = tree.get_root()->create_child<eng::Node>();

    npcs->register_unit(prisoner, first);
    npcs->register_unit(prisoner, second);
    EXPECT_EQ(npcs->find_spawner(prisoner), second) << "a later spawner replaces the earlier one";
    EXPECT_EQ(npcs->find_spawner(guard), nullptr);
    // Lookups take null as a character nobody knows: no spawner here, and not in conversation
    // below.
    EXPECT_EQ(npcs->find_spawner(nullptr), nullptr);

    npcs->set_conversation_active(prisoner, true);
    EXPECT_TRUE(npcs->is_in_conversation(prisoner));
    EXPECT_FALSE(npcs->is_in_conversation(guard));
    EXPECT_FALSE(npcs->is_in_conversation(nullptr));
    npcs->set_conversation_active(prisoner, false);
    EXPECT_FALSE(npcs->is_in_conversation(prisoner));

    // A character on its way out does not start talking.
    guard->queue_free();
    // The guard is only queued for deletion and no step has run, so the pointer still works. The
    // call has to notice the pending deletion and add nothing.
    npcs->set_conversation_active(guard, true);
    EXPECT_TRUE(npcs->units_in_conversation.empty());

    npcs->unregister_unit(prisoner);
    EXPECT_EQ(npcs->find_spawner(prisoner), nullptr);

    // Leaving the map forgets everything of it.
    npcs->register_unit(prisoner, first);
    npcs->set_conversation_active(prisoner, true);
    npcs->clear_map_entries();
    EXPECT_EQ(npcs->find_spawner(prisoner), nullptr);
    EXPECT_FALSE(npcs->is_in_conversation(prisoner));
}

TEST(NpcSystemTest, TheFacadeIsSilentWithoutTheSystem) {
    eng::SceneTree tree;
    auto* unit = tree.get_root()->create_child<eng::Node>();
    // This tree has no NpcSystem, so the facade has nowhere to keep entries: both writes do
    // nothing, and the lookups answer null and false.
    NpcGlob& npcs = NpcGlob::get();
    npcs.register_unit(unit, unit);
    npcs.set_conversation_active(unit, true);
    EXPECT_EQ(npcs.find_spawner(unit), nullptr);
    EXPECT_FALSE(npcs.is_in_conversation(unit));
}

// A gambler whose sprites have no figure: no animation would ever announce his steps.
GhostlyGambler* add_bare_gambler(eng::SceneTree& tree) {
    // The flag and the three named sprites are set up before the gambler enters the tree, so
    // whatever runs on entry already sees them.
    auto gambler = std::make_unique<GhostlyGambler>();
    gambler->show_immediately = false;
    for (const char* name : {"Clouds2", "GhostlyGambler", "Clouds"})
        gambler->create_child<eng::SkeletalSprite>()->set_name(name);
    // The tree takes ownership here. The returned node is the gambler made above, so the static
    // cast back to its own type holds.
    return static_cast<GhostlyGambler*>(tree.get_root()->add_child(std::move(gambler)));
}

TEST(GhostlyGamblerTest, AFigureWithoutItsAnimationsStillAppearsAndVanishes) {
    eng::SceneTree tree;
    GhostlyGambler* gambler = add_bare_gambler(tree);
    tree.step(1.0 / 60);
    EXPECT_FALSE(gambler->gambler()->is_visible()) << "hidden until called";
    EXPECT_FALSE(gambler->cloud(0)->is_visible());

    eng::LogCapture log;
    int appeared = 0;
    gambler->gambler_appeared.connect(gambler, [&appeared] { ++appeared; });
    // The task is kept in a variable so that its progress can be checked between steps. The same
    // is done for hiding below.
    eng::Task<void> show = gambler->show_gambler();
    // Five frames are about 0.08 s, enough for him to appear but not to finish lingering. The 30
    // frames that follow bring the total to about 0.58 s, by which time the whole show must be
    // over.
    for (int i = 0; i < 5; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(appeared, 1) << "the missing appearance counts as done a frame later";
    EXPECT_TRUE(gambler->gambler()->is_visible());
    EXPECT_FALSE(show.is_done()) << "he lingers before the clouds go";
    for (int i = 0; i < 30; ++i) tree.step(1.0 / 60);
    EXPECT_TRUE(show.is_done());
    EXPECT_FALSE(gambler->cloud(0)->is_visible()) << "clouds without a spread hide at once";
    EXPECT_TRUE(log.contains("no \"appear\" animation", eng::LogLevel::WARNING));
    EXPECT_TRUE(log.contains("no \"spread\" animation", eng::LogLevel::WARNING));

    eng::Task<void> hide = gambler->hide_gambler();
    // Two seconds of frames are the limit for hiding, which must also end without any animation to
    // wait for.
    for (int i = 0; i < 120; ++i) tree.step(1.0 / 60);
    EXPECT_TRUE(hide.is_done());
    EXPECT_FALSE(gambler->gambler()->is_visible());
}

}  // namespace
}  // namespace quib
