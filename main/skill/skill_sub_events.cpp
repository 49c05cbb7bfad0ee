/*
 * Carries out the hits of the damage, stagger, heat and camera sub-events. The first three gather
 * targets, convert the points once and then apply the result to each target in turn. Damage comes
 * in whole numbers and returns the points that rounding left over, while stagger and heat spend
 * everything and return 0. An amount too small to act on hands the incoming remainder back
 * unchanged, and the camera kinds hand it back in every case. Damage and stagger also weigh the
 * attacker's cunning against the battle's average.
 */
#include "main/skill/skill_sub_events.h"

#include <cmath>

#include "engine/core/math.h"
#include "main/audio/audio_glob.h"
#include "main/glob.h"
#include "main/passive/passive_manager.h"
#include "main/skill/logged_skill.h"
#include "main/skill/skill.h"
#include "main/skill/skill_battle.h"
#include "main/skill/skill_camera.h"
#include "main/unit/damage_packet.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

namespace {

bool near_zero(double value) { return eng::is_equal_approx(value, 0.0); }

// Without a battle the average counts as 1, so an attacker with cunning 0 gets a factor of about
// 0.93.
double avg_battle_cunning() {
    const SkillBattle* battle = skill_battle_for("avg_battle_cunning");
    return battle ? battle->skill_battle_avg_cunning() : 1.0;
}

void play_hit(UnitRoot* target) {
    if (UnitSkeleton* skeleton = target->get_skeleton()) skeleton->get_hit();
}

// The root scene's camera system, which the camera events ask; none in scenes without cameras.
SkillCamera* skill_camera() {
    // Looked up anew on each call, so no camera pointer is kept across a change of scene.
    eng::Node* root = Glob::get().root_scene();
    return root ? root->first_child_of<SkillCamera>() : nullptr;
}

}  // namespace

double CunningStagger::factor(double cunning, double average) {
    const double t = std::tanh((cunning - average) / CunningStaggerScale);
    // Both branches meet at a factor of 1 when cunning equals the average. Ten above gives
    // tanh(1), about 0.76, and a factor of 2.52; ten below gives about 0.50. The downward
    // influence is under 1, which keeps the factor positive.
    const double influence = t >= 0.0 ? CunningStaggerInfluenceUp : CunningStaggerInfluenceDown;
    return 1.0 + influence * t;
}

double CunningStagger::attacker_cunning(const Skill& skill) {
    UnitRoot* unit = skill.owner_unit();
    const UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    return info ? info->get_stat_value(UnitStat::CUNNING) : 0.0;
}

double SkillDamageSubEvent::on_hit(Skill& skill, double remainder) {
    gather_targets(skill);
    const Conversion conversion = convert_points(skill, DamageAdditionAmount, remainder);
    // Less than one whole point of damage sends no packet. The targets have been gathered by then,
    // so the modifiers have already heard of the hit.
    if (conversion.output < 1.0) return remainder;
    // One packet serves all targets. The output is already floored, so the cast to int cuts off no
    // fraction.
    const DamagePacket packet(skill.owner_node.get(), static_cast<int>(conversion.output),
                              DamagePacket::DamageType::DIRECT, &skill, skill.display_name);
    UnitRoot* caster = skill.owner_unit();
    const double level_factor = 1.0 + skill.owner_level() * SkillDefs::PowerPointsPerLevel;
    const double cunning =
        CunningStagger::factor(CunningStagger::attacker_cunning(skill), avg_battle_cunning());
    bool any_damaged = false;
    for (UnitRoot* target : targets_to_hit) {
        UnitInfo* info = target->get_unit_info();
        // A target that takes 0 damage is skipped entirely: no stagger, hit reaction or knockback,
        // and it does not count towards the sound.
        if (!info || info->apply_damage_packet(packet) == 0) continue;
        any_damaged = true;
        double stagger = StaggerOnHitBase * level_factor * cunning;
        // The passive bonus is asked for per target and added after the scaling, so neither level
        // nor cunning multiplies it.
        if (caster && caster->passive_manager)
            stagger += caster->passive_manager->collect_stagger_bonus(&skill, target);
        if (!near_zero(stagger)) {
            info->deal_stagger(stagger, caster);
            if (SkillBattle* battle = skill_battle_for("log_battle_event"))
                battle->log_skill_stagger(target, stagger, skill.logged());
        }
        play_hit(target);
        // A unit's hit pushes its target away from the caster; a chief card pushes no one.
        UnitBody* target_body = target->get_unit_body();
        UnitBody* caster_body = caster ? caster->get_unit_body() : nullptr;
        if (target_body && caster_body) {
            const eng::Vector2 away = target_body->get_global_position() - caster_body->get_global_position();
            // Two bodies on the same spot give no direction to push in. Otherwise the direction is
            // normalized, so the distance between them does not change the strength.
            if (away.length() > 0.0)
                target_body->apply_knockback(away.normalized() * KnockbackImpulse *
                                             caster_body->knockback_scalar);
        }
    }
    // Played once after the loop, however many targets were damaged.
    if (any_damaged) AudioGlob::get().play_sfx_key(AudioGlob::SFX_HIT, 0.0, 0.1);
    return conversion.leftover;
}

