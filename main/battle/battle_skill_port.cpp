/*
 * Carries a unit's skill from draw to hit. Drawing picks one castable definition as the priority
 * skill, find_casting_target() stores whom it is meant for, and cast_skill() makes it the active
 * skill and starts a timed animation under the skeleton. The animation only emits signals;
 * trigger_event() applies the hits, one skill event per call. The state between these calls lives
 * in a BattleHand node under the unit's SkillDeck, which hand_of() looks up anew each time.
 */
#include "main/battle/battle_skill_port.h"

#include <cmath>
#include <vector>

#include "engine/core/node.h"
#include "main/battle/battle_glob.h"
#include "main/battle/heat_tracker.h"
#include "main/rng/rng_glob.h"
#include "main/skill/skill_defs.h"
#include "main/skill/skill_glob.h"
#include "main/targeting/player_targeting_system.h"
#include "main/unit/damage_packet.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

namespace {

// The unit's hand for the battle: the skill it will cast next and the one being cast.
class BattleHand : public eng::Node {
public:
    BattleHand() : eng::Node("BattleHand") {}
    SkillDefPtr priority;
    SkillDefPtr active;
    // Index of the event trigger_event() applies next; it equals the number of events once all are
    // spent.
    size_t next_event = 0;
    // Weak, because the target may be gone by the time a hit lands.
    eng::WeakRef<UnitRoot> casting_target;
};

// Plays a cast on the skeleton's clock: one event every interval, then the cast's end.
class CastAnimation : public eng::Node {
public:
    CastAnimation(UnitSkeleton* skeleton, size_t events)
        : eng::Node("CastAnimation"), skeleton_(skeleton), left_(events) {}

    // Fires at most once per frame. With two events and an interval of 0.4, the events come at
    // about 0.4 and 0.8 seconds and the completion at 1.2.
    void _process(double delta) override {
        UnitSkeleton* skeleton = skeleton_.get();
        if (!skeleton) return;
        wait_ -= delta;
        if (wait_ > 0.0) return;
        // Adding instead of assigning carries the overshoot along: a wait of -0.05 becomes 0.35,
        // so late frames do not stretch the cast.
        wait_ += BattleSkillPort::EventInterval;
        if (left_ > 0) {
            --left_;
            skeleton->skill_event.emit("skill_event");
            return;
        }
        // Marked for deletion before the signal, so listeners already find this animation
        // finished.
        queue_free();
        skeleton->skill_complete.emit();
    }

private:
    eng::WeakRef<UnitSkeleton> skeleton_;
    size_t left_;
    double wait_ = BattleSkillPort::EventInterval;
};

// Gives null for a unit without a deck, even when asked to create. A hand queued for deletion is
// passed over, so a battle started right after another gets a fresh one.
BattleHand* hand_of(const UnitRoot* unit, bool create) {
    SkillDeck* deck = unit ? unit->get_skill_deck() : nullptr;
    if (!deck) return nullptr;
    for (eng::Node* child : deck->get_children()) {
        if (auto* hand = dynamic_cast<BattleHand*>(child); hand && !hand->is_queued_for_deletion())
            return hand;
    }
    return create ? deck->create_child<BattleHand>() : nullptr;
}

// A null unit, or one without info, counts as not alive.
bool is_alive(const UnitRoot* unit) {
    const UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    return info && !info->is_dead;
}

// Needs a non-null unit. Being in the party is not enough: other unit types on that team choose
// targets like the enemies do.
bool is_steered_by_player(const UnitRoot* unit) {
    const UnitInfo* info = unit->get_unit_info();
    const UnitData* data = unit->unit_data.get();
    return info && data && info->team == UnitTeam::PARTY &&
           (data->unit_type == UnitType::HERO || data->unit_type == UnitType::MERC);
}

// Needs an active skill in the hand. A single-target part that shares the casting hitmask stays on
// the target chosen before the cast, and hits nobody if that unit has died, instead of seeking
// another.
std::vector<UnitRoot*> targets_of(UnitRoot* unit, const BattleHand& hand, const SkillSubEventDef& sub) {
    const SkillDef& def = *hand.active;
    if (sub.hitmask == Hitmask::SELF) return {unit};
    if (sub.hitmask == def.casting_hitmask && !BattleSkillPort::is_multi_target(sub.hitmask)) {
        UnitRoot* target = hand.casting_target.get();
        if (is_alive(target)) return {target};
        return {};
    }
    // Uses the active skill's own range, as effective_cast_range() reads the priority skill, which
    // the cast has used up.
    return BattleGlob::get().request_targets(unit, sub.hitmask, def.cast_range);
}

void hit(UnitRoot* unit, const SkillDef& def, const SkillSubEventDef& sub, UnitRoot* target) {
    UnitInfo* info = target->get_unit_info();
    if (!info) return;
    // The part's weight scales the skill's power: 10 points at a weight of 0.5 count as 5.
    const double points = def.power_points * sub.total_weight;
    switch (sub.event_type) {
        case SubEventType::DAMAGE: {
            // Damage is rounded down, and a result below 1 sends no packet at all.
            const int amount = static_cast<int>(std::floor(points * SkillDefs::DamagePerPointInstant));
            if (amount < 1) return;
            info->apply_damage_packet(
                DamagePacket(unit, amount, DamagePacket::DamageType::DIRECT, nullptr, def.display_name));
            break;
        }
        case SubEventType::STAGGER:
            if (!info->is_dead) info->deal_stagger(points * SkillDefs::StaggerPerPointInstant, unit);
            break;
        case SubEventType::HEAT: {
            HeatTracker* heat = BattleGlob::get().get_heat_tracker();
            const auto* heat_def = dynamic_cast<const HeatSubEventDef*>(&sub);
            // Without a tracker or the heat definition, neither the heat nor the log changes.
            if (!heat || !heat_def) return;
            const double amount = points * HeatTracker::HeatGainPerSkillPoint;
            if (heat_def->increase_heat) {
                heat->increase_heat(target, amount);
            } else {
                heat->decrease_heat(target, amount);
            }
            // The skill pointer is null because the cast works from a definition; the names are
            // enough for the log line.
            LoggedSkill logged{nullptr, def.display_name, def.skill_name, unit};
            BattleGlob::get().log_battle_event(
                BattleLogInfo::heat(target, amount, heat_def->increase_heat, logged));
            break;
        }
        default: break;
    }
}

}  // namespace

