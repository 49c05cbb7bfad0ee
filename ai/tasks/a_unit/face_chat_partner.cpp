/*
 * Turns the agent toward its chat partner once wait_ reports that it is done, or succeeds without
 * turning when no live partner is found.
 */
#include "ai/tasks/a_unit/face_chat_partner.h"

#include "engine/ai/blackboard.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(FaceChatPartner, "FaceChatPartner") {
    c.field("partner_var", &FaceChatPartner::partner_var, eng::StringName("chat_partner"));
}

eng::BtStatus FaceChatPartner::tick(double) {
    UnitRoot* unit = get_agent_as<UnitRoot>();
    if (!field_tasks::live(blackboard().get_object_as<UnitRoot>(partner_var))) return eng::BtStatus::SUCCESS;
    if (!wait_.step(unit)) return eng::BtStatus::RUNNING;
    // The step runs between the two lookups, so the partner is fetched and tested again before its
    // position is read.
    if (UnitRoot* partner = field_tasks::live(blackboard().get_object_as<UnitRoot>(partner_var)))
        field_tasks::turn_toward(unit, partner->get_global_position());
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
