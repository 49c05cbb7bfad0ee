// Slot files written by hand as a damaged disk or a hostile player would: each loads in bounded
// time, with the values the game can have and a line naming what was put right.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "main/save/save_file_format.h"
#include "main/save/save_glob.h"
#include "main/save/save_slot.h"
#include "main/skill/skill_glob.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

// Encodes the entries properly and writes them under the active slot, so the loaders meet a
// well-formed file with bad values inside. A failed ASSERT leaves just this helper: the failure is
// recorded, but the calling test runs on.
void write_slot_file(const std::string& name, const std::vector<save_format::Entry>& entries) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(save_format::encode_save_file(0, entries, bytes, error)) << error;
    ASSERT_TRUE(eng::write_file_atomic(SaveGlob::get().get_active_slot_file(name), bytes));
}

// The upper end is left out: ints(0, 3) gives 0, 1, 2 and ints(-5, -4) gives the single value -5.
// An empty range gives an empty array.
eng::Array ints(int from, int to) {
    eng::Array out;
    for (int i = from; i < to; ++i) out.push_back(int64_t(i));
    return out;
}

TEST(HostileRecords, AHeroFileIsHeldToWhatAHeroCanHave) {
    ServiceWorld world;
    eng::Dictionary skill_map;
    const std::string pierce = SkillGlob::make_skill_key(SkillGlob::BaseSkillIndex, "pierce");
    // Two kinds of bad entry: a real skill with an impossible copy count, which stays and is held
    // at 99, and a key of 10,002 characters, which is dropped.
    skill_map.set(pierce, int64_t(INT_MAX));
    skill_map.set("6:" + std::string(10000, 'x'), int64_t(1));
    eng::Array passives;
    // Twenty thousand entries hold just three different names, so the duplicates must collapse to
    // passive0, passive1 and passive2. The 1 MiB name added after them is the one name the warning
    // reports.
    for (int i = 0; i < 20000; ++i) passives.push_back(eng::StringName(eng::strf("passive%d", i % 3)));
    passives.push_back(std::string(1 << 20, 'p'));
    // The NaN matters because it compares false with every number, so a plain check for "below 0"
    // or "above the limit" would let it through. The sound max_health of 40 leaves current_health
    // as the one bad health value.
    write_slot_file("hero1.quibsave", {{"job_id", int64_t(99)},
                                       {"level", int64_t(INT_MAX)},
                                       {"rank", int64_t(99)},
                                       {"xp", int64_t(-5)},
                                       {"skill_map", skill_map},
                                       {"passives", passives},
                                       {"current_health", int64_t(-1)},
                                       {"max_health", int64_t(40)},
                                       {"max_stagger", std::numeric_limits<double>::quiet_NaN()},
                                       {"stat_archetype", int64_t(-3)}});
    // The hero list decides which hero files are loaded, so 1 must be on it before the units are
    // made. The log capture also has to be open by then, or the warnings checked below would be
    // missed.
    world.party->available_heroes = {1};
    eng::LogCapture log;
    world.heroes->create_unit_data_instances();
    ASSERT_EQ(world.heroes->available_hero_data.count(1), 1u);
    const UnitData& hero = *world.heroes->available_hero_data.at(1);
    // Values that pick from a set fall back to a fixed choice: job 99 becomes 0, rank 99 PATHETIC,
    // archetype -3 BALANCED. Amounts are held at a bound instead: level at MaxLevel, xp -5 at 0.
    EXPECT_EQ(hero.job_id, 0);
    EXPECT_EQ(hero.level, BalanceGlob::MaxLevel);
    EXPECT_EQ(hero.rank, UnitRank::PATHETIC);
    EXPECT_EQ(hero.stat_archetype, UnitStatArchetype::BALANCED);
    EXPECT_EQ(hero.xp, 0);
    EXPECT_EQ(hero.current_health, 0);
    EXPECT_EQ(hero.max_stagger, 0.0);
    EXPECT_EQ(hero.passives, (std::vector<std::string>{"passive0", "passive1", "passive2"}));
    ASSERT_EQ(hero.skill_map.size(), 1u);
    EXPECT_EQ(hero.skill_map[0].first, pierce);
    EXPECT_EQ(hero.skill_map[0].second, 99);
    for (const char* line : {"hero1.quibsave: level", "hero1.quibsave: job_id 99", "current_health -1",
                             "'rank' (int) does not fit", "skill_map: copy counts", "passives: 1 name(s)"})
        EXPECT_TRUE(log.contains(line, eng::LogLevel::WARNING)) << line;
}

