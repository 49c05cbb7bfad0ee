#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "main/chief/chief_file.h"
#include "main/party/party_file.h"
#include "main/save/save_glob.h"
#include "main/save/save_system.h"
#include "main/save/serializers/record_serializers.h"
#include "tests/save/save_test_support.h"

namespace quib::save_test {
namespace {

class SerializerTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        system = add_system<SaveSystem>();
        // Has to match the folder in slot_file. No foe or quest system is added below, and the
        // alignment test counts on their absence.
        system->active_save_slot = 1;
        party = add_system<FakePartySystem>();
        chief = add_system<FakeChiefSystem>();
    }
    std::filesystem::path slot_file(const std::string& name) const { return user_dir() / "slot1" / name; }
    // Adds no version entry of its own; a list without one is read as a file from before
    // versioning.
    void write_party(std::initializer_list<std::pair<const char*, eng::Variant>> list) {
        std::vector<uint8_t> bytes;
        for (const auto& [name, value] : list) put_entry(bytes, name, value);
        write_bytes(slot_file("party.quibsave"), bytes);
    }
    SaveSystem* system = nullptr;
    FakePartySystem* party = nullptr;
    FakeChiefSystem* chief = nullptr;
};

// Files below version 2 pass through migrations. A file with no version is treated like version 0:
// its stray pending hero of 9 becomes 0. Version 1 keeps its 3 and has just the split fields
// reset. Version 2 is taken as it is, with its two assignments.
TEST_F(SerializerTest, PartyMigrationsBringOldFilesUpToDate) {
    eng::Array split{eng::Array{1}, eng::Array{2}};
    struct Case {
        const char* scenario;
        std::vector<std::pair<const char*, eng::Variant>> file;
        int64_t pending;
        bool split_active;
        size_t assignments;
    };
    const Case cases[] = {
        {"before versioning, with a stray pending hero",
         {{"pending_hero_id", 9}, {"next_unit_id", 4}},
         0,
         false,
         0},
        {"version 0", {{"__version__", 0}, {"next_unit_id", 4}}, 0, false, 0},
        {"version 1 keeps its pending hero",
         {{"__version__", 1}, {"next_unit_id", 4}, {"pending_hero_id", 3}},
         3,
         false,
         0},
        {"version 2 runs no migration",
         {{"__version__", 2},
          {"next_unit_id", 4},
          {"pending_hero_id", 3},
          {"split_active", true},
          {"split_assignments", split}},
         3,
         true,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        std::vector<uint8_t> bytes;
        for (const auto& [name, value] : c.file) put_entry(bytes, name, value);
        write_bytes(slot_file("party.quibsave"), bytes);
        // The owner starts out mid-split with a pending hero of 50, so a 0 or false afterwards
        // shows that migrated fields are written to it and not merely left out.
        party->pending_hero_id = 50;
        party->split_active = true;
        party->split_assignments = eng::Array{eng::Array{7}};
        party->split_active_route = 1;
        SaveGlob::get().load_to_object_from_file_id(SaveGlob::PARTY);
        EXPECT_EQ(party->next_unit_id, 4);
        EXPECT_EQ(party->pending_hero_id, c.pending);
        EXPECT_EQ(party->split_active, c.split_active);
        EXPECT_EQ(party->split_assignments.size(), c.assignments);
        // The version 2 file does not list split_active_route, so there the owner keeps the 1 set
        // above and the check is skipped.
        if (!c.split_active) {
            EXPECT_EQ(party->split_active_route, 0);
        }
    }
}

TEST_F(SerializerTest, LoadedNamesAreTheFilesInReadOrderWithTheMigratedOnesAfter) {
    write_party({{"__version__", 0}, {"loadout", eng::Array{2, 1}}, {"retired", 1}, {"next_unit_id", 4}});
    auto serializer = SaveGlob::get().serializer_by_id(SaveGlob::PARTY);
    SaveFileSerializer& filled = SaveGlob::get().load_savefile_vars_from_file(*serializer);
    EXPECT_EQ(&filled, serializer.get());
    // Neither retired nor the version is a saved field, so they are not listed. Coming from
    // version 0, the pending hero adds one name and the split adds four. The list matters because
    // it decides what the next stage copies to the owner.
    EXPECT_EQ(serializer->_loaded_var_names,
              (std::vector<std::string>{"loadout", "next_unit_id", "pending_hero_id", "split_active",
                                        "split_assignments", "split_active_route", "split_route_completed"}));
    // Only what was read reaches the owner; the rest keeps its value.
    party->active_unit_id = 6;
    // active_unit_id is not in the list, so the 6 set between the two stages survives.
    ASSERT_TRUE(serializer->set_object_vars_from_file());
    EXPECT_EQ(party->loadout, (std::vector<int64_t>{2, 1}));
    EXPECT_EQ(party->active_unit_id, 6);
}

TEST_F(SerializerTest, MissingFilesGiveTheOwnersStartingValues) {
    party->next_unit_id = 12;
    party->available_heroes = {1, 2};
    chief->hand_size = 5;
    chief->battle_gadgets = eng::Array{2, -1, -1, -1};
    chief->defeated_hp_heal = 0.9;
    chief->max_renown = 150;
    eng::LogCapture log;
    SaveGlob::get().load_to_object_from_file_id(SaveGlob::PARTY);
    SaveGlob::get().load_to_object_from_file_id(SaveGlob::CHIEF);
    // The expected numbers are the owners' own starting values, not zeros: next_unit_id goes from
    // 12 to 1, and each gadget array back to four entries of -1.
    EXPECT_EQ(party->next_unit_id, 1);
    EXPECT_TRUE(party->available_heroes.empty());
    EXPECT_EQ(chief->hand_size, 3);
    EXPECT_EQ(chief->battle_gadgets, (eng::Array{-1, -1, -1, -1}));
    EXPECT_EQ(chief->field_gadgets, (eng::Array{-1, -1, -1, -1}));
    EXPECT_DOUBLE_EQ(chief->defeated_hp_heal, 0.3);
    EXPECT_EQ(chief->max_renown, 100);
    EXPECT_EQ(chief->chief_level, 1);
}

TEST_F(SerializerTest, EveryDefaultMatchesAFreshOwner) {
    // The other systems' starting values, as their owners declare them.
    struct Case {
        int kind;
        const char* field;
        eng::Variant value;
    };
    const Case cases[] = {
        {SaveGlob::QUEST, "last_daily_roll_total_day", -1},
        {SaveGlob::ZONE, "bonfire_save_zone", -1},
        {SaveGlob::PARTY, "next_unit_id", 1},
        {SaveGlob::CHIEF, "hand_size", 3},
        {SaveGlob::CHIEF, "max_renown", 100},
        {SaveGlob::CHIEF, "defeated_hp_heal", 0.3},
        {SaveGlob::SLOT, "save_name", "EMPTY SAVE"},
        {SaveGlob::HERO_DATA, "gear", eng::Dictionary{{0, ""}, {1, ""}, {2, ""}}},
        {SaveGlob::MERC_DATA, "stats", eng::Dictionary{{0, 0}, {1, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto serializer = SaveGlob::get().serializer_by_id(c.kind);
        // The default is checked in two places, the value a new serializer holds and the entry in
        // its class table, so the two cannot drift apart for these fields.
        EXPECT_EQ(serializer->get_saved(c.field), c.value);
        const eng::FieldInfo* f = serializer->get_class_info().find_field(c.field);
        // Stops on a missing field before f is dereferenced.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->default_value, c.value);
    }
}

TEST_F(SerializerTest, AFreshSerializersContainersAreItsOwn) {
    auto a = SaveGlob::get().serializer_by_id(SaveGlob::CHIEF);
    auto b = SaveGlob::get().serializer_by_id(SaveGlob::CHIEF);
    // An eng::Array is a handle to shared elements. If both serializers had taken the default
    // array itself, this 5 would show up in b, which already exists.
    a->get_saved("battle_gadgets").as_array().set(0, 5);
    EXPECT_EQ(b->get_saved("battle_gadgets").as_array()[0], eng::Variant(-1));
}

TEST_F(SerializerTest, LoadingKeepsTheOwnersDictionaryAndCopiesArrays) {
    // Copies the handle, not the entries: later changes to token_dict show through it, which is
    // how is_same below can tell refilling from replacing.
    eng::Dictionary tokens_before = chief->token_dict;
    chief->token_dict.set(0, 1);
    chief->save_loadout = eng::Array{"amp_up"};
    ASSERT_TRUE(SaveGlob::get().save_from_file_id(SaveGlob::CHIEF));

    // Saving copied the owner's containers: changing them now does not reach the serializer's file.
    chief->token_dict.set(0, 40);
    chief->token_dict.set(3, 2);
    chief->save_loadout.push_back("expose");

    auto serializer = SaveGlob::get().serializer_by_id(SaveGlob::CHIEF);
    // The load refills the dictionary in place: 40 goes back to 1 and key 3 disappears. Code that
    // took the dictionary before the load therefore sees the loaded contents, and it stays typed.
    // The array is treated differently and gets a copy.
    ASSERT_TRUE(SaveGlob::get().load_to_object_from_serializer(*serializer));
    EXPECT_TRUE(tokens_before.is_same(chief->token_dict));
    EXPECT_EQ(tokens_before, (eng::Dictionary{{0, 1}}));
    EXPECT_TRUE(chief->token_dict.is_typed());
    EXPECT_EQ(chief->save_loadout, (eng::Array{"amp_up"}));

    // If the owner had received the serializer's own array, surge would appear in both.
    chief->save_loadout.push_back("surge");
    EXPECT_EQ(serializer->get_saved("save_loadout"), eng::Variant(eng::Array{"amp_up"}));
}

TEST_F(SerializerTest, SavingDeepCopiesNestedContainers) {
    eng::Array route{1, 2};
    party->split_assignments = eng::Array{route, eng::Array{3}};
    auto serializer = SaveGlob::get().serializer_by_id(SaveGlob::PARTY);
    serializer->set_vars_from_object();
    // route is still the inner array held by the party, so copying the outer array alone would let
    // the 99 into the serializer.
    route.push_back(99);
    EXPECT_EQ(serializer->get_saved("split_assignments"),
              eng::Variant(eng::Array{eng::Array{1, 2}, eng::Array{3}}));
}

TEST_F(SerializerTest, RecordFilesAreNamedAfterTheRecord) {
    auto hero = std::make_shared<FakeUnitRecord>();
    // The id forms the file name, hero7 or merc7, so it is set before set_var_sys.
    hero->id = 7;
    hero->level = 12;
    hero->skill_map = eng::Dictionary{{"base|pierce", 2}};
    hero->stats = eng::Dictionary{{0, 4}, {1, 1}, {2, 0}};
    // Neither file saves resist; the 5 is there to show that it does not come back, since the
    // loaded record ends with 0.
    hero->resist = 5;

    HeroDataSerializer hero_file;
    ASSERT_TRUE(hero_file.set_var_sys(hero));
    EXPECT_EQ(hero_file.file_location, slot_file("hero7.quibsave"));
    ASSERT_TRUE(SaveGlob::get().save_from_object_via_serializer(hero_file));

    // A mercenary file of the same record lists its fields in another order; both read by name.
    MercDataSerializer merc_file;
    ASSERT_TRUE(merc_file.set_var_sys(hero));
    EXPECT_EQ(merc_file.file_location, slot_file("merc7.quibsave"));
    ASSERT_TRUE(SaveGlob::get().save_from_object_via_serializer(merc_file));

    for (const char* file : {"hero7.quibsave", "merc7.quibsave"}) {
        SCOPED_TRACE(file);
        auto loaded = std::make_shared<FakeUnitRecord>();
        // The same id as the saved record, or set_var_sys would point the serializer at another
        // file.
        loaded->id = 7;
        std::shared_ptr<SaveFileSerializer> s;
        if (std::string(file).starts_with("hero")) {
            auto h = std::make_shared<HeroDataSerializer>();
            h->set_var_sys(loaded);
            s = h;
        } else {
            auto m = std::make_shared<MercDataSerializer>();
            m->set_var_sys(loaded);
            s = m;
        }
        SaveGlob::get().load_to_object_from_serializer(*s);
        EXPECT_EQ(loaded->level, 12);
        EXPECT_EQ(loaded->skill_map, (eng::Dictionary{{"base|pierce", 2}}));
        EXPECT_EQ(loaded->stats, (eng::Dictionary{{0, 4}, {1, 1}, {2, 0}}));
        EXPECT_EQ(loaded->resist, 0);
    }
}

TEST_F(SerializerTest, ASerializerOutlivingItsRecordHasNoOwner) {
    HeroDataSerializer file;
    {
        auto hero = std::make_shared<FakeUnitRecord>();
        hero->id = 2;
        // The serializer does not keep the record alive: when the block ends the last shared_ptr
        // goes, and the save below is refused without creating hero2.quibsave.
        file.set_var_sys(hero);
    }
    eng::LogCapture log;
    EXPECT_FALSE(SaveGlob::get().save_from_object_via_serializer(file));
    EXPECT_FALSE(eng::file_exists(slot_file("hero2.quibsave")));
}

TEST_F(SerializerTest, UnknownKindsGiveAPlainSerializerWithNoFields) {
    // Even these kinds give an object rather than null. It has no fields, and so nothing to carry
    // to or from an owner.
    for (int kind : {-1, 14, 99}) {
        auto s = SaveGlob::get().serializer_by_id(kind);
        EXPECT_EQ(s->serializer_class_name(), "SaveFileSerializer");
        EXPECT_TRUE(s->saved_fields().empty());
    }
    EXPECT_TRUE(SaveGlob::get().serializer_by_id(SaveGlob::SETTINGS)->saved_fields().empty());
}

#if defined(QUIB_DEV_CHECKS)
TEST_F(SerializerTest, AlignmentCheckNamesMissingOwnersAndFields) {
    eng::LogCapture log;
    SaveGlob::get().validate_serializer_alignment();
    EXPECT_TRUE(
        log.contains("SaveGlob validator: serializer FOE has null variable_object", eng::LogLevel::WARNING));
    EXPECT_TRUE(log.contains("SaveGlob validator: serializer QUEST has null variable_object"));
    EXPECT_TRUE(
        log.contains("SaveGlob validator: 'renown' is on ChiefSerializer but NOT on FakeChiefSystem — "
                     "remove from serializer or add to system"));
    EXPECT_FALSE(log.contains("PartySerializer but NOT"));
    EXPECT_FALSE(log.contains("serializer SAVE has null"));
}
#endif

}  // namespace
}  // namespace quib::save_test
