/*
 * Runs a guided first battle in two cooperating nodes. TutorialScript prepares the map, waits
 * until the hero has walked long enough and requests the encounter. TutorialDirector then listens
 * to battle and unit signals and shows its cards in a fixed order, with next_beat_ as the single
 * record of progress. When the last card is dismissed, or the lesson cannot run, the director
 * emits all_beats_complete, and the script answers by ending the battle and changing the map.
 * Cards, the top prompt and the energy bar are reached through ZoneOrderHooks, whose entries are
 * checked before use.
 */
#include "main/zone/zones/debug_zone/tutorial/tutorial_director.h"

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/core/timer.h"
#include "engine/scene/tool_mode.h"
#include "main/battle/battle_glob.h"
#include "main/foe/foe_glob.h"
#include "main/party/party_glob.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/map/map.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"

namespace quib {

namespace {

constexpr LogTag Log{"[Tutorial]"};

// Gives null while there is no zone system. It is looked up anew on each use, so no pointer is
// kept across a wait.
ZoneOrderHooks* hooks() {
    ZoneSystem* zones = ZoneGlob::get().system();
    return zones ? &zones->order_hooks : nullptr;
}

// Compares text, not pointers. An unknown beat gives -1, which never equals next_beat_ because
// that never drops below 0, so fire_beat ignores it.
int beat_index(const std::string& beat) {
    for (size_t i = 0; i < TutorialDirector::BEAT_ORDER.size(); ++i)
        if (beat == TutorialDirector::BEAT_ORDER[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

TutorialDirector::TutorialDirector() { set_name("TutorialDirector"); }

std::string TutorialDirector::text_of(const std::string& beat) {
    if (beat == BEAT_SPEED_BAR) return "Speed Bar - the Turn timer";
    if (beat == BEAT_TURN) return "Turn time. Units draw 3 Skills.";
    if (beat == BEAT_CASTING) return "Skills are cast on the Heat Target!";
    if (beat == BEAT_DAMAGE) return "That's the gist - let's begin!";
    return {};
}

// In tool mode nothing is built or connected. Otherwise the cards get a canvas layer of their own,
// and chief energy stays paused until _exit_tree lets it run again.
void TutorialDirector::_ready() {
    if (eng::ToolMode::is_active()) return;
    auto layer = std::make_unique<eng::CanvasLayer>();
    layer->set_name("TutorialPopupLayer");
    ZoneOrderHooks* h = hooks();
    layer->set_layer(h ? h->popup_layer : 0);
    // The tree owns the layer; only a weak reference is kept, so fire_beat must check that it
    // still exists.
    layer_ = eng::WeakRef<eng::CanvasLayer>(static_cast<eng::CanvasLayer*>(add_child(std::move(layer))));
    if (h && h->set_chief_energy_paused) h->set_chief_energy_paused(true);
    BattleGlob::get().battle_started.connect(this, &TutorialDirector::on_battle_started);
    BattleGlob::get().battle_ended.connect(this, &TutorialDirector::on_battle_ended);
}

void TutorialDirector::_exit_tree() {
    BattleGlob::get().battle_started.disconnect_all(this);
    BattleGlob::get().battle_ended.disconnect_all(this);
    ZoneOrderHooks* h = hooks();
    if (h && h->set_chief_energy_paused) h->set_chief_energy_paused(false);
}

// The lessons need a hero to follow and a dummy to fight. The first of each is used, and both must
// have their UnitInfo before anything is connected.
void TutorialDirector::on_battle_started() {
    std::vector<UnitRoot*> heroes = PartyGlob::get().get_active_loadout_hero_roots();
    std::vector<UnitRoot*> dummies;
    if (FoeGlob::get().has_encounter(ENCOUNTER_ID))
        dummies = FoeGlob::get().get_active_foes_for(ENCOUNTER_ID);
    UnitRoot* hero = heroes.empty() ? nullptr : heroes.front();
    UnitRoot* dummy = dummies.empty() ? nullptr : dummies.front();
    UnitInfo* hero_info = hero ? hero->get_unit_info() : nullptr;
    UnitInfo* dummy_info = dummy ? dummy->get_unit_info() : nullptr;
    if (!hero_info || !dummy_info) {
        Log.warning("Could not resolve hero or dummy on battle_started");
        // Without its lessons the battle has no way out: it ends as won.
        skip_lesson();
        return;
    }
    hero_ = eng::WeakRef<UnitRoot>(hero);
    dummy_ = eng::WeakRef<UnitRoot>(dummy);
    // Both units begin from zero, which drops any speed they brought into the battle.
    hero_info->set_current_speed(0.0);
    dummy_info->set_current_speed(0.0);
    // These signals come again on later turns. Filtering is left to fire_beat: a second turn while
    // next_beat_ is 2 carries index 1 and is dropped.
    hero_info->turn_entered.connect(this, [this] { fire_beat(BEAT_TURN); });
    hero_info->casting_entered.connect(this, [this] { fire_beat(BEAT_CASTING); });
    ZoneOrderHooks* h = hooks();
    if (h && h->hide_chief_energy_bar) h->hide_chief_energy_bar();
    fire_beat(BEAT_SPEED_BAR);
}

// The hero's signals are released while the reference is still held, and only then are both
// references cleared.
void TutorialDirector::on_battle_ended() {
    if (UnitRoot* hero = hero_.get())
        if (UnitInfo* info = hero->get_unit_info()) {
            info->turn_entered.disconnect_all(this);
            info->casting_entered.disconnect_all(this);
        }
    hero_ = {};
    dummy_ = {};
}

// The wait moves the signal out of the battle_started call. Without it, TutorialScript would end
// the battle while its start was still being announced.
eng::Task<void> TutorialDirector::skip_lesson() {
    co_await eng::next_frame();
    all_beats_complete.emit();
}

// A beat passes only if it is the next in line, no card is up and no cooldown is running. Dropped
// beats are not queued, so a later trigger has to bring them again.
void TutorialDirector::fire_beat(const std::string& beat) {
    const int index = beat_index(beat);
    if (next_beat_ >= static_cast<int>(BEAT_ORDER.size()) || index != next_beat_ || popup_.get() || cooldown_)
        return;
    ZoneOrderHooks* h = hooks();
    eng::CanvasLayer* layer = layer_.get();
    // Checked before the index moves, so a beat that cannot be shown for lack of a hook or layer
    // is not used up.
    if (!h || !h->make_tutorial_card || !layer) return;
    // From here next_beat_ names the beat after the one on screen: while the TURN card shows, it
    // is 2. on_dismissed and on_show_again rely on this.
    ++next_beat_;
    ZoneOrderHooks::TutorialCard card;
    card.message = text_of(beat);
    card.show_speed = beat == BEAT_SPEED_BAR;
    card.show_heat = beat == BEAT_CASTING;
    if (beat == BEAT_DAMAGE) {
        card.dismiss_label = "BEGIN";
        card.show_again_label = "RESTART";
    }
    card.on_dismissed = [this] { on_dismissed(); };
    card.on_show_again = [this] { on_show_again(); };
    std::unique_ptr<eng::Node> made = h->make_tutorial_card(std::move(card));
    if (!made) return;
    eng::Node* popup = layer->add_child(std::move(made));
    popup_ = eng::WeakRef<eng::Node>(popup);
    // A card may leave the tree after a newer one has taken its place, so the reference is cleared
    // only if it still points to this card.
    popup->tree_exiting.connect(this, [this, popup] {
        if (popup_.get() == popup) popup_ = {};
    });
}

eng::Task<void> TutorialDirector::cool_down() {
    cooldown_ = true;
    co_await Glob::new_timer_timeout(*this, POST_DISMISS_COOLDOWN);
    cooldown_ = false;
}

// After the casting card next_beat_ is 3, the last index, and the closing card is fired from here
// because no unit signal triggers it. After the closing card it is 4, and the lessons are
// complete. The cooldown must end first, since fire_beat refuses while it runs.
eng::Task<void> TutorialDirector::on_dismissed() {
    popup_ = {};
    co_await cool_down();
    if (next_beat_ == static_cast<int>(BEAT_ORDER.size()) - 1) {
        fire_beat(BEAT_DAMAGE);
    } else if (next_beat_ >= static_cast<int>(BEAT_ORDER.size())) {
        all_beats_complete.emit();
    }
}

eng::Task<void> TutorialDirector::on_show_again() {
    // Read before next_beat_ changes, because it is needed again after the wait. On the closing
    // card next_beat_ is 4, so the lessons restart from 0. On the TURN card it goes from 2 back to
    // 1, and the hero's next turn shows that card again.
    const bool restart = next_beat_ >= static_cast<int>(BEAT_ORDER.size());
    if (restart)
        next_beat_ = 0;
    else if (next_beat_ > 0)
        --next_beat_;
    popup_ = {};
    co_await cool_down();
    if (restart) fire_beat(BEAT_SPEED_BAR);
}

TutorialScript::TutorialScript() { set_name("TutorialScript"); }

void TutorialScript::_ready() {
    if (eng::ToolMode::is_active()) return;
    BattleGlob& battle = BattleGlob::get();
    // Only while the tutorial map stands: a lost lesson brings the fallen back with 1 health.
    battle.battle_defeated.connect(this, [] { PartyGlob::get().res_dead_heroes(); });
    // Deferred so that the map is not searched and given new units in the middle of this node's
    // own _ready.
    call_deferred([this] { spawn_dummies(); });
    PartyGlob::get().heroes_added_to_map.connect(this, &TutorialScript::on_heroes_added);
    // The director is looked up by name under the same parent. If it is not there, nothing is
    // connected and the lessons cannot end the map.
    if (auto* director = dynamic_cast<TutorialDirector*>(
            get_parent() ? get_parent()->get_node_or_null(DirectorName) : nullptr))
        director->all_beats_complete.connect(this, &TutorialScript::_on_all_beats_complete);
}

// Both signals belong to globals, so a defeat or a party placement on a later map must no longer
// reach this node.
void TutorialScript::_exit_tree() {
    BattleGlob::get().battle_defeated.disconnect_all(this);
    PartyGlob::get().heroes_added_to_map.disconnect_all(this);
}

void TutorialScript::spawn_dummies() {
    Map* map = ZoneGlob::get().get_map();
    if (!map) return;
    // The debug zone has no act loader to number its encounters: the lesson's one is encounter 0.
    if (!map->get_encounter(ENCOUNTER_ID))
        if (auto* node =
                map->find_descendant<EncounterMapNode>([](const EncounterMapNode&) { return true; })) {
            // The number is written on the node and in the map's table, so lookups from either
            // side agree.
            node->encounter_id = ENCOUNTER_ID;
            map->encounters[ENCOUNTER_ID] = eng::WeakRef<eng::Node>(node);
        }
    // The lesson's battle starts from the walk, not from stepping onto its place.
    if (eng::Node* encounter = map->get_encounter(ENCOUNTER_ID))
        for (eng::Node* child : encounter->get_children())
            if (auto* area = dynamic_cast<OnOffArea*>(child)) area->add_to_monitoring_block_stack();
    // The battle's foe formation later stands the dummies on these same points.
    const std::vector<eng::Vector2> places = BattleGlob::get().precompute_foe_positions(ENCOUNTER_ID, 2);
    for (size_t i = 0; i < 2; ++i) {
        std::unique_ptr<UnitRoot> dummy = FoeGlob::get().assemble_target_dummy(ENCOUNTER_ID);
        if (!dummy) continue;
        // With fewer than two places returned, the remaining dummy stays where it was assembled.
        if (UnitBody* body = dummy->get_unit_body(); body && i < places.size()) body->set_position(places[i]);
        // The pointer is taken before the move, which leaves dummy empty, and is used for the stat
        // change once the unit is on the map.
        UnitRoot* placed = dummy.get();
        map->add_unit_to_map(std::move(dummy));
        if (UnitInfo* info = placed->get_unit_info()) info->add_bonus_stat(UnitStat::AGILITY, -3);
    }
}

// Disconnects first, so later additions to the party do not start the walk lesson again. The
// prompt waits in its own task, and the movement watch begins without waiting for it.
void TutorialScript::on_heroes_added() {
    PartyGlob::get().heroes_added_to_map.disconnect_all(this);
    call_deferred([this] {
        show_move_prompt();
        watch_movement();
    });
}

eng::Task<void> TutorialScript::show_move_prompt() {
    co_await ZoneGlob::get().await_ready_time(*this, ZoneGlob::ReadyWait::LONG);
    ZoneOrderHooks* h = hooks();
    // Fetched after the wait, as the map may have changed meanwhile. Without an overlay the prompt
    // is left out, but the walk still counts.
    Map* map = ZoneGlob::get().get_map();
    eng::CanvasLayer* overlay = map ? map->map_overlay_canvas() : nullptr;
    if (h && h->show_top_info && overlay) h->show_top_info(*overlay, 1, 0);
}

// Without a hero body there is no walking to measure, so the battle is requested at once instead
// of leaving the map stuck.
void TutorialScript::watch_movement() {
    UnitRoot* hero = PartyGlob::get().get_active_hero_root();
    UnitBody* body = hero ? hero->get_unit_body() : nullptr;
    if (!body) {
        Log.warning("No active hero; skipping move tutorial");
        start_encounter();
        return;
    }
    hero_ = eng::WeakRef<UnitRoot>(hero);
    watching_ = true;
    body->started_moving.connect(this, &TutorialScript::on_started_moving);
    body->stopped_moving.connect(this, &TutorialScript::on_stopped_moving);
}

// Walking time adds up over several stretches. The first start creates the timer and later ones
// resume it, so 1.0 second of walking, a stop and another 0.6 reach the 1.6 needed.
void TutorialScript::on_started_moving() {
    if (auto* timer = dynamic_cast<eng::Timer*>(timer_.get())) {
        timer->set_paused(false);
        return;
    }
    auto made = std::make_unique<eng::Timer>();
    made->set_name("MoveTimer");
    made->set_one_shot(true);
    made->set_wait_time(MOVE_HOLD_SECONDS);
    auto* timer = static_cast<eng::Timer*>(add_child(std::move(made)));
    timer->timeout.connect(this, &TutorialScript::on_move_timeout);
    timer->start();
    timer_ = eng::WeakRef<eng::Node>(timer);
}

void TutorialScript::on_stopped_moving() {
    if (auto* timer = dynamic_cast<eng::Timer*>(timer_.get())) timer->set_paused(true);
}

// The timer is queued for deletion because its own signal is what is calling here. The movement
// signals are dropped so that another step cannot create a new timer and request the battle twice.
void TutorialScript::on_move_timeout() {
    if (eng::Node* timer = timer_.get()) timer->queue_free();
    if (UnitRoot* hero = hero_.get())
        if (UnitBody* body = hero->get_unit_body()) {
            body->started_moving.disconnect_all(this);
            body->stopped_moving.disconnect_all(this);
        }
    watching_ = false;
    start_encounter();
}

eng::Task<void> TutorialScript::start_encounter() {
    co_await Glob::new_timer_timeout(*this, BATTLE_DELAY);
    // Set before the request is awaited, so battle_requested() is already true while the encounter
    // is being set up.
    battle_requested_ = true;
    co_await BattleGlob::get().encounter_request(ENCOUNTER_ID);
}

void TutorialScript::_on_all_beats_complete() { leave_for_the_cell(); }

// A battle that is still running is ended before the map beneath it is changed. This covers both a
// finished lesson and a skipped one.
eng::Task<void> TutorialScript::leave_for_the_cell() {
    if (BattleGlob::get().is_active()) BattleGlob::get().end_battle();
    co_await ZoneGlob::get().request_map_change(ExitMap, Zone::IMPERIUM_PRISON);
}

}  // namespace quib
