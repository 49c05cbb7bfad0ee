/*
 * Checks the unit record: its counted skills, passives, stats and gear, the factories that build
 * ready-made records, and the save serializers that copy one out and back in. Changes to a record
 * are announced by signals, so the first tests count signals alongside values. Tests that draw
 * random skills or balance a hero run on a fixture whose world holds the random streams.
 */
#include "main/unit/unit_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "main/balance/balance_glob.h"
#include "main/save/save_owner.h"
#include "main/save/serializers/record_serializers.h"
#include "main/unit/gear_def.h"
#include "main/unit/unit_skill_source.h"
#include "tests/unit/unit_test_support.h"

namespace quib {
namespace {

using test::UnitWorld;

// Skill keys have the form library, bar, name. `rfind` with start 0 can match only at the very
// beginning, so a key with "base|" further in is not counted.
int count_base(const std::vector<std::string>& keys) {
    return static_cast<int>(std::count_if(keys.begin(), keys.end(),
                                          [](const std::string& k) { return k.rfind("base|", 0) == 0; }));
}

TEST(UnitRecord, SkillCopiesAreCountedInTheOrderTheyCame) {
    UnitData data;
    int updates = 0;
    data.skill_map_updated.connect([&] { ++updates; });
    data.add_skill(unit_skills::BASE_SKILL_INDEX, "pierce");
    data.add_skill(unit_skills::BASE_SKILL_INDEX, "pierce");
    data.add_skill(0, "shiv");
    EXPECT_EQ(updates, 3);
    // Three adds leave two keys, as equal skills share one with a count of 2; the list writes each
    // copy out again.
    EXPECT_EQ(data.skill_map.size(), 2u);
    EXPECT_EQ(data.get_skill_count("base|pierce"), 2);
    EXPECT_EQ(data.get_skill_list(), (std::vector<std::string>{"base|pierce", "base|pierce", "bandit|shiv"}));
    EXPECT_EQ(data.get_non_base_skill_list(), std::vector<std::string>{"bandit|shiv"});

    data.remove_skill(0, "shiv");
    EXPECT_FALSE(data.has_skill_key("bandit|shiv"));
    EXPECT_EQ(data.skill_map.size(), 1u);
    // Takes one of two copies, 2 to 1, so the key stays; the bandit skill above lost its only copy
    // and its key with it. Each removal sends one update, 3 plus 2 making 5.
    data.remove_skill(unit_skills::BASE_SKILL_INDEX, "pierce");
    EXPECT_TRUE(data.has_skill_key("base|pierce"));
    EXPECT_EQ(updates, 5);
}

TEST(UnitRecord, PassivesAreHeldOnceAndAnnouncedOnlyOnChange) {
    UnitData data;
    int updates = 0;
    data.passives_updated.connect([&] { ++updates; });
    data.add_passive_id("RANGED");
    // The repeated add and the removal of a passive that is not held change nothing and send
    // nothing, which is why the count stays at 1.
    data.add_passive_id("RANGED");
    data.remove_passive_id("STEADY");
    EXPECT_EQ(data.passives, std::vector<std::string>{"RANGED"});
    EXPECT_EQ(updates, 1);
    data.remove_passive_id("RANGED");
    EXPECT_FALSE(data.has_passive_id("RANGED"));
    EXPECT_EQ(updates, 2);
}

TEST(UnitRecord, StatChangesAnnounceTheNewValueEvenWhenUnchanged) {
    UnitData data;
    std::vector<std::string> heard;
    data.base_strength_changed.connect([&](int v) { heard.push_back("str " + std::to_string(v)); });
    data.base_agility_changed.connect([&](int v) { heard.push_back("agi " + std::to_string(v)); });
    data.base_cunning_changed.connect([&](int v) { heard.push_back("cun " + std::to_string(v)); });
    int max_health_heard = 0;
    data.max_health_changed.connect([&] { ++max_health_heard; });
    data.set_stat_value(UnitStat::STRENGTH, 5);
    // Adding 0 leaves agility alone but must still be announced. Strength goes to 5, then 5 - 2 =
    // 3, and the signals carry the result rather than the difference.
    data.add_stat_value(UnitStat::AGILITY, 0);
    data.add_stat_value(UnitStat::CUNNING, 3);
    data.subtract_stat_value(UnitStat::STRENGTH, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"str 5", "agi 0", "cun 3", "str 3"}));
    data.set_health(7);
    EXPECT_EQ(max_health_heard, 0);
    data.set_max_health(9);
    EXPECT_EQ(max_health_heard, 1);
    EXPECT_EQ(data.max_health, 9);
}

