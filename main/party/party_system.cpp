#include "main/party/party_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "main/glob.h"
#include "main/merc/merc_glob.h"
#include "main/party/party_select.h"
#include "main/party/party_select_selection.h"
#include "main/save/save_glob.h"
#include "main/unit/unit_root.h"

namespace quib {

int PartySystem::allocate_unit_id() { return next_unit_id++; }

void PartySystem::add_merc_to_available(int id) {
    ENG_DEV_CHECK(std::find(available_mercs.begin(), available_mercs.end(), id) == available_mercs.end(),
                  "add_merc_to_available: the mercenary is already available");
    available_mercs.push_back(id);
    MercGlob::get().emit_available_merc_added(id);
}

void PartySystem::add_to_loadout(int id) {
    ENG_DEV_CHECK(std::find(loadout.begin(), loadout.end(), id) == loadout.end(),
                  "add_to_loadout: the unit is already in the loadout");
    loadout.push_back(id);
}

void PartySystem::reset_active_system_vars() {
    // Collision layers live on unit bodies, which come with the units' own work.
    active_loadout_map.clear();
    active_hero_root.reset();
    most_recently_inactive_hero_root.reset();
}

void PartySystem::clear_active_heroes() { reset_active_system_vars(); }

void PartySystem::save_from_system() { SaveGlob::get().save_from_file_id(SaveGlob::PARTY); }

void PartySystem::load_from_save() { SaveGlob::get().load_to_object_from_file_id(SaveGlob::PARTY); }

void PartySystem::initialize_from_party_select(const PartySelectSelection& selection) {
    available_heroes.clear();
    available_mercs.clear();
    loadout.clear();
    next_unit_id = 1;
    pending_hero_id = 0;
    active_unit_id = 0;
    if (!selection.data_array.empty()) {
        eng::log_warning(
            eng::strf("[Party] initialize_from_party_select: hero records are not built yet; %d chosen",
                      static_cast<int>(selection.data_array.size())));
    }
    save_from_system();
}

void PartySystem::spawn_loadout_heroes() {
    if (!loadout.empty()) {
        eng::log_warning(
            eng::strf("[Party] spawn_loadout_heroes: unit assembly is not built yet; %d in the loadout",
                      static_cast<int>(loadout.size())));
    }
}

void PartySystem::attach_input_to_active_hero() {
    if (!active_hero_root) return;
    eng::log_warning("[Party] attach_input_to_active_hero: the input controller is not built yet");
}

PartySelect* PartySystem::load_party_select() {
    eng::Node* root = Glob::get().root_scene();
    if (!root) {
        eng::log_error("[Party] load_party_select: no root scene");
        return nullptr;
    }
    auto* screen = root->create_child<PartySelect>();
    screen->set_name("PartySelect");
    return screen;
}

}  // namespace quib
