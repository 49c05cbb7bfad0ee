#include "ai/tasks/a_skill/wait_for_skill_events.h"

#include "engine/ai/blackboard.h"
#include "main/battle/battle_glob.h"
#include "main/skill/skill.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

void WaitForSkillEvents::enter() {
    finished_ = false;
    auto* unit = blackboard().get_object_as<UnitRoot>("unit_root");
    no_ai_ = unit && unit->unit_data && unit->unit_data->no_ai;
    UnitSkeleton* skeleton = unit ? unit->get_skeleton() : nullptr;
    if (no_ai_ || !skeleton) return;
    skeleton_ = eng::WeakRef<eng::Object>(skeleton);
    eng::WeakRef<UnitRoot> ref(unit);
    event_ = skeleton->skill_event.connect([ref](const std::string&) {
        // Events that come after the battle's end hit nobody.
        if (!BattleGlob::get().is_active()) return;
        UnitRoot* caster = ref.get();
        SkillDeck* deck = caster ? caster->get_skill_deck() : nullptr;
        if (Skill* skill = deck ? deck->active_skill : nullptr) skill->trigger_event();
    });
    complete_ = skeleton->skill_complete.connect([this] { finished_ = true; });
}

eng::BtStatus WaitForSkillEvents::tick(double) {
    if (no_ai_ || finished_) return eng::BtStatus::SUCCESS;
    return eng::BtStatus::RUNNING;
}

void WaitForSkillEvents::exit() {
    if (auto* skeleton = dynamic_cast<UnitSkeleton*>(skeleton_.get())) {
        skeleton->skill_event.disconnect(event_);
        skeleton->skill_complete.disconnect(complete_);
    }
    skeleton_.reset();
    event_ = complete_ = {};
}

}  // namespace quib
