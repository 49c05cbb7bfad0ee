// What the player sees around the prison cell's fights, through the real root scene: the battle
// screen's queue button clear of the team titles, bystanders out of the fighters' way and back after,
// the approach cameras leaning only near their fights, quest news waiting out a talk, fighters standing
// clear of the small rooms' walls and their floating texts drawn above them.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "engine/core/canvas_layer.h"
#include "engine/geom/polygon.h"
#include "engine/nav/nav_map.h"
#include "main/battle/battle_defeat_popup/battle_defeat_popup.h"
#include "main/battle/battle_formation/battle_formation.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_party.h"
#include "main/battle/battle_system.h"
#include "main/battle/interface/battle_interface.h"
#include "main/battle/interface/battle_team_panel.h"
#include "main/chief/controls/chief_controls.h"
#include "main/dialogue/dia_glob.h"
#include "main/foe/foe_glob.h"
#include "main/party/party_glob.h"
#include "main/quest/new_quest_popup/new_quest_button.h"
#include "main/quest/quest_glob.h"
#include "main/skill/ui/skill_casted_ui.h"
#include "main/ui/damage_number/damage_number.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"
#include "main/unit/figure_ground.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"
#include "main/zone/bonfire_map_node.h"
#include "main/zone/camera_glob.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/map/map.h"
#include "main/zone/map/outpost_board.h"
#include "main/zone/map/unlock_hero_map_node.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/unit_behavior/unit_map_hsm.h"
#include "main/zone/zone_system.h"
#include "main/zone/zones/imperium_prison/imperium_cell_script.h"
#include "tests/main/prison_cell_fights.h"

namespace quib::main_test {
namespace {

// Plays the prison cell's fights in the running game and reads what is on screen from the live
// scene: visibility, rectangles, cameras and draw order. A scenario starts a new game, usually
// reads the wake-up talk away, moves the led hero to trigger a fight, steps frames, and then
// checks. The fight starters first put wandering units back at their starting places, so that a
// fight opens from the same layout. The placement checks join the battle formations' slots, the
// map's walkable polygons and the battle camera's resting view. The game globals and the scene
// tree are shared by the helpers, so a battle must be running before the battle ones are called.
class PrisonFightViewTest : public PrisonCellFights {
protected:
    // The running fight's side falls at once.
    static void fell(const std::vector<eng::WeakRef<UnitRoot>>& side) {
        // The list holds weak references, so a fighter whose unit is already gone yields null and
        // is passed over. Death is set directly on the unit's info, which makes the outcome
        // independent of blows and dice.
        for (const auto& fighter : side)
            if (UnitRoot* unit = fighter.get()) unit->get_unit_info()->set_to_dead();
    }

