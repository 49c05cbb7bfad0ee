// Writing and reading save files as save-all does: each file copied from its owner, encoded and
// written whole through a temporary file, then read back, migrated and copied into the owner.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/files.h"
#include "engine/core/node.h"
#include "main/act/act_system.h"
#include "main/chief/chief_system.h"
#include "main/foe/foe_system.h"
#include "main/glob.h"
#include "main/party/party_system.h"
#include "main/quest/quest_system.h"
#include "main/rng/rng_system.h"
#include "main/save/save_glob.h"
#include "main/save/save_system.h"
#include "main/zone/zone_data.h"
#include "main/zone/zone_files.h"
#include "main/zone/zone_system.h"

namespace {

using namespace quib;

// A root scene with the game's systems over a private user data folder, slot 0 active.
class SaveWorld {
public:
    // The order matters: the old folder is remembered before it is replaced, leftovers of an
    // earlier run are deleted so that the files start from nothing, and the systems are created
    // only once the root scene is registered. `fill` comes last because it writes through the
    // pointers set just above it.
    SaveWorld() {
        previous_ = eng::user_data_dir();
        dir_ = std::filesystem::temp_directory_path() / "quib_save_bench";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::set_user_data_dir(dir_);
        root_ = std::make_unique<eng::Node>("Main");
        Glob::get().set_root_scene(root_.get());
        root_->create_child<SaveSystem>()->active_save_slot = 0;
        chief = named<ChiefSystem>();
        party = named<PartySystem>();
        named<FoeSystem>()->foes_slain = 340;
        zone = named<ZoneSystem>();
        named<RNGSystem>();
        act = named<ActSystem>();
        quest = named<QuestSystem>();
        fill();
    }
    ~SaveWorld() {
        // Glob lets go of the root before the tree is destroyed, so it never holds a dangling
        // pointer. The user data folder is likewise pointed back before the temporary one is
        // deleted.
        Glob::get().set_root_scene(nullptr);
        root_.reset();
        eng::set_user_data_dir(previous_);
        std::filesystem::remove_all(dir_);
    }

    // A zone record after `maps` visited maps with a dozen entries each, over three steps.
    static void fill_zone_data(ZoneData& data, int maps) {
        // Entry names repeat from map to map and only the map name keeps them apart, so the record
        // grows by twelve entries a map: 10 maps give 120. Even entries are opened, odd ones are
        // not.
        for (int m = 0; m < maps; ++m) {
            std::string map = "map_" + std::to_string(m);
            for (int e = 0; e < 12; ++e)
                data.save_map_entry("entry_" + std::to_string(e),
                                    eng::Dictionary{{"opened", e % 2 == 0}, {"count", e}}, map);
        }
        data.zone_step = 3;
    }

    ChiefSystem* chief = nullptr;
    PartySystem* party = nullptr;
    ZoneSystem* zone = nullptr;
    ActSystem* act = nullptr;
    QuestSystem* quest = nullptr;

private:
    // The root owns the node; the returned pointer is good only until `root_` is reset in the
    // destructor.
    template <class T>
    T* named() {
        T* node = root_->create_child<T>();
        node->set_name(T::NodeName);
        return node;
    }
    void fill() {
        chief->save_loadout = {"amp_up", "expose", "surge", "guard", "ward", "jolt", "mend", "scry"};
        chief->gadget_library = {1, 2, 3, 4, 5};
        chief->token_dict = {{0, 3}, {1, 1}, {2, 4}};
        party->available_heroes = {1, 2, 3, 4};
        party->available_mercs = {5, 6, 7};
        party->loadout = {1, 3, 5, 6};
        zone->visited_zones = {Zone::DEBUG_ZONE, Zone::IMPERIUM_PRISON};
        zone->current_map = "yard";
        act->visited_act_ids = {1, 2};
        for (int q = 0; q < 12; ++q) {
            // The values vary with q so that the records differ: q = 5 gives state 2, objective 1,
            // day 5 and total day 10. Only quest 0 is pinned.
            quest->acquired_save.push_back(
                eng::Dictionary{{"def_id", eng::StringName("quest_" + std::to_string(q))},
                                {"state", q % 3},
                                {"current_objective_index", q % 4},
                                {"counters", eng::Dictionary{{"kills", q}}},
                                {"acquired_day", q},
                                {"acquired_total_day", q * 2},
                                {"is_pinned", q == 0}});
        }
    }

    std::filesystem::path dir_;
    std::filesystem::path previous_;
    std::unique_ptr<eng::Node> root_;
};

// Both benchmarks below walk this list and scale their item count by its length, so a kind added
// here is measured and counted in both.
constexpr int SystemKinds[] = {SaveGlob::FOE,   SaveGlob::ZONE,  SaveGlob::ACT, SaveGlob::PARTY,
                               SaveGlob::CHIEF, SaveGlob::QUEST, SaveGlob::RNG};

void BM_SaveAllSystemFiles(benchmark::State& state) {
    SaveWorld world;
    for (auto _ : state) {
        for (int kind : SystemKinds) benchmark::DoNotOptimize(SaveGlob::get().save_from_file_id(kind));
    }
    // One item is one file, so the reported rate is files per second, not whole saves per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(SystemKinds)));
}
BENCHMARK(BM_SaveAllSystemFiles)->Unit(benchmark::kMicrosecond);

void BM_LoadAllSystemFiles(benchmark::State& state) {
    SaveWorld world;
    // The world starts with an empty folder, so the files must be written once, outside the timed
    // loop, before there is anything to load.
    for (int kind : SystemKinds) SaveGlob::get().save_from_file_id(kind);
    for (auto _ : state) {
        for (int kind : SystemKinds)
            benchmark::DoNotOptimize(SaveGlob::get().load_to_object_from_file_id(kind));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(SystemKinds)));
}
BENCHMARK(BM_LoadAllSystemFiles)->Unit(benchmark::kMicrosecond);

// The largest file of a slot: one zone's record, growing with the maps visited.
void BM_ZoneDataRoundTrip(benchmark::State& state) {
    SaveWorld world;
    ZoneData data(Zone::IMPERIUM_PRISON);
    SaveWorld::fill_zone_data(data, static_cast<int>(state.range(0)));
    // Made for the same zone as `data` and kept across iterations, so from the second one on the
    // load goes into a record that is already filled.
    ZoneData back(Zone::IMPERIUM_PRISON);
    for (auto _ : state) {
        // Writer and reader are made anew in each iteration, so their construction is part of the
        // figure. Each must be given its system and record before it is passed to SaveGlob.
        ZoneDataSerializer writer;
        writer.set_var_sys(*world.zone, data);
        benchmark::DoNotOptimize(SaveGlob::get().save_from_object_via_serializer(writer));
        ZoneDataSerializer reader;
        reader.set_var_sys(*world.zone, back);
        benchmark::DoNotOptimize(SaveGlob::get().load_to_object_from_serializer(reader));
    }
    // The file's size counts once per iteration, though it is both written and read. It has to be
    // taken here, while `world` is alive, since its destructor deletes the folder; `file_size`
    // throws if the file is not there. The slot0 folder matches the active slot set in SaveWorld.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(
                                                     eng::user_data_dir() / "slot0" / "zonedata1.quibsave")));
}
// 120 and 480 entries: comparing the two times shows how the cost grows when the record is four
// times as large.
BENCHMARK(BM_ZoneDataRoundTrip)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
