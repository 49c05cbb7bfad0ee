/*
 * Ties one cast to its hits: enter() chooses where the events come from, land_hit() passes each
 * one to the deck's active skill, and tick() only reads the state that enter() and the callbacks
 * leave. With a skeleton the events come from its signals; without one, a helper gets the hit
 * count and two callbacks. exit() cuts off both sources, so callbacks from an ended run can't
 * touch the next one.
 */
#include "ai/tasks/a_skill/wait_for_skill_events.h"

#include "ai/tasks/task_vars.h"
#include "engine/ai/blackboard.h"
#include "main/battle/battle_glob.h"
#include "main/skill/skill.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

void WaitForSkillEvents::enter() {
    // A true left from an earlier run would end this one on its first tick.
    finished_ = false;
    auto* unit = blackboard().get_object_as<UnitRoot>(task_vars::unit_root());
    no_ai_ = unit && unit->unit_data && unit->unit_data->no_ai;
    if (no_ai_ || !unit) return;
    caster_ = eng::WeakRef<UnitRoot>(unit);
    UnitSkeleton* skeleton = unit->get_skeleton();
    if (!skeleton) {
        if (!warned_without_skeleton_) {
            warned_without_skeleton_ = true;
            UnitGlob::Log.warning(eng::strf("%s has no skeleton; its hits land without an animation",
                                            unit->get_name().c_str()));
        }
        SkillDeck* deck = unit->get_skill_deck();
        const Skill* skill = deck ? deck->active_skill : nullptr;
        // One hit is asked for per skill event: a skill with 3 events gives 3, and no active skill
        // gives 0.
        const int hits = skill ? static_cast<int>(skill->events.size()) : 0;
        // The callbacks hold their own share of this flag, so they can still read it after exit()
        // has dropped the member.
        auto live = std::make_shared<bool>(true);
        fallback_live_ = live;
        UnitSkeleton::land_hits_without_animation(
            *unit, hits,
            [this, live] {
                if (*live) land_hit();
            },
            [this, live] {
                if (*live) finished_ = true;
            });
        return;
    }
    skeleton_ = eng::WeakRef<eng::Object>(skeleton);
    event_ = skeleton->skill_event.connect([this](const std::string&) { land_hit(); });
    complete_ = skeleton->skill_complete.connect([this] { finished_ = true; });
}

void WaitForSkillEvents::land_hit() {
    // Events that come after the battle's end hit nobody.
    if (!BattleGlob::get().is_active()) return;
    UnitRoot* caster = caster_.get();
    SkillDeck* deck = caster ? caster->get_skill_deck() : nullptr;
    if (Skill* skill = deck ? deck->active_skill : nullptr) skill->trigger_event();
}

eng::BtStatus WaitForSkillEvents::tick(double) {
    if (no_ai_ || finished_) return eng::BtStatus::SUCCESS;
    // No caster (none given, or gone) has no cast to wait for.
    return caster_ ? eng::BtStatus::RUNNING : eng::BtStatus::FAILURE;
}

void WaitForSkillEvents::exit() {
    if (auto* skeleton = dynamic_cast<UnitSkeleton*>(skeleton_.get())) {
        skeleton->skill_event.disconnect(event_);
        skeleton->skill_complete.disconnect(complete_);
    }
    // The flag must be set before the pointer is reset: a reset alone would leave the callbacks'
    // shared value true.
    if (fallback_live_) *fallback_live_ = false;
    fallback_live_.reset();
    skeleton_.reset();
    caster_.reset();
    event_ = complete_ = {};
}

}  // namespace quib
