/*
 * Turns a skill definition into a live node and runs its casts. The constructor copies the
 * definition's values and builds one child per event. cast() resets the per-cast state and works
 * out the power points, then trigger_event() plays one event per call, in order, handing
 * unused_points from each to the next. A chief's cast fires all its events at once, while a unit's
 * leaves them to later trigger_event() calls. What a unit's last event leaves over is banked on
 * its UnitInfo and feeds that unit's next cast, whichever skill it is.
 */
#include "main/skill/skill.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/variant.h"
#include "main/passive/passive_manager.h"
#include "main/skill/logged_skill.h"
#include "main/skill/skill_battle.h"
#include "main/skill/skill_card.h"
#include "main/skill/skill_defs.h"
#include "main/skill/skill_effect_sub_events.h"
#include "main/skill/skill_glob.h"
#include "main/skill/skill_sub_event.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

// The kind of owner is settled once, here, and owner_unit() and owner_card() rely on it
// afterwards. Without a definition the skill keeps its default values and has no events.
Skill::Skill(SkillDefPtr def, eng::Node* owner) : owner_node(owner), skill_def(std::move(def)) {
    if (dynamic_cast<UnitRoot*>(owner)) {
        owner_type = OwnerType::UNIT;
    } else if (dynamic_cast<SkillCard*>(owner)) {
        owner_type = OwnerType::CHIEF;
    }
    ENG_DEV_CHECK(skill_def != nullptr, "Skill: a skill needs its definition");
    if (!skill_def) return;
    const SkillDef& d = *skill_def;
    set_name(node_name_for(d.skill_name));
    power_points = d.power_points;
    skill_name = d.skill_name;
    display_name = d.display_name;
    description = d.description;
    library_id = d.library_id;
    cooldown_max = d.cooldown;
    overcast_max = d.overcast;
    cast_type = d.cast_type;
    casting_hitmask = d.casting_hitmask;
    // is_base_skill() reads library_id, so that must be copied before this test.
    if (is_base_skill() && cooldown_max != 0.0) {
        SkillGlob::Log.warning(
            eng::strf("base skill %s has a cooldown of %g s; base skills have none, so it plays "
                      "without",
                      skill_name.c_str(), cooldown_max));
        cooldown_max = 0.0;
    }
    if (!is_base_skill()) priority = 1;
    for (size_t i = 0; i < d.events.size(); ++i) {
        const std::string event_name = get_name() + "Event" + std::to_string(i + 1);
        events.push_back(create_child<SkillEvent>(d.events[i], event_name));
    }
}

// Only the first letter of a word changes, so "fox_FANG" gives FoxFANG. Separators are dropped,
// however many stand in a row.
std::string Skill::node_name_for(const std::string& skill_name) {
    std::string out;
    bool word_start = true;
    for (char c : skill_name) {
        if (c == ' ' || c == '_') {
            word_start = true;
            continue;
        }
        const auto uc = static_cast<unsigned char>(c);
        out.push_back(static_cast<char>(word_start ? std::toupper(uc) : uc));
        word_start = false;
    }
    return out;
}

UnitRoot* Skill::owner_unit() const {
    // The constructor's dynamic_cast set UNIT, so a static_cast is enough as long as owner_node
    // and owner_type change together.
    return owner_type == OwnerType::UNIT ? static_cast<UnitRoot*>(owner_node.get()) : nullptr;
}

SkillCard* Skill::owner_card() const {
    // SkillCard does not derive from eng::Node, so only a dynamic_cast can cross over to it.
    return owner_type == OwnerType::CHIEF ? dynamic_cast<SkillCard*>(owner_node.get()) : nullptr;
}

int Skill::owner_level() const {
    if (UnitRoot* unit = owner_unit()) return unit->unit_data ? unit->unit_data->level : 0;
    if (const SkillCard* card = owner_card()) return card->card_owner_level();
    return 0;
}

LoggedSkill Skill::logged() const {
    return LoggedSkill{const_cast<Skill*>(this), display_name, skill_name, owner_node.get()};
}

