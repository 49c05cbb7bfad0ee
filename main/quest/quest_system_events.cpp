// The quest system's side that listens to the game: objectives moved on by victories, cleared
// encounters, task props and places, and the arrow and buttons that each map carries.
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/scene/resource_loader.h"
#include "main/act/act_glob.h"
#include "main/battle/battle_glob.h"
#include "main/chief/chief_glob.h"
#include "main/party/party_glob.h"
#include "main/party/reward.h"
#include "main/props/task_prop.h"
#include "main/quest/new_quest_popup/new_quest_popup_holder.h"
#include "main/quest/quest_anchor_resolver.h"
#include "main/quest/quest_glob.h"
#include "main/quest/quest_manifest.h"
#include "main/quest/quest_place.h"
#include "main/quest/quest_system.h"
#include "main/quest/quest_tracker_arrow/quest_tracker_arrow.h"
#include "main/ui/minimap/field_minimap.h"
#include "main/ui/reward_popup.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map_exits.h"

namespace quib {

namespace {

// The state is compared as a plain number throughout, so the enumerator is converted once here.
constexpr int Active = int(QuestGlob::QuestState::ACTIVE);

// Builds a packaged scene whose root is a T, or nothing with a line.
template <class T>
std::unique_ptr<T> build_scene(const char* path) {
    // A scene that fails to load leaves `built` null, and the cast below then fails just as it
    // does for a root of the wrong type, so both cases log one error and return nothing. A root of
    // the wrong type is destroyed with `built`.
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(path);
    std::unique_ptr<eng::Node> built = scene ? scene->instantiate() : nullptr;
    if (!dynamic_cast<T*>(built.get())) {
        QuestGlob::Log.error(eng::strf("the scene %s does not build its quest node", path));
        return nullptr;
    }
    // Ownership passes from the node pointer to the typed one. The unchecked cast holds because
    // the dynamic_cast above has already succeeded on this object.
    return std::unique_ptr<T>(static_cast<T*>(built.release()));
}

}  // namespace

// Connects the system to battles, maps and the act, and the minimap to the quests. The handlers
// connected here are what later drive objectives, expiry checks and the map interface.
void QuestSystem::_enter_tree() {
#ifndef NDEBUG
    // A developer's build says once per run when the manifest has fallen behind the definitions.
    static const bool manifest_checked = (check_quest_manifest(), true);
    (void)manifest_checked;
#endif
    // The zone graph must be baked before an arrow target on another map can be routed, since
    // next_hop_from searches the lists read here.
    zone_graph.bake_from_disk();
    BattleGlob& battle = BattleGlob::get();
    battle.battle_started.connect(this, &QuestSystem::on_battle_started);
    battle.battle_ended.connect(this, &QuestSystem::on_battle_ended);
    battle.battle_victorious.connect(this, &QuestSystem::on_battle_victorious);
    ZoneGlob& zones = ZoneGlob::get();
    zones.map_units_placed.connect(this, &QuestSystem::on_map_units_placed);
    zones.map_shutting_down.connect(this, &QuestSystem::on_map_shutting_down);
    ActGlob& act = ActGlob::get();
    act.encounter_cleared.connect(this, &QuestSystem::on_encounter_cleared);
    act.day_advanced.connect(this, &QuestSystem::on_day_advanced);

    // The minimap shows the active quests' places on this map.
    FieldMinimap::QuestPort& minimap = FieldMinimap::quest_port();
    // The minimap pulls the positions through this function when it wants them, and the signals
    // below tell it when they may have changed. The lambda captures nothing and looks the quests
    // up on each call, so it does not depend on this node.
    minimap.objective_positions = [] { return QuestGlob::get().get_minimap_objective_positions(); };
    QuestGlob& quests = QuestGlob::get();
    // The quest signals carry one or two identifiers and objectives_changed takes none, so small
    // lambdas drop the arguments and share this one.
    const auto changed = [] { FieldMinimap::quest_port().objectives_changed.emit(); };
    quests.quest_activated.connect(this, [changed](const eng::StringName&) { changed(); });
    quests.quest_deactivated.connect(this, [changed](const eng::StringName&) { changed(); });
    quests.quest_completed.connect(this, [changed](const eng::StringName&) { changed(); });
    quests.objective_completed.connect(
        this, [changed](const eng::StringName&, const eng::StringName&) { changed(); });

    // Zero lets the first frame outside battle check the place at once instead of waiting out an
    // interval.
    proximity_timer_ = 0.0;
    set_process(true);
}

// Throttles the distance check. During a battle the timer stands still, so no place is reached
// while fighting. With frames of 0.04 s the timer runs 0.15, 0.11, 0.07, 0.03, -0.01 and the check
// comes on the fourth frame; the timer then restarts from the full interval, without carrying the
// overshoot.
void QuestSystem::_process(double delta) {
    if (BattleGlob::get().is_active()) return;
    proximity_timer_ -= delta;
    if (proximity_timer_ > 0.0) return;
    proximity_timer_ = ProximityCheckInterval;
    check_place_objective();
}

// Shared by the encounter, victory and task prop handlers. `matches` is called only with a current
// objective of the given kind on an active quest, so it need not test for either. If a quest's
// next two objectives both match one event, the first is completed and the second waits for
// another event.
template <class F>
void QuestSystem::complete_current_where(QuestObjective::Kind kind, F matches) {
    // Chosen before any completes, so one event moves each quest on by one objective at most.
    std::vector<std::pair<eng::StringName, eng::StringName>> done;
    for (const auto& [id, quest] : acquired) {
        if (quest->state != Active) continue;
        std::shared_ptr<QuestObjective> objective = quest->current_objective();
        if (objective && objective->kind == kind && matches(*objective))
            done.emplace_back(id, objective->objective_id);
    }
    // The loop runs over copied identifiers, not over `acquired`, so a completion that changes the
    // quest list cannot upset the iteration.
    for (const auto& [quest_id, objective_id] : done) complete_objective(quest_id, objective_id);
}

// Unlike the event handlers, this looks at the tracked quest alone: standing at the place of
// another active quest does not complete its objective.
void QuestSystem::check_place_objective() {
    Quest* quest = get_tracked_quest();
    if (!quest || quest->state != Active) return;
    std::shared_ptr<QuestObjective> objective = quest->current_objective();
    if (!objective || objective->kind != QuestObjective::Kind::REACH_ANCHOR || !objective->target) return;
    UnitRoot* hero = PartyGlob::get().get_active_hero_root();
    if (!hero || !hero->get_unit_body()) return;
    // The anchor may have no position to give at the moment; the objective then simply stays open
    // and is tried again at the next interval.
    std::optional<eng::Vector2> anchor = QuestAnchorResolver::resolve(objective->target.get());
    if (!anchor) return;
    // The edge of the radius counts as reached: with a radius of 50, a hero exactly 50 away
    // completes the objective.
    if (hero->get_global_position().distance_to(*anchor) <= objective->target->radius)
        complete_objective(quest->def_id, objective->objective_id);
}

// Zone, map and encounter must all agree, so the same encounter number on another map does not
// count. Objectives are moved on before the expiry check, so that check sees the quests as this
// encounter has left them.
void QuestSystem::on_encounter_cleared(Zone zone, const std::string& map_name, int encounter_id) {
    complete_current_where(QuestObjective::Kind::COMPLETE_ENCOUNTER, [&](const QuestObjective& objective) {
        return objective.target && objective.target->zone == zone && objective.target->map_name == map_name &&
               objective.target->encounter_id == encounter_id;
    });
    run_expiry_check(
        ExpiryCondition::Event::ENCOUNTER_CLEARED,
        eng::Dictionary{{"zone", int(zone)}, {"map_name", map_name}, {"encounter_id", encounter_id}});
}

// The signal brings no details, so the encounter and the place are read from the current state. A
// negative encounter number ends the handler before any objective is compared.
void QuestSystem::on_battle_victorious() {
    const int encounter_id = BattleGlob::get().active_encounter_id();
    if (encounter_id < 0) return;
    const QuestPlace place = current_place();
    complete_current_where(QuestObjective::Kind::DEFEAT_FOE, [&](const QuestObjective& objective) {
        // Without a zone system no zone matches.
        return objective.target && place.has_zone_system && objective.target->zone == place.zone &&
               objective.target->map_name == place.map_name && objective.target->encounter_id == encounter_id;
    });
}

void QuestSystem::on_task_prop_completed(TaskProp* prop) {
    // An empty task_id must stop here, or it would equal the empty task_prop_id of an objective
    // that names no prop.
    if (!prop || prop->task_id.empty()) return;
    const eng::StringName task_id = prop->task_id;
    complete_current_where(QuestObjective::Kind::INTERACT_TASK_PROP, [&](const QuestObjective& objective) {
        return objective.target && objective.target->task_prop_id == task_id;
    });
}

// Runs once the map's units stand. The old exits are cleared even when there is no map, so the
// arrow cannot point at an exit of the previous one. The new exits are gathered before
// arrow_target_changed goes out, so a listener that asks for the target at once gets this map's.
void QuestSystem::on_map_units_placed() {
    current_map_exits.clear();
    if (Map* map = ZoneGlob::get().get_map()) {
        gather_map_exits();
        connect_task_props(*map);
    }
    attach_map_interface();
    QuestGlob::get().arrow_target_changed.emit();
}

void QuestSystem::on_map_shutting_down() { free_map_interface(); }

void QuestSystem::on_battle_started() {
    if (QuestTrackerArrow* arrow = tracker_arrow()) arrow->set_battle_active(true);
}

void QuestSystem::on_battle_ended() {
    // The arrow is released first; it stays transparent until its own steps fade it in again.
    if (QuestTrackerArrow* arrow = tracker_arrow()) arrow->set_battle_active(false);
    run_expiry_check(ExpiryCondition::Event::BATTLE_ENDED, eng::Variant());
}

void QuestSystem::connect_task_props(Map& map) {
    for (const eng::WeakRef<eng::Node>& ref : map.task_props) {
        auto* prop = dynamic_cast<TaskProp*>(ref.get());
        // A prop already freed gives null and is skipped. The connection test matters when units
        // are placed more than once on a map: a second connection would handle one completion
        // twice and could move a quest on by two objectives.
        if (!prop || prop->task_completed.is_connected(this, &QuestSystem::on_task_prop_done)) continue;
        prop->task_completed.connect(this, &QuestSystem::on_task_prop_done);
    }
}

void QuestSystem::on_task_prop_done(TaskProp* prop, UnitRoot*) { on_task_prop_completed(prop); }

void QuestSystem::gather_map_exits() {
    current_map_exits.clear();
    Map* map = ZoneGlob::get().get_map();
    if (!map) return;
    // Children are pushed in reverse so that the first child is popped first. For a map with
    // children A and B, the stack holds B then A, and all of A's subtree is visited before B.
    std::vector<eng::Node*> stack{map};
    // Depth first in child order; a later exit to the same map replaces an earlier one.
    while (!stack.empty()) {
        eng::Node* node = stack.back();
        stack.pop_back();
        if (auto* exit = dynamic_cast<MapExitOnOffArea*>(node); exit && !exit->to_map.empty())
            current_map_exits[exit->to_map] = exit->get_global_position();
        const std::vector<eng::Node*> children = node->get_children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

// Builds only what is missing, so calling it again on the same map adds no second arrow or holder.
// The layer owns both nodes; this system keeps weak references. Without a layer nothing is built.
void QuestSystem::attach_map_interface() {
    eng::CanvasLayer* layer = ZoneGlob::get().ui_canvas();
    if (!layer) return;
    if (!tracker_arrow()) {
        if (std::unique_ptr<QuestTrackerArrow> arrow =
                build_scene<QuestTrackerArrow>(QuestTrackerArrow::ScenePath)) {
            auto* placed = static_cast<QuestTrackerArrow*>(layer->add_child(std::move(arrow)));
            // A battle may already be running when the arrow is made, in which case the arrow has
            // missed battle_started and must be told here.
            if (BattleGlob::get().is_active()) placed->set_battle_active(true);
            arrow_ = eng::WeakRef<QuestTrackerArrow>(placed);
        }
    }
    if (!popup_holder()) {
        if (std::unique_ptr<NewQuestPopupHolder> holder =
                build_scene<NewQuestPopupHolder>(NewQuestPopupHolder::ScenePath))
            popup_holder_ = eng::WeakRef<NewQuestPopupHolder>(
                static_cast<NewQuestPopupHolder*>(layer->add_child(std::move(holder))));
    }
}

// Deletion is deferred, so the references are dropped at once and the next map builds its own
// pair.
void QuestSystem::free_map_interface() {
    if (QuestTrackerArrow* arrow = tracker_arrow()) arrow->queue_free();
    if (NewQuestPopupHolder* holder = popup_holder()) holder->queue_free();
    arrow_ = eng::WeakRef<QuestTrackerArrow>();
    popup_holder_ = eng::WeakRef<NewQuestPopupHolder>();
}

// A node waiting for deletion still exists but counts as gone, so callers neither use it nor take
// it as a reason not to build a new one.
QuestTrackerArrow* QuestSystem::tracker_arrow() const {
    QuestTrackerArrow* arrow = arrow_.get();
    return arrow && !arrow->is_queued_for_deletion() ? arrow : nullptr;
}

NewQuestPopupHolder* QuestSystem::popup_holder() const {
    NewQuestPopupHolder* holder = popup_holder_.get();
    return holder && !holder->is_queued_for_deletion() ? holder : nullptr;
}

// The target's own position when it lies on this map, otherwise the exit toward it. With a route
// from A through B to C and the hero on A, a target on C yields the position of A's exit to B. No
// value means the arrow fades out.
std::optional<eng::Vector2> QuestSystem::get_arrow_world_target() const {
    const Quest* quest = get_tracked_quest();
    if (!quest) return std::nullopt;
    std::shared_ptr<QuestObjective> objective = quest->current_objective();
    if (!objective || !objective->is_spatial() || !objective->target) return std::nullopt;
    const ObjectiveTarget& target = *objective->target;
    const QuestPlace place = current_place();
    if (target.is_on_map(place.zone, place.map_name)) return QuestAnchorResolver::resolve(&target);
    const std::string hop = zone_graph.next_hop_from(place.map_name, target.map_name);
    if (hop.empty()) return std::nullopt;
    auto exit = current_map_exits.find(hop);
    // The graph comes from the map files and the exits from the nodes of the loaded map, so a hop
    // can be known without an exit node here.
    if (exit == current_map_exits.end()) return std::nullopt;
    return exit->second;
}

// A quest worth no experience registers no reward and shows no popup. The amount is kept in `xp`
// because the reward has been handed over by the time the popup needs it.
void QuestSystem::pay_reward(const QuestDef& def) {
    const int xp = def.get_xp_amount();
    if (xp <= 0) return;
    auto reward = std::make_unique<Reward>();
    reward->add_xp(xp);
    ChiefGlob::get().register_reward(std::move(reward));
    RewardPopup::show_popup(xp, 0);
}

}  // namespace quib