TEST(HostileRecords, AChiefFileIsHeldToWhatTheChiefCanHave) {
    ServiceWorld world;
    eng::Array cards;
    // With the 1,000 generated names this makes 1,001 cards, the number the loadout warning has to
    // give.
    cards.push_back("no such card");
    for (int i = 0; i < 1000; ++i) cards.push_back(eng::strf("card%d", i));
    write_slot_file("chief.quibsave",
                    {{"save_loadout", cards},
                     {"battle_gadgets", ints(90, 100)},
                     {"field_gadgets", ints(-5, -4)},
                     {"gadget_library", ints(-2, 9)},
                     {"active_battle_slot", int64_t(7)},
                     {"token_dict", eng::Dictionary{{int64_t(40), int64_t(1)}, {int64_t(1), int64_t(-2)}}},
                     {"hand_size", int64_t(INT_MAX)},
                     {"chief_level", int64_t(0)},
                     {"renown", int64_t(INT_MIN)},
                     {"max_renown", int64_t(50)},
                     {"chief_type", int64_t(99)}});
    eng::LogCapture log;
    world.chief->load_from_save();
    const ChiefSystem& chief = *world.chief;
    EXPECT_TRUE(chief.loadout.empty()) << "no library holds these cards";
    // Slot lists keep their fixed length whatever the file held: ten unknown ids or a single
    // negative one both end as GadgetSlotCount entries of -1.
    EXPECT_EQ(chief.battle_gadgets, std::vector<int>(ChiefSystem::GadgetSlotCount, -1));
    EXPECT_EQ(chief.field_gadgets, std::vector<int>(ChiefSystem::GadgetSlotCount, -1));
    // The file listed -2 to 8; the ids -2, -1, 7 and 8 fall away and the known 0 to 6 stay in
    // order.
    EXPECT_EQ(chief.gadget_library, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(chief.active_battle_slot, ChiefSystem::GadgetSlotCount - 1);
    // Token type 40 goes together with its count, while type 1 is known and stays, with its -2
    // raised to 0.
    EXPECT_EQ(chief.token_dict.count(40), 0u);
    EXPECT_EQ(chief.token_dict.at(1), 0) << "a count below 0 is held at 0";
    EXPECT_EQ(chief.hand_size, ChiefSystem::MaxHandSize);
    EXPECT_EQ(chief.chief_level, 1);
    EXPECT_EQ(chief.renown, 0);
    EXPECT_EQ(chief.max_renown, 50);
    EXPECT_EQ(chief.chief_type, ChiefGlob::ChiefType::GHOSTLY_GAMBLER);
    for (const char* line :
         {"chief library has no card 'no such card'; it is left out", "1001 cards in the loadout",
          "battle_gadgets held unknown", "token count -2", "hand_size 2147483647", "renown -2147483648",
          "token type 40", "'chief_type' (int) does not fit"})
        EXPECT_TRUE(log.contains(line, eng::LogLevel::WARNING)) << line;
}

TEST(HostileRecords, ListedIdentifiersAreCheckedBeforeAnyFileIsReadForThem) {
    ServiceWorld world;
    // This makes 20,003 ids from -3 to 19,999, and the second 5 brings them to 20,004. The warning
    // below counts 18,980 left out, which leaves 1,024 kept.
    eng::Array heroes = ints(-3, 20000);
    heroes.push_back(int64_t(5));
    write_slot_file(
        "party.quibsave",
        {{"available_heroes", heroes}, {"loadout", ints(0, 3)}, {"pending_hero_id", int64_t(-7)}});
    // Of these 20,000 ids from -10,000 to 9,999, acts 1 to 5 are kept, hence "19995 of 20000" in
    // the log.
    write_slot_file("act.quibsave", {{"visited_act_ids", ints(-10000, 10000)}});
    eng::Array zones;
    // Read in file order with the first of each kept, 1, 1, 0, 1 becomes zone 1 (IMPERIUM_PRISON)
    // and then zone 0 (DEBUG_ZONE).
    for (int64_t z : {1, 1, 0, 1}) zones.push_back(z);
    // The explicit length 9 keeps the zero byte and the ".png" behind it; built from the literal
    // alone, the string would end at "cell". The other name is the one whose 12 characters the
    // warning counts.
    write_slot_file("zone.quibsave", {{"visited_zones", zones},
                                      {"current_zone", int64_t(99)},
                                      {"current_map", "../../../etc"},
                                      {"last_map", std::string("cell\0.png", 9)}});
    eng::LogCapture log;
    world.party->load_from_save();
    world.act->load_from_save();
    world.zone->load_from_save();
    EXPECT_EQ(world.party->available_heroes.size(), PartySystem::MaxListedUnits);
    EXPECT_EQ(world.party->available_heroes.front(), 1);
    // Id 0 is not accepted for a hero, so 0, 1, 2 loads as 1, 2, and the list above begins at 1.
    EXPECT_EQ(world.party->loadout, (std::vector<int>{1, 2}));
    EXPECT_EQ(world.party->pending_hero_id, 0);
    EXPECT_EQ(world.act->visited_act_ids, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(world.act->act_data_array.size(), 5u);
    EXPECT_EQ(world.zone->visited_zones, (std::vector<Zone>{Zone::IMPERIUM_PRISON, Zone::DEBUG_ZONE}));
    EXPECT_EQ(world.zone->current_zone, Zone::DEBUG_ZONE);
    // A refused map name is emptied as a whole, not trimmed to an acceptable part such as "cell".
    EXPECT_TRUE(world.zone->current_map.empty());
    EXPECT_TRUE(world.zone->last_map.empty());
    for (const char* line :
         {"party file: 18980 identifier(s) of available_heroes", "act file: 19995 of 20000",
          "'current_zone' (int) does not fit", "map name of 12 characters names no map"})
        EXPECT_TRUE(log.contains(line, eng::LogLevel::WARNING)) << line;
    // Only the kept acts and zones had files to look for: far fewer lines than listed ids.
    EXPECT_LT(log.count(eng::LogLevel::ERROR), 20u);
}

TEST(HostileRecords, AMapNameFromAFileNeverLeavesTheZonesFolder) {
    struct Case {
        Zone zone;
        std::string map;
        const char* line;
    };
    // The rows cover a climb out of the folder, a climb hidden behind a zero byte (length 10 keeps
    // it in the string), a name refused for its 65 letters alone, and an unknown zone paired with
    // an ordinary name.
    const Case cases[] = {
        {Zone::DEBUG_ZONE, "../../main", "is no map name"},
        {Zone::DEBUG_ZONE, std::string("cell\0/../x", 10), "is no map name"},
        {Zone::DEBUG_ZONE, std::string(65, 'a'), "is no map name"},
        {static_cast<Zone>(99), "quibrebro", "zone 99 is no zone of the game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        eng::LogCapture log;
        std::unique_ptr<Map> map = ZoneGlob::create_map(c.zone, c.map);
        // A refusal still hands back a map object; what tells it apart from a success here is the
        // error line.
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(log.contains(c.line, eng::LogLevel::ERROR));
    }
}

TEST(HostileRecords, ASlotNameIsCutToTheNameFieldsLengthWithoutSplittingACharacter) {
    ServiceWorld world;
    auto slot = SaveSlot::make(2);
    // An odd first byte puts every byte-counted cut inside a two-byte "é".
    std::string name = "a";
    // Counting starts at 1 because the "a" is already the first character, so the name comes to
    // exactly MaxNameChars characters.
    for (size_t i = 1; i < SaveSlot::MaxNameChars; ++i) name += "é";
    const std::string kept = name;
    for (int i = 0; i < 40; ++i) name += "é";
    // The helper resolves the path in the slot folder itself, so it gets the bare file name. The
    // tail of 1 MiB makes the stored name far longer than the field.
    write_slot_file(slot->file_path().filename().string(), {{"save_name", name + std::string(1 << 20, 'z')}});
    eng::LogCapture log;
    slot->load_from_file();
    // The kept name has MaxNameChars characters but 2 * MaxNameChars - 1 bytes, so a limit counted
    // in bytes would fail here.
    EXPECT_EQ(slot->save_name, kept);
    EXPECT_TRUE(log.contains("slot name of", eng::LogLevel::WARNING));

    // Bytes that start no character cannot hide a long name from the cut: they join the character before
    // them, which is left out whole.
    write_slot_file(slot->file_path().filename().string(),
                    {{"save_name", "ab" + std::string(1 << 20, '\x80')}});
    // The slot object is used again, so this load also has to replace the longer name read above.
    slot->load_from_file();
    EXPECT_EQ(slot->save_name, "a");
}

// The characters U+first, U+first+1, … as UTF-8.
std::string utf8_run(char32_t first, size_t count) {
    std::string out;
    for (char32_t c = first; c < first + count; ++c) {
        // The first byte shows the length of the character, and each later byte carries six bits
        // on top of 0x80. U+0410 gives D0 90, U+0915 gives E0 A4 95 and U+20000 gives F0 A0 80 80.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

TEST(HostileRecords, AFullLengthSlotNameOfAnyScriptComesBackWhole) {
    ServiceWorld world;
    // One script for each UTF-8 length, so a limit that counted bytes would pass the Latin row and
    // cut the other three.
    const struct {
        const char* script;
        char32_t first;
    } cases[] = {
        {"Latin, one byte each", U'A'},
        {"Cyrillic, two bytes each", U'\u0410'},
        {"Devanagari, three bytes each", U'\u0915'},
        {"Han extension B, four bytes each", U'\U00020000'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string name = utf8_run(c.first, SaveSlot::MaxNameChars);
        auto slot = SaveSlot::make(2);
        ASSERT_TRUE(slot->name_new_save(name));
        EXPECT_EQ(slot->save_name, name);
        eng::LogCapture log;
        // A fresh slot object proves that the name comes from the file written by name_new_save
        // and not from memory.
        auto read = SaveSlot::make(2);
        read->load_from_file();
        EXPECT_EQ(read->save_name, name) << "the next load keeps every character";
        // A name that exactly fills the field must not be reported as cut, which guards against a
        // limit that is off by one.
        EXPECT_FALSE(log.contains("slot name of"));

        // One character more than the field takes loses that character only.
        ASSERT_TRUE(slot->name_new_save(utf8_run(c.first, SaveSlot::MaxNameChars + 1)));
        // Both runs start at the same character, so the longer one without its last character
        // equals the full-length name.
        EXPECT_EQ(slot->save_name, name);
    }
}

}  // namespace
}  // namespace quib::test
