/*
 * Translates seen skills and the act index between the game's live state and the plain values a
 * save slot holds. Reading copies the state out; writing checks what came in before passing it to
 * the skill and act facades.
 */
#include "engine/core/log.h"
#include "main/act/act_glob.h"
#include "main/save/save_glob.h"
#include "main/save/save_slot.h"
#include "main/skill/skill_glob.h"

namespace quib::slot_facades {

// The result is nested: library index, then skill name, then flag.
eng::Dictionary seen_skills() {
    eng::Dictionary out;
    for (const auto& [library, names] : SkillGlob::get().get_seen_skills()) {
        eng::Dictionary seen;
        for (const auto& [name, flag] : names) seen.set(name, flag);
        out.set(library, seen);
    }
    return out;
}

void set_seen_skills(const eng::Dictionary& seen) {
    SkillGlob::SeenSkills record;
    for (const eng::KeyValue& library : seen) {
        // Entries with a key of the wrong type are skipped, so one bad entry does not cost the
        // rest of the record.
        if (library.key.get_type() != eng::Variant::INT) continue;
        auto& names = record[static_cast<int>(library.key.as_int())];
        for (const eng::KeyValue& skill : library.value.as_dictionary()) {
            if (skill.key.get_type() == eng::Variant::STRING ||
                skill.key.get_type() == eng::Variant::STRING_NAME)
                names[skill.key.as_string()] = skill.value.as_bool(true);
        }
    }
    SkillGlob::get().set_seen_skills(record);
}

int64_t current_act_index() { return ActGlob::get().current_act_index(); }

// The range is checked on the 64-bit value, before the cast to int, so a huge index cannot wrap
// into a valid one.
void set_current_act_index(int64_t index) {
    // The act index picks a level range; a damaged slot file must not point outside them.
    if (index < 0 || index >= static_cast<int64_t>(ActGlob::LEVEL_RANGES.size())) {
        SaveGlob::Log.warning(
            eng::strf("act index %lld is outside the acts; act 0 is used", (long long)index));
        index = 0;
    }
    ActGlob::get().set_current_act_index(static_cast<int>(index));
}

}  // namespace quib::slot_facades
