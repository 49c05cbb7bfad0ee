/*
 * Builds the fixture for the session tests and records, as text in one shared log, the order in
 * which the systems are called. Each recording method opens a Call with its label and then runs
 * the real implementation, so the game behaves as usual while its calls are listed. SetUp
 * assembles a bare Main from recording and plain systems and connects listeners that add signal
 * announcements and node arrivals to the same log. Tests then pick a slot, trigger an order, step
 * frames and compare the entries. TearDown takes everything down again, because the globs, the
 * port and the log outlive a single test.
 */
#include "tests/session/session_recorder.h"

#include "engine/audio/audio_stream.h"
#include "engine/core/canvas_layer.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "main/glob.h"
#include "main/merc/merc_glob.h"
#include "main/net/guest_view_parts.h"
#include "main/net/net_glob.h"
#include "main/net/net_system.h"
#include "main/party/party_glob.h"
#include "main/party/party_select.h"
#include "main/rng/rng_system.h"
#include "main/save/save_glob.h"
#include "main/session/session_system.h"
#include "main/skill/skill_system.h"
#include "main/ui/save_indicator.h"
#include "main/ui/transition.h"
#include "main/ui/ui_system.h"
#include "main/zone/camera_system.h"
#include "main/zone/zone_glob.h"

namespace quib::session_test {

// A function-local static, so it exists from the first call on, whichever test file asks first,
// and all of them see the same log. Nothing empties it between tests except the explicit clear
// calls.
CallLog& calls() {
    static CallLog log;
    return log;
}

namespace {

using Call = CallLog::Call;

// The nodes whose arrival the orders' tables list.
const char* watched_kind(eng::Node* node) {
    // The casts also accept derived classes and the first match wins. A null result tells the
    // node_added listener in SetUp to log nothing.
    if (dynamic_cast<SaveIndicator*>(node)) return "SaveIndicator";
    if (dynamic_cast<SpectatorTerrain*>(node)) return "SpectatorTerrain";
    if (dynamic_cast<SpectatorOverlay*>(node)) return "SpectatorOverlay";
    if (dynamic_cast<GuestTargetPicker*>(node)) return "GuestTargetPicker";
    if (dynamic_cast<GuestClickNavigator*>(node)) return "GuestClickNavigator";
    if (dynamic_cast<PredictedHero*>(node)) return "PredictedHero";
    if (dynamic_cast<PartySelect*>(node)) return "PartySelect";
    return nullptr;
}

}  // namespace

// The port wraps another one, inner_, which SetUp takes from make_game_shell_port. Entries carry
// the system's name, SaveSystem or RNGSystem, since SetUp adds those two systems without a
// recording subclass.
void RecordingPort::initialize_save_system() {
    Call c(calls(), "SaveSystem.initialize");
    inner_->initialize_save_system();
}
void RecordingPort::reset_save_system() {
    Call c(calls(), "SaveSystem.reset_active_system_vars");
    inner_->reset_save_system();
}
void RecordingPort::save_party_select_finished_to_slot() {
    Call c(calls(), "SaveSystem.save_party_select_finished_to_slot");
    inner_->save_party_select_finished_to_slot();
}
// The entry is written whether or not the file is, and the result is passed on unchanged. So a
// save with a failing slot file still lists every step while the caller learns of the failure.
bool RecordingPort::save_active_slot() {
    Call c(calls(), "SaveSystem.save_active_slot");
    return inner_->save_active_slot();
}
// The label differs from the method's name and holds the slot number: slot 2 reads
// SaveSystem.set_save_to_default(2).
void RecordingPort::set_slot_to_default(int slot) {
    Call c(calls(), "SaveSystem.set_save_to_default(" + std::to_string(slot) + ")");
    inner_->set_slot_to_default(slot);
}
void RecordingPort::save_slot_selection(int slot) {
    Call c(calls(), "SaveSystem.save_slot_selection(" + std::to_string(slot) + ")");
    inner_->save_slot_selection(slot);
}
void RecordingPort::load_slot_select() {
    Call c(calls(), "SaveSystem.load_slot_select");
    inner_->load_slot_select();
}
void RecordingPort::reset_streams() {
    Call c(calls(), "RNGSystem.reset_active_system_vars");
    inner_->reset_streams();
}
void RecordingPort::load_streams() {
    Call c(calls(), "RNGSystem.load_from_save");
    inner_->load_streams();
}
void RecordingPort::save_streams() {
    Call c(calls(), "RNGSystem.save_from_system");
    inner_->save_streams();
}
// Logged under the name the order lists use for the seeding step, not under the port method's own
// name.
void RecordingPort::seed_streams_from_slot_name() {
    Call c(calls(), "RNGSystem.initialize_from_party_select");
    inner_->seed_streams_from_slot_name();
}

// In this and the overrides below, the base class name in front of the inner call is essential:
// without it the override would call itself without end.
void RecFoeSystem::reset_active_system_vars() {
    Call c(calls(), "FoeSystem.reset_active_system_vars");
    FoeSystem::reset_active_system_vars();
}
void RecFoeSystem::save_from_system() {
    Call c(calls(), "FoeSystem.save_from_system");
    FoeSystem::save_from_system();
}
void RecFoeSystem::load_from_save() {
    Call c(calls(), "FoeSystem.load_from_save");
    FoeSystem::load_from_save();
}

eng::Task<void> RecZoneSystem::load_map() {
    // Only the part before the first wait runs inside the call; the rest comes on later frames.
    Call c(calls(), "ZoneSystem.load_map");
    // Returned, not awaited, so this override is no coroutine and c ends with the call. Awaiting
    // it here would keep the Call open across frames until the map had loaded.
    return ZoneSystem::load_map();
}
void RecZoneSystem::reset_active_system_vars() {
    Call c(calls(), "ZoneSystem.reset_active_system_vars");
    ZoneSystem::reset_active_system_vars();
}
void RecZoneSystem::save_from_system() {
    Call c(calls(), "ZoneSystem.save_from_system");
    ZoneSystem::save_from_system();
}
void RecZoneSystem::load_from_save() {
    Call c(calls(), "ZoneSystem.load_from_save");
    ZoneSystem::load_from_save();
}
void RecZoneSystem::initialize_from_party_select(const PartySelectSelection& selection) {
    Call c(calls(), "ZoneSystem.initialize_from_party_select");
    ZoneSystem::initialize_from_party_select(selection);
}

void RecActSystem::swap_zone_def(Zone zone) {
    Call c(calls(), "ActSystem.swap_zone_def");
    ActSystem::swap_zone_def(zone);
}
void RecActSystem::reset_active_system_vars() {
    Call c(calls(), "ActSystem.reset_active_system_vars");
    ActSystem::reset_active_system_vars();
}
void RecActSystem::save_from_system() {
    Call c(calls(), "ActSystem.save_from_system");
    ActSystem::save_from_system();
}
void RecActSystem::load_from_save() {
    Call c(calls(), "ActSystem.load_from_save");
    ActSystem::load_from_save();
}
void RecActSystem::initialize_from_party_select(const PartySelectSelection& selection) {
    Call c(calls(), "ActSystem.initialize_from_party_select");
    ActSystem::initialize_from_party_select(selection);
}

void RecPartySystem::reset_active_system_vars() {
    Call c(calls(), "PartySystem.reset_active_system_vars");
    PartySystem::reset_active_system_vars();
}
void RecPartySystem::clear_active_heroes() {
    Call c(calls(), "PartySystem.clear_active_heroes");
    PartySystem::clear_active_heroes();
}
void RecPartySystem::save_from_system() {
    Call c(calls(), "PartySystem.save_from_system");
    PartySystem::save_from_system();
}
void RecPartySystem::load_from_save() {
    Call c(calls(), "PartySystem.load_from_save");
    PartySystem::load_from_save();
}
void RecPartySystem::initialize_from_party_select(const PartySelectSelection& selection) {
    Call c(calls(), "PartySystem.initialize_from_party_select");
    PartySystem::initialize_from_party_select(selection);
}
void RecPartySystem::spawn_loadout_heroes() {
    Call c(calls(), "PartySystem.spawn_loadout_heroes");
    PartySystem::spawn_loadout_heroes();
}
void RecPartySystem::attach_input_to_active_hero() {
    Call c(calls(), "PartySystem.attach_input_to_active_hero");
    PartySystem::attach_input_to_active_hero();
}
// The entry marks the request only. When the screen enters the tree, the node_added listener logs
// it separately as added PartySelect.
PartySelect* RecPartySystem::load_party_select() {
    Call c(calls(), "PartySystem.load_party_select");
    return PartySystem::load_party_select();
}

void RecHeroSystem::reset_active_system_vars() {
    Call c(calls(), "HeroSystem.reset_active_system_vars");
    HeroSystem::reset_active_system_vars();
}
void RecHeroSystem::create_unit_data_instances() {
    Call c(calls(), "HeroSystem.create_unit_data_instances");
    HeroSystem::create_unit_data_instances();
}
// Heroes and mercenaries take part in a full save through this method, where the other recorded
// systems use save_from_system.
void RecHeroSystem::save_on_map_exited() {
    Call c(calls(), "HeroSystem.save_on_map_exited");
    HeroSystem::save_on_map_exited();
}

void RecMercSystem::reset_active_system_vars() {
    Call c(calls(), "MercSystem.reset_active_system_vars");
    MercSystem::reset_active_system_vars();
}
void RecMercSystem::create_unit_data_instances() {
    Call c(calls(), "MercSystem.create_unit_data_instances");
    MercSystem::create_unit_data_instances();
}
void RecMercSystem::save_on_map_exited() {
    Call c(calls(), "MercSystem.save_on_map_exited");
    MercSystem::save_on_map_exited();
}

void RecChiefSystem::reset_active_system_vars() {
    Call c(calls(), "ChiefSystem.reset_active_system_vars");
    ChiefSystem::reset_active_system_vars();
}
void RecChiefSystem::save_from_system() {
    Call c(calls(), "ChiefSystem.save_from_system");
    ChiefSystem::save_from_system();
}
void RecChiefSystem::load_from_save() {
    Call c(calls(), "ChiefSystem.load_from_save");
    ChiefSystem::load_from_save();
}
void RecChiefSystem::initialize_from_party_select(const PartySelectSelection& selection) {
    Call c(calls(), "ChiefSystem.initialize_from_party_select");
    ChiefSystem::initialize_from_party_select(selection);
}

void RecQuestSystem::initialize_from_party_select() {
    Call c(calls(), "QuestSystem.initialize_from_party_select");
    QuestSystem::initialize_from_party_select();
}
void RecQuestSystem::save_from_system() {
    Call c(calls(), "QuestSystem.save_from_system");
    QuestSystem::save_from_system();
}
void RecQuestSystem::load_from_save() {
    Call c(calls(), "QuestSystem.load_from_save");
    QuestSystem::load_from_save();
}

void RecNpcSystem::reset_active_system_vars() {
    Call c(calls(), "NpcSystem.reset_active_system_vars");
    NpcSystem::reset_active_system_vars();
}

void RecBattleSystem::reset_active_system_vars() {
    Call c(calls(), "BattleSystem.reset_active_system_vars");
    BattleSystem::reset_active_system_vars();
}

void RecMenuSystem::reset_active_system_vars() {
    Call c(calls(), "MenuSystem.reset_active_system_vars");
    MenuSystem::reset_active_system_vars();
}

void RecAudioSystem::play_music(StreamRef stream, double fade_duration, bool record_path) {
    // The label is built before the stream is moved away on the next line, and it reads the path,
    // so the stream must not be null. The record_path flag is left out of the text, so a test
    // cannot see it here.
    Call c(calls(), eng::strf("AudioSystem.play_music(%s, %.1f)", stream->get_path().c_str(), fade_duration));
    AudioSystem::play_music(std::move(stream), fade_duration, record_path);
}
// The fade is not part of the entry, so lists cannot tell two stops with different fades apart.
void RecAudioSystem::stop_music(double fade_duration) {
    Call c(calls(), "AudioSystem.stop_music");
    AudioSystem::stop_music(fade_duration);
}
eng::Task<void> RecAudioSystem::crossfade_music(StreamRef stream, double fade_duration, bool record_path) {
    Call c(calls(),
           eng::strf("AudioSystem.crossfade_music(%s, %.1f)", stream->get_path().c_str(), fade_duration));
    // As with load_map, the task is handed back without waiting, so c covers the call and not the
    // whole fade.
    return AudioSystem::crossfade_music(std::move(stream), fade_duration, record_path);
}

void SessionTest::SetUp() {
    user_dir_.emplace();
    // Installed before Main exists, so port calls made while the systems are added or enter the
    // tree already pass through the recorder.
    set_shell_port(std::make_unique<RecordingPort>(make_game_shell_port()));
    calls().clear();

    auto scene = std::make_unique<Main>(Main::Bare{});
    // Stays valid after scene is moved into the tree below, since the move hands over ownership
    // and leaves the object in place.
    Main& m = *scene;
    // The pointers kept here and below are borrowed from Main and are good only until TearDown
    // frees it.
    save = m.add_system<SaveSystem>();
    party = m.add_system<RecPartySystem>();
    m.add_system<RecHeroSystem>();
    m.add_system<RecMercSystem>();
    m.add_system<RecFoeSystem>();
    m.add_system<RecNpcSystem>();
    m.add_system<RNGSystem>();
    m.add_system<RecActSystem>();
    m.add_system<RecQuestSystem>();
    zone = m.add_system<RecZoneSystem>();
    chief = m.add_system<RecChiefSystem>();
    m.add_system<RecBattleSystem>();
    m.add_system<RecMenuSystem>();
    audio = m.add_system<RecAudioSystem>();
    m.add_system<UiSystem>();
    m.add_system<SessionSystem>();
    m.add_system<NetSystem>();
    m.add_system<SkillSystem>();
    m.add_system<CameraSystem>();
    m.add_top_layers();

    // Passed to each connect below as the receiver. The fixture owns it outside the tree, so it is
    // still there while Main is being freed and goes only afterwards.
    listener_ = std::make_unique<eng::Node>("Listener");
    eng::Node* l = listener_.get();
    ZoneGlob& zones = ZoneGlob::get();
    zones.zone_changed.connect(l, [](Zone) { calls().announce("ZoneGlob.zone_changed"); });
    // Only signals without arguments fit this table; those that carry values are connected one by
    // one. The first entry spells out the pair type and the rest convert to it, so a new signal
    // needs just its address and name.
    for (auto [signal, name] :
         {std::pair<eng::Signal<>*, const char*>{&zones.map_terrain_ready, "ZoneGlob.map_terrain_ready"},
          {&zones.map_nav_settled, "ZoneGlob.map_nav_settled"},
          {&zones.map_units_placed, "ZoneGlob.map_units_placed"},
          {&zones.map_script_intro, "ZoneGlob.map_script_intro"},
          {&zones.map_live, "ZoneGlob.map_live"},
          {&zones.load_map_requested, "ZoneGlob.load_map_requested"},
          {&PartyGlob::get().heroes_added_to_map, "PartyGlob.heroes_added_to_map"},
          {&chief->gadget_equipped, "ChiefSystem.gadget_equipped"},
          {&save->slot_select_completed, "SaveSystem.slot_select_completed"}}) {
        // Each lambda keeps its own copy of the text, because it runs long after this loop has
        // ended.
        std::string text = name;
        signal->connect(l, [text] { calls().announce(text); });
    }
    PartyGlob::get().available_heroes_added.connect(
        l, [](int id) { calls().announce(eng::strf("PartyGlob.available_heroes_added(%d)", id)); });
    PartyGlob::get().active_hero_updated.connect(
        l, [](UnitRoot*) { calls().announce("PartyGlob.active_hero_updated"); });
    MercGlob::get().available_mercs_added.connect(
        l, [](int id) { calls().announce(eng::strf("MercGlob.available_mercs_added(%d)", id)); });
    // The flag is written as a word: true with slot 0 gives gadget_slot_updated(battle, 0), the
    // entry the new-game list expects.
    chief->gadget_slot_updated.connect(l, [](bool battle, int slot) {
        calls().announce(
            eng::strf("ChiefSystem.gadget_slot_updated(%s, %d)", battle ? "battle" : "field", slot));
    });

    // Connected before Main joins the tree, so watched nodes that arrive during start-up are
    // logged too.
    tree.node_added.connect(l, [](eng::Node* node) {
        if (const char* kind = watched_kind(node)) calls().added(kind);
    });

    // Ownership passes to the tree. Whatever start-up logs from here on stays in the log, so a
    // test clears it or calls select_new_slot before comparing.
    main = static_cast<Main*>(tree.get_root()->add_child(std::move(scene)));
    tree.set_current_scene(main);
}

// The order matters: queue_free only marks Main, the step then frees it, and just after that are
// the listener, port and user directory released. The fault hook is cleared as well, so a hook
// left set by a test cannot reach the next one.
void SessionTest::TearDown() {
    if (main) main->queue_free();
    tree.step(0.0);
    main = nullptr;
    listener_.reset();
    Glob::get().set_root_scene(nullptr);
    set_shell_port(nullptr);
    eng::set_atomic_write_fault_hook(nullptr);
    user_dir_.reset();
    calls().clear();
}

void SessionTest::select_new_slot(int slot, const std::string& name) {
    // Named before it is selected, since the slot's name decides the stream seeds of a new game. A
    // failed assert leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(save->save_slots.at(slot)->name_new_save(name));
    save->save_slot_selection(slot);
    // The root scene has opened party select for the new slot; the orders start from here.
    tree.step(0.0);
    calls().clear();
}

// Each step lasts one physics tick, unlike the steps of 0.0 elsewhere, which process a frame
// without advancing time. Zero or less does nothing.
void SessionTest::step_frames(int frames) {
    for (int i = 0; i < frames; ++i) tree.step(eng::SceneTree::PHYSICS_DELTA);
}

int SessionTest::save_indicator_count() const {
    int count = 0;
    if (!main || !main->max_layer) return 0;
    for (eng::Node* child : main->max_layer->get_children()) {
        // Indicators already queued for deletion are skipped, so a count of one more than before
        // means one new indicator on screen.
        if (dynamic_cast<SaveIndicator*>(child) && !child->is_queued_for_deletion()) ++count;
    }
    return count;
}

std::filesystem::path SessionTest::slot_dir(int slot) const { return SaveGlob::get_slot_dir(slot); }

// Seeds come in category order, so two results are equal only if every stream matches, and a
// single different seed makes them unequal. Without an RNGSystem the result is empty, and two
// empty results compare as equal.
std::vector<uint64_t> SessionTest::stream_seeds() const {
    std::vector<uint64_t> seeds;
    auto* rng = Glob::get().system<RNGSystem>();
    if (!rng) return seeds;
    for (int c = 0; c < RNGGlob::CATEGORY_COUNT; ++c)
        seeds.push_back(rng->get_rng(static_cast<RNGGlob::Category>(c)).get_seed());
    return seeds;
}

}  // namespace quib::session_test
