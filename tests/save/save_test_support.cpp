#include "tests/save/save_test_support.h"

#include <fstream>

#include "engine/core/codec.h"
#include "main/act/act_system.h"
#include "main/save/save_system.h"
#include "main/save/serializers/record_serializers.h"
#include "main/skill/skill_system.h"
#include "main/unit/unit_data.h"

namespace quib::save_test {

ENG_DEFINE_CLASS(FakeFoeSystem, "FakeFoeSystem") {
    declare_like(c, FoeSystem::static_class_info(), {}, &FakeFoeSystem::foes_slain);
}

ENG_DEFINE_CLASS(FakePartySystem, "FakePartySystem") {
    using S = FakePartySystem;
    // Members pair with the owner's fields by position. Just their number is checked at start-up,
    // so members of one type, such as active_unit_id and next_unit_id, must be kept in the owner's
    // order by hand.
    declare_like(c, PartySystem::static_class_info(), {}, &S::available_heroes, &S::available_mercs,
                 &S::loadout, &S::active_unit_id, &S::next_unit_id, &S::pending_hero_id, &S::split_active,
                 &S::split_assignments, &S::split_active_route, &S::split_route_completed);
}

ENG_DEFINE_CLASS(FakeChiefSystem, "FakeChiefSystem") {
    using S = FakeChiefSystem;
    declare_like(c, ChiefSystem::static_class_info(), {"renown"}, &S::save_loadout, &S::battle_gadgets,
                 &S::field_gadgets, &S::gadget_library, &S::active_battle_slot, &S::active_field_slot,
                 &S::token_dict, &S::hand_size, &S::defeated_hp_heal, &S::chief_level, &S::max_renown,
                 &S::chief_type, &S::pending_reward);
}

ENG_DEFINE_CLASS(FakeUnitRecord, "FakeUnitRecord") {
    using S = FakeUnitRecord;
    declare_like(c, HeroDataSerializer::static_class_info(), SaveFileSerializer::ExcludedVars, &S::job_id,
                 &S::unit_id, &S::level, &S::rank, &S::xp, &S::skill_map, &S::passives, &S::gear,
                 &S::current_health, &S::max_health, &S::max_stagger, &S::stat_points, &S::stat_archetype,
                 &S::stats);
    // id and resist take their defaults from UnitData, which must declare both names, since the
    // results of find_field are dereferenced.
    const eng::ClassInfo& unit = UnitData::static_class_info();
    c.field_info(stand_in_field(*unit.find_field("id"), &S::id))
        .field_info(stand_in_field(*unit.find_field("resist"), &S::resist))
        .record();
}

void SaveTest::SetUp() {
    user_dir_.emplace();
    root = std::make_unique<eng::Node>("Main");
    Glob::get().set_root_scene(root.get());
}

void SaveTest::TearDown() {
    // Glob lets go of the root before it is destroyed, and the folder goes last, after the systems
    // that work in it. The fault hook is cleared here because a failed ASSERT leaves a test before
    // its own clearing line.
    Glob::get().set_root_scene(nullptr);
    root.reset();
    eng::set_atomic_write_fault_hook(nullptr);
    user_dir_.reset();
}

void SlotSystemTest::SetUp() {
    SaveTest::SetUp();
    system = add_system<SaveSystem>();
    add_system<ActSystem>()->set_name(ActSystem::NodeName);
    add_system<SkillSystem>();
}

std::filesystem::path SlotSystemTest::slot_dir(int slot) const {
    return user_dir() / eng::strf("slot%d", slot);
}

SaveSystem* SlotSystemTest::restart() {
    // The old system goes before the new one is added, so pointers taken earlier must not be used.
    // The act and skill systems stay, with whatever state they hold.
    system->free();
    system = add_system<SaveSystem>();
    system->initialize();
    return system;
}

std::vector<uint8_t> SaveTest::file_bytes(const std::filesystem::path& path) const {
    // A missing file and an empty one both come back as no bytes.
    return eng::read_file_bytes(path).value_or(std::vector<uint8_t>{});
}

void SaveTest::write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) const {
    // A test may write a file before any save has made the slot folder.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    // Lowest byte first: 10 becomes 0A 00 00 00.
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

std::vector<uint8_t> entries(std::initializer_list<std::pair<const char*, eng::Variant>> list) {
    std::vector<uint8_t> out;
    for (const auto& [name, value] : list) put_entry(out, name, value);
    return out;
}

}  // namespace quib::save_test