// Only a unit has a range. For a chief card or a display copy this is 0, and find_casting_target()
// passes that on unchanged.
double Skill::get_effective_cast_range() const {
    UnitRoot* unit = owner_unit();
    if (!unit || !skill_def) return 0.0;
    PassiveManager* passives = unit->passive_manager.get();
    return skill_def->cast_range + (passives ? passives->get_cast_range_bonus() : 0.0);
}

bool Skill::is_base_skill() const { return library_id == SkillGlob::BaseSkillIndex; }

SkillModifier* Skill::add_modifier(std::shared_ptr<const SkillModifierDef> modifier_def) {
    if (!modifier_def) return nullptr;
    // The instance becomes a child of this node, and the list holds just a plain pointer to it.
    // remove_modifier() therefore has to take it off the list as well as free it.
    auto* modifier = static_cast<SkillModifier*>(add_child(modifier_def->create_modifier_instance()));
    modifiers.push_back(modifier);
    return modifier;
}

void Skill::remove_modifier(SkillModifier* modifier) {
    auto it = std::find(modifiers.begin(), modifiers.end(), modifier);
    if (it == modifiers.end()) return;
    modifiers.erase(it);
    modifier->queue_free();
}

void Skill::tick_cooldown(double delta) {
    // Modifiers tick only while the skill is cooling down; a ready skill returns before reaching
    // them.
    if (cooldown_current == 0.0) return;
    cooldown_current -= delta;
    // The loop runs over a copy because a hook may add or remove modifiers, which would invalidate
    // iterators into the live list. The other modifier loops do the same.
    const std::vector<SkillModifier*> snapshot = modifiers;
    for (SkillModifier* modifier : snapshot) modifier->on_tick(*this, delta);
    // The clamp comes last, so modifiers can see a value below zero: 0.3 s left and a delta of 0.5
    // show them -0.2, which then becomes 0 unless they changed it. Landing on exactly 0 is what
    // the test at the top depends on.
    cooldown_current = std::max(cooldown_current, 0.0);
}

bool Skill::has_damage_sub_event() const {
    for (const SkillEvent* event : events) {
        for (const SkillSubEvent* sub : event->sub_events) {
            if (sub->sub_event_def->event_type == SubEventType::DAMAGE) return true;
        }
    }
    return false;
}

void Skill::cast() {
    if (cast_type == SkillCast::PASSIVE) {
        SkillGlob::Log.error(
            eng::strf("%s is a passive skill; passive skills are never cast", skill_name.c_str()));
        return;
    }
    SkillGlob::get().mark_seen(library_id, skill_name);
    // This state must be reset before any event runs, since trigger_event() starts from
    // event_index and note_target_hit() fills the target list during the hits.
    event_index = 0;
    unused_points = 0.0;
    cooldown_current = cooldown_max;
    enemy_targets_since_last_cast.clear();

    const int level = owner_level();
    // At level 0 the factor is 1, so an ownerless skill casts with its plain power points.
    effective_power_points_cache = power_points * (1.0 + level * SkillDefs::PowerPointsPerLevel);
    UnitRoot* unit = owner_unit();
    UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    if (info) {
        // The bank is emptied as it is spent, so leftover points count for one cast only.
        effective_power_points_cache += info->banked_pp;
        info->banked_pp = 0.0;
    }
    // The hooks run after the cooldown and the points are set, so a modifier can still change both
    // for this cast.
    const std::vector<SkillModifier*> snapshot = modifiers;
    for (SkillModifier* modifier : snapshot) modifier->on_cast(*this);

    std::string caster_name = "EMPTY";
    if (owner_type == OwnerType::UNIT) {
        caster_name = info ? info->display_name : std::string();
        if (info) {
            info->add_overcast(overcast_max);
            if (has_damage_sub_event()) info->direct_attack_cast.emit();
        }
    } else if (owner_type == OwnerType::CHIEF) {
        caster_name = "CHIEF";
        const SkillCard* card = owner_card();
        // The count of events is also the count of calls, so each event gets its one hit. The foes
        // noted during these calls are the ones given the card's effect below.
        for (size_t i = 0; i < events.size(); ++i) trigger_event();
        for (const auto& ref : enemy_targets_since_last_cast) {
            UnitRoot* hit = ref.get();
            UnitMapSpaceTracker* tracker = hit ? hit->get_map_space_tracker() : nullptr;
            if (!tracker) continue;
            UnitSkeleton* skeleton = hit->get_skeleton();
            const double height = skeleton ? skeleton->model_height : UnitSkeleton::DefaultModelHeight;
            if (std::unique_ptr<eng::Node> effect =
                    card ? card->card_hit_effect(display_name, height) : nullptr)
                tracker->add_child(std::move(effect));
        }
    }
    // A chief's events have already run when the cast is logged; for a unit, cast() itself
    // triggers none.
    if (SkillBattle* battle = skill_battle_for("log_battle_event"))
        battle->log_skill_cast(logged(), unit, caster_name);
}

