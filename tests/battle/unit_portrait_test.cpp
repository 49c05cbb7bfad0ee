/*
 * Checks a unit's battle portrait and the snapshot that supplies its face, on a small scene tree
 * stepped by hand. PortraitWorld spawns units, hangs portraits in the tree and stands in for a
 * battle by setting its flag and emitting its signals; DrawnPortraitWorld adds a renderer over a
 * null backend, without which a capture ends with no picture. Results driven by setters and
 * signals are read straight away, while layout and captures need stepped frames first. The active
 * backend and the resource root are global state, so no two drawing worlds are alive at the same
 * time.
 */
#include "main/battle/interface/portrait/unit_portrait.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/margin_container.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_system.h"
#include "main/battle/interface/portrait/portrait_cache.h"
#include "main/battle/interface/portrait/portrait_reticle.h"
#include "main/battle/interface/portrait/portrait_snapshot.h"
#include "main/game_types.h"
#include "main/hero/hero_glob.h"
#include "main/targeting/player_targeting_system.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "tests/unit/unit_test_support.h"

namespace quib::test {
namespace {

using Reticle = PortraitReticle::State;

// Holds raw pointers to nodes that the scene tree owns, so what its methods return stays usable
// only while the node remains in the tree.
class PortraitWorld : public UnitWorld {
public:
    // Rank and team go into the record before the spawn, so the unit never exists with other
    // values. The skeleton comes from a real hero scene, because the portrait finds its face
    // through the scene the skeleton was made from.
    UnitRoot* hero(const std::string& name, UnitTeam team = UnitTeam::PARTY,
                   UnitRank rank = UnitRank::TRAINED) {
        auto data = record();
        data->rank = rank;
        data->team = team;
        return spawn(data, name, team, UnitGlob::instantiate_skeleton(HeroGlob::get_skeleton_scene(0, 0)));
    }
    // The unit and the size are set before the node joins the tree, so it enters already
    // configured. Ownership passes to the parent, which is the world's main node when none is
    // given.
    UnitPortrait* portrait(UnitRoot* unit, bool compact = false, eng::Node* parent = nullptr) {
        auto node = std::make_unique<UnitPortrait>();
        node->set_unit(unit);
        node->set_compact(compact);
        return static_cast<UnitPortrait*>((parent ? parent : main)->add_child(std::move(node)));
    }
    // A running battle with the player's targeting, as the battle system holds it.
    PlayerTargetingSystem* start_battle() {
        // The battle system and the targeting are made on the first call and reused afterwards, so
        // a second call starts another battle on the same objects. The targeting and the active
        // flag are in place before battle_started goes out, since a listener may read both while
        // handling it.
        if (!battle) battle = static_cast<BattleSystem*>(main->add_child(std::make_unique<BattleSystem>()));
        if (!targeting) targeting = battle->create_child<PlayerTargetingSystem>();
        battle->player_targeting = eng::WeakRef<PlayerTargetingSystem>(targeting);
        battle->is_active = true;
        BattleGlob::get().battle_started.emit();
        return targeting;
    }
    // Needs an earlier start_battle, as the battle pointer is null until then. It leaves the
    // targeting and its chosen targets untouched, so a reticle that clears does so because the
    // battle ended and not because its target was taken away.
    void end_battle() {
        battle->is_active = false;
        BattleGlob::get().battle_ended.emit();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // One step is a sixtieth of a second, and the drawing follows the step so that it
            // shows the state just computed. Without a renderer the tree still advances but
            // nothing is drawn.
            tree.step(1.0 / 60);
            if (renderer) renderer->draw_frame(tree);
        }
    }