double SkillStaggerSubEvent::on_hit(Skill& skill, double remainder) {
    gather_targets(skill);
    const double stagger = convert_points_continuous(skill, StaggerAdditionAmount, remainder).output;
    // Tested before the cunning factor, which scales the stagger dealt and not the points spent.
    if (near_zero(stagger)) return remainder;
    const double factor =
        CunningStagger::factor(CunningStagger::attacker_cunning(skill), avg_battle_cunning());
    const double amount = stagger * factor;
    const LoggedSkill logged = skill.logged();
    for (UnitRoot* target : targets_to_hit) {
        UnitInfo* info = target->get_unit_info();
        if (!info) continue;
        if (!near_zero(amount)) {
            info->deal_stagger(amount, skill.owner_unit());
            play_hit(target);
        }
        // The log call sits outside the test above, so a target is logged even if the scaled
        // amount was too small to deal.
        if (SkillBattle* battle = skill_battle_for("log_battle_event"))
            battle->log_skill_stagger(target, amount, logged);
    }
    // The points count as spent even if no target was found.
    return 0.0;
}

double SkillHeatSubEvent::on_hit(Skill& skill, double remainder) {
    gather_targets(skill);
    const double heat = convert_points_continuous(skill, HeatAdditionAmount, remainder).output;
    if (near_zero(heat)) return remainder;
    // The cast relies on make_sub_event pairing this class with HEAT definitions; a HEAT
    // definition must therefore be a HeatSubEventDef.
    const auto* def = static_cast<const HeatSubEventDef*>(sub_event_def.get());
    const bool increase = def->increase_heat;
    SkillBattle* battle = skill_battle();
    const LoggedSkill logged = skill.logged();
    for (UnitRoot* target : targets_to_hit) {
        // The amount and its direction travel separately, with increase_heat choosing between
        // raising and lowering. Cunning plays no part here.
        if (battle) battle->skill_change_heat(target, heat, increase);
        if (SkillBattle* log = skill_battle_for("log_battle_event"))
            log->log_skill_heat(target, heat, increase, logged);
    }
    return 0.0;
}

// No targets are gathered, so the modifiers' on_sub_event_hit is not called for a shake.
double SkillCameraShakeSubEvent::on_hit(Skill&, double remainder) {
    const auto* def = static_cast<const CameraShakeSubEventDef*>(sub_event_def.get());
    if (SkillCamera* camera = skill_camera())
        camera->skill_shake(def->amplitude, def->duration, def->frequency);
    return remainder;
}

double SkillCameraZoomPunchSubEvent::on_hit(Skill&, double remainder) {
    const auto* def = static_cast<const CameraZoomPunchSubEventDef*>(sub_event_def.get());
    if (SkillCamera* camera = skill_camera()) camera->skill_zoom_punch(def->amount, def->duration);
    return remainder;
}

double SkillCameraFocusSubEvent::on_hit(Skill& skill, double remainder) {
    // Gathered even when the focus is the caster, so the skill and its modifiers still learn of
    // the hit.
    gather_targets(skill);
    const auto* def = static_cast<const CameraFocusSubEventDef*>(sub_event_def.get());
    eng::Node2D* focus = nullptr;
    if (def->focus_on == CameraFocusOn::CASTER) {
        if (UnitRoot* caster = skill.owner_unit()) focus = caster->get_unit_body();
    } else if (!targets_to_hit.empty()) {
        focus = targets_to_hit.front()->get_unit_body();
    }
    SkillCamera* camera = skill_camera();
    // The focus can be null, for example when no unit owns the skill or no target was found; the
    // camera is then left as it is.
    if (focus && camera) camera->skill_focus(focus, def->zoom, def->duration, def->tween_in);
    return remainder;
}

}  // namespace quib
