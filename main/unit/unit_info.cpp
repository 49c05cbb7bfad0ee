/*
 * Keeps a unit's live battle state and announces its changes by signals. _ready copies the
 * starting figures from the UnitData record, and later changes to the record arrive through the
 * on_..._changed handlers. tick_speed is the clock: it works off overcast or fills speed, heals
 * stagger and passes the elapsed time on. apply_damage_packet lowers health and ends in
 * set_to_dead, or in a reset for an immortal unit. Effects live in one holder per key, which
 * add_effect creates and on_effect_ended drops once the holder reports its end.
 */
#include "main/unit/unit_info.h"

#include <algorithm>
#include <cmath>

#include "engine/core/exact_cast.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "main/effect/effect.h"
#include "main/effect/unit_effect.h"
#include "main/passive/passive_manager.h"
#include "main/unit/unit_battle_link.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"

namespace quib {

UnitInfo::UnitInfo() = default;

UnitInfo::~UnitInfo() {
    // Holders stop listening before the signals they listen to go away.
    for (auto& [key, holder] : unit_effects_dict) holder->type_ended.disconnect_all();
    // Holders and effects let go of this state's clock and cast signals while those still exist:
    // left to the member order, the signals would be gone first.
    unit_effects_dict.clear();
}

UnitRoot* UnitInfo::get_unit_root() const { return unit_root.get(); }

UnitData* UnitInfo::get_unit_data() const {
    UnitRoot* root = unit_root.get();
    return root ? root->unit_data.get() : nullptr;
}

void UnitInfo::_ready() {
    staggered.connect(this, [] { unit_battle::play_sfx_key(unit_battle::SFX_STAGGER); });
    UnitData* data = get_unit_data();
    ENG_DEV_CHECK(data != nullptr,
                  "UnitInfo._ready: unit_data must be attached before the unit enters the scene");
    if (!data) return;
    // Copies, so battle code works on this object and not on the record. The lower limits keep
    // max_health and max_stagger above zero even if the record holds 0.
    current_health = data->current_health;
    max_health = std::max(1, data->max_health);
    max_stagger = std::max(1.0, data->max_stagger);
    stat_points = data->stat_points;
    base_stats = data->stats;
    bonus_stats = {0, 0, 0};
}

PassiveManager* UnitInfo::get_passive_manager() const {
    UnitRoot* root = unit_root.get();
    return root ? root->passive_manager.get() : nullptr;
}

// Without a root or a passive manager the bonus is 0, so stats can be read on a unit that is not
// fully wired.
int UnitInfo::passive_stat_bonus(UnitStat stat) const {
    PassiveManager* passives = get_passive_manager();
    return passives ? passives->get_stat_bonus(stat) : 0;
}

int UnitInfo::passive_resist_bonus() const {
    PassiveManager* passives = get_passive_manager();
    return passives ? passives->get_resist_bonus() : 0;
}

// Base 10, bonus 3 and passive 2 give 15. The enumerator serves as the index into both arrays.
int UnitInfo::get_stat_value(UnitStat stat) const {
    const int i = static_cast<int>(stat);
    return base_stats[i] + bonus_stats[i] + passive_stat_bonus(stat);
}

// The base resist is read from the record each time, unlike the stats, which are copied in _ready.
int UnitInfo::get_resist() const {
    const UnitData* data = get_unit_data();
    return (data ? data->resist : 0) + bonus_resist + passive_resist_bonus();
}

// Compares agility with the battle average. tanh holds t between -1 and 1, so extreme agility
// levels off; at the average t is 0 and the ratio exactly 1. Gains and losses have separate
// factors, and both branches meet at 1.
double UnitInfo::get_speed_ratio() const {
    const double agility = static_cast<double>(get_stat_value(UnitStat::AGILITY));
    const double t = std::tanh((agility - unit_battle::avg_battle_agility()) / AgilitySpeedScale);
    return t >= 0.0 ? 1.0 + AgilitySpeedInfluenceUp * t : 1.0 + AgilitySpeedInfluenceDown * t;
}

bool UnitInfo::is_companion() const {
    const UnitData* data = get_unit_data();
    return data && data->unit_type == UnitType::COMPANION;
}

// A spent pile stays on the unit until the end of its frame; it no longer counts meanwhile.
bool UnitInfo::is_open() const { return get_debuff_stack_count(DebuffType::OPEN) > 0; }

bool UnitInfo::is_weak() const { return get_debuff_stack_count(DebuffType::WEAK) > 0; }

int UnitInfo::get_debuff_stack_count(DebuffType debuff) const {
    const UnitEffect* holder = get_unit_effect(EffectGlob::get_debuff_key(debuff));
    // A holder without an activated effect counts as no stacks.
    return holder && holder->activated_effect ? holder->activated_effect->stack_count : 0;
}

// Searches the list in order. The pointer is borrowed and ends with the entry, so code that may
// finish the effect has to hold the shared_ptr as well.
UnitEffect* UnitInfo::get_unit_effect(const std::string& key) const {
    for (const auto& [k, holder] : unit_effects_dict) {
        if (k == key) return holder.get();
    }
    return nullptr;
}

// Advances the unit by a slice of battle time; r is that time scaled by the agility ratio. Call it
// only for a living unit in a running battle.
void UnitInfo::tick_speed(double seconds) {
    ENG_DEV_CHECK(!is_dead, "tick_speed: unit is dead");
    ENG_DEV_CHECK(unit_battle::is_battle_active(), "tick_speed: no battle is running");
    const double ratio = get_speed_ratio();
    double r = seconds * ratio;
    // While staggered the unit gains no speed and works off no overcast, but both clocks still run
    // for their listeners.
    if (is_staggered) {
        time_ticked.emit(seconds);
        speed_ticked.emit(r);
        return;
    }
    // Overcast takes the whole tick; speed grows only by what tick_overcast has left over, and
    // stagger does not heal.
    if (current_overcast > 0.0 && r > 0.0) {
        tick_overcast(r);
        time_ticked.emit(seconds);
        speed_ticked.emit(r);
        return;
    }
    // Measured before add_speed changes current_speed. With max 100, speed 95, 4 seconds and ratio
    // 2, r is 8 but room and c are 5.
    const double room = std::max(max_speed - current_speed, 0.0);
    const double c = std::min(r, room);
    add_speed(r);
    // Only the part that fitted is reported: in that example speed_ticked gets 5 and time_ticked 5
    // / 2 = 2.5 seconds.
    if (current_speed > max_speed) r = c;
    if (current_stagger > 0.0) heal_stagger(r * StaggerHealPerSpeed);
    time_ticked.emit(c / ratio);
    speed_ticked.emit(r);
}

void UnitInfo::add_speed(double amount) {
    // No cap here, so current_speed can stand above max_speed.
    current_speed += amount;
    current_speed_updated.emit(current_speed);
}

void UnitInfo::subtract_speed(double amount) {
    current_speed -= amount;
    current_speed_updated.emit(current_speed);
}

void UnitInfo::reset_speed() { set_current_speed(0.0); }

void UnitInfo::set_current_speed(double speed) {
    current_speed = speed;
    current_speed_updated.emit(current_speed);
}

void UnitInfo::add_overcast(double amount) {
    // The mark is only tested here, not removed. A negated overcast changes no value, and passives
    // are not asked.
    if (!negate_next_overcast.empty()) {
        unit_battle::log(unit_battle::LogCategory::OVERCAST, display_name + " lucid negated overcast", this);
        overcast_negated.emit();
        return;
    }
    if (PassiveManager* passives = get_passive_manager())
        amount = passives->apply_overcast_resistance(amount);
    // Overcast that was resisted completely ends here without any signal.
    if (eng::is_equal_approx(amount, 0.0)) return;
    // The maximum grows with the current value, so 2 of 5 plus 3 becomes 5 of 8. It is raised
    // first, so listeners to current_overcast_updated already see the new maximum.
    max_overcast += amount;
    max_overcast_updated.emit(max_overcast);
    set_current_overcast(current_overcast + amount);
}

void UnitInfo::tick_overcast(double amount) {
    set_current_overcast(current_overcast - amount);
    if (current_overcast <= 0.0) {
        // What the tick had beyond the remaining overcast becomes speed: 0.3 less 0.5 leaves -0.2,
        // so 0.3 is reported as ticked and 0.2 goes to add_speed.
        const double leftover = -current_overcast;
        set_current_overcast(0.0);
        overcast_ticked.emit(amount - leftover);
        overcast_completed.emit();
        if (leftover > 0.0) add_speed(leftover);
    } else {
        overcast_ticked.emit(amount);
    }
}

void UnitInfo::set_current_overcast(double value) {
    current_overcast = value;
    // Reaching zero ends this overcast, so the next one builds its maximum from nothing. The exact
    // comparison works because tick_overcast passes a literal 0.0 when it finishes.
    if (value == 0.0) {
        max_overcast = 0.0;
        max_overcast_updated.emit(0.0);
    }
    current_overcast_updated.emit(value);
}

// Returns the health actually lost, which is 0 for companions and the dead. The signals run in
// between, so their handlers see the health already lowered.
int UnitInfo::apply_damage_packet(const DamagePacket& packet) {
    if (is_companion() || is_dead) return 0;
    const int pre = packet.get_pre_resist_damage_to(*this);
    int d = packet.get_damage_to(*this);
    // Taken before the overkill is trimmed, so it holds only what resistance stopped.
    const int resisted = std::max(0, pre - d);
    current_health -= d;
    if (current_health < 0) {
        // Trims overkill: 10 health hit for 15 gives -5, so d becomes 10 and health 0.
        d += current_health;
        current_health = 0;
    }
    // Null when the packet has no source or the source is not a unit; the damage then counts
    // without crediting anyone.
    UnitRoot* source_unit = eng::exact_or_dynamic_cast<UnitRoot>(packet.source.get());
    if (d != 0) {
        unit_battle::log_damage(*this, packet, d);
        current_health_updated.emit(current_health);
        if (source_unit) {
            if (UnitInfo* source_info = source_unit->get_unit_info())
                source_info->on_damage_dealt(d, packet.damage_type);
        }
    }
    // A DIRECT hit is announced even when it did no damage.
    if (d > 0 || packet.damage_type == DamagePacket::DamageType::DIRECT) {
        damage_taken.emit(d, packet.damage_type, resisted);
    }
    damage_applied.emit(d, packet.damage_type);
    // is_dead is tested again because a handler of the signals above may already have killed the
    // unit.
    if (current_health == 0 && !is_dead) {
        const UnitData* data = get_unit_data();
        if (data && data->is_immortal) {
            current_health = max_health;
            current_health_updated.emit(current_health);
            // Stagger is reset before the effects are cleared, so a recover_from_stagger called
            // during the clearing finds nothing to do.
            set_current_stagger_to_zero();
            clear_battle_effects();
            reset_from_lethal.emit();
        } else {
            UnitInfo* source_info = source_unit ? source_unit->get_unit_info() : nullptr;
            // Stored before set_to_dead, so handlers of died can already read who and what killed
            // the unit.
            killed_by_name = source_info ? source_info->display_name : std::string();
            killed_by_skill_name = packet.get_origin_label();
            set_to_dead();
        }
    }
    unit_battle::emit_damage_dealt(packet);
    return d;
}

// Called on the attacker's state by the victim's apply_damage_packet, so damage_dealt fires on the
// side that hit.
void UnitInfo::on_damage_dealt(int amount, DamagePacket::DamageType type) { damage_dealt.emit(amount, type); }

void UnitInfo::set_to_dead() {
    // Set before the effects are cleared, because add_effect then refuses anything that an ending
    // effect tries to put on the unit.
    is_dead = true;
    banked_pp = 0.0;
    unit_battle::log(unit_battle::LogCategory::SYSTEM, get_name() + " before died", this);
    clear_battle_effects();
    unit_battle::log(unit_battle::LogCategory::SYSTEM, get_name() + " after died", this);
    died.emit();
}

// Sets the dead state without signals, so no death animation, arrow or body handler runs, and
// effects are not cleared.
void UnitInfo::set_dead_silently() {
    is_dead = true;
    current_health = 0;
    banked_pp = 0.0;
}

void UnitInfo::heal_damage(int amount) {
    if (is_companion()) return;
    current_health = std::min(current_health + amount, max_health);
    // Healing a dead unit above zero revives it. revived goes out before the health signal, with
    // current_health already raised.
    if (current_health > 0 && is_dead) {
        is_dead = false;
        revived.emit();
    }
    if (amount != 0) current_health_updated.emit(current_health);
}

void UnitInfo::deal_stagger(double amount, UnitRoot* source, bool reflected) {
    if (is_companion() || is_staggered || is_dead || amount == 0.0) return;
    current_stagger += amount;
    // Trims the excess: at 90 of 100 a hit of 25 counts as 10, which is also what stagger_taken
    // reports.
    if (current_stagger >= max_stagger) {
        amount -= current_stagger - max_stagger;
        current_stagger = max_stagger;
    }
    if (eng::is_equal_approx(current_stagger, max_stagger) && !is_dead) {
        add_effect(std::make_shared<StaggeredEffect>(BaseStaggerTime));
        is_staggered = true;
        staggered.emit();
    }
    current_stagger_updated.emit(current_stagger);
    stagger_taken.emit(amount, source, reflected);
}

void UnitInfo::heal_stagger(double amount) {
    // A staggered unit does not heal bit by bit; its bar is emptied by recover_from_stagger or
    // set_current_stagger_to_zero.
    if (is_staggered || is_dead || eng::is_equal_approx(amount, 0.0)) return;
    current_stagger = std::max(0.0, current_stagger - amount);
    current_stagger_updated.emit(current_stagger);
}

void UnitInfo::recover_from_stagger() {
    // Makes a second call harmless, so unstaggered is emitted once per stagger.
    if (!is_staggered) return;
    current_stagger = 0.0;
    is_staggered = false;
    unstaggered.emit();
    current_stagger_updated.emit(0.0);
}

// Also works on a unit that is only partly staggered, and emits a signal only for what really
// changed.
void UnitInfo::set_current_stagger_to_zero() {
    if (is_staggered) {
        is_staggered = false;
        unstaggered.emit();
    }
    if (!eng::is_equal_approx(current_stagger, 0.0)) {
        current_stagger = 0.0;
        current_stagger_updated.emit(0.0);
    }
}

void UnitInfo::add_bonus_stat(UnitStat stat, int amount) {
    int& bonus = bonus_stats[static_cast<int>(stat)];
    bonus += amount;
    // Sends the new total of the bonus, not the amount added.
    bonus_stat_changed.emit(stat, bonus);
}

void UnitInfo::remove_bonus_stat(UnitStat stat, int amount) {
    int& bonus = bonus_stats[static_cast<int>(stat)];
    bonus -= amount;
    bonus_stat_changed.emit(stat, bonus);
}

void UnitInfo::add_bonus_resist(int amount) { bonus_resist += amount; }

void UnitInfo::remove_bonus_resist(int amount) { bonus_resist -= amount; }

void UnitInfo::on_max_health_changed() {
    if (const UnitData* data = get_unit_data()) max_health = data->max_health;
}

void UnitInfo::on_strength_changed(int value) { base_stats[static_cast<int>(UnitStat::STRENGTH)] = value; }

void UnitInfo::on_agility_changed(int value) { base_stats[static_cast<int>(UnitStat::AGILITY)] = value; }

void UnitInfo::on_cunning_changed(int value) { base_stats[static_cast<int>(UnitStat::CUNNING)] = value; }

// Adds to the holder of the same key or creates one. On an existing holder a stackable effect only
// raises the count, while another kind joins the holder's array. effect_added is emitted for a new
// key only.
void UnitInfo::add_effect(std::shared_ptr<Effect> effect) {
    if (is_dead || !effect) return;
    unit_battle::log_effect_line(unit_battle::LogCategory::SYSTEM, unit_battle::EffectLine::ADDED, this,
                                 get_name(), effect->get_effect_name());
    const std::string key = effect->get_unique_key();
    if (UnitEffect* holder = get_unit_effect(key)) {
        if (effect->can_stack) {
            holder->add_stack();
        } else {
            holder->add_effect_to_array(effect);
        }
    } else {
        auto new_holder = std::make_shared<UnitEffect>();
        new_holder->add_effect_to_array(effect);
        new_holder->type_ended.connect(this, [this, key] { on_effect_ended(key); });
        // Listed before initialize, so that an effect ending during initialize is found by
        // on_effect_ended and does not stay behind.
        unit_effects_dict.emplace_back(key, new_holder);
        new_holder->initialize(get_unit_root());
        effect_added.emit(key);
    }
    if (effect->effect_type == EffectType::BUFF) boon_added.emit();
    if (effect->effect_type == EffectType::BUFF || effect->effect_type == EffectType::DEBUFF)
        buff_or_debuff_applied.emit(key);
}

void UnitInfo::on_effect_ended(const std::string& key) {
    EffectType type = EffectType::BUFF;
    int subtype = -1;
    std::string name = key;
    if (EffectGlob::parse_key(key, type, subtype)) {
        // Only the log needs the readable name; if the key cannot be parsed or has no effect, the
        // key itself is shown.
        if (auto effect = EffectGlob::get().get_effect_by_key(nullptr, key)) name = effect->get_effect_name();
    }
    unit_battle::log(unit_battle::LogCategory::SYSTEM, get_name() + " effect ended " + name, this);
    auto it = std::find_if(unit_effects_dict.begin(), unit_effects_dict.end(),
                           [&](const auto& e) { return e.first == key; });
    if (it == unit_effects_dict.end()) return;
    // Keep the holder alive until its own emission has returned.
    std::shared_ptr<UnitEffect> holder = it->second;
    holder->type_ended.disconnect_all();
    unit_effects_dict.erase(it);
    effect_removed.emit(key);
}

void UnitInfo::remove_effect_by_key(const std::string& key) {
    auto it = std::find_if(unit_effects_dict.begin(), unit_effects_dict.end(),
                           [&](const auto& e) { return e.first == key; });
    if (it == unit_effects_dict.end()) return;
    // This reference keeps the holder alive while it finishes, since on_effect_ended may drop the
    // list's own.
    std::shared_ptr<UnitEffect> holder = it->second;
    holder->finish_final_effect();
}

void UnitInfo::clear_battle_effects() {
    // Finishing an effect can erase entries, so the loop runs over a copy of the keys and not over
    // the list.
    std::vector<std::string> keys;
    keys.reserve(unit_effects_dict.size());
    for (const auto& [key, holder] : unit_effects_dict) keys.push_back(key);
    for (const auto& key : keys) {
        // Looked up afresh each time, as finishing one effect may have ended another.
        UnitEffect* holder = get_unit_effect(key);
        if (!holder) continue;
        unit_battle::log(unit_battle::LogCategory::SYSTEM, "removing effect " + key, this);
        std::shared_ptr<UnitEffect> keep;
        for (const auto& [k, h] : unit_effects_dict) {
            if (k == key) keep = h;
        }
        keep->finish_final_effect();
    }
}

}  // namespace quib
