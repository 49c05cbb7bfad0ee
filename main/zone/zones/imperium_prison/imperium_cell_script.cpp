/*
 * Runs the prison cell's story as handlers and coroutines that are wired up once the map is ready
 * and then react to areas, finished dialogues, objectives and battle victories. Talks are built as
 * StoryDialogue values and awaited through callbacks in the zone system's order_hooks, which may
 * be missing and are tested before use. The unlock talk hands out the quest, that quest's "find"
 * objective starts the gambler's scene, and his scene completes "talk_to_gambler". Visit keys keep
 * one-time steps from repeating when the map is entered again. The bruiser works apart from this
 * chain and shares just the hooks and the dialogue id.
 */
#include "main/zone/zones/imperium_prison/imperium_cell_script.h"

#include <algorithm>
#include <cctype>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/core/object_ref.h"
#include "engine/scene/tool_mode.h"
#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/act/act_zone_def.h"
#include "main/battle/battle_glob.h"
#include "main/hero/hero_glob.h"
#include "main/npc/ghostly_gambler/ghostly_gambler.h"
#include "main/party/party_glob.h"
#include "main/party/party_system.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"
#include "main/zone/bonfire_map_node.h"
#include "main/zone/camera_glob.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/map/map.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/map/unlock_hero_map_node.h"
#include "main/zone/map_gate.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/zone_system.h"

namespace quib {

namespace {

// The pointer leads into the current ZoneSystem and is null without one, so it is good no longer
// than that system. run_unlock and run_gambler ask for it again after their waits.
ZoneOrderHooks* hooks() {
    ZoneSystem* zones = ZoneGlob::get().system();
    return zones ? &zones->order_hooks : nullptr;
}

std::string lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, and plain char may be signed,
    // hence the step through unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string hero_key_of(const UnitData* data) {
    return data ? lower(HeroGlob::get_hero_name(data->job_id, data->unit_id)) : std::string();
}

}  // namespace

// The property name is the field's own spelling through #field, so renaming a field also renames
// the property it is registered under.
#define QUIB_REF(Class, field, Type)                                         \
    property(                                                                \
        #field, [](const Class& s) { return eng::ref_to_variant(s.field); }, \
        [](Class& s, eng::Variant v) { s.field = eng::ref_from_variant<Type>(v); })

ENG_DEFINE_CLASS(ImperiumCellScript, "ImperiumCellScript") {
    using S = ImperiumCellScript;
    // Each use of the macro expands to a property(...) call on the result of the one before, which
    // is why the first needs "c." and the rest a leading dot.
    c.QUIB_REF(S, hero_unlock_node, UnlockHeroMapNode)
        .QUIB_REF(S, hero_dialogue, OnOffArea)
        .QUIB_REF(S, cell_1_gate, MapGate)
        .QUIB_REF(S, cell_1_gambler, GhostlyGambler)
        .QUIB_REF(S, cell_1_gambler_cam, QuibCamera2D)
        .QUIB_REF(S, mess_hall_dialogue, OnOffArea)
        .QUIB_REF(S, mess_hall_gate, MapGate)
        .QUIB_REF(S, bonfire, BonfireMapNode)
        .property(
            "unlock_speech", [](const S& s) { return eng::Variant(s.unlock_speech); },
            [](S& s, eng::Variant v) { s.unlock_speech = v.as_dictionary(); })
        .property(
            "gambler_speech", [](const S& s) { return eng::Variant(s.gambler_speech); },
            [](S& s, eng::Variant v) { s.gambler_speech = v.as_dictionary(); })
        .base<eng::Node>();
}

ENG_DEFINE_CLASS(MessHallBruiser, "MessHallBruiser") {
    c.QUIB_REF(MessHallBruiser, encounter, EncounterMapNode).base<eng::SkeletalSprite>();
}

#undef QUIB_REF

ImperiumCellScript::ImperiumCellScript() { set_name("ImperiumCellScript"); }

std::string ImperiumCellScript::led_hero_key() {
    UnitRoot* led = PartyGlob::get().get_active_hero_root();
    return hero_key_of(led ? led->unit_data.get() : nullptr);
}