    BattleSystem* battle = nullptr;
    PlayerTargetingSystem* targeting = nullptr;
    // Null in a plain PortraitWorld, which is how a test asks for a run with no drawing.
    std::unique_ptr<eng::Renderer> renderer;
};

TEST(UnitPortrait, TheCountdownDrainsOvercastThenFillsTheBar) {
    const struct {
        double overcast, bar_short, ratio, seconds;
    } cases[] = {{3.0, 1.5, 1.8, 2.5}, {0.0, 2.0, 1.0, 2.0}, {1.0, -4.0, 1.0, 1.0}, {0.0, 1.0, 0.0, 1000.0}};
    // The first row works out as (3.0 + 1.5) / 1.8 = 2.5. A bar that is overfull by 4.0 takes
    // nothing off the overcast, so 1.0 stays 1.0, and a ratio of zero gives a finite 1000 seconds
    // instead of a division by zero.
    for (const auto& c : cases)
        EXPECT_NEAR(UnitPortrait::seconds_until_turn(c.overcast, c.bar_short, c.ratio), c.seconds, 1e-9)
            << c.overcast << " " << c.bar_short << " " << c.ratio;
}

TEST(UnitPortrait, TheFrameTakesTheTeamColourAndTheLabelCountsDown) {
    PortraitWorld world;
    UnitRoot* friendly = world.hero("Bandito");
    UnitRoot* foe = world.hero("Foe", UnitTeam::FOE);
    UnitPortrait* ours = world.portrait(friendly);
    UnitPortrait* theirs = world.portrait(foe);
    EXPECT_EQ(ours->background()->color_rect()->get_self_modulate(), UnitPortrait::PartyColor);
    EXPECT_EQ(theirs->background()->color_rect()->get_self_modulate(), UnitPortrait::FoeColor);
    EXPECT_FALSE(ours->info_label()->is_visible());

    UnitInfo* info = friendly->get_unit_info();
    // Three seconds of overcast and a bar 1.5 short of full make up the 4.5 that the label has to
    // round.
    info->set_current_overcast(3.0);
    info->set_current_speed(info->get_max_speed() - 1.5);
    ours->set_info_type(UnitPortrait::InfoType::COOLDOWN);
    EXPECT_TRUE(ours->info_label()->is_visible());
    // 4.5 s at a ratio of 1 reads 5 s: halves go up.
    EXPECT_EQ(ours->info_label()->get_text(), "5s");
    // With the overcast gone 1.5 remains, which reads as 2s. No frame is stepped between the
    // setter and the check, so the label has to react to the change itself.
    info->set_current_overcast(0.0);
    EXPECT_EQ(ours->info_label()->get_text(), "2s");
    info->set_current_speed(info->get_max_speed());
    EXPECT_EQ(ours->info_label()->get_text(), "0s");
    ours->set_info_type(UnitPortrait::InfoType::NONE);
    EXPECT_FALSE(ours->info_label()->is_visible());
}

TEST(UnitPortrait, TheRankBadgeStacksEveryTierUpToTheUnitsRank) {
    PortraitWorld world;
    UnitPortrait* trained = world.portrait(world.hero("Bandito", UnitTeam::PARTY, UnitRank::TRAINED));
    EXPECT_TRUE(trained->rank_badge()->is_visible());
    EXPECT_TRUE(trained->badge_slot("Base")->is_visible());
    // TRAINED lights the tiers at index 0 to 3 and leaves the later ones hidden, so this check
    // depends on the order of TierSlots.
    for (size_t i = 0; i < UnitPortrait::TierSlots.size(); ++i)
        EXPECT_EQ(trained->badge_slot(UnitPortrait::TierSlots[i])->is_visible(), i <= 3)
            << UnitPortrait::TierSlots[i];
    EXPECT_DOUBLE_EQ(trained->rank_badge()->get_size().x, UnitPortrait::BadgeSizeLarge.x);

    UnitPortrait* boss = world.portrait(world.hero("Boss", UnitTeam::FOE, UnitRank::BOSS), true);
    for (const char* tier : UnitPortrait::TierSlots)
        EXPECT_TRUE(boss->badge_slot(tier)->is_visible()) << tier;
    EXPECT_DOUBLE_EQ(boss->rank_badge()->get_size().x, UnitPortrait::BadgeSizeCompact.x);

    UnitRoot* recordless = world.hero("Ghost");
    // The record is dropped before the portrait is made, so the portrait is built from the start
    // for a unit that has no rank to show.
    recordless->unit_data.reset();
    EXPECT_FALSE(world.portrait(recordless)->rank_badge()->is_visible());
}

TEST(UnitPortrait, SizesFollowCompactAndStaySquareWhenStretched) {
    PortraitWorld world;
    UnitRoot* unit = world.hero("Bandito");
    UnitPortrait* large = world.portrait(unit);
    EXPECT_EQ(large->get_custom_minimum_size(), UnitPortrait::SizeLarge);
    large->set_compact(true);
    EXPECT_EQ(large->get_custom_minimum_size(), UnitPortrait::SizeCompact);

    auto* row =
        static_cast<eng::HBoxContainer*>(world.main->add_child(std::make_unique<eng::HBoxContainer>()));
    // The row is 130 high and far wider than one portrait, so the height is forced from outside
    // while the width is left for the portrait to ask for.
    row->set_size({600, 130});
    UnitPortrait* stretched = world.portrait(unit, false, row);
    // The row first hands down its height of 130, the portrait then asks for the same as its
    // minimum width, and the row has to lay out again to grant it. A check made without stepping
    // would come before that has settled.
    world.frames(2);
    EXPECT_DOUBLE_EQ(stretched->get_size().y, 130.0);
    EXPECT_DOUBLE_EQ(stretched->get_custom_minimum_size().x, 130.0);
    EXPECT_DOUBLE_EQ(stretched->get_size().x, 130.0);
}

TEST(UnitPortrait, TheReticleFollowsThePlayersTargetsAndClearsWhenTheBattleEnds) {
    PortraitWorld world;
    UnitRoot* foe_a = world.hero("FoeA", UnitTeam::FOE);
    UnitRoot* foe_b = world.hero("FoeB", UnitTeam::FOE);
    UnitRoot* friend_unit = world.hero("Bandito");
    UnitPortrait* a = world.portrait(foe_a);
    UnitPortrait* b = world.portrait(foe_b);
    UnitPortrait* f = world.portrait(friend_unit);
    EXPECT_EQ(a->target_reticle()->get_state(), Reticle::NONE);
    EXPECT_FALSE(a->target_reticle()->is_visible());

    PlayerTargetingSystem* targeting = world.start_battle();
    // No frame runs between choosing a target and reading the reticles, so they must follow the
    // targeting's changes directly and not poll once a frame.
    targeting->set_enemy_target(foe_a);
    targeting->set_ally_target(friend_unit);
    EXPECT_EQ(a->target_reticle()->get_state(), Reticle::ENEMY);
    EXPECT_TRUE(a->target_reticle()->is_visible());
    EXPECT_EQ(b->target_reticle()->get_state(), Reticle::NONE);
    EXPECT_EQ(f->target_reticle()->get_state(), Reticle::ALLY);
    // Moving the enemy target has to clear the old mark as well as set the new one, which is why
    // both portraits are checked.
    targeting->set_enemy_target(foe_b);
    EXPECT_EQ(a->target_reticle()->get_state(), Reticle::NONE);
    EXPECT_EQ(b->target_reticle()->get_state(), Reticle::ENEMY);

    world.end_battle();
    EXPECT_EQ(b->target_reticle()->get_state(), Reticle::NONE);
    EXPECT_EQ(f->target_reticle()->get_state(), Reticle::NONE);

    // The portraits outlive the battle and mark targets again in the next; a new one marks at once.
    targeting = world.start_battle();
    targeting->set_enemy_target(foe_a);
    EXPECT_EQ(a->target_reticle()->get_state(), Reticle::ENEMY);
    // This portrait is made after the target was chosen, so it cannot wait for a change and has to
    // read the current targets when it joins.
    EXPECT_EQ(world.portrait(foe_a)->target_reticle()->get_state(), Reticle::ENEMY);
}

TEST(UnitPortrait, TheFaceComesFromThePortraitSceneBesideTheSkeleton) {
    PortraitWorld world;
    UnitPortrait* portrait = world.portrait(world.hero("Bandito"), true);
    // The cast yields null both for a missing face and for one of another type, so the assertion
    // below covers the two cases together.
    auto* snapshot = dynamic_cast<PortraitSnapshot*>(portrait->face());
    ASSERT_NE(snapshot, nullptr);
    EXPECT_TRUE(snapshot->compact);
    EXPECT_EQ(snapshot->get_parent(), portrait->scene_holder());
    // The key is the portrait scene's path with the size added, so the compact and the large
    // picture of one skeleton do not share a cache entry.
    EXPECT_EQ(snapshot->cache_key(), "main/hero/bandits/bandito/portrait_compact");

    // A skeleton of no scene leaves the frame empty.
    UnitRoot* plain = world.spawn(UnitWorld::record(), "Plain");
    EXPECT_EQ(world.portrait(plain)->face(), nullptr);
}

// Draws headless through the null backend while it stands.
struct DrawnPortraitWorld : PortraitWorld {
    DrawnPortraitWorld() {
        // The backend becomes the active one before the renderer is built on it and before a test
        // can create a portrait.
        eng::set_active_backend(&backend);
        renderer = std::make_unique<eng::Renderer>(backend);
    }
    ~DrawnPortraitWorld() {
        // The renderer is a member of the base class, so left alone it would be destroyed after
        // the backend it was built on. Resetting it here ends it while the backend still exists.
        renderer.reset();
        // The global pointer would otherwise go on naming a backend that is about to be destroyed
        // with this world.
        eng::set_active_backend(nullptr);
    }
    // The cache hangs under the main node, so its pictures last as long as that root scene and no
    // longer.
    PortraitCache* add_cache() { return main->create_child<PortraitCache>(); }
    eng::NullBackend backend;
};

TEST(PortraitSnapshot, EachSceneAndSizeIsCapturedOnceWhileTheRootSceneStands) {
    DrawnPortraitWorld world;
    PortraitCache* cache = world.add_cache();
    UnitRoot* unit = world.hero("Bandito");

    auto* large = dynamic_cast<PortraitSnapshot*>(world.portrait(unit)->face());
    auto* compact = dynamic_cast<PortraitSnapshot*>(world.portrait(unit, true)->face());
    ASSERT_NE(large, nullptr);
    ASSERT_NE(compact, nullptr);
    // A new snapshot starts capturing as soon as it is in the tree when no stored picture fits it.
    // The size is already right at this point, before a frame has run.
    EXPECT_TRUE(large->is_capturing());
    EXPECT_EQ(large->get_size(), PortraitSnapshot::SizeLarge);
    EXPECT_EQ(compact->get_size(), PortraitSnapshot::SizeCompact);
    // Six frames are enough for both captures to finish; they run side by side, not one after the
    // other.
    world.frames(6);
    EXPECT_FALSE(large->is_capturing());
    ASSERT_NE(large->picture(), nullptr);
    ASSERT_NE(compact->picture(), nullptr);
    EXPECT_EQ(cache->size(), 2u);
    // The view is a helper child used for the capture and has to be gone once the picture is
    // there.
    EXPECT_EQ(large->find_child("SnapshotView"), nullptr);
    EXPECT_EQ(large->picture()->get_texture()->get_width(), 100);
    EXPECT_EQ(compact->picture()->get_texture()->get_width(), 50);

    // A second large portrait of the same skeleton shows the same picture at once.
    auto* again = dynamic_cast<PortraitSnapshot*>(world.portrait(world.hero("Bandito2"))->face());
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->is_capturing());
    ASSERT_NE(again->picture(), nullptr);
    EXPECT_EQ(again->picture()->get_texture(), large->picture()->get_texture());
}