    // Lost, back at the fire the hero walks the hall; wherever he goes the view is his, not a fight room's.
    void expect_the_view_follows_the_hero_back_at_the_fire() {
        Main& m = *main;
        eng::CanvasLayer* overlay = m.zone_system->map_overlay_canvas;
        BattleDefeatPopup* defeat = nullptr;
        // The popup turns up some frames after the party falls. The loop looks for up to 300
        // frames, five seconds at 60 a second, and stops at the first one found.
        for (int i = 0; i < 300 && !defeat; ++i) {
            step_frames(1);
            defeat = overlay->first_child_of<BattleDefeatPopup>();
        }
        ASSERT_NE(defeat, nullptr);
        // The button's signal is emitted directly, so the return needs neither focus nor a pointer
        // over the button.
        defeat->return_button()->pressed.emit();
        step_seconds(1.0);
        ASSERT_NE(PartyGlob::get().get_active_hero_root(), nullptr) << "the party has its led hero back";
        // Two places 320 apart, with two seconds at each for the view to catch up: a view left
        // resting near one of them cannot pass for following him at both.
        for (eng::Vector2 at : {eng::Vector2(300, 250), eng::Vector2(620, 250)}) {
            put_led_hero_at(at);
            step_seconds(2.0);
            QuibCamera2D* view = CameraGlob::get().current_camera();
            ASSERT_NE(view, nullptr);
            // The priority shows that no battle camera holds the view, and the distance below
            // shows that the view is near the hero. Either check alone would miss a case: a
            // low-priority camera resting elsewhere, or a battle camera that happens to stand
            // close.
            EXPECT_LT(view->priority(), CameraGlob::PRIORITY_BATTLE) << view->get_path();
            const eng::Vector2 hero =
                PartyGlob::get().get_active_hero_root()->get_unit_body()->get_global_position();
            EXPECT_LT(view->get_screen_center_position().distance_to(hero), 300.0)
                << "the view rests on " << view->get_path() << " with the hero at " << at.x << "," << at.y;
        }
    }
    // The guards back at their posts. What these scenarios look at is how a fight starts; how far a
    // guard's wandering had taken him by then follows every draw made before, which other changes move.
    static void guards_back_at_their_posts(Map& map) {
        // field_units returns only units with a UnitMapHSM beneath them, so the lookup below finds
        // one for each and its blackboard can be read without a null check.
        for (UnitRoot* unit : field_units(map)) {
            const auto* life = unit->find_descendant<UnitMapHSM>();
            const eng::Vector2 at = unit->get_unit_body()->get_global_position();
            unit->get_unit_body()->set_global_position(
                life->get_shared_blackboard()->get("starting_pos").as_vector2(at));
        }
    }
    // Hides the base class's method of the same name, so the scenarios here get the guards put
    // back first. The call inside must keep its PrisonCellFights:: prefix, or the method would
    // call itself without end.
    void start_the_bruiser_fight(Map& cell) {
        guards_back_at_their_posts(cell);
        PrisonCellFights::start_the_bruiser_fight(cell);
    }
    // Asks the unit's map space tracker, and in the tree, so a hidden ancestor counts as unseen
    // just as a hidden tracker does.
    static bool seen(UnitRoot& unit) { return unit.map_space_tracker.get()->is_visible_in_tree(); }
    // Starts the guard room's fight as the led hero walks up to it.
    void start_the_guard_room_fight(Map& cell) {
        auto* fight = dynamic_cast<EncounterMapNode*>(cell.get_node_or_null("Encounters/DIFF_1_2"));
        ASSERT_NE(fight, nullptr);
        // The guards go back before the hero is moved, because put_led_hero_at already steps three
        // frames and the fight may begin within them.
        guards_back_at_their_posts(cell);
        put_led_hero_at(fight->get_global_position());
        // No talk stands before this fight, so nothing is pressed or read: being at the
        // encounter's position is enough. The wait is capped at 120 frames, two seconds.
        for (int i = 0; i < 120 && !BattleGlob::get().is_active(); ++i) step_frames(1);
        ASSERT_TRUE(BattleGlob::get().is_active());
    }
    // Whether the point lies on the map's walkable ground.
    bool on_ground(eng::Vector2 at) {
        // The walkable ground is the union of the baked polygons, so lying in one of them is
        // enough and the search stops there.
        for (const auto& polygon : eng::NavMap::of(*tree)->get_baked_polygons()) {
            if (eng::geom::point_in_polygon(at, polygon)) return true;
        }
        return false;
    }
    // Where a figure standing on the slot would be drawn over by a wall: any of its edges off the ground.
    std::string walls_over(eng::Vector2 slot) {
        // Collects the names of the edges that are off the ground, joined by commas. An empty
        // string means the whole figure is clear, and otherwise the text tells in a failure
        // message which edges are not.
        std::string over;
        // Four probes stand for the figure. For a slot at (400, 300) they are (400, 300), (350,
        // 300), (450, 300) and (400, 318): a wall between two probes goes unnoticed, while one at
        // a side or just below the feet is caught.
        const struct {
            const char* edge;
            eng::Vector2 offset;
        } edges[] = {{"feet", {0, 0}}, {"left side", {-50, 0}}, {"right side", {50, 0}}, {"toes", {0, 18}}};
        for (const auto& e : edges) {
            if (!on_ground(slot + e.offset)) over += std::string(over.empty() ? "" : ", ") + e.edge;
        }
        return over;
    }
    // The battle camera's view at rest, in map coordinates.
    static eng::Rect2 battle_view() {
        QuibCamera2D* camera = BattleGlob::get().system()->active_camera.get();
        // Without an active camera the view is an empty rectangle. Merging a figure into it
        // changes it, so the slot check fails instead of passing unseen.
        if (!camera) return {};
        const eng::Vector2 zoom = camera->natural_zoom();
        // Dividing by the zoom turns screen size into map size: a 1000 by 600 viewport at zoom 2
        // shows 500 by 300 of the map.
        const eng::Vector2 size(QuibCamera2D::viewport_size().x / zoom.x,
                                QuibCamera2D::viewport_size().y / zoom.y);
        // The natural position and zoom are used rather than the present ones, so a camera still
        // gliding in gives the same answer. The clamp comes before the rectangle is built, since
        // near the map's limit the view's centre is not the camera's own position.
        const eng::Vector2 centre = camera->clamp_to_limit(camera->natural_position(), zoom);
        return {centre - size * 0.5, size};
    }
    // Every fighter's slot on clear ground inside the view, with its figure; and each walks there.
    void expect_fighters_start_and_stand_clear_of_the_walls() {
        // The slots are judged right after the start, before the long wait, because they are
        // places held by the formations and do not depend on where the fighters have got to.
        step_frames(2);
        expect_every_slot_clear_of_the_walls();
        // They settle within 2.5 s; a guard who had wandered off after the others walks a long way back
        // to his place, so the wait goes on until every fighter has reached his, however far he had gone.
        step_seconds(2.5);
        // At most 600 more frames, on top of the 2.5 seconds above. The condition is tested before
        // each step, so a side that has already arrived costs no extra time.
        for (int i = 0; i < 10 * 60 && !every_fighter_at_his_slot(); ++i) step_frames(1);
        EXPECT_TRUE(every_fighter_at_his_slot()) << "a fighter is still on his way after 10 s";
        for (const auto& ref : BattleGlob::get().system()->battle_units) {
            UnitRoot* unit = ref.get();
            if (!unit) continue;
            const eng::Vector2 at = unit->get_unit_body()->get_global_position();
            // His place is clear with room for his whole figure (checked above); by now blows and
            // drifting places may have moved him up to a pace off it, which he keeps, so only his
            // feet must still be on open ground.
            const eng::Vector2 slot = slot_of(unit);
            EXPECT_TRUE(on_ground(at)) << unit->get_name() << " at " << at.x << "," << at.y
                                       << ", his place at " << slot.x << "," << slot.y;
        }
    }
    // The battle place of a fighter, or the origin when no side holds him.
    static eng::Vector2 slot_of(UnitRoot* unit) {
        // Searches the formations one by one, as a unit is held by its own side's table. The
        // result here only feeds the failure message, so the origin for an unheld unit decides no
        // check.
        for (const auto& ref : BattleGlob::get().system()->formations) {
            BattleFormation* side = ref.get();
            if (!side) continue;
            for (const auto& [held, holder] : side->unit_position_dict) {
                if (held.get() == unit) return side->get_position_for(unit);
            }
        }
        return {};
    }
    // True when nobody is left more than 40 from his slot. Entries whose unit is gone are skipped,
    // so they cannot hold up the wait; with no entries at all it is true too, which is why the
    // slot check with its count of fighters runs first.
    static bool every_fighter_at_his_slot() {
        for (const auto& ref : BattleGlob::get().system()->formations) {
            BattleFormation* side = ref.get();
            if (!side) continue;
            for (const auto& [unit, holder] : side->unit_position_dict) {
                if (!unit) continue;
                const eng::Vector2 at = unit->get_unit_body()->get_global_position();
                if (at.distance_to(side->get_position_for(unit.get())) > 40.0) return false;
            }
        }
        return true;
    }
    void expect_every_slot_clear_of_the_walls() {
        BattleSystem* battle = BattleGlob::get().system();
        const eng::Rect2 view = battle_view();
        int fighters = 0;
        for (const auto& ref : battle->formations) {
            BattleFormation* side = ref.get();
            ASSERT_NE(side, nullptr);
            for (const auto& [unit, holder] : side->unit_position_dict) {
                if (!unit) continue;
                ++fighters;
                const eng::Vector2 slot = side->get_position_for(unit.get());
                const std::string where = unit->get_name() + " at " + std::to_string(int(slot.x)) + "," +
                                          std::to_string(int(slot.y));
                // Comparing with the empty string, rather than testing a flag, makes a failure
                // print the edges that are off the ground.
                EXPECT_EQ(walls_over(slot), "") << where << " stands in a wall";
                // The box reaches 60 to either side, 150 above the slot and 20 below it. A slot at
                // (400, 300) gives a box from (340, 150) to (460, 320).
                const eng::Rect2 figure(slot - eng::Vector2(60, 150), {120, 170});
                // Merging gives the smallest rectangle around both, so it equals the view only
                // when the figure lies wholly inside.
                EXPECT_EQ(view.merge(figure), view) << where << " is cut by the view's edge";
            }
        }
        // The loops above check nothing when the formations are empty, so a minimum count keeps an
        // empty battle from passing.
        EXPECT_GE(fighters, 2);
    }
    // The foes and people of the map who live their field life there.
    static std::vector<UnitRoot*> field_units(Map& map) {
        // The UnitMapHSM is what marks a unit as living in the field; map units without one are
        // left out, and so are references that have expired.
        std::vector<UnitRoot*> units;
        for (const auto& ref : map.map_units) {
            UnitRoot* unit = ref.get();
            if (unit && unit->find_descendant<UnitMapHSM>()) units.push_back(unit);
        }
        return units;
    }
};

TEST_F(PrisonFightViewTest, BystandersStepOutOfTheBruiserFightAndComeBackWhereTheyStood) {
    Map* cell = new_game_past_the_wake_up_talk();
    ASSERT_NE(cell, nullptr);
    start_the_bruiser_fight(*cell);
    step_frames(2);

    // Remembers the places of the hidden units only, taken while the fight runs, to be compared
    // once it has ended.
    std::map<UnitRoot*, eng::Vector2> stood;
    int bystanders = 0;
    for (UnitRoot* unit : field_units(*cell)) {
        if (BattleGlob::get().takes_part(unit)) {
            EXPECT_TRUE(seen(*unit)) << unit->get_name() << " fights in plain view";
            continue;
        }
        ++bystanders;
        EXPECT_FALSE(seen(*unit)) << unit->get_name() << " stands aside";
        stood[unit] = unit->get_unit_body()->get_global_position();
    }
    ASSERT_GT(bystanders, 0) << "the other mess-hall fight's guards and the guard room's look on";

    // Three seconds of fighting give anything that could push or lead a hidden unit away the time
    // to do so before the places are compared.
    step_seconds(3.0);
    BattleGlob::get().end_battle(true);
    step_frames(1);
    for (const auto& [unit, at] : stood) {
        EXPECT_TRUE(seen(*unit)) << unit->get_name() << " is back";
        EXPECT_LT(unit->get_unit_body()->get_global_position().distance_to(at), 2.0) << unit->get_name();
    }
}

TEST_F(PrisonFightViewTest, TheHeroWaitingToJoinStepsOutOfTheFightAndBack) {
    Map* cell = new_game_past_the_wake_up_talk();
    ASSERT_NE(cell, nullptr);
    auto* waiting = dynamic_cast<UnlockHeroMapNode*>(cell->get_node_or_null("WaitingHero"));
    ASSERT_NE(waiting, nullptr);
    UnitRoot* hero = waiting->pending_unit.get();
    ASSERT_NE(hero, nullptr);
    // He must be in view beforehand; otherwise finding him hidden during the fight would say
    // nothing about the fight.
    ASSERT_TRUE(seen(*hero));

    start_the_bruiser_fight(*cell);
    step_frames(2);
    EXPECT_FALSE(BattleGlob::get().takes_part(hero));
    EXPECT_FALSE(seen(*hero)) << "he waits out of sight";
    BattleGlob::get().end_battle(true);
    step_frames(1);
    EXPECT_TRUE(seen(*hero)) << "and is back to be found";
}

TEST_F(PrisonFightViewTest, AFoeJoiningTheRunningFightStepsBackIntoView) {
    Map* cell = new_game_past_the_wake_up_talk();
    ASSERT_NE(cell, nullptr);
    start_the_bruiser_fight(*cell);
    auto* other = dynamic_cast<EncounterMapNode*>(cell->get_node_or_null("Encounters/DIFF_1_0"));
    ASSERT_NE(other, nullptr);
    // The foes are collected before the request, while they still stand aside. The two assertions
    // below make sure that there are some and that they are hidden, so being seen later is a real
    // change.
    std::vector<UnitRoot*> joining = FoeGlob::get().get_active_foes_for(other->encounter_id);
    ASSERT_FALSE(joining.empty());
    for (UnitRoot* foe : joining) ASSERT_FALSE(seen(*foe));

    // Asks for a second encounter while the bruiser's is still running, so its foes enter the
    // battle already under way.
    BattleGlob::get().encounter_request(other->encounter_id);
    step_frames(2);
    for (UnitRoot* foe : joining) {
        EXPECT_TRUE(BattleGlob::get().takes_part(foe));
        EXPECT_TRUE(seen(*foe)) << foe->get_name() << " fights in plain view";
    }
}

TEST_F(PrisonFightViewTest, TheQueueButtonStandsClearOfBothTeamTitles) {
    Map* cell = new_game_past_the_wake_up_talk();
    ASSERT_NE(cell, nullptr);
    start_the_bruiser_fight(*cell);
    step_seconds(1.2);  // past the panels' slide-in

    BattleInterface* screen = BattleGlob::get().system()->battle_interface.get();
    ASSERT_NE(screen, nullptr);
    auto* controls = tree->get_root()->find_descendant<ChiefControls>();
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(controls->queue_button()->is_visible_in_tree());
    const eng::Rect2 button = controls->queue_button()->get_global_rect();
    // Four rectangles are compared with the button: both team panels and the heat clock of each.
    // The clock is tested by itself because a child control may reach beyond its parent's
    // rectangle.
    for (BattleTeamPanel* team : {screen->party_panel(), screen->foe_panel()}) {
        for (eng::Control* part :
             {static_cast<eng::Control*>(team), static_cast<eng::Control*>(team->heat_clock())}) {
            const eng::Rect2 covered = part->get_global_rect();
            EXPECT_FALSE(button.intersects(covered))
                << team->get_name() << "'s " << part->get_name() << " at " << covered.position.x << ","
                << covered.position.y << " size " << covered.size.x << "x" << covered.size.y;
        }
    }
    QuibTextLabel* label = controls->queue_label();
    ASSERT_GT(label->get_content_height(), 0.0);
    // The middle is taken from the height of the text itself, not from the label's box, which may
    // be taller than its text. Text 20 high starting at y 600 has its middle at 610.
    const double text_middle = label->get_global_position().y + label->get_content_height() / 2;
    EXPECT_NEAR(text_middle, button.get_center().y, 2.0) << "the label reads across the button's middle";
    const eng::Rect2 view = screen->get_global_rect();
    EXPECT_EQ(view.merge(button), view) << "the whole button is on screen";
}

TEST_F(PrisonFightViewTest, TheCellsApproachCamerasLeanOnlyNearTheirFights) {
    Map* cell = new_game_past_the_wake_up_talk();
    ASSERT_NE(cell, nullptr);
    std::vector<EncounterMapNode*> fights;
    // The order matters: the places below name a fight by its index in this list, so 2 is
    // DIFF_1_2, the guard room's.
    for (const char* name : {"Encounters/DIFF_1_0", "Encounters/DIFF_1_1", "Encounters/DIFF_1_2"}) {
        auto* fight = dynamic_cast<EncounterMapNode*>(cell->get_node_or_null(name));
        ASSERT_NE(fight, nullptr) << name;
        ASSERT_NE(fight->get_hint_camera(), nullptr) << name;
        fights.push_back(fight);
    }
    auto* fire = dynamic_cast<eng::Node2D*>(cell->get_node_or_null("CellBonfire"));
    auto* counter = dynamic_cast<eng::Node2D*>(cell->get_node_or_null("OutpostBoard"));
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(counter, nullptr);
    const eng::Vector2 guard_room_fight = fights[2]->get_global_position();

    struct Place {
        const char* what;
        eng::Vector2 at;
        int leaning;  // the fight whose camera leans in, -1 for none
    };
    const Place places[] = {
        {"the hall, where the party wakes", {300, 250}, -1},
        {"at the guard room's fire, come from the hall", fire->get_global_position() + eng::Vector2(40, -20),
         -1},
        {"at the outpost counter", counter->get_global_position() + eng::Vector2(0, 40), -1},
        {"in the corridor down to the mess hall", {590, 470}, -1},
        {"just outside the guard room fight's trigger", guard_room_fight + eng::Vector2(160, 0), 2},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        put_led_hero_at(place.at);
        for (int i = 0; i < 3; ++i) {
            // A hint camera counts as leaning in when its priority is above 0. No index equals -1,
            // so at such a place all three cameras must be at 0 or below.
            const bool leans = fights[size_t(i)]->get_hint_camera()->priority() > 0;
            EXPECT_EQ(leans, i == place.leaning)
                << fights[size_t(i)]->get_name() << " with the hero at " << place.at.x << "," << place.at.y;
        }
    }
}

TEST_F(PrisonFightViewTest, BackAtTheFireAfterLosingTheBruiserFightTheViewFollowsTheHero) {
    Map* cell = new_game_past_the_wake_up_talk();
    ASSERT_NE(cell, nullptr);
    start_the_bruiser_fight(*cell);
    // The party is made to fall once the battle's starting phase is over, so the defeat comes from
    // a fight under way.
    for (int i = 0; i < 300 && main->battle_system->is_starting; ++i) step_frames(1);
    fell(main->battle_system->battle_party_heroes);
    expect_the_view_follows_the_hero_back_at_the_fire();
}

TEST_F(PrisonFightViewTest, BackAtTheFireAfterTheBruisersFightRunsIntoTheNextOneTheViewFollowsTheHero) {
    Map* cell = new_game_past_the_wake_up_talk();
    ASSERT_NE(cell, nullptr);
    start_the_bruiser_fight(*cell);
    for (int i = 0; i < 300 && main->battle_system->is_starting; ++i) step_frames(1);
    const int bruisers_fight = BattleGlob::get().active_encounter_id();
    // The fight carries the hero onto the trigger of the mess hall's other fight, which sets on the
    // party the moment the bruiser falls; that fight then carries the hero out of the bruiser's circle.
    auto* next = dynamic_cast<EncounterMapNode*>(cell->get_node_or_null("Encounters/DIFF_1_0"));
    auto* bruisers = dynamic_cast<EncounterMapNode*>(cell->get_node_or_null("Encounters/DIFF_1_1"));
    ASSERT_NE(next, nullptr);
    ASSERT_NE(bruisers, nullptr);
    ASSERT_EQ(bruisers->encounter_id, bruisers_fight);
    // Puts the heroes on the bruiser's own encounter point, so they are inside his circle when the
    // next fight takes over and moves them out of it.
    for (const auto& hero : main->battle_system->battle_party_heroes)
        if (UnitRoot* unit = hero.get())
            unit->get_unit_body()->set_global_position(bruisers->get_global_position());
    step_seconds(1.0);
    fell(main->battle_system->battle_foes);
    // One battle follows the other, so is_active() could not tell them apart; the active
    // encounter's id shows when the next one has taken over.
    for (int i = 0; i < 300 && BattleGlob::get().active_encounter_id() != next->encounter_id; ++i)
        step_frames(1);
    ASSERT_EQ(BattleGlob::get().active_encounter_id(), next->encounter_id);
    // The second fight has a starting phase of its own, which must be waited out again before the
    // party falls.
    for (int i = 0; i < 300 && main->battle_system->is_starting; ++i) step_frames(1);
    step_seconds(1.0);
    fell(main->battle_system->battle_party_heroes);
    expect_the_view_follows_the_hero_back_at_the_fire();
    EXPECT_LT(bruisers->get_hint_camera()->priority(), 0) << "the bruiser's fight no longer leans in";
}

TEST_F(PrisonFightViewTest, QuestNewsWaitsOutATalkAndShowsWhenItEnds) {
    start_new_game_in_the_cell("Newsreader");
    // The talk is awaited but not read, unlike in the other scenarios, so that it still holds the
    // foreground when the quest arrives.
    await_talk(3.0);
    ASSERT_NE(DiaGlob::get().foreground_handle(), nullptr) << "the wake-up talk holds the screen";
    QuestGlob::get().acquire_quest("prison_break");
    step_frames(2);
    // The button is already in the tree while hidden, so the same pointer serves to watch it
    // appear after the talk.
    auto* news = tree->get_root()->find_descendant<NewQuestButton>();
    ASSERT_NE(news, nullptr);
    EXPECT_FALSE(news->is_visible()) << "no news beside a talk box";

    read_through();
    step_frames(2);
    EXPECT_TRUE(news->is_visible()) << "the news shows once the talk is over, and stays";
    step_seconds(10.0);
    EXPECT_TRUE(news->is_visible());
}

TEST_F(PrisonFightViewTest, TheGuardRoomsFightersStartOnClearGroundInsideTheView) {
    Map* cell = new_game_past_the_wake_up_talk();
    ASSERT_NE(cell, nullptr);
    start_the_guard_room_fight(*cell);
    expect_fighters_start_and_stand_clear_of_the_walls();
}

TEST_F(PrisonFightViewTest, TheMessHallsFightersStartOnClearGroundInsideTheView) {
    Map* cell = new_game_past_the_wake_up_talk();
    ASSERT_NE(cell, nullptr);
    start_the_bruiser_fight(*cell);
    expect_fighters_start_and_stand_clear_of_the_walls();
}

TEST_F(PrisonFightViewTest, BlowsDriveNoFighterIntoTheGuardRoomsWall) {
    Map* cell = new_game_past_the_wake_up_talk();
    ASSERT_NE(cell, nullptr);
    start_the_guard_room_fight(*cell);
    step_seconds(2.0);
    ASSERT_FALSE(BattleGlob::get().system()->battle_party_heroes.empty());
    UnitRoot* hero = BattleGlob::get().system()->battle_party_heroes.front().get();
    ASSERT_NE(hero, nullptr);
    UnitBody* body = hero->get_unit_body();
    // Blow after blow towards the west wall.
    for (int i = 0; i < 30; ++i) {
        // One blow a frame, with the figure checked after each, so even a single frame spent in
        // the wall fails. The check takes in the sides and toes, not just the feet.
        body->apply_knockback({-400, 0});
        step_frames(1);
        ASSERT_EQ(walls_over(body->get_global_position()), "") << "after blow " << i + 1;
    }
}

TEST_F(PrisonFightViewTest, TheJailyardsOpenFightsStandWhereTheirFormationsPutThem) {
    ASSERT_NE(new_game_past_the_wake_up_talk(), nullptr);
    ZoneGlob::get().request_map_change("jailyard", Zone::IMPERIUM_PRISON);
    step_seconds(2.5);
    Map* yard = ZoneGlob::get().get_map();
    ASSERT_NE(yard, nullptr);
    ASSERT_EQ(yard->get_map_name(), "jailyard");
    int fights = 0;
    for (eng::Node* node : yard->get_node("Encounters")->get_children()) {
        auto* fight = dynamic_cast<EncounterMapNode*>(node);
        if (!fight) continue;
        ++fights;
        QuibCamera2D* camera = fight->get_camera();
        ASSERT_NE(camera, nullptr);
        // frame_camera changes the camera's natural view, so the original is kept here and put
        // back after each framing. Without that the framing for two heroes would start from the
        // one left by the framing for one.
        const eng::Vector2 rest = camera->natural_position(), own_zoom = camera->natural_zoom();
        const int foes = static_cast<int>(FoeGlob::get().get_active_foes_for(fight->encounter_id).size());
        ASSERT_GT(foes, 0) << fight->get_name();
        // Alone or with the second hero, as the battle frames the two sides.
        for (const int heroes : {1, 2}) {
            const eng::Vector2 scale = BattleFormation::frame_camera(*camera, fight->get_party_pos(),
                                                                     fight->get_foe_pos(), heroes, foes);
            camera->set_natural_view(rest, own_zoom);
            for (const BattlePosition* side : {fight->get_party_pos(), fight->get_foe_pos()}) {
                // The foes' number is the encounter's own in both rounds; only the party's side
                // changes between one and two.
                const int units = side == fight->get_party_pos() ? heroes : foes;
                const std::vector<eng::Vector2> laid =
                    BattleFormation::compute_foe_world_positions(side, scale, units);
                const std::vector<eng::Vector2> stood = FigureGround::settle(tree.get(), laid);
                // The sizes are matched first because the loop indexes both lists by the same slot
                // number.
                ASSERT_EQ(stood.size(), laid.size());
                for (size_t i = 0; i < laid.size(); ++i)
                    EXPECT_EQ(stood[i], laid[i]) << fight->get_name() << ", " << units << " on a side: slot "
                                                 << i << " moves from " << laid[i].x << "," << laid[i].y;
            }
        }
    }
    // Nodes that are not encounters are skipped above, so the count shows that the checks ran on
    // the yard's fights and not on an empty list.
    EXPECT_EQ(fights, 3);
}

TEST_F(PrisonFightViewTest, FloatingBattleTextsDrawAboveTheRoomsWallsAndUnderTheBattleScreen) {
    Map* cell = new_game_past_the_wake_up_talk();
    ASSERT_NE(cell, nullptr);
    start_the_guard_room_fight(*cell);
    // Layer first, then the order within it.
    auto rank = [](const eng::CanvasItem& item) {
        // An item under no canvas layer counts as layer 0. Pairs compare by their first part
        // before their second, so layer 0 with z 50 still ranks below layer 1 with z 0.
        const eng::CanvasLayer* layer = item.get_canvas_layer();
        return std::make_pair(layer ? layer->get_layer() : 0, item.get_effective_z_index());
    };
    std::pair<int, int> map_top{0, INT_MIN};
    // The search serves as a walk: its test returns false for each item, so it never stops early
    // and map_top ends as the highest rank met.
    cell->find_descendant<eng::CanvasItem>([&](const eng::CanvasItem& item) {
        bool floating = false;
        // Climbs through the parents so that the parts inside a SkillCastedUi are left out with
        // it; otherwise the floating text would raise the very mark it is measured against.
        for (const eng::Node* n = &item; n && !floating; n = n->get_parent())
            floating = dynamic_cast<const SkillCastedUi*>(n) != nullptr;
        if (!floating) map_top = std::max(map_top, rank(item));
        return false;
    });
    SkillCastedUi* label = nullptr;
    DamageNumber* number = nullptr;
    // The two texts come from different events, so each is kept when first found and the loop runs
    // until both are there, for at most 1800 frames or 30 seconds.
    for (int i = 0; i < 60 * 30 && !(label && number); ++i) {
        step_frames(1);
        if (!label) label = tree->get_root()->find_descendant<SkillCastedUi>();
        if (!number) number = tree->get_root()->find_descendant<DamageNumber>();
    }
    ASSERT_NE(label, nullptr) << "someone casts";
    ASSERT_NE(number, nullptr) << "someone is hit";
    // The lowest possible rank within the battle layer: whatever ranks below it must be on a lower
    // layer, whatever its z index.
    const std::pair<int, int> battle_screen{Main::BATTLE, INT_MIN};
    for (const eng::CanvasItem* text :
         {static_cast<eng::CanvasItem*>(label), static_cast<eng::CanvasItem*>(number)}) {
        EXPECT_GT(rank(*text), map_top) << text->get_name() << " reads above every wall, roof and prop";
        EXPECT_LT(rank(*text), battle_screen) << text->get_name() << " stays under the battle screen";
    }
}

}  // namespace
}  // namespace quib::main_test
