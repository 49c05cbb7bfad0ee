/*
 * Walks a unit towards a target held in a blackboard variable by giving the unit a follow
 * controller, then reports the outcome. The controller does the walking; its arrival signal and
 * the target's death signal only set flags, which tick turns into a status. While there is a
 * controller, an unpaused tick may swap the target before those flags are read. Both callbacks
 * capture this, so exit has to cut the connections before the task object goes away.
 */
#include "ai/tasks/a_unit/move_to_unit.h"

#include "engine/ai/blackboard.h"
#include "main/battle/battle_glob.h"
#include "main/skill/skill.h"
#include "main/skill/skill_defs.h"
#include "main/unit/controller/follow_node_controller.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(MoveToUnit, "MoveToUnit") {
    // The same default stands in the header's member initialiser, so the two must be changed
    // together.
    c.field("move_to_unit_var", &MoveToUnit::move_to_unit_var, eng::StringName("skill_target_to_move_to"));
}

namespace {

// A null unit or one without info counts as dead, so callers need no null check of their own.
bool is_dead(const UnitRoot* unit) {
    const UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    return !info || info->is_dead;
}

Skill* priority_skill(const UnitRoot* unit) {
    SkillDeck* deck = unit ? unit->get_skill_deck() : nullptr;
    return deck ? deck->priority_skill : nullptr;
}

}  // namespace

void MoveToUnit::enter() {
    // This must run before target_ is overwritten, because the old death connection is looked up
    // through the old target.
    stop_listening();
    controller_.reset();
    finished_ = false;
    target_alive_ = true;
    auto* target = blackboard().get_object_as<UnitRoot>(move_to_unit_var);
    target_ = eng::WeakRef<UnitRoot>(target);
    if (!target) {
        // A missing target ends in success at the next unpaused tick, while a target that is
        // already dead ends in failure.
        finished_ = true;
        return;
    }
    target_alive_ = !is_dead(target);
    if (!target_alive_) return;
    auto* unit = get_agent_as<UnitRoot>();
    Skill* skill = priority_skill(unit);
    radius_ = skill ? skill->get_effective_cast_range() : SkillDefs::DefaultRange;
    follow(target);
    FollowNodeController* controller = UnitGlob::create_follow_node(unit, target, radius_, true);
    controller_ = eng::WeakRef<FollowNodeController>(controller);
    if (controller) arrived_ = controller->reached_point.connect([this] { finished_ = true; });
}

void MoveToUnit::follow(UnitRoot* target) {
    target_ = eng::WeakRef<UnitRoot>(target);
    UnitInfo* info = target->get_unit_info();
    if (!info) return;
    died_ = info->died.connect([this] { target_alive_ = false; });
}

void MoveToUnit::stop_listening() {
    if (died_) {
        if (UnitInfo* info = target_ ? target_->get_unit_info() : nullptr) info->died.disconnect(died_);
    }
    died_ = {};
}

void MoveToUnit::retarget(UnitRoot* unit) {
    Skill* skill = priority_skill(unit);
    if (!skill) return;
    const Hitmask mask = skill->casting_hitmask;
    // With any other hitmask the unit keeps the target it has.
    if (mask != Hitmask::ENEMY && mask != Hitmask::FRIEND && mask != Hitmask::OTHER_FRIEND) return;
    UnitRoot* found = skill->find_casting_target();
    if (!found || is_dead(found) || found == target_.get()) return;
    stop_listening();
    follow(found);
    // A new target clears an earlier death, so a unit whose target has just died walks on instead
    // of failing.
    target_alive_ = true;
    if (FollowNodeController* controller = controller_.get()) controller->move_to_node = found;
}

eng::BtStatus MoveToUnit::tick(double) {
    FollowNodeController* controller = controller_.get();
    if (controller && controller->is_queued_for_deletion()) controller = nullptr;
    // The pause is tested first, so a death or an arrival is not reported until the battle
    // resumes.
    if (BattleGlob::get().is_battle_paused()) {
        if (controller) {
            // Unsteered, the body brakes to a halt.
            controller->set_physics_process(false);
            if (UnitBody* body = controller->unit_body.get()) body->movement_vector = {};
        }
        return eng::BtStatus::RUNNING;
    }
    if (controller) {
        controller->set_physics_process(true);
        retarget(get_agent_as<UnitRoot>());
    }
    if (!target_alive_) return eng::BtStatus::FAILURE;
    return finished_ ? eng::BtStatus::SUCCESS : eng::BtStatus::RUNNING;
}

void MoveToUnit::exit() {
    stop_listening();
    if (FollowNodeController* controller = controller_.get()) {
        controller->reached_point.disconnect(arrived_);
        controller->kill_node();
    }
    arrived_ = {};
    controller_.reset();
}

}  // namespace quib
