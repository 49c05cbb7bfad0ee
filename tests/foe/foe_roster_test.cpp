/*
 * Checks foes from their data tables through assembly to the experience they pay on victory. Most
 * tests build a ServiceWorld, have FoeGlob assemble a unit, hand it to the world's main node and
 * then read its record, skeleton and encounter registration. Random picks come from the encounter
 * stream, so one test reseeds that stream and replays the draws by hand. The bounty tests at the
 * end run whole victories through a fixture and compare the last battle's experience, the chief's
 * reward and the slain count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "main/foe/foe_glob.h"
#include "main/job/job_glob.h"
#include "main/party/reward.h"
#include "main/rng/rng_glob.h"
#include "main/skill/skill_glob.h"
#include "main/unit/unit_arrow.h"
#include "main/unit/unit_body.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

using Foe = FoeGlob::Foe;

// The record's skills of one library, each name as often as its count.
std::vector<std::string> skills_of(const UnitData& data, int library) {
    // The key built with an empty name is the part shared by the whole library, and what follows
    // it is the skill's name. Names come out in the order of the record's map, so callers that
    // compare them with a loadout sort both sides first.
    std::vector<std::string> names;
    const std::string prefix = SkillGlob::make_skill_key(library, "");
    for (const auto& [key, count] : data.skill_map) {
        // A reverse search from position 0 can match only at the very start, which makes this a
        // prefix test without scanning the rest of the key.
        if (key.rfind(prefix, 0) != 0) continue;
        for (int i = 0; i < count; ++i) names.push_back(key.substr(prefix.size()));
    }
    return names;
}

bool contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The world's main node takes ownership, so the returned pointer is only borrowed and must not be
// used once the world is gone.
UnitRoot* place(ServiceWorld& world, std::unique_ptr<UnitRoot> unit) {
    return static_cast<UnitRoot*>(world.main->add_child(std::move(unit)));
}

TEST(FoeRoster, EveryLoadoutSkillIsInItsLibrary) {
    for (int k = 0; k < FoeGlob::FOE_COUNT; ++k) {
        const Foe kind = static_cast<Foe>(k);
        // A kind without jobs, such as TARGET_DUMMY, runs this loop zero times and passes without
        // a check.
        for (int job : FoeGlob::get().get_possible_jobs(kind)) {
            for (const FoeJobSkillLoadoutRef& l : FoeGlob::get().get_loadouts_for(kind, job)) {
                EXPECT_GE(l->skill_names.size(), 4u);
                // Exactly three base skills are required, while the job skills above only have a
                // lower bound of four, since assembly draws just some of those.
                ASSERT_EQ(l->base_skills.size(), 3u);
                for (const std::string& name : l->skill_names)
                    EXPECT_NE(SkillGlob::get().find_skill_def(job, name), nullptr) << FoeGlob::get_foe_key(kind) << " " << name;
                for (const std::string& name : l->base_skills)
                    EXPECT_NE(SkillGlob::get().find_skill_def(SkillGlob::BaseSkillIndex, name), nullptr) << name;
            }
        }
    }
}

TEST(FoeRoster, EveryKindWithLoadoutsAssemblesAsItsTableSays) {
    // The kinds are listed by hand, so a new kind with loadouts is covered here only once it is
    // added to this array.
    const Foe kinds[] = {Foe::SPIKECLOPS, Foe::BEAKER, Foe::HALLOWEEN_RIPPER, Foe::IMPERIUM_GUARD,
                         Foe::VENUS_SKULL_TRAP};
    for (Foe kind : kinds) {
        SCOPED_TRACE(FoeGlob::get_foe_key(kind));
        // A new world for each kind keeps encounter 4 down to the single foe that the last check
        // of the loop expects.
        ServiceWorld world;
        eng::LogCapture log;
        UnitRoot* foe = place(world, FoeGlob::get().assemble_base_foe(kind, "Grunt", 3, UnitRank::TRAINED, 4));
        ASSERT_NE(foe, nullptr);
        EXPECT_EQ(log.count(eng::LogLevel::ERROR), 0u);
        EXPECT_EQ(foe->get_name(), "GruntRoot");
        EXPECT_EQ(foe->get_skeleton()->get_name(), "GruntSkeleton");
        EXPECT_NE(foe->get_skeleton()->get_skeleton_data(), nullptr) << "the kind's figure is worn";
        EXPECT_EQ(foe->get_unit_info()->team, UnitTeam::FOE);
        EXPECT_TRUE(foe->get_unit_arrow()->has_type(UnitArrow::ArrowType::FOE));

        const UnitData& data = *foe->unit_data;
        EXPECT_EQ(data.unit_type, UnitType::FOE);
        EXPECT_EQ(data.unit_id, static_cast<int>(kind));
        EXPECT_EQ(data.level, 3);
        EXPECT_EQ(data.rank, UnitRank::TRAINED);
        EXPECT_EQ(data.stat_archetype, FoeGlob::get_stat_archetype(kind));
        EXPECT_GT(data.max_health, 0) << "balanced for its rank and level";

        const std::vector<int> jobs = FoeGlob::get().get_possible_jobs(kind);
        // The job is picked at random, so the test accepts any job the kind allows and uses the
        // picked one for the checks below.
        ASSERT_TRUE(std::find(jobs.begin(), jobs.end(), data.job_id) != jobs.end());
        // The base skills and the one job skill all come from one loadout of that job.
        const std::vector<std::string> base = skills_of(data, SkillGlob::BaseSkillIndex);
        const std::vector<std::string> job_skills = skills_of(data, data.job_id);
        // A TRAINED foe outside an act has a cap of one job skill, and the loadout check below
        // reads element 0 on the strength of this assertion.
        ASSERT_EQ(job_skills.size(), 1u);
        bool from_a_loadout = false;
        for (const FoeJobSkillLoadoutRef& l : FoeGlob::get().get_loadouts_for(kind, data.job_id)) {
            // Copies are sorted because the record need not hold the base skills in the loadout's
            // order. One matching loadout is enough, but the base skills and the job skill must
            // both fit that same one.
            std::vector<std::string> sorted_base = base, sorted_loadout = l->base_skills;
            std::sort(sorted_base.begin(), sorted_base.end());
            std::sort(sorted_loadout.begin(), sorted_loadout.end());
            from_a_loadout |= sorted_base == sorted_loadout && contains(l->skill_names, job_skills[0]);
        }
        EXPECT_TRUE(from_a_loadout);

        // The job id doubles as the index into the colour table. Both colours are compared, so a
        // tint set on only one of them fails.
        const eng::Color tint = JobGlob::JobColors[static_cast<size_t>(data.job_id)];
        EXPECT_EQ(foe->get_skeleton()->starting_color, tint);
        EXPECT_EQ(foe->get_skeleton()->current_color, tint);
        EXPECT_EQ(FoeGlob::get().get_active_foes_for(4), std::vector<UnitRoot*>{foe});
    }
}

// Pins the order of the random draws. An extra, missing or swapped draw on the ENCOUNTER category
// during assembly shifts the later results and breaks the replay.
TEST(FoeRoster, PicksJobThenLoadoutThenShuffledJobSkillsFromTheEncounterStream) {
    // The same seed replayed by hand gives the same job, loadout and job skill.
    for (int seed = 0; seed < 12; ++seed) {
        ServiceWorld world;
        world.streams->seed_from_name("Foe " + std::to_string(seed));
        UnitRoot* foe =
            place(world, FoeGlob::get().assemble_base_foe(Foe::SPIKECLOPS, "Spiky", 3, UnitRank::TRAINED, 0));
        ASSERT_NE(foe, nullptr);

        // Seeding again with the same name rewinds the streams to where they stood before the foe
        // was assembled, so the draws below repeat those of the assembly.
        world.streams->seed_from_name("Foe " + std::to_string(seed));
        RNGGlob& rng = RNGGlob::get();
        const int job = *rng.pick_random(FoeGlob::get().get_possible_jobs(Foe::SPIKECLOPS), RNGGlob::Category::ENCOUNTER);
        const FoeJobSkillLoadoutRef loadout =
            *rng.pick_random(FoeGlob::get().get_loadouts_for(Foe::SPIKECLOPS, job), RNGGlob::Category::ENCOUNTER);
        std::vector<std::string> shuffled = loadout->skill_names;
        rng.shuffle(shuffled, RNGGlob::Category::ENCOUNTER);

        EXPECT_EQ(foe->unit_data->job_id, job);
        // Job skills are taken from the back of the shuffled list. With a cap of 1 the foe carries
        // just the last name.
        EXPECT_EQ(skills_of(*foe->unit_data, job), std::vector<std::string>{shuffled.back()});
        std::vector<std::string> base = skills_of(*foe->unit_data, SkillGlob::BaseSkillIndex);
        std::vector<std::string> expected = loadout->base_skills;
        std::sort(base.begin(), base.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(base, expected);
    }
}

TEST(FoeRoster, SpikeclopsPicksEitherBruteLoadoutWithEqualChance) {
    ServiceWorld world;
    int first = 0, second = 0, brute = 0;
    const auto loadouts = FoeGlob::get().get_loadouts_for(Foe::SPIKECLOPS, static_cast<int>(JobGlob::Job::BRUTE));
    // Both elements are indexed in the loop below, so a different count has to end the test here.
    ASSERT_EQ(loadouts.size(), 2u);
    for (int i = 0; i < 2000; ++i) {
        auto pick = FoeGlob::get().pick_job_and_loadout(Foe::SPIKECLOPS);
        ASSERT_TRUE(pick.has_value());
        if (pick->job != static_cast<int>(JobGlob::Job::BRUTE)) continue;
        ++brute;
        // Each comparison adds 1 or 0, so the two counters split the brute picks by loadout.
        first += pick->loadout == loadouts[0];
        second += pick->loadout == loadouts[1];
    }
    // The sum equals the brute picks only if each of them gave one of the two listed loadouts.
    EXPECT_EQ(first + second, brute);
    // With two jobs, 2000 picks give about 1000 brutes with a standard deviation near 22, so a
    // margin of 100 leaves room for chance but not for a lopsided draw.
    EXPECT_NEAR(brute, 1000, 100) << "two jobs, one draw";
    // For about 1000 brutes the difference between two equal halves has a standard deviation near
    // 32, so 120 is a little under four of them.
    EXPECT_NEAR(first, second, 120);
    // A kind without jobs gives an empty pick instead of a default, and assembly has to cope with
    // that.
    EXPECT_FALSE(FoeGlob::get().pick_job_and_loadout(Foe::TARGET_DUMMY).has_value());
    EXPECT_TRUE(FoeGlob::get().get_possible_jobs(Foe::TARGET_DUMMY).empty());
}

TEST(FoeRoster, JobSkillCapFollowsRankAndTheActsLimit) {
    ServiceWorld world;
    struct Case {
        UnitRank rank;
        int without_act;  // no tracker: the limit of both acts, 2
    };
    // With a limit of 2, every rank below BOSS comes down to one skill and only BOSS reaches the
    // full 2.
    const Case cases[] = {{UnitRank::PATHETIC, 1}, {UnitRank::WEAK, 1},    {UnitRank::LESSER, 1}, {UnitRank::TRAINED, 1},
                          {UnitRank::RENOWNED, 1}, {UnitRank::ELITE, 1}, {UnitRank::BOSS, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(FoeGlob::get_job_skill_cap(c.rank), c.without_act) << UnitGlob::rank_name(c.rank);
        UnitRoot* foe = place(world, FoeGlob::get().assemble_base_foe(Foe::BEAKER, "Flask", 2, c.rank, 1));
        // Checks the assembled record as well as the cap function, so the two cannot drift apart.
        EXPECT_EQ(skills_of(*foe->unit_data, foe->unit_data->job_id).size(), static_cast<size_t>(c.without_act))
            << UnitGlob::rank_name(c.rank);
    }

    // Inside an act its limit counts; a cap beyond a loadout adds each of its job skills once.
    ActTracker* tracker = world.start_act();
    ASSERT_NE(tracker, nullptr);
    ASSERT_NE(tracker->progress_def, nullptr);
    EXPECT_EQ(FoeGlob::get_job_skill_cap(UnitRank::BOSS), tracker->progress_def->max_skills);
    // A limit of 10 spreads the ranks out: ELITE goes from 1 at a limit of 2 to 9 here, so the cap
    // follows the act and is no fixed number per rank.
    tracker->progress_def->max_skills = 10;
    EXPECT_EQ(FoeGlob::get_job_skill_cap(UnitRank::TRAINED), 4);
    EXPECT_EQ(FoeGlob::get_job_skill_cap(UnitRank::ELITE), 9);
    UnitRoot* boss = place(world, FoeGlob::get().assemble_base_foe(Foe::HALLOWEEN_RIPPER, "Ripper", 8, UnitRank::BOSS, 2));
    const UnitData& data = *boss->unit_data;
    std::vector<std::string> job_skills = skills_of(data, data.job_id);
    // Index 0 stands for the loadout the boss was given, so this comparison relies on the draw
    // having picked the first one of that job. Since skills_of repeats a name by its count, a
    // skill added twice would make the lists differ.
    std::vector<std::string> loadout = FoeGlob::get().get_loadouts_for(Foe::HALLOWEEN_RIPPER, data.job_id)[0]->skill_names;
    std::sort(job_skills.begin(), job_skills.end());
    std::sort(loadout.begin(), loadout.end());
    EXPECT_EQ(job_skills, loadout);
}

TEST(FoeRoster, TheTargetDummyStandsImmortalAndUntinted) {
    ServiceWorld world;
    UnitRoot* dummy = place(world, FoeGlob::get().assemble_target_dummy(2));
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->get_name(), "TargetDummyRoot");
    EXPECT_EQ(dummy->get_unit_info()->team, UnitTeam::FOE);
    EXPECT_EQ(dummy->get_unit_info()->get_max_health(), 999);
    EXPECT_EQ(dummy->get_unit_info()->get_current_health(), 999);
    EXPECT_TRUE(dummy->get_unit_body()->no_knockback);
    EXPECT_TRUE(dummy->unit_data->is_immortal);
    EXPECT_TRUE(dummy->get_unit_arrow()->has_type(UnitArrow::ArrowType::FOE));
    EXPECT_EQ(dummy->get_skeleton()->starting_color, eng::Color(1.0, 1.0, 1.0, 1.0));
    EXPECT_NE(dummy->get_skeleton()->get_skeleton_data(), nullptr);
    // The dummy is registered under the encounter it was assembled for, just like an ordinary foe.
    EXPECT_EQ(FoeGlob::get().get_active_foes_for(2), std::vector<UnitRoot*>{dummy});
    FoeGlob::get().kill_all();
    EXPECT_FALSE(dummy->get_unit_info()->is_dead) << "an immortal foe resets instead";

    // Built as a plain foe kind it has no loadouts: random job, starting skills and a job tint.
    UnitRoot* plain = place(world, FoeGlob::get().assemble_base_foe(Foe::TARGET_DUMMY, "Straw", 2, UnitRank::TRAINED, 2));
    const UnitData& data = *plain->unit_data;
    EXPECT_EQ(skills_of(data, SkillGlob::BaseSkillIndex).size(), 3u);
    EXPECT_EQ(skills_of(data, data.job_id).size(), 2u) << "one starting job skill and one by the cap";
    EXPECT_EQ(plain->get_skeleton()->starting_color, JobGlob::JobColors[static_cast<size_t>(data.job_id)]);
    // The dummy is still registered after kill_all, and the list keeps the order in which the foes
    // were assembled.
    EXPECT_EQ(FoeGlob::get().get_active_foes_for(2), (std::vector<UnitRoot*>{dummy, plain}));
}

TEST(FoeRoster, AnEncounterLosesItsEntryWithItsLastFoe) {
    ServiceWorld world;
    std::vector<UnitRoot*> foes;
    for (int i = 0; i < 3; ++i)
        foes.push_back(place(world, FoeGlob::get().assemble_base_foe(Foe::BEAKER, "Flask" + std::to_string(i), 1, UnitRank::WEAK, 7)));
    int unregistered = 0;
    // Counts the signal itself, so the test sees one notice per removed foe and not just the final
    // state.
    auto c = FoeGlob::get().foe_unregistered.connect([&](UnitRoot*) { ++unregistered; });
    for (int i = 0; i < 3; ++i) {
        // Checked before each removal: in the last round one foe is left and the entry must still
        // exist, and it goes only when that foe does.
        EXPECT_TRUE(world.foes->has_encounter(7));
        FoeGlob::get().remove_foe(foes[static_cast<size_t>(i)], 7);
    }
    // The handler refers to a local counter, so it must not stay connected after this test
    // returns.
    FoeGlob::get().foe_unregistered.disconnect(c);
    EXPECT_FALSE(world.foes->has_encounter(7));
    EXPECT_EQ(unregistered, 3);
    world.foes->unregister_foe(nullptr, 7);  // no entry: nothing happens
    EXPECT_EQ(unregistered, 3);
}

// Sets up victories with known numbers. GoogleTest builds a new fixture for each test, so slain
// counts and rewards do not carry over from one to the next.
class VictoryBountyFixture : public ::testing::Test {
protected:
    // Two loadout heroes of level 5 set the party's average level.
    void SetUp() override {
        for (int id : {1, 2}) world.spawn_hero(id, 50, 50)->unit_data->level = 5;
    }

    // Assembling registers the foe under the encounter, but it takes part in a battle only when it
    // is also passed to win.
    UnitRoot* foe(int level, int encounter) {
        return place(world, FoeGlob::get().assemble_base_foe(Foe::IMPERIUM_GUARD, "Guard", level, UnitRank::TRAINED,
                                                            encounter));
    }
    // The list of fighters and the active encounter are set separately, so a test can mix foes
    // from several encounters. Both must be in place before the battle finishes, as the bounty is
    // settled there.
    void win(int encounter, std::vector<UnitRoot*> fought) {
        world.battle->battle_foes.clear();
        for (UnitRoot* f : fought) world.battle->battle_foes.emplace_back(f);
        BattleGlob::get().set_active_encounter_id(encounter);
        world.finish_battle(true);
    }

    ServiceWorld world;
};

TEST_F(VictoryBountyFixture, AVictoryPaysItsFoesOnceToTheChief) {
    UnitRoot* a = foe(4, 3);
    UnitRoot* b = foe(6, 3);
    win(3, {a, b});
    // The two foes bring 32 and 64, which makes 96. A bounty paid twice would show as 192 in the
    // reward below.
    EXPECT_EQ(world.foes->last_battle_xp, 96) << "4 x 8 + 4 x 16 against an average level of 5";
    ASSERT_NE(world.chief->current_reward, nullptr);
    EXPECT_EQ(world.chief->current_reward->xp, 96) << "paid once";
    EXPECT_EQ(world.foes->foes_slain, 2);
}

TEST_F(VictoryBountyFixture, AnEncounterThatJoinedTheBattlePaysWithTheFirst) {
    UnitRoot* first = foe(4, 3);
    UnitRoot* joined = foe(6, 5);
    // Registered but kept out of the battle. If the payment went by registration alone, this foe
    // would push the experience past 96 and the slain count to 3.
    UnitRoot* elsewhere = foe(9, 8);
    (void)elsewhere;
    // The battle's encounter is the one that joined last; the first one's foes fought too.
    win(5, {first, joined});
    EXPECT_EQ(world.foes->last_battle_xp, 96);
    EXPECT_EQ(world.chief->current_reward->xp, 96);
    EXPECT_EQ(world.foes->foes_slain, 2);

    // Victories add up; one with no registered foes pays nothing.
    win(11, {first});
    // The figure for the last battle is replaced by 0, while the chief's reward below keeps the 96
    // already earned.
    EXPECT_EQ(world.foes->last_battle_xp, 0);
    // The count goes by the foes in the battle, so it rises from 2 to 3 even though this victory
    // pays nothing.
    EXPECT_EQ(world.foes->foes_slain, 3);
    EXPECT_EQ(world.chief->current_reward->xp, 96);
}

TEST_F(VictoryBountyFixture, TheSlainCountGoesWithTheSaveSlot) {
    win(3, {foe(4, 3), foe(5, 3), foe(6, 3)});
    ASSERT_EQ(world.foes->foes_slain, 3);
    // Saving has to come before the reset, which sets the count to zero and empties the active
    // foes. Loading then has only the saved value to bring back.
    world.foes->save_from_system();
    world.foes->reset_active_system_vars();
    EXPECT_EQ(world.foes->foes_slain, 0);
    EXPECT_TRUE(world.foes->active_foes.empty());
    world.foes->load_from_save();
    EXPECT_EQ(world.foes->foes_slain, 3);
}

}  // namespace
}  // namespace quib::test