std::string ImperiumCellScript::pending_hero_key() {
    PartySystem* party = PartyGlob::get().system();
    // A pending id of 0 counts as nobody. The empty key that results is what run_intro and
    // run_unlock test for.
    if (!party || party->pending_hero_id == 0) return {};
    return hero_key_of(HeroGlob::get().get_hero_data_by_id(party->pending_hero_id).get());
}

std::string ImperiumCellScript::capitalised(const std::string& key) {
    std::string out = key;
    // True at the first letter and after a space or underscore; separators and other letters stay
    // as they are, so "old_rook" becomes "Old_Rook".
    bool start = true;
    for (char& c : out) {
        c = static_cast<char>(start ? std::toupper(static_cast<unsigned char>(c)) : c);
        start = c == ' ' || c == '_';
    }
    return out;
}

void ImperiumCellScript::_on_map_ready() {
    if (ZoneOrderHooks* h = hooks()) {
        // objective_completed is a callback that returns a signal, so both the callback and its
        // result can be null; dialogue_finished is a signal held in the hooks themselves.
        if (h->objective_completed)
            if (auto* signal = h->objective_completed())
                signal->connect(this, &ImperiumCellScript::on_objective_completed);
        h->dialogue_finished.connect(this, &ImperiumCellScript::on_dialogue_finished);
    }
    hook_bonfire_next_frame();
    play_music(MusicPath);
    if (!first_visit(UnlockDialogueKey)) {
        drop_area(hero_dialogue.get());
    } else if (OnOffArea* area = hero_dialogue.get()) {
        // Nothing awaits the task here, so run_unlock has to turn away a second trigger by itself.
        area->interact_triggered.connect(this, [this] { run_unlock(); });
    }
    if (!first_visit(MessHallEnabledKey)) drop_area(mess_hall_dialogue.get());
    if (first_visit(MoveTutKey)) run_intro();
}

void ImperiumCellScript::_exit_tree() {
    // The hooks sit in the zone system and not in this script, so the two connections made in
    // _on_map_ready are undone here before the script goes.
    if (ZoneOrderHooks* h = hooks()) {
        if (h->objective_completed)
            if (auto* signal = h->objective_completed()) signal->disconnect_all(this);
        h->dialogue_finished.disconnect_all(this);
    }
    MapScript::_exit_tree();
}

// Accepts null, so callers can pass a weak reference's get() untested. The minimap flag is cleared
// while the area still exists, as queue_free only queues the deletion.
void ImperiumCellScript::drop_area(OnOffArea* area) {
    if (!area) return;
    area->set_show_on_minimap(false);
    area->queue_free();
}

eng::Task<void> ImperiumCellScript::hook_bonfire_next_frame() {
    co_await eng::next_frame();
    // Read after the wait, so a bonfire that went away during that frame gives null and not a
    // stale pointer.
    BonfireMapNode* fire = bonfire.get();
    if (OnOffArea* area = fire ? fire->on_off_area() : nullptr)
        area->presence_entered.connect(this, &ImperiumCellScript::on_bonfire_presence);
}

eng::Task<void> ImperiumCellScript::run_intro() {
    co_await await_long_ready();
    ZoneOrderHooks* h = hooks();
    UnitRoot* led = PartyGlob::get().get_active_hero_root();
    const std::string key = led_hero_key();
    if (!h || !h->run_dialogue || key.empty()) co_return;
    ZoneOrderHooks::StoryDialogue story;
    story.dialogue_id = DialogueId;
    // For a led hero with the key "bandito" the title is "bandito_intro" and the speaker is
    // "Bandito"; the dialogue's titles and speakers must keep to that pattern.
    story.title = eng::StringName(key + "_intro");
    story.speakers[eng::StringName(capitalised(key))] = eng::WeakRef<eng::Node>(led);
    const std::string pending = pending_hero_key();
    if (!pending.empty()) story.substitutions.emplace_back("pending_hero", capitalised(pending));
    // Marked after the checks above, so an intro that stops for want of a hero or of run_dialogue
    // leaves the key unset, and before the talk, so leaving halfway through does not bring the
    // intro back.
    mark_visited(MoveTutKey);
    co_await h->run_dialogue(std::move(story));
    if (h->show_top_info)
        if (Map* map = ZoneGlob::get().get_map())
            if (eng::CanvasLayer* overlay = map->map_overlay_canvas()) h->show_top_info(*overlay, 1, 2);
}

