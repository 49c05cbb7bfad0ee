#include "main/session/session_system.h"

#include <memory>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "main/act/act_system.h"
#include "main/audio/audio_glob.h"
#include "main/audio/audio_system.h"
#include "main/battle/battle_system.h"
#include "main/chief/chief_system.h"
#include "main/dialogue/dia_glob.h"
#include "main/foe/foe_system.h"
#include "main/glob.h"
#include "main/hero/hero_system.h"
#include "main/main.h"
#include "main/menu/menu_system.h"
#include "main/merc/merc_system.h"
#include "main/net/guest_view_parts.h"
#include "main/npc/npc_system.h"
#include "main/party/party_glob.h"
#include "main/party/party_select_selection.h"
#include "main/party/party_system.h"
#include "main/quest/quest_system.h"
#include "main/save/save_glob.h"
#include "main/save/settings/settings_serializer.h"
#include "main/session/guest_session.h"
#include "main/session/session_glob.h"
#include "main/session/shell_port.h"
#include "main/skill/skill_system.h"
#include "main/ui/ui_glob.h"
#include "main/zone/camera_system.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"
#include "main/zone/zones/debug_zone/quibrebro_script.h"

namespace quib {

namespace {

// Runs one step of an order on a system node; a missing system is a set-up fault worth a line.
template <class T, class F>
void step(const char* order, F&& fn) {
    if (T* system = Glob::get().system<T>()) {
        fn(*system);
    } else {
        SessionGlob::Log.error(
            eng::strf("%s: no %s under the root scene", order, std::string(T::NodeName).c_str()));
    }
}

}  // namespace

void SessionSystem::_enter_tree() {
    // The act tracker and the bonfires save through the shell facade, which knows no session code.
    eng::WeakRef<SessionSystem> self(this);
    Glob::get().set_save_request_handler([self] {
        SessionSystem* s = self.get();
        return s && s->save_all_systems();
    });
}

void SessionSystem::_exit_tree() {
    // A newer root scene's handler stays.
    eng::Node* root = Glob::get().root_scene();
    if (!root || root == get_parent()) Glob::get().set_save_request_handler(nullptr);
}

void SessionSystem::_ready() {
    NetGlob& net = NetGlob::get();
    // The host's side of a guest listens while this root scene lives; a network session's end hands
    // its hero back before the spectator session goes.
    GuestSession& guest = GuestSession::get();
    net.guest_joined.connect(this, [&guest] { guest.on_guest_joined(); });
    net.guest_left.connect(this, [&guest] { guest.on_guest_left(); });
    net.session_ended.connect(this, [&guest] { guest.on_guest_left(); });
    net.guest_move_to_received.connect(this,
                                       [&guest](eng::Vector2 target) { guest.on_guest_move_to(target); });
    PartyGlob::get().heroes_added_to_map.connect(this, [&guest] { guest.on_heroes_added_to_map(); });
    net.session_reset_requested.connect(this, &SessionSystem::reset_session);
    net.session_started.connect(this, &SessionSystem::on_net_session_started);
    net.session_ended.connect(this, &SessionSystem::on_net_session_ended);
    // Played music is remembered in the active slot, and the volume sliders write the settings file.
    if (AudioSystem* audio = Glob::get().system<AudioSystem>()) {
        audio->music_slot = {
            [] { return shell_port().active_slot_index() != -1; },
            [](const std::string& path) { shell_port().set_active_slot_music_path(path); },
        };
        audio->store_volumes = [](double music, double sfx) {
            SettingsSerializer::save_audio_settings(music, sfx);
        };
    } else {
        SessionGlob::Log.warning(
            "no AudioSystem under the root scene: played music is remembered in no slot");
    }
}

bool SessionSystem::save_all_systems() {
    const char* order = "save_all_systems";
    const uint64_t failed_before = SaveGlob::get().failed_write_count();
    UiGlob::get().show_save_indicator();
    // The slot's files are staged and replace the previous save together, or not at all.
    SaveGlob::get().begin_save_all();
    step<FoeSystem>(order, [](FoeSystem& s) { s.save_from_system(); });
    step<ZoneSystem>(order, [](ZoneSystem& s) { s.save_from_system(); });
    step<ActSystem>(order, [](ActSystem& s) { s.save_from_system(); });
    step<PartySystem>(order, [](PartySystem& s) { s.save_from_system(); });
    step<HeroSystem>(order, [](HeroSystem& s) { s.save_on_map_exited(); });
    step<MercSystem>(order, [](MercSystem& s) { s.save_on_map_exited(); });
    step<ChiefSystem>(order, [](ChiefSystem& s) { s.save_from_system(); });
    step<QuestSystem>(order, [](QuestSystem& s) { s.save_from_system(); });
    shell_port().save_streams();
    const uint64_t failed_systems = SaveGlob::get().failed_write_count() - failed_before;
    // The slot's own file too, or the seen skills and the music path would be lost on quit.
    const bool slot_written = shell_port().save_active_slot();
    const bool committed = SaveGlob::get().finish_save_all();
    const uint64_t failed = failed_systems + (slot_written ? 0 : 1);
    if (failed == 0 && committed) return true;
    UiGlob::get().show_save_failed();
    if (failed == 0) {
        SessionGlob::Log.error("save_all_systems: the save could not be committed");
        return false;
    }
    SessionGlob::Log.error(eng::strf("save_all_systems: %llu save file(s) were not written",
                                     static_cast<unsigned long long>(failed)));
    return false;
}

void SessionSystem::reset_session() {
    const char* order = "reset_session";
    ++spawn_generation_;
    shell_port().reset_save_system();
    step<ZoneSystem>(order, [](ZoneSystem& s) { s.reset_active_system_vars(); });
    step<ActSystem>(order, [](ActSystem& s) { s.reset_active_system_vars(); });
    step<FoeSystem>(order, [](FoeSystem& s) { s.reset_active_system_vars(); });
    // A conversation cut off by the reset lets go of the foreground, and what showed it (the busy
    // cursor) hears so.
    if (DialogueHandle* held = DiaGlob::get().foreground_handle())
        DiaGlob::get().foreground_finished.emit(held);
    step<NpcSystem>(order, [](NpcSystem& s) { s.reset_active_system_vars(); });
    step<PartySystem>(order, [](PartySystem& s) { s.reset_active_system_vars(); });
    step<HeroSystem>(order, [](HeroSystem& s) { s.reset_active_system_vars(); });
    step<MercSystem>(order, [](MercSystem& s) { s.reset_active_system_vars(); });
    step<BattleSystem>(order, [](BattleSystem& s) { s.reset_active_system_vars(); });
    step<ChiefSystem>(order, [](ChiefSystem& s) { s.reset_active_system_vars(); });
    step<SkillSystem>(order, [](SkillSystem& s) { s.reset_active_system_vars(); });
    step<CameraSystem>(order, [](CameraSystem& s) { s.reset_active_system_vars(); });
    shell_port().reset_streams();
    step<MenuSystem>(order, [](MenuSystem& s) { s.reset_active_system_vars(); });
}

void SessionSystem::start_session_from_save() {
    const char* order = "start_session_from_save";
    shell_port().load_streams();
    step<FoeSystem>(order, [](FoeSystem& s) { s.load_from_save(); });
    // The zone comes before the act: the act tracker is built for the zone the zone file sets.
    step<ZoneSystem>(order, [](ZoneSystem& s) { s.load_from_save(); });
    step<ActSystem>(order, [](ActSystem& s) { s.load_from_save(); });
    step<PartySystem>(order, [](PartySystem& s) { s.load_from_save(); });
    step<ChiefSystem>(order, [](ChiefSystem& s) { s.load_from_save(); });
    step<QuestSystem>(order, [](QuestSystem& s) { s.load_from_save(); });
    step<HeroSystem>(order, [](HeroSystem& s) { s.create_unit_data_instances(); });
    step<MercSystem>(order, [](MercSystem& s) { s.create_unit_data_instances(); });
    const std::string music = shell_port().active_slot_music_path();
    if (!music.empty()) AudioGlob::get().play_music(music);
    spawn_into_map();
}

void SessionSystem::initialize_run_from_selection(const PartySelectSelection& selection) {
    const char* order = "initialize_from_party_select";
    step<ChiefSystem>(order, [&](ChiefSystem& s) { s.initialize_from_party_select(selection); });
    step<ActSystem>(order, [&](ActSystem& s) { s.initialize_from_party_select(selection); });
    step<ZoneSystem>(order, [&](ZoneSystem& s) { s.initialize_from_party_select(selection); });
    // Written again now that the zone has built the new tracker.
    step<ActSystem>(order, [](ActSystem& s) { s.save_from_system(); });
    step<QuestSystem>(order, [](QuestSystem& s) { s.initialize_from_party_select(); });
    step<QuestSystem>(order, [](QuestSystem& s) { s.save_from_system(); });
}

void SessionSystem::start_new_session(const PartySelectSelection& selection) {
    const char* order = "start_new_session";
    shell_port().save_party_select_finished_to_slot();
    step<FoeSystem>(order, [](FoeSystem& s) { s.save_from_system(); });
    shell_port().seed_streams_from_slot_name();
    initialize_run_from_selection(selection);
    step<PartySystem>(order, [&](PartySystem& s) { s.initialize_from_party_select(selection); });
    step<HeroSystem>(order, [](HeroSystem& s) { s.create_unit_data_instances(); });
    step<MercSystem>(order, [](MercSystem& s) { s.create_unit_data_instances(); });
    spawn_into_map();
}

void SessionSystem::start_quibrebro_session() {
    const char* order = "start_quibrebro_session";
    shell_port().save_party_select_finished_to_slot();
    step<FoeSystem>(order, [](FoeSystem& s) { s.save_from_system(); });
    // The arena slot was just reset to its default name, so every arena session draws the same seeds.
    shell_port().seed_streams_from_slot_name();
    PartySelectSelection selection;
    selection.first_map = "quibrebro";
    selection.zone = Zone::DEBUG_ZONE;
    initialize_run_from_selection(selection);
    // An empty roster: no units, identifiers from the first, none pending or led.
    step<PartySystem>(order, [](PartySystem& s) { s.reset_saved_fields(); });
    {
        // A throw-away controller, never added to the tree: it only reads and applies the arena's fights.
        auto arena = std::make_unique<QuibrebroScript>();
        arena->load_fight_config_from_file();
        QuibrebroScript::apply_fight_config_to_systems(arena->fight_config);
    }
    step<PartySystem>(order, [](PartySystem& s) { s.save_from_system(); });
    spawn_into_map();
}

void SessionSystem::load_next_map() {
    save_all_systems();
    step<PartySystem>("load_next_map", [](PartySystem& s) { s.clear_active_heroes(); });
    spawn_into_map();
}

eng::Task<void> SessionSystem::spawn_into_map() {
    const uint64_t generation = ++spawn_generation_;
    step<PartySystem>("spawn_into_map", [](PartySystem& s) { s.spawn_loadout_heroes(); });
    if (ZoneSystem* zone = Glob::get().system<ZoneSystem>()) {
        co_await zone->load_map();
    } else {
        SessionGlob::Log.error("spawn_into_map: no ZoneSystem under the root scene");
    }
    // A reset or a newer spawn came while the map loaded: that session owns the map now.
    if (generation != spawn_generation_) {
        SessionGlob::Log.warning("spawn_into_map: the session moved on while the map loaded; not going live");
        co_return;
    }
    step<PartySystem>("spawn_into_map", [](PartySystem& s) { s.attach_input_to_active_hero(); });
    ZoneGlob::get().emit_map_live();
}

void SessionSystem::on_net_session_started(NetGlob::Role role) {
    if (role != NetGlob::Role::GUEST) return;
    reset_session();
    if (eng::Node* root = Glob::get().root_scene()) Main::free_slot_select_screens(*root);
    // Lets a slot-select wait in the root scene resume; it stops at once for a guest.
    if (eng::Signal<>* completed = shell_port().slot_select_completed()) completed->emit();
    AudioGlob::get().crossfade_music(Main::MenuMusicPath);

    active_spectator_terrain = create_child<SpectatorTerrain>();
    Main* main = Glob::get().main();
    if (main && main->max_layer) {
        active_spectator_overlay = main->max_layer->create_child<SpectatorOverlay>();
    } else {
        SessionGlob::Log.error("spectator overlay: the root scene has no MaxLayer");
    }
    active_guest_target_picker = create_child<GuestTargetPicker>();
    active_guest_click_navigator = create_child<GuestClickNavigator>();
    active_predicted_hero = create_child<PredictedHero>();
    SessionGlob::Log.info("entered spectator mode");
}

void SessionSystem::on_net_session_ended() {
    if (!active_spectator_overlay) return;
    if (PredictedHero* hero = active_predicted_hero.get()) hero->kill_node();
    active_predicted_hero.reset();
    if (auto* picker = active_guest_target_picker.get()) picker->queue_free();
    if (auto* navigator = active_guest_click_navigator.get()) navigator->queue_free();
    if (auto* overlay = active_spectator_overlay.get()) overlay->queue_free();
    if (auto* terrain = active_spectator_terrain.get()) terrain->queue_free();
    active_guest_target_picker.reset();
    active_guest_click_navigator.reset();
    active_spectator_overlay.reset();
    active_spectator_terrain.reset();
    if (Main* main = Glob::get().main()) {
        main->on_return_to_menu_requested();
    } else {
        SessionGlob::Log.error("exiting spectator mode: no root scene to return to the menu");
    }
    SessionGlob::Log.info("exited spectator mode");
}

}  // namespace quib
