/*
 * Ties a map's story steps to battle, quest and zone signals, and takes forks of another act or
 * step off the map. MapScript::_ready keeps the current zone's record and makes the connections,
 * and _exit_tree undoes them. The forks decide earlier, in _enter_tree, before zone_data is set.
 * In tool mode nothing is connected or dropped.
 */
#include "main/zone/map/map_script.h"

#include "engine/scene/tool_mode.h"
#include "main/act/act_glob.h"
#include "main/act/act_system.h"
#include "main/audio/audio_glob.h"
#include "main/battle/battle_glob.h"
#include "main/zone/zone_data.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"

namespace quib {

eng::Signal<const eng::StringName&>* MapScript::quest_completed_signal() {
    // Null when there is no zone system or its hook is unset, so both callers test the result
    // before using it.
    const ZoneSystem* zones = ZoneGlob::get().system();
    return zones && zones->order_hooks.quest_completed ? zones->order_hooks.quest_completed() : nullptr;
}

void MapScript::_ready() {
    if (eng::ToolMode::is_active()) return;
    ZoneGlob& zones = ZoneGlob::get();
    zone_data = zones.get_current_zone_data();
    BattleGlob::get().battle_victorious.connect(this, [this] { _on_battle_victory(); });
    if (eng::Signal<const eng::StringName&>* quests = quest_completed_signal())
        quests->connect(this, [this](const eng::StringName& quest) { _on_quest_completed(quest); });
    zones.zone_step_advanced.connect(this,
                                     [this](Zone, int from, int to) { _on_zone_step_changed(from, to); });
    zones.map_script_intro.connect(this, [this] { _on_map_ready(); });
}

void MapScript::_exit_tree() {
    BattleGlob::get().battle_victorious.disconnect_all(this);
    if (eng::Signal<const eng::StringName&>* quests = quest_completed_signal()) quests->disconnect_all(this);
    ZoneGlob::get().zone_step_advanced.disconnect_all(this);
    ZoneGlob::get().map_script_intro.disconnect_all(this);
}

bool MapScript::first_visit(const std::string& key) const {
    // Without a zone record every key counts as a first visit, and mark_visited stores nothing, so
    // the answer stays true.
    return !zone_data || !zone_data->has_map_entry(key);
}

void MapScript::mark_visited(const std::string& key, const eng::Variant& value) {
    if (zone_data) zone_data->save_map_entry(key, value);
}

void MapScript::play_music(const std::string& track) { AudioGlob::get().crossfade_music(track); }

eng::Task<void> MapScript::await_long_ready() {
    co_await ZoneGlob::get().await_ready_time(*this, ZoneGlob::ReadyWait::LONG);
}

int MapScript::current_act_id() {
    const ActSystem* act = ActGlob::get().system();
    return act ? act->get_current_act_id() : 0;
}

int MapScript::current_zone_step() const { return zone_data ? zone_data->zone_step : 0; }

namespace {

// A fork of another act or step takes its children and itself off the map before the map scans it.
void drop_fork(eng::Node& fork) {
    // queue_free only schedules the fork's removal, so the children are detached at once;
    // otherwise the map's scan could still find them.
    for (eng::Node* child : fork.get_children()) fork.remove_child(child);
    fork.queue_free();
}

}  // namespace

const eng::ClassInfo& ActFork::static_class_info() {
    static const eng::ClassInfo& info =
        eng::ClassBuilder<ActFork>::make("ActFork", [](eng::ClassBuilder<ActFork>& c) {
            c.field("match_act_id", &ActFork::match_act_id, 1).base<eng::Node>();
        });
    return info;
}

void ActFork::_enter_tree() {
    if (eng::ToolMode::is_active()) return;
    // Without an act system current_act_id is 0, so a fork with the default match_act_id of 1 is
    // dropped.
    if (match_act_id != current_act_id()) drop_fork(*this);
}

const eng::ClassInfo& StepFork::static_class_info() {
    static const eng::ClassInfo& info =
        eng::ClassBuilder<StepFork>::make("StepFork", [](eng::ClassBuilder<StepFork>& c) {
            c.field("match_zone_step", &StepFork::match_zone_step, 0).base<eng::Node>();
        });
    return info;
}

void StepFork::_enter_tree() {
    if (eng::ToolMode::is_active()) return;
    // Read from ZoneGlob because zone_data is still null here. With no record the fork is dropped,
    // even one that matches step 0.
    const ZoneData* record = ZoneGlob::get().get_current_zone_data();
    if (!record || record->zone_step != match_zone_step) drop_fork(*this);
}

}  // namespace quib