eng::Task<void> ImperiumCellScript::run_unlock() {
    OnOffArea* area = hero_dialogue.get();
    UnlockHeroMapNode* node = hero_unlock_node.get();
    UnitRoot* pending_unit = node ? node->pending_unit.get() : nullptr;
    const std::string pending = pending_hero_key();
    // unlock_running_ is not reset once set, so a script instance gets through the unlock at most
    // once.
    if (unlock_running_ || !area) co_return;
    // Nobody waits in the cell (a game started without a second hero): the area has nothing to offer.
    if (pending.empty() || !pending_unit) {
        // No key is marked on this path, so a later visit to the map connects the area again.
        drop_area(area);
        co_return;
    }
    unlock_running_ = true;
    // This entry is not taken off again, because the area is dropped once the unlock is through.
    area->add_to_monitoring_block_stack();
    ZoneOrderHooks* h = hooks();
    if (h && h->run_dialogue) {
        ZoneOrderHooks::StoryDialogue story;
        story.dialogue_id = DialogueId;
        story.title = eng::StringName(pending + "_unlocked");
        story.speakers[eng::StringName(capitalised(pending))] = eng::WeakRef<eng::Node>(pending_unit);
        // The reverse of the intro: here the pending hero speaks and the led hero is the name
        // filled in.
        story.substitutions.emplace_back("active_hero", capitalised(led_hero_key()));
        story.speech = unlock_speech;
        story.speech_owner = eng::WeakRef<eng::Node>(this);
        co_await h->run_dialogue(std::move(story));
    }
    // The node is looked up again because it may have gone during the talk. The key is marked
    // after unlock has finished; marked earlier, a run cut short would find the area dropped next
    // time with the hero still locked.
    if (UnlockHeroMapNode* still = hero_unlock_node.get()) co_await still->unlock();
    mark_visited(UnlockDialogueKey);
    drop_area(hero_dialogue.get());
    h = hooks();
    if (h && h->acquire_quest) h->acquire_quest(eng::StringName(QuestId));
}

void ImperiumCellScript::on_objective_completed(const eng::StringName& quest,
                                                const eng::StringName& objective) {
    // The "talk_to_gambler" objective that run_gambler completes does not match, so it cannot
    // start the scene a second time.
    if (quest.str() == QuestId && objective.str() == "find") run_gambler();
}

eng::Task<void> ImperiumCellScript::run_gambler() {
    GhostlyGambler* gambler = cell_1_gambler.get();
    if (gambler_running_ || !gambler) co_return;
    gambler_running_ = true;
    // Blocked after the early return and released near the end. A new co_return in between would
    // leave the player without control.
    PartyGlob::get().block_input_controller();
    // Raised over the field's trigger and rest cameras (not a battle's): the party finds him at the
    // guard room's fire, under the fire's rest camera and the guard room fight's approach camera.
    int gambler_cam_priority = 0;
    if (QuibCamera2D* cam = cell_1_gambler_cam.get()) {
        gambler_cam_priority = cam->priority();
        // Takes the larger of the camera's own priority and PRIORITY_REST, then adds 2: a camera
        // at PRIORITY_REST + 3 goes to PRIORITY_REST + 5, and one below PRIORITY_REST goes to
        // PRIORITY_REST + 2.
        cam->set_priority(std::max(gambler_cam_priority, int(CameraGlob::PRIORITY_REST)) +
                          GamblerCameraRaise);
    }
    co_await gambler->show_gambler();
    if (MapGate* gate = cell_1_gate.get()) gate->unlock();
    ZoneOrderHooks* h = hooks();
    if (h && h->run_dialogue) {
        // The gambler's speakers and title come from the scene's bindings alone.
        ZoneOrderHooks::StoryDialogue story;
        story.dialogue_id = DialogueId;
        story.speech = gambler_speech;
        story.speech_owner = eng::WeakRef<eng::Node>(this);
        co_await h->run_dialogue(std::move(story));
    }
    h = hooks();
    if (h && h->complete_objective)
        h->complete_objective(eng::StringName(QuestId), eng::StringName("talk_to_gambler"));
    // Camera and input are given back before hide_gambler is awaited, so the player need not wait
    // for it to finish.
    if (QuibCamera2D* cam = cell_1_gambler_cam.get()) cam->set_priority(gambler_cam_priority);
    PartyGlob::get().unblock_input_controller();
    if (GhostlyGambler* still = cell_1_gambler.get()) co_await still->hide_gambler();
}

