// The readers' fuzzers link only the reading code, not the whole game. These stand in for the few
// game services the readers' translation units name but never call while reading; reaching one
// from a file stops the fuzzer, which is a finding in itself.
#include "main/passive/passive_glob.h"
#include "main/save/settings/settings_serializer.h"
#include "main/skill/skill_glob.h"

namespace quib {

SkillGlob& SkillGlob::get() { __builtin_trap(); }
const SkillLibrary* SkillGlob::get_skill_library_for(int) const { __builtin_trap(); }
PassiveGlob& PassiveGlob::get() { __builtin_trap(); }
std::shared_ptr<const PassiveDef> PassiveGlob::get_def(const std::string&) const { __builtin_trap(); }

namespace settings_apply {
void audio(double, double) { __builtin_trap(); }
void screen_mode(int64_t) { __builtin_trap(); }
void anti_aliasing(int) { __builtin_trap(); }
void theme(int64_t, const std::map<int64_t, eng::Color>&) { __builtin_trap(); }
void keybindings(const SettingsSerializer::KeyBindings&) { __builtin_trap(); }
}  // namespace settings_apply

}  // namespace quib