TEST(PortraitSnapshot, ANewRootSceneDrawsItsFacesAfresh) {
    // Held outside the inner scope so that the first texture outlives its world. Were it freed,
    // the second texture could land at the same address and the comparison at the end would prove
    // nothing.
    std::shared_ptr<eng::Texture> first_picture;
    {
        DrawnPortraitWorld first;
        first.add_cache();
        auto* face = dynamic_cast<PortraitSnapshot*>(first.portrait(first.hero("Bandito"))->face());
        ASSERT_NE(face, nullptr);
        first.frames(6);
        ASSERT_NE(face->picture(), nullptr);
        first_picture = face->picture()->get_texture();
    }
    // Built only after the first world is gone, because that world's destructor clears the active
    // backend and would take it away from this one.
    DrawnPortraitWorld second;
    PortraitCache* cache = second.add_cache();
    EXPECT_EQ(cache->size(), 0u);
    auto* face = dynamic_cast<PortraitSnapshot*>(second.portrait(second.hero("Bandito"))->face());
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->is_capturing()) << "the first root scene's picture is not seen";
    second.frames(6);
    ASSERT_NE(face->picture(), nullptr);
    EXPECT_NE(face->picture()->get_texture(), first_picture);
}

TEST(PortraitSnapshot, OneFreedBeforeItsCaptureEndsStoresNothing) {
    DrawnPortraitWorld world;
    PortraitCache* cache = world.add_cache();
    UnitPortrait* gone = world.portrait(world.hero("Bandito"));
    world.frames(1);
    gone->queue_free();
    // The tree runs on after the portrait is freed, so a capture that somehow survived it would
    // have time to store its picture and be noticed.
    world.frames(4);
    EXPECT_EQ(cache->size(), 0u);
}

