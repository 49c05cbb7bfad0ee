// The prison cell's opening from a new game through the real root scene: the led hero wakes and
// speaks, the cellmate joins after their talk, the gambler appears and opens the first gate, and the
// cell's bonfire pays the chief once.
#include <gtest/gtest.h>

#include <algorithm>

#include "main/battle/battle_glob.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_system.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_handle.h"
#include "main/hero/hero_glob.h"
#include "main/npc/ghostly_gambler/ghostly_gambler.h"
#include "main/party/party_glob.h"
#include "main/party/party_system.h"
#include "main/party/reward.h"
#include "main/quest/quest_glob.h"
#include "main/rng/rng_system.h"
#include "main/save/save_system.h"
#include "main/ui/map_name_popup.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"
#include "main/zone/bonfire_map_node.h"
#include "main/zone/camera_glob.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/map/map.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/map/unlock_hero_map_node.h"
#include "main/zone/map_gate.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/zone_data.h"
#include "main/zone/zones/imperium_prison/imperium_cell_script.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

class PrisonCellTest : public MainTest {
protected:
    Map* start_new_game() {
        start_new_game_in_the_cell("Cellmates");
        return ZoneGlob::get().get_map();
    }
    // The title of the conversation in the foreground, empty when there is none.
    std::string foreground_title() {
        DialogueHandle* handle = DiaGlob::get().foreground_handle();
        return handle ? handle->start_title.str() : "";
    }
    // Waits until a conversation takes the foreground, for at most `seconds`; its title.
    std::string await_dialogue(double seconds) {
        for (int i = 0; i < int(seconds * 60) && foreground_title().empty(); ++i) step_frames(1);
        return foreground_title();
    }
    void walk_led_hero_to(eng::Vector2 at) {
        PartyGlob::get().get_active_hero_root()->get_unit_body()->set_global_position(at);
        step_frames(3);
    }
    ZoneData& zone() { return *ZoneGlob::get().get_current_zone_data(); }
};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST_F(PrisonCellTest, ANewGameWakesInTheCellMeetsTheCellmateAndTheGamblerOpensTheGate) {
    Map* cell = start_new_game();
    ASSERT_NE(cell, nullptr);
    auto* script = dynamic_cast<ImperiumCellScript*>(cell->get_node_or_null("ImperiumCellScript"));
    ASSERT_NE(script, nullptr);
    ASSERT_NE(script->cell_1_gate.get(), nullptr) << "the scene wires the script";
    ASSERT_NE(script->hero_dialogue.get(), nullptr);
    MapGate* gate = script->cell_1_gate.get();
    EXPECT_TRUE(gate->is_locked());

    // The led hero's intro, naming the cellmate.
    const std::string led = lower(HeroGlob::get_hero_name(0, 0));
    const std::string mate = lower(HeroGlob::get_hero_name(3, 0));
    EXPECT_EQ(await_dialogue(3.0), led + "_intro");
    EXPECT_TRUE(zone().has_map_entry(ImperiumCellScript::MoveTutKey));
    // The map's name banner, up since the wake-up, leaves the top of the screen to the talk's box.
    auto banner = [this] {
        return tree->get_root()->find_descendant<MapNamePopup>([](const MapNamePopup&) { return true; });
    };
    ASSERT_NE(banner(), nullptr);
    EXPECT_TRUE(banner()->is_leaving());
    step_seconds(2 * MapNamePopup::TweenTime + 0.2);
    EXPECT_EQ(banner(), nullptr) << "gone long before its own wait would end";
    DialogueHandle* intro = DiaGlob::get().foreground_handle();
    ASSERT_NE(intro, nullptr);
    ASSERT_FALSE(intro->substitutions.empty());
    EXPECT_EQ(intro->substitutions.front(),
              std::make_pair(std::string("pending_hero"), ImperiumCellScript::capitalised(mate)));
    read_through();

    // Talking to the cellmate: their conversation, then they join.
    UnlockHeroMapNode* waiting = script->hero_unlock_node.get();
    ASSERT_NE(waiting, nullptr);
    UnitRoot* pending = waiting->pending_unit.get();
    ASSERT_NE(pending, nullptr);
    walk_led_hero_to(script->hero_dialogue.get()->get_global_position());
    press("interact");
    EXPECT_EQ(await_dialogue(1.0), mate + "_unlocked");
    ASSERT_NE(DiaGlob::get().foreground_handle(), nullptr);
    EXPECT_EQ(DiaGlob::get()
                  .foreground_handle()
                  ->speakers[eng::StringName(ImperiumCellScript::capitalised(mate))]
                  .get(),
              static_cast<eng::Node*>(pending))
        << "the cellmate is bound as the talk's speaker while the game runs";
    EXPECT_EQ(PartyGlob::get().get_active_loadout_hero_roots().size(), 1u) << "not before the talk ends";
    read_through();
    step_frames(3);
    EXPECT_EQ(PartyGlob::get().get_active_loadout_hero_roots().size(), 2u);
    EXPECT_EQ(PartyGlob::get().get_active_loadout_hero_roots().back(), pending);
    EXPECT_TRUE(zone().has_map_entry(ImperiumCellScript::UnlockDialogueKey));
    EXPECT_EQ(script->hero_dialogue.get(), nullptr) << "the area is gone";

    // The quest's "find" done: the gambler shows up, the gate unlocks, and he speaks.
    GhostlyGambler* gambler = script->cell_1_gambler.get();
    ASSERT_NE(gambler, nullptr);
    ASSERT_NE(gambler->gambler(), nullptr);
    EXPECT_FALSE(gambler->gambler()->is_visible());
    // Found at the guard room's fire, where the party rests under the fire's close camera.
    BonfireMapNode* fire = script->bonfire.get();
    ASSERT_NE(fire, nullptr);
    walk_led_hero_to(fire->get_global_position() + eng::Vector2(40, 20));
    EXPECT_EQ(await_dialogue(6.0), "cell_1_gambler");
    EXPECT_EQ(CameraGlob::get().current_camera(), script->cell_1_gambler_cam.get())
        << "the gambler's camera takes the view from the fire's";
    // The scene's speech bindings put his lines over his figure.
    ASSERT_NE(DiaGlob::get().foreground_handle(), nullptr);
    EXPECT_EQ(DiaGlob::get().foreground_handle()->speakers[eng::StringName("Gambler")].get(),
              static_cast<eng::Node*>(gambler->gambler()));
    EXPECT_TRUE(gambler->gambler()->is_visible());
    EXPECT_FALSE(gate->is_locked());
    read_through();
    step_seconds(3.0);
    EXPECT_FALSE(gambler->gambler()->is_visible()) << "he vanishes again";
    EXPECT_EQ(script->cell_1_gambler_cam.get()->priority(), 0) << "back to its own";
    EXPECT_NE(CameraGlob::get().current_camera(), script->cell_1_gambler_cam.get());
}