void Skill::trigger_event() {
    if (event_index < 0 || event_index >= static_cast<int>(events.size())) {
        // The skeleton sent more hits than the skill has events.
        SkillGlob::Log.warning(eng::strf("%s: hit %d has no event", skill_name.c_str(), event_index + 1));
        return;
    }
    SkillEvent* event = events[static_cast<size_t>(event_index)];
    const std::vector<SkillModifier*> snapshot = modifiers;
    for (SkillModifier* modifier : snapshot) modifier->on_trigger_event(*this);
    // The hit takes the carried points and returns what it could not use. If three events leave 2,
    // 1 and 4, the second starts with 2, the third with 1, and 4 remains at the end.
    unused_points = event->on_hit(*this, unused_points);
    ++event_index;
    // Points are banked only after the last event, so a cast cut short banks nothing. A chief has
    // no bank, and its rest is cleared by the next cast.
    if (event_index != static_cast<int>(events.size())) return;
    if (UnitRoot* unit = owner_unit()) {
        if (UnitInfo* info = unit->get_unit_info()) info->banked_pp += unused_points;
    }
    if (should_print_unused_points)
        SkillGlob::Log.info(display_name + ":" + eng::real_to_text(unused_points));
}

// A whole-side skill gets no single target. In a running battle a party hero or mercenary takes
// the player's choice, even if that is none, and any other caster takes the first unit offered.
// The result replaces casting_target each time, so a failed search clears the old target.
UnitRoot* Skill::find_casting_target() {
    UnitRoot* found = nullptr;
    SkillBattle* battle = skill_battle();
    UnitRoot* unit = owner_unit();
    const UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    const UnitData* data = unit ? unit->unit_data.get() : nullptr;
    if (SkillDefs::is_multi_target(casting_hitmask)) {
        found = nullptr;
    } else if (battle && battle->skill_battle_active() && info && info->team == UnitTeam::PARTY && data &&
               (data->unit_type == UnitType::HERO || data->unit_type == UnitType::MERC)) {
        found = battle->skill_player_target(casting_hitmask, unit);
    } else {
        const std::vector<UnitRoot*> offered =
            battle
                ? battle->skill_request_targets(owner_node.get(), casting_hitmask, get_effective_cast_range())
                : std::vector<UnitRoot*>{};
        found = offered.empty() ? nullptr : offered.front();
    }
    casting_target = eng::WeakRef<UnitRoot>(found);
    return found;
}

void Skill::note_target_hit(UnitRoot* unit) {
    if (!unit) return;
    for (const auto& ref : enemy_targets_since_last_cast) {
        if (ref.get() == unit) return;
    }
    enemy_targets_since_last_cast.emplace_back(unit);
}

void Skill::drop_pending_stacks() {
    for (SkillEvent* event : events) {
        for (SkillSubEvent* sub : event->sub_events) {
            if (auto* buff = dynamic_cast<SkillBuffSubEvent*>(sub)) buff->drop_pending_stacks();
        }
    }
}

}  // namespace quib