void ImperiumCellScript::on_dialogue_finished(const eng::StringName& title, const eng::Dictionary& vars) {
    // The talk keeps its variables under interned names.
    const eng::Variant choice = vars.get(eng::Variant(eng::StringName("gate_choice")));
    // Another title or another choice leaves the gate, the area and the key untouched.
    if (title.str() != "mess_hall_gate" || choice.as_string() != "fight") return;
    if (MapGate* gate = mess_hall_gate.get()) {
        gate->unlock();
        gate->open();
    }
    // The area is just blocked for now; the key marked next makes _on_map_ready drop it on a later
    // visit.
    if (OnOffArea* area = mess_hall_dialogue.get()) area->add_to_monitoring_block_stack();
    mark_visited(MessHallEnabledKey);
}

void ImperiumCellScript::_on_battle_victory() {
    const int encounter = BattleGlob::get().active_encounter_id();
    // A negative id means no active encounter and must be turned away before the id is split into
    // beat and local number.
    if (encounter < 0 || ActZoneDef::extract_beat_id(encounter) != ImperiumPrisonProgress::DIFF_1) return;
    const int local = ActZoneDef::extract_local_id(encounter);
    // The condition groups as (local == 0 || local == 1) ? 2 : 0, so the beat's first two fights
    // pay 2 tokens and local number 2 registers nothing.
    const int tokens = local == 0 || local == 1 ? 2 : 0;
    ZoneOrderHooks* h = hooks();
    if (tokens > 0 && h && h->register_chief_reward) h->register_chief_reward(tokens, 0);
}

void ImperiumCellScript::on_bonfire_presence() {
    if (!first_visit(BonfireFirstVisitKey)) return;
    // Marked before the reward is registered, so entering the fire's area again ends at the check
    // above.
    mark_visited(BonfireFirstVisitKey);
    ZoneOrderHooks* h = hooks();
    if (h && h->register_chief_reward) h->register_chief_reward(1, 50);
}

MessHallBruiser::MessHallBruiser() { set_name("MessHallBruiser"); }

// Null both when there is no child of that name and when the child is of another type; callers
// test for it.
OnOffArea* MessHallBruiser::area() const { return dynamic_cast<OnOffArea*>(get_node_or_null(AreaName)); }

void MessHallBruiser::_ready() {
    if (eng::ToolMode::is_active()) return;
    ZoneGlob::get().map_terrain_ready.connect(this, &MessHallBruiser::on_map_terrain_ready);
    if (OnOffArea* a = area()) a->hero_entered.connect(this, [this] { approach(); });
}

void MessHallBruiser::on_map_terrain_ready() {
    ActTracker* tracker = ActGlob::get().get_tracker();
    EncounterMapNode* node = encounter.get();
    ZoneSystem* zones = ZoneGlob::get().system();
    if (!tracker || !node || !zones) return;
    if (!tracker->is_encounter_cleared(static_cast<int>(zones->current_zone), zones->current_map,
                                       node->encounter_id))
        return;
    set_visible(false);
    // Makes approach() return at once, should the hero still enter the area of a bruiser whose
    // fight is already won.
    approached = true;
    if (OnOffArea* a = area()) a->add_to_monitoring_block_stack();
}

eng::Task<void> MessHallBruiser::approach() {
    if (approached) co_return;
    // Set before the first wait, so entering the area again during the talk starts neither a
    // second talk nor a second fight.
    approached = true;
    if (OnOffArea* a = area()) a->add_to_monitoring_block_stack();
    ZoneOrderHooks* h = hooks();
    if (h && h->run_dialogue) {
        ZoneOrderHooks::StoryDialogue story;
        story.dialogue_id = ImperiumCellScript::DialogueId;
        story.title = eng::StringName(Title);
        story.speakers[eng::StringName("Bruiser")] = eng::WeakRef<eng::Node>(this);
        co_await h->run_dialogue(std::move(story));
    }
    // Outside the dialogue check, so the fight is requested even when no talk can be shown.
    if (EncounterMapNode* node = encounter.get())
        co_await BattleGlob::get().encounter_request(node->encounter_id);
}

}  // namespace quib
