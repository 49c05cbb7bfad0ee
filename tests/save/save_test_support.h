#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/files.h"
#include "engine/core/node.h"
#include "main/chief/chief_system.h"
#include "main/foe/foe_system.h"
#include "main/glob.h"
#include "main/party/party_system.h"
#include "tests/support/test_user_dir.h"

namespace eng {
// Failed comparisons of saved values print the values, not their bytes.
inline void PrintTo(const Variant& v, std::ostream* os) { *os << v.to_string(); }
}  // namespace eng

namespace quib::save_test {

// Stand-ins for the root scene's systems: each declares the fields its file saves.
class FakeFoeSystem : public eng::Node, public eng::Reflected {
    ENG_CLASS(FakeFoeSystem)
public:
    FakeFoeSystem() : eng::Node(std::string(FoeSystem::NodeName)) {}
    int64_t foes_slain = 0;
};

class FakePartySystem : public eng::Node, public eng::Reflected {
    ENG_CLASS(FakePartySystem)
public:
    FakePartySystem() : eng::Node(std::string(PartySystem::NodeName)) {}
    std::vector<int64_t> available_heroes;
    std::vector<int64_t> available_mercs;
    std::vector<int64_t> loadout;
    int64_t active_unit_id = 0;
    int64_t next_unit_id = 1;
    int64_t pending_hero_id = 0;
    bool split_active = false;
    eng::Array split_assignments;
    int64_t split_active_route = 0;
    eng::Array split_route_completed;
};

// Declares every chief field but `renown`, so the alignment check has something to report.
class FakeChiefSystem : public eng::Node, public eng::Reflected {
    ENG_CLASS(FakeChiefSystem)
public:
    FakeChiefSystem() : eng::Node(std::string(ChiefSystem::NodeName)) {}
    eng::Array save_loadout;
    eng::Array battle_gadgets{-1, -1, -1, -1};
    eng::Array field_gadgets{-1, -1, -1, -1};
    eng::Array gadget_library;
    int64_t active_battle_slot = 0;
    int64_t active_field_slot = 0;
    eng::Dictionary token_dict = eng::Dictionary::typed(eng::Variant::INT, eng::Variant::INT);
    int64_t hand_size = 3;
    double defeated_hp_heal = 0.3;
    int64_t chief_level = 1;
    int64_t max_renown = 100;
    int64_t chief_type = 0;
};

// A unit record as the hero and merc files see it.
class FakeUnitRecord : public eng::Record {
    ENG_CLASS(FakeUnitRecord)
public:
    int64_t id = 0;
    int64_t job_id = 0;
    int64_t unit_id = 0;
    int64_t level = 0;
    int64_t rank = 0;
    int64_t xp = 0;
    eng::Dictionary skill_map;
    eng::Array passives;
    eng::Dictionary gear{{0, ""}, {1, ""}, {2, ""}};
    int64_t current_health = 0;
    int64_t max_health = 0;
    double max_stagger = 0.0;
    int64_t stat_points = 0;
    int64_t stat_archetype = 0;
    eng::Dictionary stats{{0, 0}, {1, 0}, {2, 0}};
    int64_t resist = 0;
};

// Every test runs in a fresh user data folder beneath a root scene holding the systems it adds.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    T* add_system() {
        return root->create_child<T>();
    }
    std::filesystem::path user_dir() const { return user_dir_->path(); }
    std::vector<uint8_t> file_bytes(const std::filesystem::path& path) const;
    void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) const;

    std::unique_ptr<eng::Node> root;

private:
    std::optional<test_support::TestUserDir> user_dir_;
};

// Byte helpers for building files by hand.
void put_u32(std::vector<uint8_t>& out, uint32_t v);
void put_name(std::vector<uint8_t>& out, const std::string& name);
void put_value(std::vector<uint8_t>& out, const eng::Variant& value);
void put_entry(std::vector<uint8_t>& out, const std::string& name, const eng::Variant& value);

}  // namespace quib::save_test