bool BattleSkillPort::is_multi_target(Hitmask hitmask) {
    return hitmask == Hitmask::ALL_FRIENDS || hitmask == Hitmask::ALL_ENEMIES ||
           hitmask == Hitmask::OTHER_FRIENDS;
}

// Creates the hand if needed and clears what an earlier battle left in it.
void BattleSkillPort::start_battle(UnitRoot* unit) {
    if (BattleHand* hand = hand_of(unit, true)) {
        hand->priority.reset();
        hand->active.reset();
    }
}

void BattleSkillPort::end_battle(UnitRoot* unit) {
    if (BattleHand* hand = hand_of(unit, false)) hand->queue_free();
    if (SkillDeck* deck = unit ? unit->get_skill_deck() : nullptr) {
        deck->priority_skill = nullptr;
        deck->active_skill = nullptr;
    }
}

// Drops only the priority skill; a cast already under way keeps its active skill and goes on.
void BattleSkillPort::discard_hand(UnitRoot* unit) {
    if (BattleHand* hand = hand_of(unit, false)) hand->priority.reset();
}

void BattleSkillPort::draw_skills_and_set_priority(UnitRoot* unit) {
    BattleHand* hand = hand_of(unit, true);
    SkillDeck* deck = unit ? unit->get_skill_deck() : nullptr;
    if (!hand || !deck) return;
    std::vector<SkillDefPtr> castable;
    for (const std::string& key : deck->skill_keys) {
        SkillDefPtr def = SkillGlob::get().find_skill_def_from_key(key);
        // Keys without a definition and skills that are not cast actively are passed over. A key
        // listed twice is entered twice.
        if (def && def->cast_type == SkillCast::ON_CAST) castable.push_back(std::move(def));
    }
    // With nothing castable the priority becomes empty and cast_skill() will return false. The
    // signal below is emitted all the same.
    hand->priority =
        castable.empty() ? nullptr : *RNGGlob::get().pick_random(castable, RNGGlob::Category::BATTLE);
    deck->skills_drawn.emit();
}

