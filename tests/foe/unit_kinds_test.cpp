/*
 * Checks the units that heroes, mercenaries, foes, non-player characters and companions are built
 * from. The scene test gathers the skeleton paths the rosters name and holds each figure to one
 * list of animations. Other tests assemble units and compare their names, teams and tints. Hero
 * and mercenary records are also saved, dropped from memory and read back, in that order, to show
 * that they survive on their files alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "main/foe/foe_glob.h"
#include "main/hero/hero_glob.h"
#include "main/job/job_glob.h"
#include "main/merc/merc_glob.h"
#include "main/merc/merc_system.h"
#include "main/skill/skill_glob.h"
#include "main/unit/unit_arrow.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

// Counts the keys on all event timelines, so hits spread over several timelines add up. An
// animation without events gives 0.
int hits_of(const eng::Animation& a) {
    int n = 0;
    for (const eng::Timeline& t : a.timelines)
        if (t.type == eng::Timeline::EVENT) n += static_cast<int>(t.keys.size());
    return n;
}

// Every skeleton scene the rosters name, and the non-player characters' figures.
std::vector<std::string> all_skeleton_scenes() {
    // Scenes shared by several rosters are not filtered out and are simply checked again.
    std::vector<std::string> scenes;
    for (int job = 0; job < JobGlob::JOB_COUNT; ++job) scenes.push_back(HeroGlob::get_skeleton_scene(job, 0));
    for (int kind = 0; kind < FoeGlob::FOE_COUNT; ++kind)
        scenes.push_back(FoeGlob::get_skeleton_path(static_cast<FoeGlob::Foe>(kind)));
    for (int kind = 0; kind < MercGlob::MERC_COUNT; ++kind)
        scenes.push_back(MercGlob::get_skeleton_path(static_cast<MercGlob::Merc>(kind)));
    scenes.push_back("main/npc/imperium_prison/imperium_prisoner/skeleton");
    return scenes;
}

TEST(UnitKinds, EverySkeletonSceneWearsAFigureWithEveryAnimationUnitsPlay) {
    // The death animation has no direction. The other seven come in four directions, as in
    // down/idle, which makes 29 names in all.
    std::vector<std::string> required = {"die"};
    for (const char* dir : {"down/", "up/", "left/", "right/"})
        for (const char* name : {"idle", "move", "get_hit", "attack", "attack1", "attack2", "attack3"})
            required.push_back(std::string(dir) + name);
    for (const std::string& scene : all_skeleton_scenes()) {
        SCOPED_TRACE(scene);
        eng::LogCapture log;
        std::unique_ptr<UnitSkeleton> skeleton = UnitGlob::instantiate_skeleton(scene);
        ASSERT_NE(skeleton, nullptr);
        // Warnings count as well as errors, so a scene that loads with complaints fails too.
        EXPECT_EQ(log.count(eng::LogLevel::WARNING) + log.count(eng::LogLevel::ERROR), 0u);
        ASSERT_NE(skeleton->get_skeleton_data(), nullptr) << "its figure loads";
        EXPECT_GE(skeleton->model_height, 10);
        EXPECT_LE(skeleton->model_height, 400);
        const eng::Node* hitbox = skeleton->get_node_or_null("Hitbox");
        ASSERT_NE(hitbox, nullptr);
        EXPECT_EQ(hitbox->get_child_count(), 1);
        const eng::SkeletonData& data = *skeleton->get_skeleton_data();
        for (const std::string& name : required) {
            const eng::Animation* a = data.find_animation(name);
            // Stops the test at a missing name, because the hit counts below dereference the same
            // lookups without checking them.
            ASSERT_NE(a, nullptr) << "lacks " << name;
            EXPECT_GT(a->duration, 0.0) << name;
        }
        for (const char* dir : {"down/", "up/", "left/", "right/"}) {
            // The number in the name is the number of hits: attack1 carries one event key and
            // attack3 three. The plain attack only has to exist.
            for (int n = 1; n <= 3; ++n)
                EXPECT_EQ(hits_of(*data.find_animation(dir + std::string("attack") + std::to_string(n))), n) << dir;
            EXPECT_EQ(hits_of(*data.find_animation(dir + std::string("idle"))), 0) << dir;
        }
    }
}

TEST(UnitKinds, ASceneWhoseRootIsNoSkeletonGivesNone) {
    eng::LogCapture log;
    // This scene exists but has the wrong kind of root, while the next one does not exist at all.
    // Both give null, and the log tells them apart.
    EXPECT_EQ(UnitGlob::instantiate_skeleton("main/main"), nullptr);
    EXPECT_EQ(UnitGlob::instantiate_skeleton("main/foe/nothing_here/skeleton"), nullptr);
    EXPECT_TRUE(log.contains("skeleton scene main/main: its root is not a UnitSkeleton", eng::LogLevel::ERROR));
    EXPECT_TRUE(log.contains("skeleton scene main/foe/nothing_here/skeleton could not be loaded", eng::LogLevel::ERROR));
}

TEST(UnitKinds, HeroesAssembleUnderTheirNamesUntinted) {
    ServiceWorld world;
    struct Case {
        JobGlob::Job job;
        const char* root;
    };
    // The root is named after the hero and not the job, so a MONK gives WandererRoot.
    const Case cases[] = {{JobGlob::Job::BANDIT, "BanditoRoot"}, {JobGlob::Job::BRUTE, "BrutusRoot"},
                          {JobGlob::Job::JESTER, "JestavoRoot"}, {JobGlob::Job::MONK, "WandererRoot"},
                          {JobGlob::Job::RANGER, "SkriffRoot"},  {JobGlob::Job::REAPER, "DarianRoot"}};
    for (const Case& c : cases) {
        // The hero is never added to the world. The local pointer owns it and frees it at the end
        // of each round.
        std::unique_ptr<UnitRoot> hero = HeroGlob::assemble_base_hero(static_cast<int>(c.job), 0);
        ASSERT_NE(hero, nullptr) << c.root;
        EXPECT_EQ(hero->get_name(), c.root);
        EXPECT_EQ(hero->get_unit_info()->team, UnitTeam::PARTY);
        EXPECT_EQ(hero->unit_data, nullptr) << "the party attaches the record";
        EXPECT_NE(hero->get_skeleton()->get_skeleton_data(), nullptr) << c.root;
        EXPECT_EQ(hero->get_skeleton()->current_color, eng::Color(1.0, 1.0, 1.0, 1.0)) << c.root;
    }
    EXPECT_EQ(JobGlob::get_job_name(JobGlob::Job::REAPER), "REAPER");
    EXPECT_EQ(HeroGlob::get_hero_name(static_cast<int>(JobGlob::Job::REAPER), 0), "DARIAN");
}

TEST(UnitKinds, AHeroRecordComesBackFromItsFile) {
    ServiceWorld world;
    auto record = UnitDataFactory::hero(static_cast<int>(JobGlob::Job::RANGER), 0, 4, UnitStatArchetype::SCOUT);
    // The identifier must be set before saving, since the record is looked up by it after the
    // reload.
    record->id = world.party->allocate_unit_id();
    record->add_skill(static_cast<int>(JobGlob::Job::RANGER), "snipe");
    HeroGlob::get().save_new_data(record);
    world.party->available_heroes = {record->id};
    // The reset drops the records held in memory, so what the next call creates has to come from
    // the saved file.
    world.heroes->reset_active_system_vars();
    world.heroes->create_unit_data_instances();
    std::shared_ptr<UnitData> back = HeroGlob::get().get_hero_data_by_id(record->id);
    ASSERT_NE(back, nullptr);
    // The old record is still held here, so a different pointer proves that a new object was built
    // and not the old one handed back.
    EXPECT_NE(back, record);
    EXPECT_EQ(back->unit_type, UnitType::HERO);
    EXPECT_EQ(back->level, record->level);
    EXPECT_EQ(back->rank, record->rank);
    EXPECT_EQ(back->stats, record->stats);
    EXPECT_EQ(back->max_health, record->max_health);
    EXPECT_EQ(back->skill_map, record->skill_map);
    EXPECT_EQ(back->stat_archetype, UnitStatArchetype::SCOUT);
}

// Adds the mercenary system, which these tests need on top of the ServiceWorld.
class MercFixture : public ::testing::Test {
protected:
    // The system is attached to the main node under its expected name before any test hires. The
    // node owns it, and the member is a borrowed pointer.
    void SetUp() override {
        mercs = world.main->create_child<MercSystem>();
        mercs->set_name(MercSystem::NodeName);
    }
    ServiceWorld world;
    MercSystem* mercs = nullptr;
};

TEST_F(MercFixture, AHiredSellswordJoinsTheLoadoutInTheBanditTint) {
    const int first = MercGlob::get().hire_merc(MercGlob::Merc::SELLSWORD);
    const int second = MercGlob::get().hire_merc(MercGlob::Merc::SELLSWORD);
    // Hiring the same kind twice makes two separate mercenaries with consecutive identifiers.
    EXPECT_EQ(second, first + 1);
    EXPECT_NE(std::find(world.party->loadout.begin(), world.party->loadout.end(), first), world.party->loadout.end());
    EXPECT_NE(std::find(world.party->loadout.begin(), world.party->loadout.end(), second), world.party->loadout.end());

    std::shared_ptr<UnitData> data = MercGlob::get().get_merc_data_by_id(first);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->unit_type, UnitType::MERC);
    EXPECT_EQ(data->level, 5);
    EXPECT_EQ(data->rank, UnitRank::RENOWNED);
    EXPECT_EQ(data->job_id, static_cast<int>(JobGlob::Job::BANDIT));
    EXPECT_EQ(data->stat_archetype, UnitStatArchetype::BALANCED);
    // The order counts in this comparison: the job skill comes first, then the two base skills as
    // written.
    EXPECT_EQ(data->skill_map,
              (std::vector<std::pair<std::string, int>>{
                  {SkillGlob::make_skill_key(static_cast<int>(JobGlob::Job::BANDIT), "backstab"), 1},
                  {SkillGlob::make_skill_key(SkillGlob::BaseSkillIndex, "pierce"), 1},
                  {SkillGlob::make_skill_key(SkillGlob::BaseSkillIndex, "sting"), 1}}));

    std::unique_ptr<UnitRoot> unit = MercGlob::assemble_base_merc(data);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->get_name(), "SellswordRoot");
    EXPECT_EQ(unit->get_unit_info()->team, UnitTeam::PARTY);
    EXPECT_NE(unit->get_skeleton()->get_skeleton_data(), nullptr);
    // The tint is written out in numbers, so a changed colour fails here instead of being followed
    // silently.
    const eng::Color bandit(0.9, 0.75, 0.4, 1.0);
    EXPECT_EQ(unit->get_skeleton()->starting_color, bandit);
    EXPECT_EQ(unit->get_skeleton()->current_color, bandit);

    // Saved and read back, each comes from its own file under the same identifier.
    mercs->save_on_map_exited();
    // As with the heroes, memory is cleared between saving and creating, and the pointer check
    // below shows that a new record was read.
    mercs->reset_active_system_vars();
    mercs->create_unit_data_instances();
    std::shared_ptr<UnitData> back = MercGlob::get().get_merc_data_by_id(first);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, data);
    EXPECT_EQ(back->id, first);
    EXPECT_EQ(back->unit_type, UnitType::MERC);
    EXPECT_EQ(back->skill_map, data->skill_map);
    EXPECT_EQ(back->max_health, data->max_health);
    // The second mercenary must come back too, so neither file may have overwritten the other.
    EXPECT_NE(MercGlob::get().get_merc_data_by_id(second), nullptr);
}

TEST(UnitKinds, EveryRankHasItsImageOverTheBaseFrame) {
    eng::LogCapture log;
    std::shared_ptr<eng::Texture> base = UnitGlob::get_rank_base_icon();
    ASSERT_NE(base, nullptr);
    std::vector<std::shared_ptr<eng::Texture>> seen;
    for (int rank = 0; rank < RANK_COUNT; ++rank) {
        std::shared_ptr<eng::Texture> icon = UnitGlob::get_rank_icon(static_cast<UnitRank>(rank));
        ASSERT_NE(icon, nullptr) << UnitGlob::rank_name(static_cast<UnitRank>(rank));
        // All images share the size of the base frame, so a rank image covers it without scaling.
        EXPECT_EQ(icon->get_size(), base->get_size());
        // Textures are compared by pointer, so two ranks that return the same shared image fail.
        EXPECT_EQ(std::find(seen.begin(), seen.end(), icon), seen.end()) << "one image per rank";
        seen.push_back(icon);
    }
    EXPECT_EQ(log.count(eng::LogLevel::ERROR), 0u);
}

TEST(UnitKinds, CompanionsWearTheBeaker) {
    ServiceWorld world;
    UnitRoot* hero = world.spawn_hero(1, 10, 10);
    std::unique_ptr<UnitRoot> pet = UnitGlob::assemble_companion_unit("slime", hero);
    ASSERT_NE(pet, nullptr);
    // A beaker skeleton made on the spot serves as the yardstick, so the test still holds when the
    // beaker's figure or height changes, as long as companions change with it.
    std::unique_ptr<UnitSkeleton> beaker = FoeGlob::get_skeleton(FoeGlob::Foe::BEAKER);
    EXPECT_EQ(pet->get_skeleton()->get_figure_path(), beaker->get_figure_path());
    EXPECT_EQ(pet->get_skeleton()->model_height, beaker->model_height);
    // The same path is kept in two places, and this check fails when only one of them is changed.
    EXPECT_EQ(UnitGlob::CompanionSkeletonScene, FoeGlob::get_skeleton_path(FoeGlob::Foe::BEAKER))
        << "the unit model names the figure the foe roster lists";
}

}  // namespace
}  // namespace quib::test
