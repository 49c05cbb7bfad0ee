/*
 * Checks the save files against the systems and records that own their data. A serializer is made
 * for each kind of file and bound to its owner, then its saved fields are compared with that owner
 * or carried through a file on disk. The fixture puts the save system on slot 2 and adds the game
 * systems before each test. Owners and serializers are compared as whole maps of field name to
 * value, so one differing field is enough to fail. The later tests pin the kinds, paths, versions
 * and field order that saved files rest on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/log.h"
#include "main/act/act_files.h"
#include "main/act/act_system.h"
#include "main/chief/chief_file.h"
#include "main/chief/chief_system.h"
#include "main/foe/foe_file.h"
#include "main/foe/foe_system.h"
#include "main/party/party_file.h"
#include "main/party/party_system.h"
#include "main/party/reward.h"
#include "main/quest/quest_file.h"
#include "main/quest/quest_system.h"
#include "main/rng/rng_system.h"
#include "main/save/save_glob.h"
#include "main/save/save_system.h"
#include "main/save/serializers/record_serializers.h"
#include "main/save/serializers/system_serializers.h"
#include "main/unit/unit_data.h"
#include "main/zone/zone_data.h"
#include "main/zone/zone_files.h"
#include "main/zone/zone_system.h"
#include "tests/save/save_test_support.h"

// The save files against the game's own systems and records, not stand-ins.

namespace quib::save_test {
namespace {

using Snapshot = std::map<std::string, eng::Variant>;

// The owner's values under the serializer's saved field names.
Snapshot owner_values(const SaveFileSerializer& serializer) {
    Snapshot out;
    eng::FieldAccess owner = serializer.variable_object.fields();
    for (const eng::FieldInfo* f : serializer.saved_fields()) {
        const std::string& name = f->name.str();
        // A saved field the owner lacks gets a marker text instead of being skipped, so the
        // comparison fails and prints the name of that field.
        out[name] = owner.has_field(name) ? owner.get(name) : eng::Variant("<not on the owner>");
    }
    return out;
}

// Takes the values the serializer itself holds, under the same names as owner_values, so the two
// maps are equal exactly when each saved field agrees. On a serializer that has neither loaded nor
// saved, these are the defaults.
Snapshot serializer_values(const SaveFileSerializer& serializer) {
    Snapshot out;
    for (const eng::FieldInfo* f : serializer.saved_fields())
        out[f->name.str()] = serializer.get_saved(f->name.str());
    return out;
}

// Starts each test with fresh systems, and lets a test replace the game systems halfway through
// while the save system, and with it the chosen slot, stays in place.
class SystemFilesTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        save = add_system<SaveSystem>();
        // The slot2 folder in the expected paths below comes from this number, so the two have to
        // change together.
        save->active_save_slot = 2;
        add_game_systems();
    }
    // The root scene's systems under the names their classes carry, each fresh.
    void add_game_systems() {
        chief = named<ChiefSystem>();
        party = named<PartySystem>();
        foe = named<FoeSystem>();
        zone = named<ZoneSystem>();
        rng = named<RNGSystem>();
        act = named<ActSystem>();
        quest = named<QuestSystem>();
    }
    // Frees the game nodes but leaves save alone. The pointers are stale afterwards until
    // add_game_systems gives them new nodes, so the two are called back to back.
    void free_game_systems() {
        for (eng::Node* n : std::initializer_list<eng::Node*>{chief, party, foe, zone, rng, act, quest})
            n->free();
    }
    template <class T>
    T* named() {
        T* node = add_system<T>();
        node->set_name(T::NodeName);
        return node;
    }

    SaveSystem* save = nullptr;
    ChiefSystem* chief = nullptr;
    PartySystem* party = nullptr;
    FoeSystem* foe = nullptr;
    ZoneSystem* zone = nullptr;
    RNGSystem* rng = nullptr;
    ActSystem* act = nullptr;
    QuestSystem* quest = nullptr;
};

// The kinds whose owner is one of the fixture's game systems. Kinds for records, such as HERO_DATA
// and ZONE_DATA, need an owner bound by hand and are tested apart.
constexpr int SystemKinds[] = {SaveGlob::CHIEF, SaveGlob::PARTY, SaveGlob::FOE,  SaveGlob::ZONE,
                               SaveGlob::RNG,   SaveGlob::ACT,   SaveGlob::QUEST};

// A missing or damaged file must give a fresh, playable state: each serializer's defaults are
// exactly what a new owner starts with.
TEST_F(SystemFilesTest, EverySerializersDefaultsAreAFreshOwnersValues) {
    for (int kind : SystemKinds) {
        SCOPED_TRACE(SaveGlob::FileKeys[kind]);
        auto serializer = SaveGlob::get().serializer_by_id(kind);
        ASSERT_TRUE(serializer->variable_object);
        EXPECT_EQ(owner_values(*serializer), serializer_values(*serializer));
    }

    // One unit serves both serializers; nothing is loaded into it, so the merc comparison still
    // sees a fresh unit.
    auto hero = std::make_shared<UnitData>();
    HeroDataSerializer hero_file;
    // A record serializer has no owner until set_var_sys binds one, so the call has to come before
    // its values are read.
    ASSERT_TRUE(hero_file.set_var_sys(hero));
    EXPECT_EQ(owner_values(hero_file), serializer_values(hero_file));
    MercDataSerializer merc_file;
    ASSERT_TRUE(merc_file.set_var_sys(hero));
    EXPECT_EQ(owner_values(merc_file), serializer_values(merc_file));

    ZoneData zone_data(Zone::IMPERIUM_PRISON);
    ZoneDataSerializer zone_file;
    ASSERT_TRUE(zone_file.set_var_sys(*zone, zone_data));
    EXPECT_EQ(owner_values(zone_file), serializer_values(zone_file));
    ActData act_data;
    ActDataSerializer act_file;
    ASSERT_TRUE(act_file.set_var_sys(*act, act_data));
    EXPECT_EQ(owner_values(act_file), serializer_values(act_file));

    auto slot = SaveSlot::make(0);
    EXPECT_EQ(owner_values(*slot->serializer), serializer_values(*slot->serializer));
    auto global = SaveGlob::get().serializer_by_id(SaveGlob::SAVE);
    EXPECT_EQ(owner_values(*global), serializer_values(*global));
}

// Every system file: the values a game in progress holds, written and read back into new systems.
TEST_F(SystemFilesTest, EverySystemFileRoundTrips) {
    // Each value set from here on must differ from the default of its field, which the writing
    // loop further down checks. A field newly added to one of these serializers therefore needs a
    // value here too, or the test fails.
    chief->save_loadout = {"amp_up", "expose"};
    chief->battle_gadgets = {2, -1, -1, 1};
    chief->field_gadgets = {-1, 3, -1, -1};
    chief->gadget_library = {1, 2, 3};
    chief->active_battle_slot = 3;
    chief->active_field_slot = 1;
    chief->token_dict = {{0, 2}, {3, 1}};
    chief->hand_size = 5;
    chief->defeated_hp_heal = 0.45;
    chief->chief_level = 4;
    chief->renown = 37;
    chief->max_renown = 140;
    chief->chief_type = static_cast<ChiefGlob::ChiefType>(1);
    // The reward is handed over to the chief and is saved under the name pending_reward. After the
    // load it is found again as current_reward, with the 30 xp given here.
    auto won = std::make_unique<Reward>();
    won->add_xp(30);
    won->add_token(1, 2);
    chief->register_reward(std::move(won));

    party->available_heroes = {1, 2};
    party->available_mercs = {3};
    party->loadout = {2, 1};
    party->active_unit_id = 2;
    party->next_unit_id = 4;
    party->pending_hero_id = 3;
    party->split_active = true;
    party->split_assignments = {{1}, {2, 3}};
    party->split_active_route = 1;
    party->split_route_completed = {true, false};

    foe->foes_slain = 12;

    zone->last_map = "cell";
    zone->current_map = "yard";
    zone->last_zone = Zone::IMPERIUM_PRISON;
    zone->current_zone = Zone::IMPERIUM_PRISON;
    zone->visited_zones = {Zone::DEBUG_ZONE, Zone::IMPERIUM_PRISON};
    zone->menu_info = eng::Dictionary{{"menu_id", 0}, {"option", 2}, {"location", "gate"}};
    zone->bonfire_save_zone = 1;
    zone->bonfire_save_map = "yard";
    zone->bonfire_save_id = "fire_1";

    rng->seed_values = {11, 22};
    rng->state_values = {33, 44};

    act->visited_act_ids = {1, 2};

    quest->acquired_save = eng::Array{eng::Dictionary{{"def_id", eng::StringName("escape")},
                                                      {"state", 1},
                                                      {"current_objective_index", 2},
                                                      {"counters", eng::Dictionary{{"keys", 1}}},
                                                      {"acquired_day", 3},
                                                      {"acquired_total_day", 5},
                                                      {"is_pinned", true}}};
    quest->tracked_quest_id = eng::StringName("escape");
    quest->pinned_daily_id = eng::StringName("daily_rats");
    quest->last_daily_roll_total_day = 6;

    std::map<int, Snapshot> written;
    for (int kind : SystemKinds) {
        SCOPED_TRACE(SaveGlob::FileKeys[kind]);
        auto serializer = SaveGlob::get().serializer_by_id(kind);
        written[kind] = owner_values(*serializer);
        // Every field is away from its default, so every field is shown to survive.
        Snapshot defaults = serializer_values(*serializer);
        // The defaults were read before the save, while the new serializer still held them. For
        // FOE, foes_slain is 12 in written and must not be 12 in defaults. Both maps carry the
        // same names, so defaults[name] finds an entry and does not insert an empty one.
        for (const auto& [name, value] : written[kind]) EXPECT_NE(value, defaults[name]) << name;
        ASSERT_TRUE(SaveGlob::get().save_from_object_via_serializer(*serializer));
        EXPECT_TRUE(eng::file_exists(user_dir() / "slot2" / serializer->file_location.filename()));
    }

    // New systems hold their starting values, which the loop above showed to differ from the
    // written ones. A match after loading can then come from the files alone.
    free_game_systems();
    add_game_systems();
    // Capturing starts after the swap, so the count below covers the loading and nothing before
    // it.
    eng::LogCapture log;
    for (int kind : SystemKinds) {
        SCOPED_TRACE(SaveGlob::FileKeys[kind]);
        ASSERT_TRUE(SaveGlob::get().load_to_object_from_file_id(kind));
        // Reads the new owner and not the serializer's own copy, so the values are shown to have
        // reached the system.
        EXPECT_EQ(owner_values(*SaveGlob::get().serializer_by_id(kind)), written[kind]);
    }
    EXPECT_EQ(log.count(eng::LogLevel::WARNING) + log.count(eng::LogLevel::ERROR), 0u);
    EXPECT_EQ(chief->token_dict, (std::map<int, int>{{0, 2}, {3, 1}}));
    ASSERT_TRUE(chief->current_reward);
    EXPECT_EQ(chief->current_reward->xp, 30);
    EXPECT_EQ(zone->current_zone, Zone::IMPERIUM_PRISON);
    EXPECT_EQ(party->split_assignments, (std::vector<std::vector<int>>{{1}, {2, 3}}));
}

// The records that outlive a session's nodes: a zone's and an act's data, held by their systems.
TEST_F(SystemFilesTest, ZoneAndActDataRoundTripUnderTheirNumbers) {
    ZoneData zone_data(Zone::IMPERIUM_PRISON);
    // Includes a dictionary keyed by the number 0 and an empty dictionary, two shapes that are
    // easily lost when data goes through a file.
    zone_data.data =
        eng::Dictionary{{"cell", eng::Dictionary{{"door_open", true}}},
                        {"steps", eng::Dictionary{{0, eng::Dictionary{{"progress", eng::Dictionary()}}}}}};
    zone_data.zone_step = 2;
    ZoneDataSerializer zone_file;
    ASSERT_TRUE(zone_file.set_var_sys(*zone, zone_data));
    // The file name joins the kind to the record's number: zonedata1 for this zone, and actdata2
    // below for act_id 2, both in the folder of slot 2.
    EXPECT_EQ(zone_file.file_location, user_dir() / "slot2" / "zonedata1.quibsave");
    ASSERT_TRUE(SaveGlob::get().save_from_object_via_serializer(zone_file));

    ActData act_data;
    // The number is set before set_var_sys, as the file location is checked right after that call
    // and has to contain it. The reading half keeps the same order.
    act_data.act_id = 2;
    act_data.data = eng::Dictionary{{"total_days", 3}, {"day", 2}, {"fatigue", 1}};
    ActDataSerializer act_file;
    ASSERT_TRUE(act_file.set_var_sys(*act, act_data));
    EXPECT_EQ(act_file.file_location, user_dir() / "slot2" / "actdata2.quibsave");
    ASSERT_TRUE(SaveGlob::get().save_from_object_via_serializer(act_file));

    ZoneData zone_back(Zone::IMPERIUM_PRISON);
    // A second handle to the dictionary the record starts with. The check with is_same shows that
    // loading fills this dictionary in place; if a new one were put in the record, held would go
    // on showing the old contents.
    eng::Dictionary held = zone_back.data;
    ZoneDataSerializer zone_reader;
    ASSERT_TRUE(zone_reader.set_var_sys(*zone, zone_back));
    ASSERT_TRUE(SaveGlob::get().load_to_object_from_serializer(zone_reader));
    EXPECT_EQ(zone_back.data, zone_data.data);
    EXPECT_TRUE(held.is_same(zone_back.data));
    EXPECT_EQ(zone_back.zone_step, 2);

    ActData act_back;
    act_back.act_id = 2;
    ActDataSerializer act_reader;
    ASSERT_TRUE(act_reader.set_var_sys(*act, act_back));
    ASSERT_TRUE(SaveGlob::get().load_to_object_from_serializer(act_reader));
    EXPECT_EQ(act_back.data, act_data.data);
}

// Each kind makes its own class with its file where the game looks for it.
TEST_F(SystemFilesTest, EachKindMakesItsSerializerAndFile) {
    struct Case {
        int kind;
        const char* key;
        const char* class_name;
        const char* file;  // beneath the user data folder; empty until bound to a record
    };
    // The rows must follow the numeric order of the kinds, since each is checked against a counter
    // that starts at 0: SAVE is 0, SLOT is 1 and QUEST, the fourteenth row, is 13. Files of a slot
    // sit under slot2, while save and settings lie directly in the user folder.
    const Case cases[] = {
        {SaveGlob::SAVE, "SAVE", "SaveSerializer", "save.quibsave"},
        {SaveGlob::SLOT, "SLOT", "SlotSerializer", ""},
        {SaveGlob::SETTINGS, "SETTINGS", "SettingsSerializer", "settings.quibsave"},
        {SaveGlob::CHIEF, "CHIEF", "ChiefSerializer", "slot2/chief.quibsave"},
        {SaveGlob::PARTY, "PARTY", "PartySerializer", "slot2/party.quibsave"},
        {SaveGlob::HERO_DATA, "HERO_DATA", "HeroDataSerializer", ""},
        {SaveGlob::MERC_DATA, "MERC_DATA", "MercDataSerializer", ""},
        {SaveGlob::FOE, "FOE", "FoeSerializer", "slot2/foe.quibsave"},
        {SaveGlob::ZONE, "ZONE", "ZoneSerializer", "slot2/zone.quibsave"},
        {SaveGlob::ZONE_DATA, "ZONE_DATA", "ZoneDataSerializer", ""},
        {SaveGlob::RNG, "RNG", "RNGSerializer", "slot2/rng.quibsave"},
        {SaveGlob::ACT, "ACT", "ActSerializer", "slot2/act.quibsave"},
        {SaveGlob::ACT_DATA, "ACT_DATA", "ActDataSerializer", ""},
        {SaveGlob::QUEST, "QUEST", "QuestSerializer", "slot2/quest.quibsave"},
    };
    int expected_kind = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.kind, expected_kind++);
        EXPECT_STREQ(SaveGlob::FileKeys[c.kind], c.key);
        auto serializer = SaveGlob::get().serializer_by_id(c.kind);
        EXPECT_EQ(serializer->serializer_class_name(), c.class_name);
        std::filesystem::path expected = *c.file ? user_dir() / c.file : std::filesystem::path();
        EXPECT_EQ(serializer->file_location, expected);
        EXPECT_EQ(serializer->_get_current_version(), c.kind == SaveGlob::PARTY ? 2 : 0);
    }
    // After the loop the counter is 14, so a kind added without a row above fails here.
    EXPECT_EQ(static_cast<int>(SaveGlob::FILES_COUNT), expected_kind);
}

// The names and their order are the file's layout; a renamed field would silently lose its value.
TEST_F(SystemFilesTest, EverySerializerWritesItsFieldsInTheirOrder) {
    // SETTINGS has an empty list because its serializer saves no fields. The merc list lacks
    // passives and stat_archetype and begins with unit_id, where the hero list begins with job_id.
    const std::map<int, std::vector<std::string>> cases = {
        {SaveGlob::SAVE, {"last_selected_slot"}},
        {SaveGlob::SLOT,
         {"save_name", "is_party_select_finished", "last_music_path", "seen_skills", "current_act_index"}},
        {SaveGlob::SETTINGS, {}},
        {SaveGlob::CHIEF,
         {"save_loadout", "battle_gadgets", "field_gadgets", "gadget_library", "active_battle_slot",
          "active_field_slot", "token_dict", "hand_size", "defeated_hp_heal", "chief_level", "renown",
          "max_renown", "chief_type", "pending_reward"}},
        {SaveGlob::PARTY,
         {"available_heroes", "available_mercs", "loadout", "active_unit_id", "next_unit_id",
          "pending_hero_id", "split_active", "split_assignments", "split_active_route",
          "split_route_completed"}},
        {SaveGlob::HERO_DATA,
         {"job_id", "unit_id", "level", "rank", "xp", "skill_map", "passives", "gear", "current_health",
          "max_health", "max_stagger", "stat_points", "stat_archetype", "stats"}},
        {SaveGlob::MERC_DATA,
         {"unit_id", "job_id", "level", "rank", "xp", "skill_map", "gear", "current_health", "max_health",
          "max_stagger", "stat_points", "stats"}},
        {SaveGlob::FOE, {"foes_slain"}},
        {SaveGlob::ZONE,
         {"last_map", "current_map", "last_zone", "current_zone", "visited_zones", "menu_info",
          "bonfire_save_zone", "bonfire_save_map", "bonfire_save_id"}},
        {SaveGlob::ZONE_DATA, {"data", "zone_step"}},
        {SaveGlob::RNG, {"seed_values", "state_values"}},
        {SaveGlob::ACT, {"visited_act_ids"}},
        {SaveGlob::ACT_DATA, {"data"}},
        {SaveGlob::QUEST,
         {"acquired_save", "tracked_quest_id", "pinned_daily_id", "last_daily_roll_total_day"}},
    };
    for (const auto& [kind, names] : cases) {
        SCOPED_TRACE(SaveGlob::FileKeys[kind]);
        std::vector<std::string> declared;
        for (const eng::FieldInfo* f : SaveGlob::get().serializer_by_id(kind)->saved_fields())
            declared.push_back(f->name.str());
        EXPECT_EQ(declared, names);
    }
}

#if defined(QUIB_DEV_CHECKS)
// Built only when QUIB_DEV_CHECKS is defined. The validator is judged by what it logs, so the
// capture has to be in place before the call.
TEST_F(SystemFilesTest, TheGamesSystemsPassTheAlignmentCheck) {
    eng::LogCapture log;
    SaveGlob::get().validate_serializer_alignment();
    EXPECT_FALSE(log.contains("SaveGlob validator")) << "every saved field has its owner field";
}
#endif

}  // namespace
}  // namespace quib::save_test
