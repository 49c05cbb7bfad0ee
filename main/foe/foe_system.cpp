/*
 * Keeps the registered foes grouped by encounter and works out the experience for a won battle. A
 * group appears with its first foe and is erased with its last, so has_encounter tells whether any
 * are still registered. Changes and bounties are announced through FoeGlob's signals, while the
 * count of slain foes goes to the save file.
 */
#include "main/foe/foe_system.h"

#include <algorithm>

#include "main/balance/balance_glob.h"
#include "main/foe/foe_glob.h"
#include "main/save/save_glob.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"

namespace quib {

// The foe file's one field.
ENG_DEFINE_CLASS(FoeSystem, FoeSystem::NodeName) {
    c.field("foes_slain", &FoeSystem::foes_slain, FoeSavedFields().foes_slain);
}

namespace {
constexpr const char* RegistrationIndexMeta = "foe_registration_index";
}  // namespace

int FoeSystem::registration_index(const UnitRoot* foe) {
    return foe ? static_cast<int>(foe->get_meta(RegistrationIndexMeta, -1).as_int(-1)) : -1;
}

bool FoeSystem::has_encounter(int encounter_id) const {
    return std::any_of(active_foes.begin(), active_foes.end(),
                       [encounter_id](const auto& e) { return e.first == encounter_id; });
}

std::vector<UnitRoot*> FoeSystem::foes_of(int encounter_id) const {
    std::vector<UnitRoot*> out;
    for (const auto& [id, foes] : active_foes) {
        if (id != encounter_id) continue;
        for (const auto& ref : foes) {
            if (UnitRoot* foe = ref.get()) out.push_back(foe);
        }
    }
    return out;
}

void FoeSystem::register_foe(UnitRoot* foe, int encounter_id) {
    if (!foe) return;
    auto it = std::find_if(active_foes.begin(), active_foes.end(),
                           [encounter_id](const auto& e) { return e.first == encounter_id; });
    if (it == active_foes.end()) it = active_foes.insert(active_foes.end(), {encounter_id, {}});
    it->second.emplace_back(foe);
    // The number comes from a counter that unregister_foe does not lower: after 0, 1 and 2, the
    // next foe gets 3 even if one has left. It is set before the signal, so listeners can read it.
    foe->set_meta(RegistrationIndexMeta, registrations_[encounter_id]++);
    FoeGlob::get().foe_registered.emit(foe);
}

void FoeSystem::unregister_foe(UnitRoot* foe, int encounter_id) {
    auto it = std::find_if(active_foes.begin(), active_foes.end(),
                           [encounter_id](const auto& e) { return e.first == encounter_id; });
    // An unknown encounter ends here, without a signal.
    if (it == active_foes.end()) return;
    std::erase_if(it->second, [foe](const auto& ref) { return ref.get() == foe; });
    if (it->second.empty()) active_foes.erase(it);
    FoeGlob::get().foe_unregistered.emit(foe);
}

void FoeSystem::on_battle_victory(int encounter, const std::vector<UnitRoot*>& fought) {
    // Counts everyone fought, registered or not, and even when the encounter is unknown; in that
    // case no bounty is announced.
    foes_slain += static_cast<int>(fought.size());
    last_battle_xp = 0;
    if (!has_encounter(encounter)) return;
    // Every registered foe of the battle pays, so an encounter that joined a running battle pays too.
    std::vector<UnitRoot*> paid = foes_of(encounter);
    for (const auto& [id, foes] : active_foes) {
        // The won encounter's foes are in the list already and would be paid twice. If it has two
        // foes and one of another encounter's three fought, three pay.
        if (id == encounter) continue;
        for (const auto& ref : foes) {
            UnitRoot* foe = ref.get();
            if (foe && std::find(fought.begin(), fought.end(), foe) != fought.end()) paid.push_back(foe);
        }
    }
    int xp = 0;
    for (UnitRoot* foe : paid) {
        if (foe->unit_data)
            xp += BalanceGlob::get().calculate_xp_bounty(foe->unit_data->level, foe->unit_data->rank);
    }
    // Stored before the signal, so listeners can read it; a total of 0 is announced too.
    last_battle_xp = xp;
    FoeGlob::get().bounty_paid.emit(xp);
}

void FoeSystem::reset_active_system_vars() {
    clear_foes();
    reset_saved_fields();
}

void FoeSystem::save_from_system() { SaveGlob::get().save_from_file_id(SaveGlob::FOE); }

void FoeSystem::load_from_save() { SaveGlob::get().load_to_object_from_file_id(SaveGlob::FOE); }

}  // namespace quib
