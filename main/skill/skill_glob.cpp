/*
 * Keeps one SkillLibrary per entry of LibraryIndexes in a process-wide instance and resolves
 * skills by library index and name or by a text key. Among the definition lookups, the find
 * methods return null silently while the get methods also report the miss. The factory methods
 * wrap a found definition in a new Skill that the caller owns. Seen skills live in the SkillSystem
 * obtained through Glob, so without one they read as empty and writes are dropped.
 */
#include "main/skill/skill_glob.h"

#include <cctype>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "main/skill/description/skill_description_box.h"
#include "main/skill/skill.h"
#include "main/skill/skill_def_serializer.h"
#include "main/skill/skill_system.h"
#include "main/skill/ui/framed_skill.h"

namespace quib {

namespace {

std::string lower(const std::string& text) {
    std::string out = text;
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold
    // for non-ASCII text, hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

SkillGlob& SkillGlob::get() {
    // Constructed on the first call, which therefore also constructs the libraries.
    static SkillGlob glob;
    return glob;
}

SkillGlob::SkillGlob() {
    for (int index : LibraryIndexes) {
        auto library = std::make_unique<SkillLibrary>(index);
        // The name must be read before the next line moves the library away.
        key_to_library_index_[lower(library->display_name)] = index;
        skill_libraries_[index] = std::move(library);
    }
}

// Only the library part is lowercased: library "Fire Arts" with skill "Ember" gives "fire
// arts|Ember". parse_skill_key relies on this form.
std::string SkillGlob::make_skill_key(int library_index, const std::string& skill_name) {
    return lower(SkillLibrary::display_name_for(library_index)) + "|" + skill_name;
}

// Unlike the key, the folder name has underscores for spaces, so "Fire Arts" becomes "fire_arts".
std::string SkillGlob::library_folder_name(int library_index) {
    std::string folder = lower(SkillLibrary::display_name_for(library_index));
    for (char& c : folder) {
        if (c == ' ') c = '_';
    }
    return folder;
}

// Splits at the first bar, so further bars stay in the skill name. The library part is matched as
// given, so it must already be lower case. Whether the skill exists is not checked here.
std::optional<SkillGlob::SkillRef> SkillGlob::parse_skill_key(const std::string& key) const {
    const auto bar = key.find('|');
    if (bar == std::string::npos) return std::nullopt;
    auto it = key_to_library_index_.find(key.substr(0, bar));
    if (it == key_to_library_index_.end()) return std::nullopt;
    return SkillRef{it->second, key.substr(bar + 1)};
}

SkillDefPtr SkillGlob::find_skill_def(int library_index, const std::string& skill_name) const {
    const SkillLibrary* library = get_skill_library_for(library_index);
    return library ? library->find_skill(skill_name) : nullptr;
}

SkillDefPtr SkillGlob::find_skill_def_from_key(const std::string& key) const {
    auto ref = parse_skill_key(key);
    return ref ? find_skill_def(ref->library_index, ref->skill_name) : nullptr;
}

SkillDefPtr SkillGlob::get_skill_def(int library_index, const std::string& skill_name) const {
    SkillDefPtr def = find_skill_def(library_index, skill_name);
    ENG_DEV_CHECK(def, eng::strf("Skill '%s' not found in library %d", skill_name.c_str(), library_index));
    return def;
}

SkillDefPtr SkillGlob::get_skill_def_from_key(const std::string& key) const {
    auto ref = parse_skill_key(key);
    // Keys reach here from unit records too, so an unknown library is a logged fault, not a check.
    if (!ref) {
        // The precision in the format limits how much of a malformed key reaches the log.
        SkillGlob::Log.error(eng::strf("get_skill_def_from_key: '%.128s' names no library", key.c_str()));
        return nullptr;
    }
    SkillDefPtr def = find_skill_def(ref->library_index, ref->skill_name);
    if (!def)
        SkillGlob::Log.error(eng::strf("get_skill_def_from_key: library %d has no skill '%.100s'",
                                       ref->library_index, ref->skill_name.c_str()));
    return def;
}

const SkillLibrary* SkillGlob::get_skill_library_for(int library_index) const {
    auto it = skill_libraries_.find(library_index);
    return it != skill_libraries_.end() ? it->second.get() : nullptr;
}

SkillDefPtr SkillGlob::random_skill_def_from(int library_index) const {
    const SkillLibrary* library = get_skill_library_for(library_index);
    if (!library || library->skill_defs.empty()) return nullptr;
    // With 5 skills the range is 0 to 4; the empty check above keeps the upper end from becoming
    // -1.
    const auto last = static_cast<int64_t>(library->skill_defs.size()) - 1;
    return library->skill_defs[static_cast<size_t>(eng::global_rng().randi_range(0, last))];
}

// Emits skill_seen only the first time a skill is marked. The entry is stored before the signal,
// so a listener that asks is_seen already gets true.
void SkillGlob::mark_seen(int library_index, const std::string& skill_name) {
    SkillSystem* skills = Glob::get().owner<SkillSystem>(Log, "mark_seen");
    if (!skills) return;
    auto& seen = skills->seen_skills[library_index];
    if (seen.count(skill_name)) return;
    seen[skill_name] = true;
    skill_seen.emit(library_index, skill_name);
}

// A name counts as seen by being present, whatever its stored value, which matches the test in
// mark_seen. Using find keeps a query from adding an empty entry for the library.
bool SkillGlob::is_seen(int library_index, const std::string& skill_name) const {
    SkillSystem* skills = Glob::get().owner<SkillSystem>(Log, "is_seen");
    if (!skills) return false;
    auto it = skills->seen_skills.find(library_index);
    return it != skills->seen_skills.end() && it->second.count(skill_name) != 0;
}

// With a SkillSystem the result refers to its live map and must not be kept beyond that object's
// life. The static empty map gives the other case something valid to refer to.
const SkillGlob::SeenSkills& SkillGlob::get_seen_skills() const {
    static const SeenSkills none;
    SkillSystem* skills = Glob::get().owner<SkillSystem>(Log, "get_seen_skills");
    return skills ? skills->seen_skills : none;
}

// Replaces the whole record and emits no skill_seen, unlike mark_seen.
void SkillGlob::set_seen_skills(const SeenSkills& seen) {
    if (SkillSystem* skills = Glob::get().owner<SkillSystem>(Log, "set_seen_skills"))
        skills->seen_skills = seen;
}

std::string SkillGlob::get_skill_image_path(const SkillDef& def) const {
    // A name that could leave the image folder (or cut the suffix off) never becomes a path.
    if (!SkillDefSerializer::is_valid_skill_name(def.skill_name)) {
        SkillGlob::Log.warning(eng::strf("skill name '%.100s' cannot name an image; the placeholder is shown",
                                         def.skill_name.c_str()));
        return std::string(PlaceholderImage);
    }
    const std::string path =
        std::string(ImageFolder) + library_folder_name(def.library_id) + "/" + def.skill_name + ".png";
    // A skill without an image file of its own gets the placeholder, so the result is never empty
    // on that account.
    return eng::file_exists(eng::res_path(path)) ? path : std::string(PlaceholderImage);
}

std::shared_ptr<eng::Texture> SkillGlob::get_skill_image(const Skill& skill) const {
    if (!skill.skill_def) return eng::Texture::load(eng::res_path(PlaceholderImage).string());
    return eng::Texture::load(eng::res_path(get_skill_image_path(*skill.skill_def)).string());
}

std::unique_ptr<Skill> SkillGlob::get_skill(int library_index, const std::string& skill_name,
                                            eng::Node* owner) const {
    SkillDefPtr def = get_skill_def(library_index, skill_name);
    return def ? std::make_unique<Skill>(std::move(def), owner) : nullptr;
}

std::unique_ptr<FramedSkill> SkillGlob::get_framed_skill(int library_index, const std::string& skill_name) const {
    std::unique_ptr<Skill> skill = get_skill(library_index, skill_name);
    if (!skill) return nullptr;
    auto framed = std::make_unique<FramedSkill>();
    framed->update_skill(std::move(skill));
    return framed;
}

// This overload leaves the skill with the caller, while the next one hands ownership to the box.
std::unique_ptr<SkillDescriptionBox> SkillGlob::get_description_box(Skill& skill) const {
    auto box = std::make_unique<SkillDescriptionBox>();
    box->update_skill(skill);
    return box;
}

std::unique_ptr<SkillDescriptionBox> SkillGlob::get_description_box(std::unique_ptr<Skill> skill) const {
    auto box = std::make_unique<SkillDescriptionBox>();
    box->update_skill(std::move(skill));
    return box;
}

std::unique_ptr<Skill> SkillGlob::get_skill_from_key(const std::string& key, eng::Node* owner) const {
    SkillDefPtr def = get_skill_def_from_key(key);
    return def ? std::make_unique<Skill>(std::move(def), owner) : nullptr;
}

// A missing skill is logged as a warning here, where get_skill_from_key logs an error; both return
// null.
std::unique_ptr<Skill> SkillGlob::find_skill_from_key(const std::string& key, eng::Node* owner) const {
    SkillDefPtr def = find_skill_def_from_key(key);
    if (!def) {
        Log.warning(eng::strf("no library holds the skill '%s'; it is skipped", key.c_str()));
        return nullptr;
    }
    return std::make_unique<Skill>(std::move(def), owner);
}

std::unique_ptr<Skill> SkillGlob::random_skill_from(int library_index, eng::Node* owner) const {
    SkillDefPtr def = random_skill_def_from(library_index);
    return def ? std::make_unique<Skill>(std::move(def), owner) : nullptr;
}

// An unknown index is ignored rather than added. Replacing the entry destroys the old library, so
// pointers from get_skill_library_for must be fetched again. The name-to-index map is not rebuilt
// and relies on the display name staying the same.
void SkillGlob::reload_library(int library_index) {
    if (!get_skill_library_for(library_index)) return;
    skill_libraries_[library_index] = std::make_unique<SkillLibrary>(library_index);
}

void SkillGlob::export_all_to_json() { SkillDefSerializer::export_all_libraries(); }

}  // namespace quib