TEST(UnitRecord, GearHoldsThreeSlots) {
    UnitData data;
    EXPECT_FALSE(data.has_gear(UnitGearSlot::HAND));
    GearDef blade;
    data.equip_gear(blade.set_values("rusty_blade", "Rusty Blade", UnitGearSlot::HAND));
    EXPECT_TRUE(data.has_gear(UnitGearSlot::HAND));
    EXPECT_EQ(data.get_equipped_gear_id(UnitGearSlot::HAND), "rusty_blade");
    EXPECT_EQ(data.get_gear_dict(), (eng::Dictionary{{0, ""}, {1, "rusty_blade"}, {2, ""}}));
}

class PresetFixture : public ::testing::Test {
protected:
    UnitWorld world;
};

TEST_F(PresetFixture, StartingSkillsAreThreeBaseCopiesAndOneJobSkill) {
    UnitData data;
    data.job_id = 2;
    int updates = 0;
    data.skill_map_updated.connect([&] { ++updates; });
    data.add_starting_skills();
    // One update per skill added, three base and one job, not one for the whole set.
    EXPECT_EQ(updates, 4);
    const auto list = data.get_skill_list();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(count_base(list), 3);
    const auto& pool = unit_skills::starting_skill_pool();
    for (int i = 0; i < 3; ++i) {
        // Drops the five characters of "base|". The base copies come first, so indexes 0 to 2 are
        // theirs and index 3 is the job skill.
        const std::string name = list[i].substr(5);
        EXPECT_NE(std::find(pool.begin(), pool.end(), name), pool.end()) << name;
    }
    const auto job_names = unit_skills::library_skill_names(2);
    EXPECT_NE(std::find(job_names.begin(), job_names.end(), list[3].substr(list[3].find('|') + 1)),
              job_names.end());

    // The same stream position gives the same skills.
    world.streams->seed_from_name("Unit World");
    // Seeding again before each record makes both draw from the same point. The first record drew
    // from wherever the stream stood, so it is left out of the comparison.
    UnitData again;
    again.job_id = 2;
    again.add_starting_skills();
    world.streams->seed_from_name("Unit World");
    UnitData third;
    third.job_id = 2;
    third.add_starting_skills();
    EXPECT_EQ(again.get_skill_list(), third.get_skill_list());
}

TEST_F(PresetFixture, AHeroFromAPackOwnsThePacksSkills) {
    // A given pack replaces the random draw: the hero owns exactly these skills, with strike held
    // twice. Without a pack, as for the second hero, three base skills and one more are drawn.
    UnitDataFactory::StartingSkillPack pack{{"strike", "strike", "float"}, "shiv"};
    auto hero = UnitDataFactory::hero(0, 2, 3, UnitStatArchetype::SCOUT, &pack);
    EXPECT_EQ(hero->get_skill_list(),
              (std::vector<std::string>{"base|strike", "base|strike", "base|float", "bandit|shiv"}));
    EXPECT_EQ(hero->unit_type, UnitType::HERO);
    EXPECT_EQ(hero->rank, UnitRank::PATHETIC);
    EXPECT_EQ(hero->level, 3);
    EXPECT_EQ(hero->unit_id, 2);
    EXPECT_EQ(hero->stat_archetype, UnitStatArchetype::SCOUT);
    // Not balanced here: the hero roster does that when it first saves the record.
    EXPECT_EQ(hero->max_health, 0);

    auto drawn = UnitDataFactory::hero(1, 0, 3, UnitStatArchetype::BRUISER);
    EXPECT_EQ(drawn->get_skill_list().size(), 4u);
    EXPECT_EQ(count_base(drawn->get_skill_list()), 3);
}

