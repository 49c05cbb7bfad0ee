#include "main/battle/battle_glob.h"

#include "ai/tasks/tasks_glob.h"
#include "engine/ai/bt_loader.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "main/battle/battle_formation/battle_formation.h"
#include "main/battle/battle_system.h"
#include "main/battle/heat_tracker.h"
#include "main/battle/unit_behavior/unit_battle_state_hsm.h"
#include "main/battle/unit_root_properties.h"
#include "main/foe/foe_glob.h"
#include "main/foe/foe_system.h"
#include "main/targeting/foe_targeting_system.h"
#include "main/targeting/player_targeting_system.h"
#include "main/unit/unit_battle_link.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/zone_glob.h"

namespace quib {

namespace {

// The unit model reports to the battle through these hooks, so it needs no battle code of its own.
void install_unit_hooks(BattleGlob& battle) {
    unit_battle::Hooks& hooks = unit_battle::hooks();
    hooks.log_battle_event = [&battle](const unit_battle::LogEntry& e) {
        UnitRoot* target = e.target ? e.target->unit_root.get() : nullptr;
        if (e.category == unit_battle::LogCategory::DAMAGE && e.packet) {
            battle.log_battle_event(BattleLogInfo::damage(target, *e.packet, static_cast<int>(e.value)));
            return;
        }
        auto info = BattleLogInfo::system(e.display_string, target);
        info->category = e.category;
        info->value = e.value;
        info->buff_type = e.buff_type;
        info->debuff_type = e.debuff_type;
        info->stat = e.stat;
        if (auto* source = dynamic_cast<const UnitRoot*>(e.source)) {
            info->source_unit = eng::WeakRef<UnitRoot>(const_cast<UnitRoot*>(source));
            const UnitInfo* source_info = source->get_unit_info();
            info->source_name = source_info ? source_info->display_name : std::string();
        }
        battle.log_battle_event(info);
    };
    hooks.emit_damage_dealt = [&battle](const DamagePacket& packet) { battle.emit_damage_dealt(packet); };
    hooks.avg_battle_agility = [&battle] { return battle.avg_battle_agility; };
    hooks.avg_battle_strength = [&battle] { return battle.avg_battle_strength; };
    hooks.is_battle_active = [&battle] { return battle.is_active(); };
}

}  // namespace

BattleGlob::BattleGlob() {
    install_unit_hooks(*this);
    Glob::get().add_facade_reset([this] { reset_session_state(); });
}

void BattleGlob::reset_session_state() {
    battle_log.clear();
    battle_log_max = 3000;
    avg_battle_agility = 1.0;
    avg_battle_strength = 1.0;
    avg_battle_cunning = 1.0;
    _cached_foe_positions.clear();
    clear_battle_state();
}

void BattleGlob::clear_battle_state() {
    active_encounter_id = -1;
    is_battle_paused = false;
    pending_end_victory_.reset();
    start_joins_.cancel_waiters();
}

BattleGlob& BattleGlob::get() {
    static BattleGlob glob;
    return glob;
}

BattleSystem* BattleGlob::system() const { return Glob::get().system<BattleSystem>(); }

bool BattleGlob::is_active() const {
    BattleSystem* s = system();
    return s && s->is_active;
}

eng::Task<void> BattleGlob::encounter_request(int encounter_id) {
    Map* map = ZoneGlob::get().get_map();
    if (encounter_id == -1) {
        const int found = map ? static_cast<int>(map->encounters.size()) : 0;
        ENG_DEV_CHECK(
            found == 1,
            eng::strf("encounter_request() with no id requires exactly one encounter on the map (found %d)",
                      found));
        if (found != 1) co_return;
        encounter_id = map->encounters.begin()->first;
    }
    FoeSystem* foes = FoeGlob::get().system();
    if (!foes || !foes->has_encounter(encounter_id)) {
        BattleGlob::Log.error(eng::strf("encounter_request(%d): the encounter has no foes", encounter_id));
        co_return;
    }
    std::vector<UnitRoot*> encounter_foes = FoeGlob::get().get_active_foes_for(encounter_id);
    BattleSystem* battle = system();
    if (!battle) co_return;
    // A battle in its first frame has no formations yet: join once it has started.
    if (battle->is_starting) {
        co_await start_joins_;
        battle = system();
        if (!battle || !is_active()) co_return;
        encounter_foes = FoeGlob::get().get_active_foes_for(encounter_id);
    }
    active_encounter_id = encounter_id;
    if (is_active()) {
        std::vector<UnitRoot*> joining;
        for (UnitRoot* foe : encounter_foes) {
            if (!battle->is_in_battle(foe)) joining.push_back(foe);
        }
        battle->add_foes(joining);
        co_return;
    }
    auto* node = map ? dynamic_cast<EncounterMapNode*>(map->get_encounter(encounter_id)) : nullptr;
    if (!node) {
        BattleGlob::Log.error(
            eng::strf("encounter_request(%d): the map has no such encounter", encounter_id));
        active_encounter_id = -1;
        co_return;
    }
    // Units without their trees would tick on for ever: no battle is started rather than one that never ends.
    if (const std::string broken = UnitBattleStateHSM::first_broken_tree(); !broken.empty()) {
        BattleGlob::Log.error(
            eng::strf("encounter_request(%d): the battle tree %s did not load; no battle is fought",
                      encounter_id, broken.c_str()));
        active_encounter_id = -1;
        co_return;
    }
    // A start torn down in its first frame (a reset) never began: nothing to announce or join.
    if (!co_await battle->start_battle(encounter_foes, node->get_party_pos(), node->get_foe_pos(),
                                       node->get_camera()))
        co_return;
    battle_started.emit();
    start_joins_.emit();
}

void BattleGlob::end_battle(bool is_victory) {
    if (is_battle_paused) {
        pending_end_victory_ = is_victory;
        return;
    }
    ENG_DEV_CHECK(is_active(), "end_battle: no battle is running");
    if (is_victory) {
        battle_victorious.emit();
    } else {
        battle_defeated.emit();
    }
    if (BattleSystem* s = system()) s->end_battle();
    active_encounter_id = -1;
    is_battle_paused = false;
    pending_end_victory_.reset();
    battle_ended.emit();
    if (is_victory) {
        after_battle_victorious.emit();
    } else {
        after_battle_defeated.emit();
    }
    after_battle_ended.emit();
}

void BattleGlob::pause_battle() {
    ENG_DEV_CHECK(is_active() && !is_battle_paused, "pause_battle: needs a running, unpaused battle");
    is_battle_paused = true;
    battle_paused.emit();
}

void BattleGlob::resume_battle() {
    ENG_DEV_CHECK(is_active() && is_battle_paused, "resume_battle: needs a running, paused battle");
    is_battle_paused = false;
    battle_resumed.emit();
    if (pending_end_victory_) {
        const bool victory = *pending_end_victory_;
        pending_end_victory_.reset();
        end_battle(victory);
    }
}

void BattleGlob::log_battle_event(std::shared_ptr<BattleLogInfo> info) {
    if (!info) return;
    battle_log.push_back(std::move(info));
    if (static_cast<int>(battle_log.size()) > battle_log_max) battle_log.pop_front();
    battle_log_updated.emit();
}

std::unique_ptr<UnitBattleStateHSM> BattleGlob::create_behavior(UnitRoot* unit, BattleFormation* formation) {
    auto machine = std::make_unique<UnitBattleStateHSM>();
    machine->unit_root = eng::WeakRef<UnitRoot>(unit);
    auto properties = std::make_shared<UnitRootBattleProperties>();
    properties->formation = eng::WeakRef<BattleFormation>(formation);
    properties->battle_behavior = eng::WeakRef<UnitBattleStateHSM>(machine.get());
    properties->unit_root = eng::WeakRef<UnitRoot>(unit);
    machine->battle_properties = std::move(properties);
    return machine;
}

std::unique_ptr<BattleFormation> BattleGlob::create_formation(UnitTeam team,
                                                              BattlePosition* battle_position) {
    auto formation = std::make_unique<BattleFormation>();
    formation->team = team;
    formation->set_name(team == UnitTeam::PARTY ? "PartyFormation" : "FoeFormation");
    formation->battle_position = eng::WeakRef<BattlePosition>(battle_position);
    if (battle_position) formation->facing = battle_position->get_facing();
    if (team == UnitTeam::FOE) {
        auto cached = _cached_foe_positions.find(active_encounter_id);
        if (cached != _cached_foe_positions.end()) {
            formation->precomputed_local_positions = std::move(cached->second);
            _cached_foe_positions.erase(cached);
        }
    }
    return formation;
}

std::vector<eng::Vector2> BattleGlob::precompute_foe_positions(int encounter_id, int count) {
    Map* map = ZoneGlob::get().get_map();
    auto* node = map ? dynamic_cast<EncounterMapNode*>(map->get_encounter(encounter_id)) : nullptr;
    BattlePosition* foe_pos = node ? node->get_foe_pos() : nullptr;
    if (!foe_pos) {
        BattleGlob::Log.error(
            eng::strf("precompute_foe_positions(%d): the map has no such encounter", encounter_id));
        return {};
    }
    const QuibCamera2D* camera = node->get_camera();
    const eng::Vector2 zoom = camera ? camera->get_zoom() : eng::Vector2(1.0, 1.0);
    const eng::Vector2 scale(zoom.x != 0.0 ? 1.0 / zoom.x : 1.0, zoom.y != 0.0 ? 1.0 / zoom.y : 1.0);
    std::vector<eng::Vector2> world = BattleFormation::compute_foe_world_positions(foe_pos, scale, count);
    // The formation takes these in its own coordinates, where its turn and zoom apply.
    std::vector<eng::Vector2> local;
    for (const eng::Vector2& at : BattleFormation::slot_points_in_list_order(world)) {
        const eng::Vector2 p = foe_pos->to_local(at);
        local.emplace_back(p.x / scale.x, p.y / scale.y);
    }
    _cached_foe_positions[encounter_id] = std::move(local);
    return world;
}

std::unique_ptr<eng::BehaviorTree> BattleGlob::load_battle_tree(const std::string& path) {
    TasksGlob::register_battle_tasks(eng::BtTaskRegistry::global());
    const auto file = eng::path_inside(eng::resource_root(), path);
    // Kept by file, so the text of another resource root's tree is never taken for this one.
    const std::string key = file ? file->string() : path;
    auto cached = tree_texts_.find(key);
    if (cached == tree_texts_.end()) {
        std::optional<std::string> text =
            file ? eng::read_file_text(*file, eng::BT_FILE_MAX_BYTES) : std::nullopt;
        if (!text) {
            BattleGlob::Log.error("the battle tree " + path + " cannot be read");
            return nullptr;
        }
        cached = tree_texts_.emplace(key, std::move(*text)).first;
    }
    std::unique_ptr<eng::BehaviorTree> tree = eng::parse_behavior_tree(cached->second, path);
    // A broken text is not kept: the file is read again at the next try.
    if (!tree) tree_texts_.erase(cached);
    return tree;
}

std::vector<UnitRoot*> BattleGlob::request_targets(eng::Node* owner_node, Hitmask hitmask, double max_range) {
    FoeTargetingSystem* targeting = get_foe_targeting();
    if (!targeting) return {};
    return targeting->request_targets(owner_node, hitmask, max_range);
}

PlayerTargetingSystem* BattleGlob::get_player_targeting() const {
    BattleSystem* s = system();
    return s && s->is_active ? s->player_targeting.get() : nullptr;
}

FoeTargetingSystem* BattleGlob::get_foe_targeting() const {
    BattleSystem* s = system();
    return s && s->is_active ? s->foe_targeting.get() : nullptr;
}

HeatTracker* BattleGlob::get_heat_tracker() const {
    BattleSystem* s = system();
    return s && s->is_active ? s->heat_tracker.get() : nullptr;
}

UnitRoot* BattleGlob::get_random_target(UnitTeam team) const {
    HeatTracker* heat = get_heat_tracker();
    return heat ? heat->get_random_unit(team) : nullptr;
}

eng::Task<void> BattleGlob::wait_after_battle(eng::Node& parent) {
    co_await Glob::new_timer_timeout(parent, AfterBattleWaitPeriod);
}

}  // namespace quib
