/*
 * Forms a chat pair by linking two units to each other and storing the partner in a tree variable.
 * A unit that is already linked succeeds at once; otherwise the time locks, the dialogue and a
 * random draw are tested before the map is searched. Failures past the time locks stamp a short
 * cooldown, which spaces out the attempts.
 */
#include "ai/tasks/a_unit/find_chat_partner.h"

#include "ai/tasks/a_unit/field_task_helpers.h"
#include "engine/ai/blackboard.h"
#include "engine/core/random.h"
#include "main/props/task_prop.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"
#include "main/zone/zone_glob.h"

namespace quib {

ENG_DEFINE_CLASS(FindChatPartner, "FindChatPartner") {
    c.field("partner_var", &FindChatPartner::partner_var, eng::StringName("chat_partner"))
        .field("cooldown_var", &FindChatPartner::cooldown_var, eng::StringName("chat_cooldown_until"))
        .field("dialogue_id_var", &FindChatPartner::dialogue_id_var, eng::StringName("dialogue_id"))
        .field("conv_prefix", &FindChatPartner::conv_prefix, eng::StringName("conv_"))
        .field("unlock_at_var", &FindChatPartner::unlock_at_var, eng::StringName("startup_unlock_at"));
}

bool FindChatPartner::is_task_prop_claimant(const UnitRoot* unit) {
    const Map* map = ZoneGlob::get().get_map();
    if (!map) return false;
    for (const auto& ref : map->task_props) {
        const auto* prop = dynamic_cast<const TaskProp*>(ref.get());
        if (prop && prop->is_claimed_by(unit)) return true;
    }
    return false;
}

eng::BtStatus FindChatPartner::fail_with_cooldown() {
    field_tasks::stamp_cooldown(blackboard(), cooldown_var, _COOLDOWN_AFTER_FAIL);
    return eng::BtStatus::FAILURE;
}

eng::BtStatus FindChatPartner::tick(double) {
    UnitRoot* unit = field_tasks::live(get_agent_as<UnitRoot>());
    if (!unit) return eng::BtStatus::FAILURE;
    eng::Blackboard& vars = blackboard();
    // A character another one chose joins whatever its own locks say.
    if (UnitRoot* chosen = field_tasks::live(unit->chat_partner.get())) {
        vars.set_object(partner_var, chosen);
        return eng::BtStatus::SUCCESS;
    }
    // Failing on either time lock stamps nothing, so waiting does not push the end of the cooldown
    // further away.
    if (field_tasks::now_seconds() < vars.get(unlock_at_var, 0.0).as_float(0.0))
        return eng::BtStatus::FAILURE;
    if (field_tasks::on_cooldown(vars, cooldown_var)) return eng::BtStatus::FAILURE;
    const eng::StringName dialogue = vars.get(dialogue_id_var).as_string_name();
    if (!field_tasks::has_conversations(dialogue.str(), conv_prefix.str())) return fail_with_cooldown();
    const double weight = field_tasks::sociability_weight(vars);
    if (weight < _SOCIABILITY_GATE) return fail_with_cooldown();
    // Sociability 0 gives weight 0.5 and so a chance of 0.45 for each attempt; sociability 1 gives
    // 0.9.
    if (eng::global_rng().randf() > _ATTEMPT_CHANCE * weight) return fail_with_cooldown();
    UnitRoot* partner = field_tasks::nearest_unit_where(unit, _CHAT_RANGE, [&dialogue](UnitRoot* other) {
        // is_live_npc must come first: it proves that unit_data is set before the dialogue name is
        // read through it. The prop check walks the map's whole prop list, so it comes last.
        return field_tasks::is_live_npc(other) && !other->chat_partner.get() &&
               other->unit_data->get_dialogue_name() == dialogue && !is_task_prop_claimant(other);
    });
    if (!partner) return fail_with_cooldown();
    // Neither side may hold a link when the pair is written, or a third unit would be left
    // pointing at a taken partner.
    if (unit->chat_partner.get() || partner->chat_partner.get()) return eng::BtStatus::FAILURE;
    unit->chat_partner = eng::WeakRef<UnitRoot>(partner);
    // Both links are set in the same tick. The partner's own run of this task then takes the early
    // branch above and joins without a draw.
    partner->chat_partner = eng::WeakRef<UnitRoot>(unit);
    vars.set_object(partner_var, partner);
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
