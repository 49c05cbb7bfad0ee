/*
 * Finds the battle system through Glob on each call, so no pointer to it is kept here.
 */
#include "main/skill/skill_battle.h"

#include "main/glob.h"
#include "main/skill/skill_glob.h"

namespace quib {

SkillBattle* skill_battle() { return Glob::get().system<SkillBattle>(); }

SkillBattle* skill_battle_for(std::string_view call) {
    return Glob::get().owner<SkillBattle>(SkillGlob::Log, call);
}

}  // namespace quib