TEST(PortraitSnapshot, WithoutACacheEachPortraitDrawsItsOwnFace) {
    DrawnPortraitWorld world;
    UnitRoot* unit = world.hero("Bandito");
    auto* first = dynamic_cast<PortraitSnapshot*>(world.portrait(unit)->face());
    ASSERT_NE(first, nullptr);
    world.frames(6);
    ASSERT_NE(first->picture(), nullptr);
    auto* second = dynamic_cast<PortraitSnapshot*>(world.portrait(unit)->face());
    ASSERT_NE(second, nullptr);
    // The first portrait already has its picture, yet with no cache node in the tree nothing hands
    // it on, so the second starts from the beginning.
    EXPECT_TRUE(second->is_capturing());
    world.frames(6);
    ASSERT_NE(second->picture(), nullptr);
}

// With nothing drawing, no face can be read: the capture gives up rather than wait every frame.
TEST(PortraitSnapshot, HeadlessOrOnceDrawingStopsTheCaptureEndsAndLeavesNoView) {
    {
        PortraitWorld headless;
        auto* face = dynamic_cast<PortraitSnapshot*>(headless.portrait(headless.hero("Bandito"))->face());
        ASSERT_NE(face, nullptr);
        headless.frames(3);
        EXPECT_FALSE(face->is_capturing());
        EXPECT_EQ(face->find_child("SnapshotView"), nullptr);
        EXPECT_EQ(face->picture(), nullptr);
    }
    DrawnPortraitWorld world;
    PortraitCache* cache = world.add_cache();
    auto* face = dynamic_cast<PortraitSnapshot*>(world.portrait(world.hero("Bandito"))->face());
    ASSERT_NE(face, nullptr);
    world.frames(1);
    // After one frame the capture has to be still under way, or the rest would not test an
    // interruption.
    ASSERT_TRUE(face->is_capturing());
    ASSERT_NE(face->find_child("SnapshotView"), nullptr);
    // The renderer goes before the backend is withdrawn, the same order as in the destructor,
    // which later repeats both steps without effect.
    world.renderer.reset();
    eng::set_active_backend(nullptr);
    world.frames(2);
    EXPECT_FALSE(face->is_capturing()) << "the drawing stopped mid-capture";
    EXPECT_EQ(face->find_child("SnapshotView"), nullptr);
    EXPECT_EQ(cache->size(), 0u);
}

