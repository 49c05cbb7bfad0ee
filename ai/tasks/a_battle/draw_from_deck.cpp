/*
 * Does its work once on entry, so the tick has nothing left to do and succeeds even when no unit
 * or deck was found.
 */
#include "ai/tasks/a_battle/draw_from_deck.h"

#include "ai/tasks/task_vars.h"
#include "engine/ai/blackboard.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_root.h"

namespace quib {

void DrawFromDeck::enter() {
    auto* unit = blackboard().get_object_as<UnitRoot>(task_vars::unit_root());
    if (SkillDeck* deck = unit ? unit->get_skill_deck() : nullptr) deck->draw_skills_and_set_priority();
}

eng::BtStatus DrawFromDeck::tick(double) { return eng::BtStatus::SUCCESS; }

}  // namespace quib
