#include "tests/save/save_test_support.h"

#include <fstream>

#include "engine/core/codec.h"

namespace quib::save_test {

ENG_DEFINE_CLASS(FakeFoeSystem, "FakeFoeSystem") { c.field("foes_slain", &FakeFoeSystem::foes_slain); }

ENG_DEFINE_CLASS(FakePartySystem, "FakePartySystem") {
    using S = FakePartySystem;
    c.field("available_heroes", &S::available_heroes)
        .field("available_mercs", &S::available_mercs)
        .field("loadout", &S::loadout)
        .field("active_unit_id", &S::active_unit_id)
        .field("next_unit_id", &S::next_unit_id, 1)
        .field("pending_hero_id", &S::pending_hero_id)
        .field("split_active", &S::split_active)
        .field("split_assignments", &S::split_assignments)
        .field("split_active_route", &S::split_active_route)
        .field("split_route_completed", &S::split_route_completed);
}

ENG_DEFINE_CLASS(FakeChiefSystem, "FakeChiefSystem") {
    using S = FakeChiefSystem;
    c.field("save_loadout", &S::save_loadout)
        .field("battle_gadgets", &S::battle_gadgets)
        .field("field_gadgets", &S::field_gadgets)
        .field("gadget_library", &S::gadget_library)
        .field("active_battle_slot", &S::active_battle_slot)
        .field("active_field_slot", &S::active_field_slot)
        .field("token_dict", &S::token_dict)
        .field("hand_size", &S::hand_size, 3)
        .field("defeated_hp_heal", &S::defeated_hp_heal, 0.3)
        .field("chief_level", &S::chief_level, 1)
        .field("max_renown", &S::max_renown, 100)
        .field("chief_type", &S::chief_type);
}

ENG_DEFINE_CLASS(FakeUnitRecord, "FakeUnitRecord") {
    using S = FakeUnitRecord;
    c.field("id", &S::id)
        .field("job_id", &S::job_id)
        .field("unit_id", &S::unit_id)
        .field("level", &S::level)
        .field("rank", &S::rank)
        .field("xp", &S::xp)
        .field("skill_map", &S::skill_map)
        .field("passives", &S::passives)
        .field("gear", &S::gear)
        .field("current_health", &S::current_health)
        .field("max_health", &S::max_health)
        .field("max_stagger", &S::max_stagger)
        .field("stat_points", &S::stat_points)
        .field("stat_archetype", &S::stat_archetype)
        .field("stats", &S::stats)
        .field("resist", &S::resist)
        .record();
}

void SaveTest::SetUp() {
    user_dir_.emplace();
    root = std::make_unique<eng::Node>("Main");
    Glob::get().set_root_scene(root.get());
}

void SaveTest::TearDown() {
    Glob::get().set_root_scene(nullptr);
    root.reset();
    eng::set_atomic_write_fault_hook(nullptr);
    user_dir_.reset();
}

std::vector<uint8_t> SaveTest::file_bytes(const std::filesystem::path& path) const {
    return eng::read_file_bytes(path).value_or(std::vector<uint8_t>{});
}

void SaveTest::write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) const {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void put_name(std::vector<uint8_t>& out, const std::string& name) {
    put_u32(out, static_cast<uint32_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
}

void put_value(std::vector<uint8_t>& out, const eng::Variant& value) {
    std::vector<uint8_t> body = eng::encode_value(value);
    put_u32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

void put_entry(std::vector<uint8_t>& out, const std::string& name, const eng::Variant& value) {
    put_name(out, name);
    put_value(out, value);
}

}  // namespace quib::save_test
