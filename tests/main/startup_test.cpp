/*
 * Checks what the root scene has in place after start-up and how it treats nodes and input from
 * then on. Most tests call start() and read the systems, facades, music, pointer and save slots it
 * leaves behind. The order of start-up is seen through a subclass that records each hooked node,
 * and input through a probe node that notes what reaches the unhandled stage. Anything that must
 * exist before the scene, such as the probe, earlier nodes or a settings file, is made before
 * start() is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/input/input_events.h"
#include "main/act/act_system.h"
#include "main/audio/audio_glob.h"
#include "main/audio/audio_system.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_system.h"
#include "main/chief/chief_system.h"
#include "main/debug/debug_funcs.h"
#include "main/foe/foe_system.h"
#include "main/glob.h"
#include "main/hero/hero_system.h"
#include "main/menu/menu_glob.h"
#include "main/menu/menu_system.h"
#include "main/merc/merc_system.h"
#include "main/npc/npc_system.h"
#include "main/party/party_glob.h"
#include "main/party/party_select.h"
#include "main/party/party_system.h"
#include "main/props/prop_system.h"
#include "main/quest/quest_system.h"
#include "main/rng/rng_system.h"
#include "main/save/save_glob.h"
#include "main/save/save_system.h"
#include "main/save/settings/settings_serializer.h"
#include "main/session/session_glob.h"
#include "main/session/session_system.h"
#include "main/ui/cursor_glob.h"
#include "main/zone/zone_system.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

TEST_F(MainTest, EverySystemIsOneUniquelyNamedChildHeldInItsField) {
    Main& m = start();
    struct Row {
        std::string_view name;
        eng::Node* field;
    };
    // The table copies the pointers as they are now, so it has to be built after start() has
    // filled the fields.
    const std::vector<Row> rows{
        {SaveSystem::NodeName, m.save_system},     {PartySystem::NodeName, m.party_system},
        {HeroSystem::NodeName, m.hero_system},     {MercSystem::NodeName, m.merc_system},
        {FoeSystem::NodeName, m.foe_system},       {NpcSystem::NodeName, m.npc_system},
        {RNGSystem::NodeName, m.rng_system},       {ActSystem::NodeName, m.act_system},
        {QuestSystem::NodeName, m.quest_system},   {PropSystem::NodeName, m.prop_system},
        {ZoneSystem::NodeName, m.zone_system},     {ChiefSystem::NodeName, m.chief_system},
        {BattleSystem::NodeName, m.battle_system}, {MenuSystem::NodeName, m.menu_system},
        {AudioSystem::NodeName, m.audio_system},   {SessionSystem::NodeName, m.session_system},
        {Glob::MaxLayerName, m.max_layer},         {Glob::XMaxLayerName, m.x_max_layer},
        {DebugFuncs::NodeName, m.debug_funcs},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Stops the test on a null field, because the lines below dereference it.
        ASSERT_NE(row.field, nullptr);
        EXPECT_EQ(row.field->get_parent(), &m);
        EXPECT_EQ(row.field->get_name(), row.name);
        EXPECT_TRUE(row.field->is_unique_name_in_owner());
        int same_name = 0;
        // Each comparison adds 0 or 1, so a system created twice under the same name gives 2 and
        // fails, even though the field itself looks right.
        for (eng::Node* child : m.get_children()) same_name += child->get_name() == row.name;
        EXPECT_EQ(same_name, 1);
    }
    // The facades reach their system nodes through the root scene.
    EXPECT_EQ(Glob::get().main(), &m);
    // These compare addresses, so a facade that found a different node of the same type would
    // fail.
    EXPECT_EQ(SaveGlob::get().system(), m.save_system);
    EXPECT_EQ(SessionGlob::get().system(), m.session_system);
    EXPECT_EQ(PartyGlob::get().system(), m.party_system);
    EXPECT_EQ(BattleGlob::get().system(), m.battle_system);
    EXPECT_EQ(ZoneGlob::get().system(), m.zone_system);
    EXPECT_EQ(AudioGlob::get().system(), m.audio_system);
}

TEST_F(MainTest, CanvasNumbersRunBottomToTopAndTheTopLayersTakeThem) {
    const std::vector<std::pair<Main::Canvas, int>> canvas{
        {Main::BASE, 0},  {Main::MAP, 1},    {Main::MAP_UI, 2}, {Main::MAP_OVERLAY, 3},
        {Main::CHIEF, 4}, {Main::BATTLE, 5}, {Main::MENU, 6},   {Main::POPUP, 7},
        {Main::PAUSE, 8}, {Main::MAX, 9},    {Main::XMAX, 10},
    };
    // The numbers are spelled out on purpose: a new enumerator slipped in after MAP would shift
    // MAP_UI from 2 to 3 and fail here, as would a reordering.
    for (auto [key, number] : canvas) EXPECT_EQ(static_cast<int>(key), number);
    Main& m = start();
    EXPECT_EQ(m.max_layer->get_layer(), 9);
    EXPECT_EQ(m.x_max_layer->get_layer(), 10);
}

TEST_F(MainTest, StartUpHidesThePointerPlaysTheMenuMusicInitialisesSavesAndWaitsForTheSlot) {
    Main& m = start();
    step_frames(2);
    EXPECT_EQ(eng::Input::get().get_mouse_mode(), eng::MouseMode::HIDDEN);
    EXPECT_EQ(m.audio_system->current_music_path(), Main::MenuMusicPath);
    EXPECT_TRUE(m.audio_system->is_music_playing());
    // The save system made the global file and the four slots.
    EXPECT_TRUE(eng::file_exists(eng::user_data_dir() / "save.quibsave"));
    // An assertion rather than an expectation, since the loop below would pass without checking
    // anything if the list were empty.
    ASSERT_EQ(m.save_system->save_slots.size(), 4u);
    // No slot is active, so the menu music was recorded in none.
    EXPECT_EQ(m.save_system->active_save_slot, -1);
    for (const auto& slot : m.save_system->save_slots) EXPECT_EQ(slot->last_music_path, "");
    EXPECT_TRUE(m.is_awaiting_slot_select());
    EXPECT_EQ(m.first_child_of<PartySelect>(), nullptr);
    EXPECT_EQ(map_live_count, 0);
}

// Records the node hook instead of applying it, to see which nodes reach it and in what order.
class HookRecordingMain : public Main {
public:
    // Node names in the order the hook received them, with a repeat for a node hooked twice.
    std::vector<std::string> hooked;
    // What start-up had done when the walk began.
    bool pointer_hidden_at_walk = false;
    // The three starting values are the opposite of what the test expects, so a hook that never
    // ran cannot pass: music starts as true where false is wanted, and the slot count as 99 where
    // 0 is wanted.
    bool music_at_walk = true;
    size_t slots_at_walk = 99;
    void hook_node(eng::Node* node) override {
        // The list is empty only on the first call, since every call adds a name below. The
        // snapshot is therefore taken once, and it reads audio_system and save_system, which must
        // already be set when the walk begins.
        if (hooked.empty()) {
            pointer_hidden_at_walk = eng::Input::get().get_mouse_mode() == eng::MouseMode::HIDDEN;
            music_at_walk = audio_system->is_music_playing();
            slots_at_walk = save_system->save_slots.size();
        }
        hooked.push_back(node->get_name());
        // The base hook still runs, so recording does not change what happens to the node.
        Main::hook_node(node);
    }
};

TEST_F(MainTest, TheNodeHookWalksTheTreeParentFirstThenTakesEveryAddedNode) {
    // These nodes join the tree before the scene exists, so only the opening walk can bring them
    // to the hook.
    auto* before = tree->get_root()->create_child<eng::Node>();
    before->set_name("Before");
    before->create_child<eng::Node>()->set_name("BeforeChild");
    tree->get_root()->create_child<eng::Node>()->set_name("Sibling");
    auto root = std::make_unique<HookRecordingMain>();
    // The pointer is kept because start() takes ownership and the test needs the recording type
    // afterwards.
    HookRecordingMain* m = root.get();
    start(std::move(root));

    // The walk over the nodes already present: the root, then each node before its children.
    ASSERT_GE(m->hooked.size(), 6u);
    // BeforeChild comes ahead of Sibling, which tells a depth-first walk from one that goes level
    // by level. The last entry is the scene's own first child. The size check above keeps begin()
    // + 6 inside the list.
    const std::vector<std::string> walk_start{
        tree->get_root()->get_name(),     "Before", "BeforeChild", "Sibling", "Main",
        std::string(SaveSystem::NodeName)};
    EXPECT_EQ(std::vector<std::string>(m->hooked.begin(), m->hooked.begin() + 6), walk_start);
    const auto count_of = [&](const std::string& name) {
        return std::count(m->hooked.begin(), m->hooked.end(), name);
    };
    EXPECT_EQ(count_of("BeforeChild"), 1);
    // The walk comes after the pointer is hidden and before the music and the save system start.
    EXPECT_TRUE(m->pointer_hidden_at_walk);
    EXPECT_FALSE(m->music_at_walk);
    EXPECT_EQ(m->slots_at_walk, 0u);
    // A count of 1 shows that a system is not hooked once by the walk and again as an added node.
    EXPECT_EQ(count_of(std::string(DebugFuncs::NodeName)), 1);

    // Named before they join, as the hook sees them when they are added.
    auto later = std::make_unique<eng::Node>("Later");
    // The child is attached while its parent is still outside the tree, so a single add_child on
    // the scene must bring both nodes to the hook, once each.
    later->add_child(std::make_unique<eng::Node>("LaterChild"));
    m->add_child(std::move(later));
    EXPECT_EQ(count_of("Later"), 1);
    EXPECT_EQ(count_of("LaterChild"), 1);
}

// Sees what reaches the unhandled stage; added before Main, so it hears after Main does.
class InputProbe : public eng::Node {
public:
    std::vector<std::string> unhandled;

protected:
    // Only records the event and does not mark it handled.
    void _unhandled_input(eng::InputEvent& event) override { unhandled.push_back(event.as_text()); }
};

TEST_F(MainTest, EveryMouseButtonPressFlashesTheCursorAndStillReachesTheGame) {
    auto* probe = tree->get_root()->create_child<InputProbe>();
    start();
    // Counting starts from the current value, because CursorGlob is shared and may already hold
    // flashes.
    const int flashes = CursorGlob::get().click_flash_count();
    struct Case {
        const char* what;
        std::shared_ptr<eng::InputEvent> event;
        int flashes;
    };
    const std::vector<Case> cases{
        {"left press", std::make_shared<eng::InputEventMouseButton>(eng::MouseButton::LEFT, true), 1},
        {"right press", std::make_shared<eng::InputEventMouseButton>(eng::MouseButton::RIGHT, true), 1},
        {"left release", std::make_shared<eng::InputEventMouseButton>(eng::MouseButton::LEFT, false), 0},
        {"key press", std::make_shared<eng::InputEventKey>(eng::Key::E, true), 0},
    };
    // Runs as a total over the cases: the two presses take it to the baseline plus 1 and plus 2,
    // then the release and the key leave it there.
    int expected = flashes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t heard = probe->unhandled.size();
        tree->push_input(c.event);
        expected += c.flashes;
        EXPECT_EQ(CursorGlob::get().click_flash_count(), expected);
        // Exactly one more event, so a press is neither swallowed by the flash nor delivered
        // twice.
        EXPECT_EQ(probe->unhandled.size(), heard + 1);
    }
}

using S = SettingsSerializer;

// What is stored and what the window shows before F11, and the mode expected after it. The stored
// values are used only when has_file is true.
struct ToggleCase {
    const char* name;
    bool has_file;
    int64_t stored_mode;
    int64_t stored_aa;
    eng::WindowMode window_before;
    int64_t next;
};

void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

class FullscreenToggleTest : public MainTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(FullscreenToggleTest, GoesByTheStoredModeAndKeepsTheStoredAntiAliasing) {
    const ToggleCase& c = GetParam();
    if (c.has_file) {
        ASSERT_TRUE(S::save_display_settings(c.stored_mode, c.stored_aa));
    }
    auto* probe = tree->get_root()->create_child<InputProbe>();
    start();
    // Set after start(), so the key press meets this mode whatever start-up did to the window.
    eng::Display::get().set_window_mode(c.window_before);

    tree->push_input(std::make_shared<eng::InputEventKey>(eng::Key::F11, true));

    // The new mode must reach both the window and the settings file, otherwise the next toggle,
    // which goes by the file, would start from a stale value.
    EXPECT_EQ(static_cast<int64_t>(eng::Display::get().get_window_mode()), c.next);
    S::DisplaySettings stored = S::load_display_settings();
    EXPECT_EQ(stored.screen_mode, c.next);
    // The toggle saves mode and anti-aliasing together, so a stored MSAA_4X must survive it. With
    // no file the default is expected.
    EXPECT_EQ(stored.anti_aliasing, c.has_file ? c.stored_aa : S::DEFAULT_ANTI_ALIASING);
    EXPECT_TRUE(probe->unhandled.empty()) << "the toggle is marked handled";
}

// The last row separates the two sources: the file says windowed and the window is full screen, so
// the result is full screen. Going by the window would give windowed. Borderless also turns to
// windowed, so only a stored windowed mode leads to full screen.
INSTANTIATE_TEST_SUITE_P(Modes, FullscreenToggleTest,
                         ::testing::Values(ToggleCase{"NoSettingsFileReadsAsWindowed", false, 0, S::OFF,
                                                      eng::WindowMode::WINDOWED, S::FULLSCREEN},
                                           ToggleCase{"WindowedGoesFullScreen", true, S::WINDOWED, S::MSAA_4X,
                                                      eng::WindowMode::WINDOWED, S::FULLSCREEN},
                                           ToggleCase{"FullScreenGoesWindowed", true, S::FULLSCREEN,
                                                      S::MSAA_2X, eng::WindowMode::FULLSCREEN, S::WINDOWED},
                                           ToggleCase{"BorderlessGoesWindowed", true, S::BORDERLESS,
                                                      S::MSAA_8X, eng::WindowMode::BORDERLESS, S::WINDOWED},
                                           ToggleCase{"StoredModeWinsOverTheWindows", true, S::WINDOWED,
                                                      S::OFF, eng::WindowMode::FULLSCREEN, S::FULLSCREEN}),
                         [](const ::testing::TestParamInfo<ToggleCase>& info) {
                             // GoogleTest builds the test name from this, so names must be unique
                             // within the suite and hold no spaces or punctuation.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quib::main_test
