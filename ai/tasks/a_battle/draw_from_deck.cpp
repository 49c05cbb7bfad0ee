#include "ai/tasks/a_battle/draw_from_deck.h"

#include "engine/ai/blackboard.h"
#include "main/battle/battle_skill_port.h"
#include "main/unit/unit_root.h"

namespace quib {

void DrawFromDeck::enter() {
    BattleSkillPort::draw_skills_and_set_priority(blackboard().get_object_as<UnitRoot>("unit_root"));
}

eng::BtStatus DrawFromDeck::tick(double) { return eng::BtStatus::SUCCESS; }

}  // namespace quib