TEST_F(PresetFixture, PresetRecords) {
    struct Case {
        const char* preset;
        UnitDataRef data;
        UnitType type;
        int level;
        UnitRank rank;
        int health;
        double max_stagger;
        size_t skills;
        int base_skills;
        bool immortal;
    };
    const Case cases[] = {
        {"npc", UnitDataFactory::npc({"sweep", "chat"}, {{1, 2}}, {{0, 0}, {5, 0}, {5, 5}}, "greeter"),
         UnitType::NPC, 1, UnitRank::WEAK, 1, 1.2, 0, 0, false},
        {"companion", UnitDataFactory::companion(), UnitType::COMPANION, 1, UnitRank::WEAK, 1, 1.2, 4, 3,
         false},
        {"target dummy", UnitDataFactory::target_dummy(), UnitType::FOE, 3, UnitRank::PATHETIC, 999, 0.84, 1,
         1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        EXPECT_EQ(c.data->unit_type, c.type);
        EXPECT_EQ(c.data->level, c.level);
        EXPECT_EQ(c.data->rank, c.rank);
        EXPECT_EQ(c.data->max_health, c.health);
        EXPECT_EQ(c.data->current_health, c.health);
        EXPECT_NEAR(c.data->max_stagger, c.max_stagger, 1e-12);
        EXPECT_EQ(c.data->get_skill_list().size(), c.skills);
        EXPECT_EQ(count_base(c.data->get_skill_list()), c.base_skills);
        EXPECT_EQ(c.data->is_immortal, c.immortal);
        // The `immortal` column serves twice: in these presets a unit that cannot die has no AI
        // either, and the others have both off.
        EXPECT_EQ(c.data->no_ai, c.immortal);
    }
    const UnitDataRef& npc = cases[0].data;
    EXPECT_EQ(npc->job_id, 0);
    EXPECT_EQ(npc->map_task_tags, (std::vector<std::string>{"sweep", "chat"}));
    EXPECT_EQ(npc->anchor_positions.size(), 1u);
    EXPECT_EQ(npc->wander_polygon_points.size(), 3u);
    EXPECT_EQ(npc->dialogue_id, "greeter");
    EXPECT_EQ(cases[2].data->job_id, 1);
}

// The hero and merc files copy the record's same-named fields; a record read back equals the one saved.
TEST_F(PresetFixture, RecordFilesCarryTheStoredFields) {
    auto hero = UnitDataFactory::hero(3, 1, 6, UnitStatArchetype::SPIRIT);
    hero->id = 4;
    hero->rank = UnitRank::LESSER;
    // The factory leaves maximum health at 0, so the record is balanced before it is saved. The
    // values set after this call are the test's own and cannot be overwritten by it.
    BalanceGlob::get().balance_data(*hero);
    hero->xp = 40;
    hero->current_health = 31;
    hero->add_passive_id("PRECISE");
    GearDef boots;
    hero->equip_gear(boots.set_values("light_boots", "Light Boots", UnitGearSlot::FEET));
    // Resist, immortality and the id of 4 are given values other than the default so that the loop
    // can show they are not carried over.
    hero->resist = 2;
    hero->is_immortal = true;

    struct Case {
        const char* file;
        std::shared_ptr<SaveFileSerializer> serializer;
        bool passives;
    };
    const Case cases[] = {{"hero", std::make_shared<HeroDataSerializer>(), true},
                          {"merc", std::make_shared<MercDataSerializer>(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The serializer is pointed at the hero to take the values in, then at a new record to
        // give them out. The order matters: the second call hands over what the first one stored.
        c.serializer->variable_object = SaveOwner::of_shared(hero);
        c.serializer->set_vars_from_object();
        auto loaded = std::make_shared<UnitData>();
        c.serializer->variable_object = SaveOwner::of_shared(loaded);
        ASSERT_TRUE(c.serializer->set_object_vars_from_file());

        EXPECT_EQ(loaded->job_id, 3);
        EXPECT_EQ(loaded->unit_id, 1);
        EXPECT_EQ(loaded->level, 6);
        EXPECT_EQ(loaded->rank, UnitRank::LESSER);
        EXPECT_EQ(loaded->xp, 40);
        EXPECT_EQ(loaded->skill_map, hero->skill_map);
        EXPECT_EQ(loaded->gear, hero->gear);
        EXPECT_EQ(loaded->current_health, 31);
        EXPECT_EQ(loaded->max_health, hero->max_health);
        EXPECT_DOUBLE_EQ(loaded->max_stagger, hero->max_stagger);
        EXPECT_EQ(loaded->stat_points, hero->stat_points);
        EXPECT_EQ(loaded->stats, hero->stats);
        // The merc file leaves out passives and the stat archetype, so those two come back as
        // defaults, while the other stored fields match for both files.
        EXPECT_EQ(loaded->passives, c.passives ? hero->passives : std::vector<std::string>{});
        EXPECT_EQ(loaded->stat_archetype,
                  c.passives ? UnitStatArchetype::SPIRIT : UnitStatArchetype::BALANCED);
        // Everything else starts at its default; the loader gives the id and the type.
        EXPECT_EQ(loaded->id, 0);
        EXPECT_EQ(loaded->resist, 0);
        EXPECT_FALSE(loaded->is_immortal);
    }
}

}  // namespace
}  // namespace quib
