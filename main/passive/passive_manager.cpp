/*
 * Keeps one unit's passives as a list with a single entry per id, and turns it into the totals the
 * unit asks for. An entry appears with its first source and goes with its last; the signals report
 * just those two moments, not a change of sources in between. _ready restores the saved passives
 * and ties the per-cast reset to the unit's casting signal, so set_unit_root must have run before
 * it.
 */
#include "main/passive/passive_manager.h"

#include "engine/core/log.h"
#include "main/passive/passive_glob.h"

namespace quib {

std::string PassiveManager::skill_source(int library_index, const std::string& skill_name) {
    return "skill_" + std::to_string(library_index) + "_" + skill_name;
}

void PassiveManager::add_passive(const std::string& id, const std::string& source) {
    // A passive already held gains only a source: no second instance, no on_attached and no
    // signal. Held as "persistent" and then "level", it needs both removed before it goes.
    if (auto held = get_passive(id)) {
        held->add_source(source);
        return;
    }
    auto def = PassiveGlob::get().get_def(id);
    if (!def) return;
    std::shared_ptr<Passive> passive = def->passive_script ? def->passive_script() : nullptr;
    if (!passive) {
        PassiveGlob::Log.warning("PassiveManager: passive_script for " + id +
                                 " did not produce a Passive instance");
        return;
    }
    passive->def = def;
    passive->unit_root = unit_root;
    passive->add_source(source);
    passives_by_id_.push_back({id, passive});
    // Runs once def, unit_root, the source and the list entry are in place, so the hook can use
    // them all; listeners hear of it last.
    passive->on_attached();
    passive_added.emit(id);
}

void PassiveManager::remove_passive_source(const std::string& id, const std::string& source) {
    for (auto it = passives_by_id_.begin(); it != passives_by_id_.end(); ++it) {
        if (it->id != id) continue;
        // Naming a source that is not held changes nothing while other sources remain.
        if (!it->passive->remove_source(source)) return;
        // Keep the instance alive through its own detach.
        std::shared_ptr<Passive> passive = it->passive;
        // The entry is still listed during on_detached, and that hook must not add or remove
        // passives, or the iterator erased next could be invalid.
        passive->on_detached();
        passives_by_id_.erase(it);
        passive_removed.emit(id);
        return;
    }
}

bool PassiveManager::has_passive(const std::string& id) const { return get_passive(id) != nullptr; }

std::shared_ptr<Passive> PassiveManager::get_passive(const std::string& id) const {
    for (const auto& entry : passives_by_id_) {
        if (entry.id == id) return entry.passive;
    }
    return nullptr;
}

std::vector<std::string> PassiveManager::get_passive_ids() const {
    std::vector<std::string> ids;
    for (const auto& entry : passives_by_id_) ids.push_back(entry.id);
    return ids;
}

double PassiveManager::collect_stagger_bonus(const Skill* skill, const UnitRoot* target) {
    double sum = 0.0;
    for (const auto& entry : passives_by_id_)
        sum += entry.passive->collect_damage_subevent_stagger_bonus(skill, target);
    return sum;
}

int PassiveManager::get_stat_bonus(UnitStat stat) const {
    int sum = 0;
    for (const auto& entry : passives_by_id_) sum += entry.passive->get_stat_bonus(stat);
    return sum;
}

int PassiveManager::get_resist_bonus() const {
    int sum = 0;
    for (const auto& entry : passives_by_id_) sum += entry.passive->get_resist_bonus();
    return sum;
}

double PassiveManager::get_cast_range_bonus() const {
    double sum = 0.0;
    for (const auto& entry : passives_by_id_) sum += entry.passive->get_cast_range_bonus();
    return sum;
}

double PassiveManager::apply_overcast_resistance(double amount) const {
    // Each passive receives what the one before it returned, so order can matter, unlike in the
    // sums above.
    for (const auto& entry : passives_by_id_) amount = entry.passive->modify_overcast_amount(amount);
    return amount;
}

void PassiveManager::add_persistent_passives(const std::vector<std::string>& ids) {
    for (const auto& id : ids) add_passive(id, PersistentSource);
}

void PassiveManager::on_casting_exited() {
    // A snapshot: a reset may not change the list, but it must not trip over one that does.
    auto entries = passives_by_id_;
    for (const auto& entry : entries) entry.passive->on_cast_reset();
}

void PassiveManager::_ready() {
    ENG_DEV_CHECK(holder_, "PassiveManager._ready: unit_root is required");
    if (!holder_) return;
    // The record's passives are the part that is saved; every build of the unit restores them.
    add_persistent_passives(holder_->saved_passive_ids());
    // Without battle state there is no signal, and on_casting_exited is not connected here.
    if (eng::Signal<>* cast_ended = holder_->casting_exited_signal())
        cast_ended->connect(this, &PassiveManager::on_casting_exited);
}

}  // namespace quib
