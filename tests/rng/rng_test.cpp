/*
 * Checks that the random streams are seeded from the save name, that picks and shuffles take a
 * fixed number of draws, and that a saved stream continues where it stopped. The fixture puts a
 * stream system under a root scene and swaps the stream file for two vectors, so a save fills them
 * and a load reads them back. Many tests run a second generator with the same derived seed beside
 * the real stream: equal results show the right formula, and equal states show the right number of
 * draws. The last test sets up no hooks and goes through a real slot folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/node.h"
#include "main/glob.h"
#include "main/rng/rng_files.h"
#include "main/rng/rng_glob.h"
#include "main/rng/rng_system.h"
#include "main/save/save_owner.h"
#include "main/save/save_slot.h"
#include "main/save/save_system.h"
#include "main/save/serializers/system_serializers.h"

namespace quib {
namespace {

using Cat = RNGGlob::Category;

// The order matters: tests pair entry i with RNGSystem::CATEGORIES[i] and with position i of the
// saved lists, so MAP at index 3 must match the fourth saved seed.
constexpr Cat ALL_CATEGORIES[] = {Cat::ENCOUNTER, Cat::BATTLE, Cat::REWARDS,
                                  Cat::MAP,       Cat::FLAVOR, Cat::QUEST};

// A root scene with a stream system and an in-memory stream file.
class StreamsFixture : public ::testing::Test {
protected:
    // The root owns the system, and system_ only points into it. The hooks must be in place before
    // a test seeds a game, because seeding already writes the stream lists.
    void SetUp() override {
        root_ = std::make_unique<eng::Node>("Root");
        system_ = static_cast<RNGSystem*>(root_->add_child(std::make_unique<RNGSystem>()));
        Glob::get().set_root_scene(root_.get());
        auto& hooks = rng_files::hooks();
        // Reads save_name_ at the moment of the call, so a test may change the name after SetUp.
        hooks.active_save_name = [this] { return save_name_; };
        hooks.write = [this](const std::vector<int64_t>& seeds, const std::vector<int64_t>& states) {
            file_seeds_ = seeds;
            file_states_ = states;
            return true;
        };
        // Reports success even when the vectors are empty or short. Tests stand in for a missing
        // or cut file by shrinking the vectors, not by returning false.
        hooks.read = [this](std::vector<int64_t>& seeds, std::vector<int64_t>& states) {
            seeds = file_seeds_;
            states = file_states_;
            return true;
        };
    }
    // The hooks capture this fixture and Glob holds a raw pointer to the root, so both are cleared
    // before the members are destroyed.
    void TearDown() override {
        Glob::get().set_root_scene(nullptr);
        rng_files::hooks() = {};
    }

    // Takes count draws from each stream in ALL_CATEGORIES order and so moves all six forward.
    // With count 3 the result has 18 values, and the draws of MAP are at 9 to 11.
    std::vector<uint32_t> first_draws(int count) {
        std::vector<uint32_t> draws;
        for (Cat cat : ALL_CATEGORIES) {
            for (int i = 0; i < count; ++i) draws.push_back(RNGGlob::get().rng(cat).randi());
        }
        return draws;
    }

    std::unique_ptr<eng::Node> root_;
    RNGSystem* system_ = nullptr;
    std::string save_name_ = "Quib";
    // What the write hook stored last, one entry per stream. Tests edit these two lists between a
    // save and a load.
    std::vector<int64_t> file_seeds_;
    std::vector<int64_t> file_states_;
};

// The expected seeds are literals on purpose. Other tests compare against derive_seed itself and
// would still pass if the derivation changed, which would give old save names different games.
TEST(StreamSeeds, DerivedFromTheSaveNameAndTheStreamKey) {
    // Worked out by hand: FNV-1a of the name, "::", FNV-1a of the key times 2654435761 as signed 64 bits.
    struct Case {
        const char* name;
        const char* key;
        uint64_t seed;
    };
    const Case cases[] = {
        {"Quib", "encounter", 3337199146u},       {"Quib", "battle", 2871623745u},
        {"Quib", "rewards", 1003030509u},         {"Quib", "map", 1916516911u},
        {"Quib", "flavor", 1619331307u},          {"Quib", "quest", 2761341891u},
        {"EMPTY SAVE", "encounter", 2521365811u}, {"EMPTY SAVE", "map", 743945224u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RNGGlob::derive_seed(c.name, c.key), c.seed) << c.name << " / " << c.key;
    }
}

// The first three draws move each stream away from its start, so the second game matches only if
// seeding restores the start state as well as the seed.
TEST_F(StreamsFixture, TwoNewGamesUnderOneNameRollTheSameInEveryCategory) {
    system_->initialize_from_party_select();
    const auto first = first_draws(3);
    system_->reset_active_system_vars();
    system_->initialize_from_party_select();
    EXPECT_EQ(first_draws(3), first);
    for (int i = 0; i < RNGGlob::CATEGORY_COUNT; ++i) {
        EXPECT_EQ(system_->get_rng(ALL_CATEGORIES[i]).get_seed(),
                  RNGGlob::derive_seed("Quib", RNGSystem::CATEGORIES[i]));
    }
}

// No save is called here: starting a new game must itself hand the lists to the write hook.
TEST_F(StreamsFixture, SeedingANewGameSavesSeedsAndStartStates) {
    system_->initialize_from_party_select();
    // Asserted rather than expected, because index 3 is read below.
    ASSERT_EQ(file_seeds_.size(), 6u);
    ASSERT_EQ(file_states_.size(), 6u);
    EXPECT_EQ(static_cast<uint64_t>(file_seeds_[3]), RNGGlob::derive_seed("Quib", "map"));
}

// Five draws come before the save, so the saved states differ from the start states. The next four
// draws are recorded, the system is reset, and the load must lead to those same four again.
TEST_F(StreamsFixture, EveryStreamContinuesAfterSaveAndLoad) {
    system_->initialize_from_party_select();
    first_draws(5);
    system_->save_from_system();
    const auto expected = first_draws(4);
    system_->reset_active_system_vars();
    system_->load_from_save();
    EXPECT_EQ(first_draws(4), expected);
    EXPECT_TRUE(system_->seed_values.size() == 6 && system_->state_values.size() == 6);
}

// With two seeds and one state left, the load meets three situations: ENCOUNTER has both values,
// BATTLE has only a seed, and the last four streams have neither.
TEST_F(StreamsFixture, AShortStreamFileLeavesTheMissingStreamsAlone) {
    system_->initialize_from_party_select();
    system_->save_from_system();
    file_seeds_.resize(2);
    file_states_.resize(1);
    const uint64_t quest_state = system_->get_rng(Cat::QUEST).get_state();
    // Moves both streams off their saved position, since otherwise a load that did nothing would
    // pass too.
    RNGGlob::get().rng(Cat::ENCOUNTER).randi();
    RNGGlob::get().rng(Cat::BATTLE).randi();
    system_->load_from_save();
    eng::RandomNumberGenerator fresh_encounter(RNGGlob::derive_seed("Quib", "encounter"));
    // The save came directly after seeding, so the saved state equals that of a new generator with
    // the same seed.
    EXPECT_EQ(system_->get_rng(Cat::ENCOUNTER).get_state(), fresh_encounter.get_state());
    // Seed set, no state entry: the battle stream restarts its sequence.
    eng::RandomNumberGenerator fresh_battle(RNGGlob::derive_seed("Quib", "battle"));
    EXPECT_EQ(system_->get_rng(Cat::BATTLE).randi(), fresh_battle.randi());
    EXPECT_EQ(system_->get_rng(Cat::QUEST).get_state(), quest_state);
}

// Two empty lists play the part of the missing file. REWARDS must keep its state and not fall back
// to a zero or fresh one.
TEST_F(StreamsFixture, AMissingStreamFileChangesNoStream) {
    system_->initialize_from_party_select();
    file_seeds_.clear();
    file_states_.clear();
    const uint64_t state = system_->get_rng(Cat::REWARDS).get_state();
    system_->load_from_save();
    EXPECT_EQ(system_->get_rng(Cat::REWARDS).get_state(), state);
}

// Lookup by text gives a pointer that is null for an unknown key, while lookup by category gives a
// reference. Comparing addresses shows that both lead to the same stream, not to a copy.
TEST_F(StreamsFixture, KeysFindTheirStreams) {
    EXPECT_EQ(system_->get_rng(std::string("flavor")), &system_->get_rng(Cat::FLAVOR));
    EXPECT_EQ(system_->get_rng(std::string("weather")), nullptr);
    EXPECT_EQ(&RNGGlob::get().rng(Cat::MAP), &system_->get_rng(Cat::MAP));
}

TEST_F(StreamsFixture, PickRandomOnAnEmptyListDrawsNothing) {
    system_->seed_from_name("Quib");
    const uint64_t state = system_->get_rng(Cat::BATTLE).get_state();
    // An empty list gives an empty optional. Returning before the draw also avoids a modulo by
    // zero.
    EXPECT_FALSE(RNGGlob::get().pick_random(std::vector<int>{}, Cat::BATTLE).has_value());
    EXPECT_EQ(system_->get_rng(Cat::BATTLE).get_state(), state);
}

// The mirror moves in step with the stream, so one extra draw would shift the later picks. A draw
// of 15 on these seven entries gives index 15 % 7 = 1, the value 20.
TEST_F(StreamsFixture, PickRandomTakesOneDrawModuloTheSize) {
    system_->seed_from_name("Quib");
    eng::RandomNumberGenerator mirror(RNGGlob::derive_seed("Quib", "battle"));
    const std::vector<int> list{10, 20, 30, 40, 50, 60, 70};
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(RNGGlob::get().pick_random(list, Cat::BATTLE), list[mirror.randi() % list.size()]);
    }
}

TEST_F(StreamsFixture, ShuffleDrawsOncePerIndexFromTheTop) {
    system_->seed_from_name("Quib");
    eng::RandomNumberGenerator mirror(RNGGlob::derive_seed("Quib", "rewards"));
    struct Case {
        std::vector<int> list;
        int draws;
    };
    // The mirror is not reseeded between cases, so a wrong draw count in one case also upsets
    // those after it.
    const Case cases[] = {{{}, 0}, {{7}, 0}, {{1, 2}, 1}, {{1, 2, 3, 4, 5}, 4}};
    for (const Case& c : cases) {
        std::vector<int> expected = c.list;
        // For five entries i runs 4, 3, 2, 1, which makes four draws taken modulo 5, 4, 3 and 2.
        // Lists of zero or one entry fail the first test and draw nothing.
        for (size_t i = expected.size(); i-- > 1;) std::swap(expected[i], expected[mirror.randi() % (i + 1)]);
        std::vector<int> shuffled = c.list;
        RNGGlob::get().shuffle(shuffled, Cat::REWARDS);
        EXPECT_EQ(shuffled, expected);
        EXPECT_EQ(system_->get_rng(Cat::REWARDS).get_state(), mirror.get_state()) << c.draws << " draws";
    }
}

// Here the one draw is taken modulo 2: an even draw swaps index 1 with index 0, an odd one swaps
// index 1 with itself. Several names are used to vary the first draw.
TEST_F(StreamsFixture, ShuffleOfTwoSwapsOnAnEvenDraw) {
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        system_->seed_from_name(name);
        eng::RandomNumberGenerator mirror(RNGGlob::derive_seed(name, "battle"));
        const bool even = mirror.randi() % 2 == 0;
        std::vector<int> pair{1, 2};
        RNGGlob::get().shuffle(pair, Cat::BATTLE);
        EXPECT_EQ(pair, even ? std::vector<int>({2, 1}) : std::vector<int>({1, 2})) << name;
    }
}

TEST_F(StreamsFixture, WeightedPicksFollowTheWeights) {
    system_->seed_from_name("Quib");
    EXPECT_EQ(RNGGlob::get().pick_weighted_index({}, Cat::BATTLE), -1);
    // Entries of weight zero must not be picked while another weight is positive, not even at the
    // edges of the range.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(RNGGlob::get().pick_weighted_index({0.0, 2.0, 0.0}, Cat::BATTLE), 1);
    }
    int counts[2] = {0, 0};
    for (int i = 0; i < 4000; ++i) ++counts[RNGGlob::get().pick_weighted_index({1.0, 3.0}, Cat::BATTLE)];
    // Index 1 holds 3 of the 4 parts, so 0.75 is expected. The seed is fixed, so this result does
    // not vary from run to run.
    EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.03);
    // All weights zero: a uniform pick.
    int zero_counts[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i)
        ++zero_counts[RNGGlob::get().pick_weighted_index({0.0, 0.0, 0.0}, Cat::BATTLE)];
    // An even split gives about 1000 picks each; 800 leaves room for chance.
    for (int c : zero_counts) EXPECT_GT(c, 800);
}

TEST_F(StreamsFixture, AWeightedPickMakesOneDrawOrNone) {
    system_->seed_from_name("Quib");
    eng::RandomNumberGenerator mirror(RNGGlob::derive_seed("Quib", "quest"));
    enum class Draw { NONE, UNIFORM, WEIGHTED };
    struct Case {
        std::vector<double> weights;
        Draw draw;
    };
    // Each kind of pick uses its own draw: nothing for an empty list, randi for all-zero weights,
    // randf otherwise. The mirror runs through all cases without a reseed.
    const Case cases[] = {{{}, Draw::NONE},
                          {{0.0, 0.0, 0.0}, Draw::UNIFORM},
                          {{1.0, 3.0}, Draw::WEIGHTED},
                          {{0.0, 5.0}, Draw::WEIGHTED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weights.size());
        int64_t expected = -1;
        if (c.draw == Draw::UNIFORM) expected = static_cast<int64_t>(mirror.randi() % c.weights.size());
        if (c.draw == Draw::WEIGHTED) {
            // Both weighted cases have two entries, so this sum is the total. With {1, 3} a randf
            // of 0.3 gives r = 1.2, which is index 1. With {0, 5} even r = 0 is not below 0, so
            // index 0 cannot win.
            double r = mirror.randf() * (c.weights[0] + c.weights[1]);
            expected = r < c.weights[0] ? 0 : 1;
        }
        EXPECT_EQ(RNGGlob::get().pick_weighted_index(c.weights, Cat::QUEST), expected);
        EXPECT_EQ(system_->get_rng(Cat::QUEST).get_state(), mirror.get_state());
    }
}

// The stream file is written and read through the system's own fields, by name.
TEST_F(StreamsFixture, TheStreamFileCarriesEverySeedAndState) {
    system_->initialize_from_party_select();
    first_draws(3);
    system_->save_from_system();
    // These draws move the live streams past the saved point. The serializer below must therefore
    // carry the values of the save, not the present position.
    const auto expected = first_draws(2);

    RNGSerializer file;
    file.variable_object = SaveOwner::of_object(*system_);
    file.set_vars_from_object();
    const eng::Array seeds = file.get_saved("seed_values").as_array();
    const eng::Array states = file.get_saved("state_values").as_array();
    ASSERT_EQ(seeds.size(), 6u);
    EXPECT_EQ(seeds[0], eng::Variant(system_->seed_values[0]));
    EXPECT_EQ(states[5], eng::Variant(system_->state_values[5]));

    // Clears the fields first, so that what they hold afterwards can only come from the
    // serializer.
    system_->reset_active_system_vars();
    ASSERT_TRUE(file.set_object_vars_from_file());
    // load_from_save gets its lists through the read hook, so the restored fields are handed to
    // the vectors it copies from.
    file_seeds_ = system_->seed_values;
    file_states_ = system_->state_values;
    system_->load_from_save();
    EXPECT_EQ(first_draws(2), expected);
}

// A new game under a slot's name, saved to the slot's stream file on disk and resumed by a new run.
TEST(StreamsOnDisk, ANewGameResumesFromTheSlotsStreamFile) {
    // Puts the user data folder and the root scene back however the test ends.
    struct Restore {
        // Set when the object is built, before the folder is switched. A destructor does the
        // cleanup because a failed ASSERT leaves the test early.
        std::filesystem::path dir = eng::user_data_dir();
        ~Restore() {
            Glob::get().set_root_scene(nullptr);
            eng::set_user_data_dir(dir);
        }
    } restore;
    const std::filesystem::path dir = restore.dir / "StreamsOnDisk";
    // Slot files of an earlier run would otherwise be loaded by initialize.
    std::filesystem::remove_all(dir);
    eng::set_user_data_dir(dir);
    // Builds a new scene as a program start would. The caller must keep the returned root alive,
    // since Glob receives only a raw pointer.
    auto start = [] {
        auto root = std::make_unique<eng::Node>("Main");
        root->add_child(std::make_unique<SaveSystem>());
        root->add_child(std::make_unique<RNGSystem>());
        Glob::get().set_root_scene(root.get());
        return root;
    };
    auto draws = [](RNGSystem& streams) {
        std::vector<uint32_t> out;
        for (Cat cat : ALL_CATEGORIES) {
            for (int i = 0; i < 3; ++i) out.push_back(streams.get_rng(cat).randi());
        }
        return out;
    };

    std::vector<uint32_t> expected;
    {
        auto root = start();
        auto* save = Glob::get().system<SaveSystem>();
        auto* streams = Glob::get().system<RNGSystem>();
        save->initialize();
        // The slot must be named and selected before the streams are seeded, because the seed
        // comes from the active slot's name.
        ASSERT_TRUE(save->save_slots[1]->name_new_save("Quib"));
        save->save_slot_selection(1);
        streams->initialize_from_party_select();
        for (int i = 0; i < RNGGlob::CATEGORY_COUNT; ++i) {
            EXPECT_EQ(streams->get_rng(ALL_CATEGORIES[i]).get_seed(),
                      RNGGlob::derive_seed("Quib", RNGSystem::CATEGORIES[i]));
        }
        // Moves the streams on, so that a load that merely reseeded them would give other draws
        // than expected.
        draws(*streams);
        streams->save_from_system();
        expected = draws(*streams);
        // Detaches the scene before root is destroyed at the end of this block.
        Glob::get().set_root_scene(nullptr);
    }
    {
        // The second run shares only the files on disk and the expected draws with the first. It
        // does not seed a new game, so the positions must come from the slot's stream file.
        auto root = start();
        auto* save = Glob::get().system<SaveSystem>();
        auto* streams = Glob::get().system<RNGSystem>();
        save->initialize();
        save->save_slot_selection(1);
        streams->reset_active_system_vars();
        streams->load_from_save();
        EXPECT_EQ(draws(*streams), expected);
        Glob::get().set_root_scene(nullptr);
    }
}

}  // namespace
}  // namespace quib
