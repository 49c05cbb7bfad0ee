// The value codec on a save-sized dictionary: a party with its heroes, their equipment and skills, an
// inventory, quest flags and per-map state, with hero records among plain values, as a slot save holds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/codec.h"
#include "engine/core/variant.h"

namespace {

// Gives the save objects with named, typed fields beside its plain dictionaries. The fields mix
// numbers, text, a vector and nested containers, so one record takes the codec through several
// kinds of value.
class BenchHeroRecord : public eng::Record {
    ENG_CLASS(BenchHeroRecord)
public:
    int64_t id = -1;
    std::string name;
    int64_t level = 1;
    double health = 0.0;
    eng::Vector2 position;
    eng::Array skills;
    eng::Dictionary equipment;
};

}  // namespace

// Ties each field name to its member. A member added to the class needs a line here too, or the
// class info knows nothing of it.
ENG_DEFINE_CLASS(BenchHeroRecord, "BenchHeroRecord") {
    c.field("id", &BenchHeroRecord::id)
        .field("name", &BenchHeroRecord::name)
        .field("level", &BenchHeroRecord::level)
        .field("health", &BenchHeroRecord::health)
        .field("position", &BenchHeroRecord::position)
        .field("skills", &BenchHeroRecord::skills)
        .field("equipment", &BenchHeroRecord::equipment)
        .record();
}

namespace {

// Builds one item from its number alone, so each run gets the same data. Item 5 has id 1005, is a
// weapon of rarity 0 with affixes 5, 6 and 7, and has charge 0.25. The modulo 17 makes affix names
// recur across items.
eng::Dictionary item(int i) {
    eng::Array affixes;
    for (int a = 0; a < 3; ++a) affixes.push_back(eng::StringName("affix_" + std::to_string((i + a) % 17)));
    return eng::Dictionary{{"id", int64_t(1000 + i)},
                           {"kind", eng::StringName(i % 2 ? "weapon" : "armour")},
                           {"rarity", int64_t(i % 5)},
                           {"affixes", affixes},
                           {"charge", 0.25 * (i % 4)}};
}

// Uses no clock or random source, so the three benchmarks below work on equal values. Eight heroes
// with six pieces of equipment each and an inventory of 120 make 168 items.
eng::Variant save_sized_dictionary() {
    eng::Array heroes;
    for (int h = 0; h < 8; ++h) {
        auto hero = std::make_shared<BenchHeroRecord>();
        hero->id = h;
        hero->name = "Hero " + std::to_string(h);
        hero->level = 10 + h;
        hero->health = 250.5 + h;
        hero->position = {128.0 * h, 64.0 + h};
        // Twelve numbers per hero keep the skill names distinct across the party: hero 0 has
        // skill_0 to skill_11 and hero 7 ends at skill_95.
        for (int s = 0; s < 12; ++s) hero->skills.push_back(eng::StringName("skill_" + std::to_string(h * 12 + s)));
        // The size is read before the new slot goes in, so it counts 0 to 5 as the slots fill:
        // hero 2 wears items 12 to 17.
        for (const char* slot : {"head", "body", "hands", "feet", "main_hand", "off_hand"})
            hero->equipment.set(eng::StringName(slot), item(h * 6 + static_cast<int>(hero->equipment.size())));
        heroes.push_back(hero);
    }
    eng::Array inventory;
    for (int i = 0; i < 120; ++i) inventory.push_back(item(i));
    // The one dictionary here with declared key and value types; each key set below must be a
    // string and each value a bool.
    eng::Dictionary flags = eng::Dictionary::typed(eng::Variant::STRING, eng::Variant::BOOL);
    for (int q = 0; q < 300; ++q) flags.set("quest_" + std::to_string(q) + "_done", q % 3 == 0);
    eng::Dictionary maps;
    // Eight maps share a zone number, so map 17 is stored under "zone_2/map_17" and the 40 maps
    // fall into zones 0 to 4.
    for (int m = 0; m < 40; ++m) {
        eng::PackedByteArray chests(32, static_cast<uint8_t>(m));
        eng::PackedVector2Array fog;
        for (int p = 0; p < 64; ++p) fog.push_back({p * 12.5, m * 3.0 + p});
        maps.set("zone_" + std::to_string(m / 8) + "/map_" + std::to_string(m),
                 eng::Dictionary{{"visited", m % 2 == 0}, {"chests", chests}, {"fog", fog},
                                 {"bounds", eng::Rect2(0, 0, 1408, 792)}, {"spawn", eng::Vector2i(m, -m)}});
    }
    eng::Dictionary streams;
    // The constant is widened before the product, which passes 32 bits from stream 2 on
    // (5308871538).
    for (int s = 0; s < 16; ++s) streams.set(eng::StringName("stream_" + std::to_string(s)), int64_t(0x9e3779b9) * s);
    return eng::Dictionary{{"heroes", heroes},
                           {"inventory", inventory},
                           {"quest_flags", flags},
                           {"maps", maps},
                           {"random_streams", streams},
                           {"last_music_path", "assets/audio/music/prison.mp3"},
                           {"play_time", 12345.678},
                           {"gold", int64_t(98765)}};
}

// The save is built once, outside the timed loop, so only the encoding is measured.
void BM_CodecEncodeSave(benchmark::State& state) {
    const eng::Variant save = save_sized_dictionary();
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        // Clearing a vector keeps its capacity, so passes after the first reuse the storage
        // instead of growing it again.
        bytes.clear();
        eng::encode_value_into(save, eng::CodecMode::FULL, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    // Every pass encodes the same value, so the size left by the last one stands for them all.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_CodecEncodeSave)->Unit(benchmark::kMicrosecond);

// The input is encoded once before the loop. Each result dies at the end of its pass, so the time
// covers freeing the decoded value as well as building it.
void BM_CodecDecodeSave(benchmark::State& state) {
    const std::vector<uint8_t> bytes = eng::encode_value(save_sized_dictionary());
    for (auto _ : state) {
        eng::DecodeResult r = eng::decode_value(bytes);
        if (!r.ok) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_CodecDecodeSave)->Unit(benchmark::kMicrosecond);

// Encodes and decodes in the same pass, through one reused buffer.
void BM_CodecRoundTripSave(benchmark::State& state) {
    const eng::Variant save = save_sized_dictionary();
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        bytes.clear();
        eng::encode_value_into(save, eng::CodecMode::FULL, bytes);
        eng::DecodeResult r = eng::decode_value(bytes);
        if (!r.ok) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.value);
    }
    // Each byte is counted once though it is both written and read, so this rate is not directly
    // comparable with the two above.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_CodecRoundTripSave)->Unit(benchmark::kMicrosecond);

}  // namespace