// The guard's gate talk: choosing to fight opens the mess hall; the bruiser inside speaks as the
// led hero comes near, then starts his fight.
TEST_F(PrisonCellTest, ChoosingToFightOpensTheMessHallAndTheBruiserStartsHisFight) {
    ImperiumCellScript* script = nullptr;
    ASSERT_NE(start_new_game(), nullptr);
    script =
        dynamic_cast<ImperiumCellScript*>(ZoneGlob::get().get_map()->get_node_or_null("ImperiumCellScript"));
    ASSERT_NE(script, nullptr);
    await_dialogue(3.0);
    read_through();

    MapGate* gate = script->mess_hall_gate.get();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->is_locked());
    walk_led_hero_to(script->mess_hall_dialogue.get()->get_global_position());
    press("interact");
    EXPECT_EQ(await_dialogue(1.0), "mess_hall_gate");
    read_through();  // the first answer is the fight
    step_frames(2);
    EXPECT_FALSE(gate->is_locked());
    EXPECT_TRUE(gate->is_opened());
    EXPECT_TRUE(zone().has_map_entry(ImperiumCellScript::MessHallEnabledKey));

    auto* bruiser =
        dynamic_cast<MessHallBruiser*>(ZoneGlob::get().get_map()->get_node_or_null("MessHallBruiser"));
    ASSERT_NE(bruiser, nullptr);
    ASSERT_TRUE(bruiser->is_visible());
    // From the east, clear of both mess-hall fights' own areas.
    walk_led_hero_to(bruiser->get_global_position() + eng::Vector2(60, 0));
    EXPECT_EQ(await_dialogue(1.0), MessHallBruiser::Title);
    EXPECT_FALSE(BattleGlob::get().is_active()) << "he speaks first";
    read_through();
    for (int i = 0; i < 300 && !BattleGlob::get().is_active(); ++i) step_frames(1);
    ASSERT_TRUE(BattleGlob::get().is_active());
    ASSERT_NE(bruiser->encounter.get(), nullptr);
    EXPECT_EQ(BattleGlob::get().active_encounter_id(), bruiser->encounter.get()->encounter_id);
}

