#include "main/chief/chief_glob.h"

#include "engine/core/log.h"
#include "main/chief/chief_system.h"

namespace quib {

ChiefGlob& ChiefGlob::get() {
    static ChiefGlob glob;
    return glob;
}

const char* ChiefGlob::chief_name(ChiefType type) {
    return type == ChiefType::OLD_RED ? "OLD RED" : "GHOSTLY GAMBLER";
}

const std::vector<std::string>& ChiefGlob::chief_starting_cards(ChiefType type) {
    static const std::vector<std::string> gambler{"amp_up", "expose", "harangue",
                                                  "surge",  "weaken", "rattle"};
    static const std::vector<std::string> old_red{"dull",  "reinforce", "revitalize",
                                                  "rally", "bolster",   "smite"};
    return type == ChiefType::OLD_RED ? old_red : gambler;
}

ChiefSystem* ChiefGlob::system() const { return Glob::get().system<ChiefSystem>("ChiefSystem"); }

ChiefTokens* ChiefGlob::token_tracker() const {
    ChiefSystem* s = system();
    return s ? s->tokens_tracker.get() : nullptr;
}

int ChiefGlob::get_renown() const {
    ChiefSystem* s = system();
    return s ? s->renown : 0;
}

int ChiefGlob::get_max_renown() const {
    ChiefSystem* s = system();
    return s ? s->max_renown : ChiefSystem::DefaultMaxRenown;
}

void ChiefGlob::increase_max_renown(int amount) {
    ChiefSystem* s = system();
    if (!s) return;
    s->max_renown += amount;
    emit_renown_updated();
}

bool ChiefGlob::spend_renown(int amount) {
    ChiefSystem* s = system();
    if (!s || s->renown < amount) return false;
    s->renown -= amount;
    emit_renown_updated();
    return true;
}

void ChiefGlob::level_up() {
    if (ChiefSystem* s = system()) s->level_up();
}

}  // namespace quib