// A posed portrait whose skeleton's figure is missing still shows a picture, after a warning.
TEST(PortraitSnapshot, APoseForASkeletonWhoseFigureFailedToLoadIsLoggedNotPlayed) {
    DrawnPortraitWorld world;
    // The scene files below name their node types as strings, so those types must be registered
    // before a scene is instantiated.
    register_game_types();
    const std::filesystem::path previous_root = eng::resource_root();
    const std::filesystem::path root = eng::user_data_dir() / "res-posed-portrait";
    std::filesystem::create_directories(root / "posed");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader reads it.
    std::ofstream(root / "posed/portrait.scene.json") << R"({"scene": 1, "root": {"name": "Portrait",
        "type": "PortraitSnapshot", "properties": {"animation_override": "down/idle"}}})";
    // The skeleton has to lie beside the portrait under this name to be found. The figure it names
    // is never written, which is what makes the load fail.
    std::ofstream(root / "posed/skeleton.scene.json") << R"({"scene": 1, "root": {"name": "Skeleton",
        "type": "UnitSkeleton", "properties": {"figure": "data/figures/gone.figure.json"}}})";
    eng::set_resource_root(root);
    {
        eng::LogCapture log;
        std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene("posed/portrait");
        ASSERT_NE(scene, nullptr);
        auto* snapshot = dynamic_cast<PortraitSnapshot*>(world.main->add_child(scene->instantiate()));
        ASSERT_NE(snapshot, nullptr);
        world.frames(6);
        EXPECT_FALSE(snapshot->is_capturing());
        EXPECT_NE(snapshot->picture(), nullptr);
        EXPECT_TRUE(log.contains("[Unit] portrait posed/portrait.scene.json cannot pose \"down/idle\"",
                                 eng::LogLevel::WARNING));
    }
    // The earlier root comes back before the directory is deleted, so the global setting never
    // points at a folder that is gone.
    eng::set_resource_root(previous_root);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace quib::test
