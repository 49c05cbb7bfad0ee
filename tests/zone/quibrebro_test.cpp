/*
 * Checks a configurable test fight: how its configuration is written to and read from a file, how
 * skill names find their library, how heroes and mercenaries are built from it, and what the arena
 * script changes while it exists. The fixture sets up a service world with a mercenary system and
 * deletes any saved configuration, so a test starts from the built-in fights. The configuration
 * keeps enumerations as integers in memory, while the file holds their names. The last test needs
 * no world and checks the preset mercenary by itself.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "main/battle/battle_glob.h"
#include "main/job/job_glob.h"
#include "main/merc/merc_glob.h"
#include "main/merc/merc_system.h"
#include "main/save/save_glob.h"
#include "main/skill/skill_glob.h"
#include "main/zone/zones/debug_zone/quibrebro_script.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

using J = JobGlob::Job;

class QuibrebroTest : public ::testing::Test {
protected:
    // A file left by an earlier test would replace the built-in fights. The error code is ignored
    // because having no file to delete is normal.
    QuibrebroTest() {
        mercs = world.main->create_child<MercSystem>();
        mercs->set_name(MercSystem::NodeName);
        std::error_code ec;
        std::filesystem::remove(eng::user_path(QuibrebroScript::ConfigFileName), ec);
    }
    ServiceWorld world;
    // Belongs to the world's main node; this is only a pointer for the tests to read it through.
    MercSystem* mercs = nullptr;
};

// Loading runs through five states in turn: no file, a full file, one with gaps, one with an
// excessive level and one of the wrong shape. The same reader is kept from the second state on, so
// what one load leaves behind is what the next one has to replace.
TEST_F(QuibrebroTest, TheConfigurationFileRoundTripsAndFillsWhatItLacks) {
    QuibrebroScript script;
    const eng::Dictionary built_in = script.fight_config;
    script.load_fight_config_from_file();
    EXPECT_EQ(script.fight_config, built_in) << "no file: the built-in fights stay";

    script.save_fight_config_to_file();
    const std::string text = *eng::read_file_text(eng::user_path(QuibrebroScript::ConfigFileName));
    EXPECT_NE(text.find("\"JESTER\""), std::string::npos) << "the file names the enumeration members";
    QuibrebroScript reread;
    // Emptied first, so that equality afterwards can only come from the file and not from the
    // built-in values.
    reread.fight_config = eng::Dictionary();
    reread.load_fight_config_from_file();
    EXPECT_EQ(reread.fight_config, built_in);

    const std::string partial =
        R"({"foes": [{"foe_id": "BEAKER", "name": "B", "level": 2, "rank": "WEAK"}]})";
    eng::write_file_atomic(eng::user_path(QuibrebroScript::ConfigFileName),
                           std::vector<uint8_t>(partial.begin(), partial.end()));
    reread.load_fight_config_from_file();
    // A list missing from the file becomes empty; the heroes read by the load before don't linger.
    EXPECT_TRUE(reread.fight_config.get("heroes").as_array().empty());
    const eng::Dictionary foe = reread.fight_config.get("foes").as_array()[0].as_dictionary();
    // The foe gives no job and no loadout flag, so these are the fallbacks, while its rank name
    // has been turned into the integer.
    EXPECT_EQ(foe.get("job"), eng::Variant(static_cast<int>(J::BANDIT)));
    EXPECT_EQ(foe.get("use_loadout"), eng::Variant(false));
    EXPECT_EQ(foe.get("rank"), eng::Variant(static_cast<int>(UnitRank::WEAK)));

    // A level past the game's range is read as the highest level, so balancing it stays bounded.
    const std::string huge = R"({"heroes": [{"job": "MONK", "level": 4000000000, "rank": "ELITE"}]})";
    // The number is beyond a signed 32-bit integer's 2147483647, so it has to be limited before it
    // is narrowed to one.
    eng::write_file_atomic(eng::user_path(QuibrebroScript::ConfigFileName),
                           std::vector<uint8_t>(huge.begin(), huge.end()));
    reread.load_fight_config_from_file();
    EXPECT_EQ(reread.fight_config.get("heroes").as_array()[0].as_dictionary().get("level"),
              eng::Variant(BalanceGlob::MaxLevel));

    // Valid JSON, but an array at the top where an object is expected.
    const std::string broken = "[1, 2]";
    eng::write_file_atomic(eng::user_path(QuibrebroScript::ConfigFileName),
                           std::vector<uint8_t>(broken.begin(), broken.end()));
    eng::LogCapture log;
    const eng::Dictionary before = reread.fight_config;
    reread.load_fight_config_from_file();
    EXPECT_EQ(reread.fight_config, before) << "a file that holds no object changes nothing";
}

TEST_F(QuibrebroTest, SkillNamesAreFiledUnderTheJobThenBaseThenAnyLibrary) {
    const int bandit = static_cast<int>(J::BANDIT);
    EXPECT_EQ(QuibrebroScript::resolve_skill_library("backstab", bandit), bandit);
    // Asked for a bandit, but the skill is filed under the base library, the second place
    // searched.
    EXPECT_EQ(QuibrebroScript::resolve_skill_library("pierce", bandit), SkillGlob::BaseSkillIndex);
    // In neither the bandit's nor the base library, so the search through the other jobs finds it.
    EXPECT_EQ(QuibrebroScript::resolve_skill_library("bullforce", bandit), static_cast<int>(J::BRUTE));
    eng::LogCapture log;
    // An unknown name still gives a usable index, the base library's, and is named in the log.
    EXPECT_EQ(QuibrebroScript::resolve_skill_library("no_such_skill", bandit), SkillGlob::BaseSkillIndex);
    EXPECT_TRUE(log.contains("no_such_skill"));
}

// Unit ids run on from 1 through the heroes and then the mercenaries. Adding a third hero
// therefore moves the mercenary to 4, and the loadout lists all four in that order.
TEST_F(QuibrebroTest, TheFightsBuildTheHeroesThenTheMercsFromOne) {
    eng::Dictionary config = QuibrebroScript::default_fight_config();
    eng::Array heroes = config.get("heroes").as_array();
    heroes.push_back(eng::Dictionary{{"job", static_cast<int>(J::RANGER)},
                                     {"level", 3},
                                     {"rank", static_cast<int>(UnitRank::LESSER)},
                                     {"skills", eng::Array()}});
    // The array was taken out into a local, so it is put back for the change to reach the
    // configuration.
    config.set("heroes", heroes);
    QuibrebroScript::apply_fight_config_to_systems(config);
    EXPECT_EQ(world.party->available_heroes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(world.party->available_mercs, std::vector<int>{4});
    EXPECT_EQ(world.party->loadout, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(world.party->active_unit_id, 1);
    auto jester = world.heroes->available_hero_data.at(1);
    EXPECT_EQ(jester->job_id, static_cast<int>(J::JESTER));
    EXPECT_EQ(jester->level, 5);
    EXPECT_EQ(jester->rank, UnitRank::RENOWNED);
    EXPECT_EQ(jester->stat_archetype, UnitStatArchetype::TRICKSTER);
    EXPECT_EQ(jester->get_skill_list().size(), 5u);
    EXPECT_EQ(world.heroes->available_hero_data.at(3)->companion_id, "tiger_placeholder");
    EXPECT_FALSE(world.heroes->available_hero_data.at(3)->get_skill_list().empty())
        << "random starting skills";
    auto sellsword = mercs->available_merc_data.at(4);
    EXPECT_EQ(sellsword->unit_type, UnitType::MERC);
    EXPECT_EQ(sellsword->rank, UnitRank::RENOWNED);
    // Building the units also saves them, in files named by kind and id.
    for (const char* file : {"hero1.quibsave", "hero3.quibsave", "merc4.quibsave"})
        EXPECT_TRUE(eng::file_exists(SaveGlob::get().get_active_slot_file(file))) << file;
}

TEST_F(QuibrebroTest, WhileTheArenaStandsBattlesAddNoFatigueAndALostOneRevivesTheFallen) {
    UnitRoot* hero = world.spawn_hero(1, 0, 20);
    // Dead before the arena stands, so the revival below can come only from the defeat.
    hero->get_unit_info()->set_to_dead();
    auto* script = world.main->create_child<QuibrebroScript>();
    script->_on_base_map_ready();
    // Made ready a second time on purpose: a second connection to the defeat signal would revive
    // the hero twice.
    script->_on_base_map_ready();
    EXPECT_TRUE(BalanceGlob::get().fatigue_disabled());
    int revivals = 0;
    hero->get_unit_info()->revived.connect(world.main, [&] { ++revivals; });
    BattleGlob::get().battle_defeated.emit();
    EXPECT_FALSE(hero->get_unit_info()->is_dead);
    EXPECT_EQ(hero->get_unit_info()->current_health, 1);
    EXPECT_EQ(revivals, 1) << "a map made ready twice revives once";

    // Freeing the script must undo both effects, which act on shared services that outlive it.
    script->free();
    EXPECT_FALSE(BalanceGlob::get().fatigue_disabled());
    hero->get_unit_info()->set_to_dead();
    BattleGlob::get().battle_defeated.emit();
    EXPECT_TRUE(hero->get_unit_info()->is_dead) << "a defeat away from the arena revives no one";
}

TEST(MercRoster, ASellswordIsAFifthLevelBanditWithItsThreeSkills) {
    auto data = MercGlob::create_preset_data(MercGlob::Merc::SELLSWORD);
    EXPECT_EQ(data->unit_type, UnitType::MERC);
    EXPECT_EQ(data->level, 5);
    EXPECT_EQ(data->job_id, static_cast<int>(J::BANDIT));
    // Entries pair a library with a skill; only backstab comes from the bandit's own, the other
    // two from the base library.
    EXPECT_EQ(data->get_skill_list(),
              (std::vector<std::string>{"bandit|backstab", "base|pierce", "base|sting"}));
}

}  // namespace
}  // namespace quib::test