TEST_F(PrisonCellTest, TheBonfirePaysItsFirstVisitOnceAndTheIntroDoesNotReturn) {
    Map* cell = start_new_game();
    ASSERT_NE(cell, nullptr);
    auto* script = dynamic_cast<ImperiumCellScript*>(cell->get_node_or_null("ImperiumCellScript"));
    ASSERT_NE(script, nullptr);
    await_dialogue(3.0);
    read_through();
    BonfireMapNode* fire = script->bonfire.get();
    ASSERT_NE(fire, nullptr);
    walk_led_hero_to(fire->get_global_position() + eng::Vector2(0, 40));
    step_frames(5);
    EXPECT_TRUE(zone().has_map_entry(ImperiumCellScript::BonfireFirstVisitKey));
    ChiefSystem* chief = ChiefGlob::get().system();
    ASSERT_NE(chief, nullptr);
    Reward* reward = chief->current_reward.get();
    ASSERT_NE(reward, nullptr) << "one ECON token and 50 experience wait for the player";
    ASSERT_EQ(reward->token_grants.size(), 1u);
    EXPECT_EQ(reward->token_grants[0].token_type, static_cast<int>(ChiefTokens::Type::ECON));
    EXPECT_EQ(reward->token_grants[0].amount, 1);
    EXPECT_EQ(reward->xp, 50);

    // Standing there again pays nothing more.
    walk_led_hero_to({300, 250});
    step_frames(5);
    walk_led_hero_to(fire->get_global_position() + eng::Vector2(0, 40));
    step_frames(5);
    ASSERT_EQ(reward->token_grants.size(), 1u);
    EXPECT_EQ(reward->token_grants[0].amount, 1);
    EXPECT_EQ(reward->xp, 50);

    // The next load of the cell, before the cellmate joined: the reward is taken by keys on the way
    // out, then no intro plays, and the cellmate's talk still waits.
    ZoneGlob::get().request_map_reload();
    for (int i = 0; i < 60 && chief->current_reward; ++i) {
        step_seconds(0.5);
        if (PartyGlob::get().active_party_rewards() && focused()) press("ui_accept");
    }
    ASSERT_EQ(chief->current_reward.get(), nullptr) << "the reward was accepted";
    step_seconds(4.0);
    EXPECT_EQ(foreground_title(), "");
    auto* again =
        dynamic_cast<ImperiumCellScript*>(ZoneGlob::get().get_map()->get_node_or_null("ImperiumCellScript"));
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->bonfire.get(), nullptr);
    walk_led_hero_to(again->bonfire.get()->get_global_position() + eng::Vector2(0, 40));
    step_frames(5);
    EXPECT_EQ(chief->current_reward.get(), nullptr) << "the fire paid on the first visit only";
    ASSERT_NE(again->hero_dialogue.get(), nullptr);
    walk_led_hero_to(again->hero_dialogue.get()->get_global_position());
    press("interact");
    EXPECT_EQ(await_dialogue(1.0), lower(HeroGlob::get_hero_name(3, 0)) + "_unlocked");
}

}  // namespace
}  // namespace quib::main_test
