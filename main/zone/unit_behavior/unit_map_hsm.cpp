/*
 * Runs a unit's behaviour on the map as a state machine that switches between wandering and
 * battle. _ready picks a behaviour tree by unit type, fills the shared blackboard the states work
 * from, and connects the two battle signals before it starts the machine. The battle start also
 * releases claimed props and hides units that take no part, and the battle end shows them again.
 * standing_aside_ records that this machine did the hiding, so that come_back undoes nothing else.
 */
#include "main/zone/unit_behavior/unit_map_hsm.h"

#include <map>
#include <optional>

#include "ai/tasks/tasks_glob.h"
#include "engine/ai/behavior_tree_state.h"
#include "engine/ai/bt_loader.h"
#include "engine/ai/bt_task_registry.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene_tree.h"
#include "main/battle/battle_glob.h"
#include "main/rng/rng_glob.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/zone_glob.h"

namespace quib {

ENG_DEFINE_CLASS(UnitMapHSM, "UnitMapHSM") {
    c.property(
        "unit_root", [](const UnitMapHSM& m) { return eng::ref_to_variant(m.unit_root); },
        [](UnitMapHSM& m, eng::Variant v) { m.unit_root = eng::ref_from_variant<UnitRoot>(v); });
}

UnitMapHSM::UnitMapHSM() : eng::StateMachine("UnitMapHSM") {}

UnitMapHSM::~UnitMapHSM() = default;

// The tasks are registered before parsing, so that the parser can find them by name. Returns null
// if the file cannot be read; that failure is not cached, so a later call tries again.
std::unique_ptr<eng::BehaviorTree> UnitMapHSM::load_field_tree(const std::string& path) {
    TasksGlob::register_field_tasks(eng::BtTaskRegistry::global());
    // Every unit builds its own tree, from one reading of the file.
    static std::map<std::string, std::string> texts;
    const auto file = eng::path_inside(eng::resource_root(), path);
    const std::string key = file ? file->string() : path;
    auto cached = texts.find(key);
    if (cached == texts.end()) {
        std::optional<std::string> text =
            file ? eng::read_file_text(*file, eng::BT_FILE_MAX_BYTES) : std::nullopt;
        if (!text) {
            ZoneGlob::Log.error("the field tree " + path + " cannot be read");
            return nullptr;
        }
        cached = texts.emplace(key, std::move(*text)).first;
    }
    return eng::parse_behavior_tree(cached->second, path);
}

void UnitMapHSM::_ready() {
    wandering_ = dynamic_cast<eng::BehaviorTreeState*>(get_state("WanderingState"));
    battle_ = get_state("BattleState");
    // Leaving here skips the signal connections and the activation too, so the machine stays idle.
    if (!wandering_ || !battle_) {
        ZoneGlob::Log.error(
            "UnitMapHSM: its scene lacks the WanderingState or the BattleState; the unit stands still");
        return;
    }
    set_initial_state(wandering_);
    UnitRoot* unit = unit_root.get();
    const UnitData* record = unit ? unit->unit_data.get() : nullptr;
    // A unit without a record counts as a non-player character with nothing to go by.
    const UnitType type = record ? record->unit_type : UnitType::NPC;
    const bool npc = type == UnitType::NPC;
    // Only NPCs and foes receive a tree here; for any other type the wandering state keeps what it
    // has.
    if (npc) wandering_->set_behavior_tree(load_field_tree(NpcBehaviorTree));
    if (type == UnitType::FOE) wandering_->set_behavior_tree(load_field_tree(FoeBehaviorTree));

    eng::Blackboard& vars = *get_shared_blackboard();
    vars.set_object("unit_root", unit);
    const UnitBody* body = unit ? unit->get_unit_body() : nullptr;
    vars.set("starting_pos", body ? body->get_global_position() : eng::Vector2());
    eng::Array anchors;
    eng::PackedVector2Array polygon;
    eng::Array tags;
    eng::StringName dialogue;
    if (npc && record) {
        for (const eng::Vector2& a : record->anchor_positions) anchors.push_back(a);
        polygon.assign(record->wander_polygon_points.begin(), record->wander_polygon_points.end());
        for (const std::string& t : record->map_task_tags) tags.push_back(eng::StringName(t));
        dialogue = record->get_dialogue_name();
    }
    // These variables are set for every unit, with empty values where there is no NPC record, so a
    // reader finds each name present.
    vars.set("anchor_positions", anchors);
    vars.set("last_anchor_index", -1);
    vars.set("wander_polygon", polygon);
    vars.set("task_tags", tags);
    vars.set("dialogue_id", dialogue);
    double unlock_at = 0.0;
    if (npc) {
        const eng::SceneTree* tree = get_tree();
        // Milliseconds become seconds before the random delay is added: 5000 ticks and a delay of
        // 2 give 7. Units other than NPCs keep 0, a time already reached.
        const double now = tree ? static_cast<double>(tree->get_ticks_msec()) / 1000.0 : 0.0;
        unlock_at = now + RNGGlob::get().randf_range(_NPC_STARTUP_DELAY_MIN, _NPC_STARTUP_DELAY_MAX,
                                                     RNGGlob::Category::FLAVOR);
    }
    vars.set("startup_unlock_at", unlock_at);

    BattleGlob& battle = BattleGlob::get();
    battle.battle_started.connect(this, [this] {
        // A claim whose task never got to run is not left holding a place.
        release_task_props();
        dispatch(BattleStartedEvent);
        stand_aside();
    });
    battle.battle_ended.connect(this, [this] {
        // The unit is made visible again before the event moves the machine back to wandering.
        come_back();
        dispatch(BattleEndedEvent);
    });
    // Both transitions start from any state and are in place before the machine is activated, so
    // no battle event can arrive without its route.
    add_any_transition(wandering_, BattleEndedEvent);
    add_any_transition(battle_, BattleStartedEvent);
    initialize(unit);
    set_active(true);
}

}  // namespace quib

namespace quib {

void UnitMapHSM::release_task_props() const {
    const Map* map = ZoneGlob::get().get_map();
    if (map) map->release_task_props_of(unit_root.get());
}

void UnitMapHSM::stand_aside() {
    UnitRoot* unit = unit_root.get();
    eng::CanvasItem* look = unit ? unit->map_space_tracker.get() : nullptr;
    // A unit that is already hidden is left alone; otherwise come_back would later show something
    // that was hidden for another reason.
    if (!look || standing_aside_ || !look->is_visible() || BattleGlob::get().takes_part(unit)) return;
    standing_aside_ = true;
    look->set_visible(false);
    // A foe who joins the running battle gets a battle machine as a child: it steps back in to fight.
    unit->child_entered_tree.connect(this, [this](eng::Node*) {
        // Any child entering triggers this, so participation is checked again before the unit is
        // shown.
        if (BattleGlob::get().takes_part(unit_root.get())) come_back();
    });
}

// May be called repeatedly, by a foe joining and again when the battle ends; the flag lets only
// the first call act. It also drops the child listener, so a later stand_aside does not connect a
// second one.
void UnitMapHSM::come_back() {
    if (!standing_aside_) return;
    standing_aside_ = false;
    UnitRoot* unit = unit_root.get();
    if (!unit) return;
    unit->child_entered_tree.disconnect_all(this);
    if (eng::CanvasItem* look = unit->map_space_tracker.get()) look->set_visible(true);
}

void UnitMapHSM::_exit_tree() {
    // A unit that leaves during a task would otherwise keep its claim on the map's props.
    release_task_props();
    eng::StateMachine::_exit_tree();
}

}  // namespace quib
