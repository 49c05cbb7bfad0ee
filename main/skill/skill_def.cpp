/*
 * Builds skill definitions and their sub-definitions, and keeps the free-form metadata of a skill
 * by key.
 */
#include "main/skill/skill_def.h"

#include <cctype>

#include "engine/core/log.h"
#include "main/skill/skill_glob.h"

namespace quib {

std::shared_ptr<SkillSubDef> SkillSubDefGenerator::generate(SkillSubDefType type, double balance_weight) {
    switch (type) {
        case SkillSubDefType::EVENT: return std::make_shared<SkillEventDef>(balance_weight);
        case SkillSubDefType::PASSIVE: return std::make_shared<SkillPassiveDef>(balance_weight);
    }
    // An unknown type is logged and still yields a plain SkillSubDef with the given weight, so the
    // caller gets an object in every case.
    SkillGlob::Log.error("invalid sub def type");
    return std::make_shared<SkillSubDef>(balance_weight);
}

SkillDef::SkillDef(int library_id, std::string skill_name, Cast cast_type)
    : library_id(library_id), skill_name(std::move(skill_name)), cast_type(cast_type) {
    // The parameter of the same name has been moved from by now, so the member must be read.
    display_name = title_case(this->skill_name);
}

// "fox_FANG" gives "Fox Fang": unlike Skill::node_name_for(), this lowers the rest of each word
// and keeps a space for every separator.
std::string SkillDef::title_case(const std::string& skill_name) {
    std::string out;
    out.reserve(skill_name.size());
    bool word_start = true;
    for (char c : skill_name) {
        if (c == '_' || c == ' ') {
            out.push_back(' ');
            word_start = true;
            continue;
        }
        // std::toupper and std::tolower are undefined for negative values, which a plain char may
        // hold.
        const auto uc = static_cast<unsigned char>(c);
        out.push_back(static_cast<char>(word_start ? std::toupper(uc) : std::tolower(uc)));
        word_start = false;
    }
    return out;
}

// A key added twice keeps the last value.
void SkillDef::add_metadata(const std::string& key, eng::Variant value) { metadata[key] = std::move(value); }

eng::Variant SkillDef::get_metadata(const std::string& key) const {
    auto it = metadata.find(key);
    ENG_DEV_CHECK(it != metadata.end(),
                  eng::strf("get_metadata: %s has no key %s", skill_name.c_str(), key.c_str()));
    return it != metadata.end() ? it->second : eng::Variant();
}

}  // namespace quib
