#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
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

namespace quib {
class SaveSystem;
}  // namespace quib

namespace quib::save_test {

// A stand-in's field table taken from its owner's: the owner's saved fields with their names, order
// and defaults, bound to the stand-in's members given in that order. `left_out` names owner fields a
// stand-in lacks on purpose. A stand-in that falls behind its owner fails its check at start-up.
template <class T, class M>
eng::FieldInfo stand_in_field(const eng::FieldInfo& owner_field, M T::*member) {
    eng::FieldInfo f;
    f.name = owner_field.name;
    f.type = eng::VariantTraits<M>::type();
    f.default_value = owner_field.default_value;
    f.get = [member](const void* self) {
        return eng::VariantTraits<M>::to(static_cast<const T*>(self)->*member);
    };
    f.set = [member](void* self, const eng::Variant& v) {
        return eng::VariantTraits<M>::from(v, static_cast<T*>(self)->*member);
    };
    return f;
}

template <class T, class... M>
void declare_like(eng::ClassBuilder<T>& c, const eng::ClassInfo& owner,
                  const std::vector<std::string>& left_out, M T::*... members) {
    std::vector<const eng::FieldInfo*> fields;
    for (const eng::FieldInfo& f : owner.fields()) {
        if (std::find(left_out.begin(), left_out.end(), f.name.str()) == left_out.end()) fields.push_back(&f);
    }
    ENG_DEV_CHECK(fields.size() == sizeof...(M),
                  "declare_like: the stand-in's members do not match its owner's fields");
    if (fields.size() != sizeof...(M)) return;
    size_t i = 0;
    (c.field_info(stand_in_field(*fields[i++], members)), ...);
}

// Stand-ins for the root scene's systems: each holds the fields its owner's file saves, starting at the
// owner's defaults.
class FakeFoeSystem : public eng::Node, public eng::Reflected {
    ENG_CLASS(FakeFoeSystem)
public:
    FakeFoeSystem() : eng::Node(std::string(FoeSystem::NodeName)) {
        static_class_info().reset_to_defaults(this);
    }
    int64_t foes_slain;
};

class FakePartySystem : public eng::Node, public eng::Reflected {
    ENG_CLASS(FakePartySystem)
public:
    FakePartySystem() : eng::Node(std::string(PartySystem::NodeName)) {
        static_class_info().reset_to_defaults(this);
    }
    std::vector<int64_t> available_heroes;
    std::vector<int64_t> available_mercs;
    std::vector<int64_t> loadout;
    int64_t active_unit_id;
    int64_t next_unit_id;
    int64_t pending_hero_id;
    bool split_active;
    eng::Array split_assignments;
    int64_t split_active_route;
    eng::Array split_route_completed;
};

// Holds every chief field but `renown`, so the alignment check has something to report.
class FakeChiefSystem : public eng::Node, public eng::Reflected {
    ENG_CLASS(FakeChiefSystem)
public:
    FakeChiefSystem() : eng::Node(std::string(ChiefSystem::NodeName)) {
        static_class_info().reset_to_defaults(this);
    }
    eng::Array save_loadout;
    eng::Array battle_gadgets;
    eng::Array field_gadgets;
    eng::Array gadget_library;
    int64_t active_battle_slot;
    int64_t active_field_slot;
    eng::Dictionary token_dict;
    int64_t hand_size;
    double defeated_hp_heal;
    int64_t chief_level;
    int64_t max_renown;
    int64_t chief_type;
    eng::Dictionary pending_reward;
};

// A unit record as the hero and merc files see it: their fields, its number and one field neither saves.
class FakeUnitRecord : public eng::Record {
    ENG_CLASS(FakeUnitRecord)
public:
    FakeUnitRecord() { static_class_info().reset_to_defaults(this); }
    int64_t id;
    int64_t job_id;
    int64_t unit_id;
    int64_t level;
    int64_t rank;
    int64_t xp;
    eng::Dictionary skill_map;
    eng::Array passives;
    eng::Dictionary gear;
    int64_t current_health;
    int64_t max_health;
    double max_stagger;
    int64_t stat_points;
    int64_t stat_archetype;
    eng::Dictionary stats;
    int64_t resist;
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

// A save system over the user data folder, beside the act and skill systems a slot hands its act and
// seen skills to for the session.
class SlotSystemTest : public SaveTest {
protected:
    void SetUp() override;
    std::filesystem::path slot_dir(int slot) const;
    // The game starts again: a new save system over the same user data folder.
    SaveSystem* restart();

    SaveSystem* system = nullptr;
};

// Byte helpers for building files by hand.
void put_u32(std::vector<uint8_t>& out, uint32_t v);
void put_name(std::vector<uint8_t>& out, const std::string& name);
void put_value(std::vector<uint8_t>& out, const eng::Variant& value);
void put_entry(std::vector<uint8_t>& out, const std::string& name, const eng::Variant& value);
// The bytes of a file holding these entries in order, with no version entry.
std::vector<uint8_t> entries(std::initializer_list<std::pair<const char*, eng::Variant>> list);

}  // namespace quib::save_test
