/*
 * Runs the whole Main scene and drives it through global signals, as a battle or a menu would. A
 * lost battle is announced in two steps: the first signal comes while the units still exist, and
 * the second starts a one-second wait, after which one popup appears on the map overlay. The
 * remaining test requests the next map during a frame and checks that the work is put off until
 * that frame's end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "main/act/act_system.h"
#include "main/act/act_tracker.h"
#include "main/battle/battle_defeat_popup/battle_defeat_popup.h"
#include "main/battle/battle_fatigue_popup/battle_fatigue_popup.h"
#include "main/battle/battle_glob.h"
#include "main/menu/menu_glob.h"
#include "main/party/party_system.h"
#include "main/save/save_system.h"
#include "main/ui/save_indicator.h"
#include "main/ui/transition.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"
#include "main/zone/zone_system.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

// The killer names count only when dead is set, so a living hero may carry them as a decoy.
struct FallenHero {
    bool dead;
    const char* killed_by;
    const char* skill;
};

// When defeat_popup is false the fatigue popup is expected in its place, and killer and skill are
// not compared.
struct DefeatCase {
    const char* name;
    std::vector<FallenHero> heroes;
    bool fatigued;
    bool defeat_popup;
    const char* killer;
    const char* skill;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside DefeatCase;
// without it failures would print raw bytes.
void PrintTo(const DefeatCase& c, std::ostream* os) { *os << c.name; }

class LostBattleTest : public MainTest, public ::testing::WithParamInterface<DefeatCase> {
protected:
    void field_heroes(Main& m, const std::vector<FallenHero>& heroes) {
        // Ids count up from 1 in table order. The loadout keeps that order, which decides who is
        // the first dead hero.
        int id = 1;
        for (const FallenHero& h : heroes) {
            auto data = std::make_shared<UnitData>();
            data->unit_type = UnitType::HERO;
            data->team = UnitTeam::PARTY;
            data->current_health = 10;
            data->max_health = 10;
            auto root = UnitGlob::assemble_unit(std::move(data), std::make_unique<UnitSkeleton>(),
                                                "Hero" + std::to_string(id), UnitTeam::PARTY);
            // The scene takes over the unit and hands back a plain pointer, which is good until
            // the unit is freed.
            auto* unit = static_cast<UnitRoot*>(m.add_child(std::move(root)));
            UnitInfo* info = unit->get_unit_info();
            info->is_dead = h.dead;
            info->killed_by_name = h.killed_by;
            info->killed_by_skill_name = h.skill;
            // The loadout holds a weak reference, so it does not keep a unit alive after the
            // teardown.
            m.party_system->active_loadout_map.emplace_back(id++, eng::WeakRef<UnitRoot>(unit));
            units.push_back(unit);
        }
    }
    std::vector<UnitRoot*> units;
};

TEST_P(LostBattleTest, ShowsItsPopupOneSecondAfterTheBattleEnds) {
    const DefeatCase& c = GetParam();
    Main& m = start();
    field_heroes(m, c.heroes);
    // Fatigue is stored on the current tracker, so a zone is chosen first to have one to set.
    if (c.fatigued) {
        m.act_system->swap_zone_def(Zone::IMPERIUM_PRISON);
        ASSERT_NE(m.act_system->current_tracker, nullptr);
        m.act_system->current_tracker->fatigue = ActTracker::FatigueMax;
    }
    eng::CanvasLayer* overlay = m.zone_system->map_overlay_canvas;
    ASSERT_NE(overlay, nullptr);

    // The killer has to be looked up on this signal: the units are freed before the next one, and
    // the popup must still show the names.
    BattleGlob::get().battle_defeated.emit();
    // The teardown frees the battle's units before the battle ending is complete.
    for (UnitRoot* unit : units) unit->queue_free();
    // Two seconds is longer than the popup's delay, so a wait that started at the first signal
    // would show up here.
    step_seconds(2.0);
    EXPECT_EQ(overlay->first_child_of<BattleDefeatPopup>(), nullptr) << "waits for the end of the battle";

    BattleGlob::get().after_battle_defeated.emit();
    // 0.9 seconds is just short of the delay, and the further 0.2 makes 1.1, just past it.
    step_seconds(0.9);
    EXPECT_EQ(overlay->first_child_of<BattleDefeatPopup>(), nullptr);
    EXPECT_EQ(overlay->first_child_of<BattleFatiguePopup>(), nullptr);
    step_seconds(0.2);

    BattleDefeatPopup* defeat = overlay->first_child_of<BattleDefeatPopup>();
    EXPECT_EQ(defeat != nullptr, c.defeat_popup);
    EXPECT_EQ(overlay->first_child_of<BattleFatiguePopup>() != nullptr, !c.defeat_popup);
    if (defeat) {
        EXPECT_EQ(defeat->killed_by, c.killer);
        EXPECT_EQ(defeat->skill_name, c.skill);
    }
}

// In the first row the living hero is skipped despite a killer, the next is dead but has no killer
// name, the third supplies Gnash and Bite, and the fourth is not used. The row names become test
// names, which may not contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Endings, LostBattleTest,
    ::testing::Values(
        DefeatCase{"FirstDeadHeroWithAKillerNamesBoth",
                   {{false, "Alive Foe", "Poke"}, {true, "", ""}, {true, "Gnash", "Bite"}, {true, "Other", "Claw"}},
                   false, true, "Gnash", "Bite"},
        DefeatCase{"NoKillerGivesTwoEmptyNames", {{true, "", ""}, {false, "", ""}}, false, true, "", ""},
        DefeatCase{"NoHeroesGivesTwoEmptyNames", {}, false, true, "", ""},
        DefeatCase{"AFatiguedActShowsOnlyTheFatiguePopup", {{true, "Gnash", "Bite"}}, true, false, "", ""}),
    [](const ::testing::TestParamInfo<DefeatCase>& info) { return std::string(info.param.name); });

TEST_F(MainTest, TheArenaCanUnhookTheLostBattleHandlerByNameAndHookItAgain) {
    Main& m = start();
    eng::CanvasLayer* overlay = m.zone_system->map_overlay_canvas;
    BattleGlob& battle = BattleGlob::get();
    // Disconnecting succeeds only if Main had connected this very handler, so the check also
    // proves the hook was there.
    ASSERT_TRUE(battle.battle_defeated.disconnect(&m, &Main::_on_battle_defeated));
    battle.battle_defeated.emit();
    // With the first handler unhooked the second signal by itself shows no popup.
    battle.after_battle_defeated.emit();
    step_seconds(1.5);
    EXPECT_EQ(overlay->first_child_of<BattleDefeatPopup>(), nullptr);

    battle.battle_defeated.connect(&m, &Main::_on_battle_defeated);
    battle.battle_defeated.emit();
    battle.after_battle_defeated.emit();
    step_seconds(1.5);
    EXPECT_NE(overlay->first_child_of<BattleDefeatPopup>(), nullptr);
}

TEST_F(MainTest, ALostBattleWhoseMapIsGoneBeforeThePopupShowsNone) {
    Main& m = start();
    auto* map = m.zone_system->map_canvas->create_child<eng::Node>();
    // A bare node stands in for a loaded map, enough for the reset to have something to free.
    m.zone_system->map = map;
    eng::CanvasLayer* overlay = m.zone_system->map_overlay_canvas;
    BattleGlob::get().battle_defeated.emit();
    BattleGlob::get().after_battle_defeated.emit();
    step_seconds(0.5);
    // The player goes back to the menu during the wait; the reset frees the map.
    MenuGlob::get().return_to_menu_requested.emit();
    // The total is now 1.5 seconds, past the moment when the popup would have appeared, so the
    // pending wait must notice that its map is gone.
    step_seconds(1.0);
    EXPECT_EQ(overlay->first_child_of<BattleDefeatPopup>(), nullptr);
    EXPECT_EQ(overlay->first_child_of<BattleFatiguePopup>(), nullptr);
}

// Asks for the next map in the middle of a frame and looks whether its order ran at once.
class MapRequester : public eng::Node {
public:
    std::function<int()> save_marks;
    bool requested = false;
    // Starts at -1 so that a request that did not run cannot pass for a count of 0.
    int marks_right_after = -1;

protected:
    void _process(double) override {
        // Processing happens every frame, but the request must go out once or more maps would be
        // loaded.
        if (requested) return;
        requested = true;
        ZoneGlob::get().emit_load_map_requested();
        marks_right_after = save_marks();
    }
};

TEST_F(MainTest, TheNextMapRequestRunsAtTheEndOfItsFrame) {
    // The slot is written before Main starts and is then picked like a player's choice.
    write_slot(1, "Finished", true);
    Main& m = start();
    m.save_system->save_slot_selection(1);
    // Gives the first map time to load and any save mark time to vanish; the count must be 0
    // before the request for the later 1 to mean anything.
    step_seconds(3.0);
    ASSERT_EQ(map_live_count, 1);
    const auto save_marks = [&m] {
        int n = 0;
        // The cast is null for other children, so each comparison adds 1 for a save mark and 0 for
        // anything else.
        for (eng::Node* child : m.max_layer->get_children()) n += dynamic_cast<SaveIndicator*>(child) != nullptr;
        return n;
    };
    ASSERT_EQ(save_marks(), 0);
    auto* requester = m.create_child<MapRequester>();
    requester->save_marks = save_marks;

    // Exactly one frame: the request goes out while nodes are processed, and the save it causes
    // must be visible when this call returns.
    tree->step(Frame);

    ASSERT_TRUE(requester->requested);
    EXPECT_EQ(requester->marks_right_after, 0) << "the next-map order waits for the end of the frame";
    EXPECT_EQ(save_marks(), 1) << "and saves every system before that frame is over";
    step_frames(10);
    EXPECT_EQ(map_live_count, 2);
}

}  // namespace
}  // namespace quib::main_test