SkillDefPtr BattleSkillPort::priority_skill(const UnitRoot* unit) {
    const BattleHand* hand = hand_of(unit, false);
    return hand ? hand->priority : nullptr;
}

double BattleSkillPort::effective_cast_range(const UnitRoot* unit) {
    SkillDefPtr def = priority_skill(unit);
    return def ? def->cast_range : SkillDefs::DefaultRange;
}

namespace {

// A multi-target skill has no single target, so null here does not mean that the cast would miss.
UnitRoot* look_up_casting_target(UnitRoot* unit, const SkillDef& def) {
    if (BattleSkillPort::is_multi_target(def.casting_hitmask)) return nullptr;
    BattleGlob& glob = BattleGlob::get();
    if (is_steered_by_player(unit)) {
        // The player's answer is final, even when it is null; the general search serves only if
        // there is no targeting system.
        if (PlayerTargetingSystem* player = glob.get_player_targeting())
            return player->get_target_for_hitmask(def.casting_hitmask, unit);
    }
    std::vector<UnitRoot*> found =
        glob.request_targets(unit, def.casting_hitmask, BattleSkillPort::effective_cast_range(unit));
    return found.empty() ? nullptr : found.front();
}

}  // namespace

UnitRoot* BattleSkillPort::find_casting_target(UnitRoot* unit) {
    BattleHand* hand = hand_of(unit, false);
    if (!hand || !hand->priority) return nullptr;
    UnitRoot* target = look_up_casting_target(unit, *hand->priority);
    // Stored even when null, so a target from an earlier search cannot be hit by the next cast.
    hand->casting_target = eng::WeakRef<UnitRoot>(target);
    return target;
}

// Does not look for a target itself: find_casting_target() must have run for this priority skill,
// since it needs the skill still in place.
bool BattleSkillPort::cast_skill(UnitRoot* unit) {
    BattleHand* hand = hand_of(unit, false);
    UnitSkeleton* skeleton = unit ? unit->get_skeleton() : nullptr;
    if (!hand || !hand->priority || !skeleton) return false;
    hand->active = std::move(hand->priority);
    // The priority is left empty, so one draw can be cast only once.
    hand->priority.reset();
    hand->next_event = 0;
    const SkillDef& def = *hand->active;
    std::string caster = unit->get_unit_info() ? unit->get_unit_info()->display_name : std::string("EMPTY");
    BattleGlob::get().log_battle_event(BattleLogInfo::skill_cast(
        LoggedSkill{nullptr, def.display_name, def.skill_name, unit}, unit, caster));
    // The animation gets as many events as the skill has, so its signals can be matched one to one
    // with trigger_event() calls.
    skeleton->add_child(std::make_unique<CastAnimation>(skeleton, def.events.size()));
    return true;
}

void BattleSkillPort::trigger_event(UnitRoot* unit) {
    BattleHand* hand = hand_of(unit, false);
    // Calls beyond the last event, or without an active skill, do nothing.
    if (!hand || !hand->active || hand->next_event >= hand->active->events.size()) return;
    // A copy of the pointer, so the definition can still be used if a hit makes the hand let go of
    // it.
    SkillDefPtr def = hand->active;
    // The index moves on before the hits, so a nested call would take the next event instead of
    // repeating this one.
    const SkillEventDef& event = *def->events[hand->next_event++];
    eng::WeakRef<UnitRoot> self(unit);
    for (const auto& sub : event.sub_events) {
        // Targets are gathered anew for each part, so a unit killed by an earlier part is no
        // longer hit as the stored casting target.
        for (UnitRoot* target : targets_of(unit, *hand, *sub)) {
            hit(unit, *def, *sub, target);
            // The hit may have ended the battle, and the battle its units' hands.
            if (!BattleGlob::get().is_active() || !self.get()) return;
        }
    }
}

}  // namespace quib
