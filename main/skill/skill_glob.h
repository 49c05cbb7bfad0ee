#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "main/glob.h"
#include "main/job/job_glob.h"
#include "main/skill/skill_def.h"
#include "main/skill/skill_library.h"

namespace eng {
class Node;
class Texture;
}  // namespace eng

namespace quib {

class Skill;
class FramedSkill;
class SkillDescriptionBox;

// The skill subsystem's facade: the ten libraries, skill keys, lookups and the seen-skills record.
class SkillGlob {
public:
    static constexpr LogTag Log{"[Skill]"};
    // Indexes 0 to 5 are the jobs' numbers (a hero's job number is its job library); these follow.
    static constexpr int JobCount = JobGlob::JOB_COUNT;
    static_assert(JobCount == static_cast<int>(JobGlob::Job::REAPER) + 1,
                  "every job has its own library, numbered as the job");
    static constexpr int BaseSkillIndex = JobCount;
    static_assert(BaseSkillIndex == 6, "the library files number Base after the six jobs");
    static constexpr int MonsterSkillIndex = BaseSkillIndex + 1;
    static constexpr int ExtraSkillIndex = MonsterSkillIndex + 1;
    static constexpr int ChiefSkillIndex = ExtraSkillIndex + 1;
    // Load and export order: Reaper before Ranger.
    static constexpr std::array<int, 10> LibraryIndexes{0, 1, 2, 3, 5, 4, 6, 7, 8, 9};
    static constexpr int StartingSkillCount = 3;
    static constexpr std::array<std::string_view, 9> StartingSkillPool{
        "pierce", "float", "sting", "choke", "strike", "stab", "shove", "smash", "punch"};
    static constexpr const char* ImageFolder = "assets/skill/images/";
    static constexpr const char* PlaceholderImage = "assets/skill/images/placeholder/placeholder.png";
    static constexpr const char* FramedSkillScene = "main/skill/ui/framed_skill";
    static constexpr const char* DescriptionBoxScene = "main/skill/description/skill_description_box";

    // Library index, then skill name.
    using SeenSkills = std::map<int, std::map<std::string, bool>>;

    struct SkillRef {
        int library_index = -1;
        std::string skill_name;
    };

    // Loads every library on first use.
    static SkillGlob& get();

    // "bandit|backstab", "base|pierce".
    static std::string make_skill_key(int library_index, const std::string& skill_name);
    // The library's display name in lower case with blanks as "_": the folder of its images.
    static std::string library_folder_name(int library_index);

    // Nothing for a key without "|" or whose first part names no library.
    std::optional<SkillRef> parse_skill_key(const std::string& key) const;

    // Safe lookups for names that come from saves, the wire or the console: none when unknown.
    SkillDefPtr find_skill_def(int library_index, const std::string& skill_name) const;
    SkillDefPtr find_skill_def_from_key(const std::string& key) const;
    // Lookups of names the game itself holds: an unknown one fails the developer check.
    SkillDefPtr get_skill_def(int library_index, const std::string& skill_name) const;
    SkillDefPtr get_skill_def_from_key(const std::string& key) const;

    // None for an index outside the ten.
    const SkillLibrary* get_skill_library_for(int library_index) const;
    // Picked with the cosmetic generator; serves previews only. None from an empty library.
    SkillDefPtr random_skill_def_from(int library_index) const;

    void mark_seen(int library_index, const std::string& skill_name);
    bool is_seen(int library_index, const std::string& skill_name) const;
    // The record lives in the skill system; the save slot keeps its own deep copy of it. Without a
    // skill system nothing is seen and nothing is kept.
    const SeenSkills& get_seen_skills() const;
    void set_seen_skills(const SeenSkills& seen);

    // The skill's image, or the placeholder when it has none.
    std::string get_skill_image_path(const SkillDef& def) const;
    std::shared_ptr<eng::Texture> get_skill_image(const Skill& skill) const;

    // New run-time skills owned by `owner` (a unit hub, a chief card, or none for a display copy).
    // Names the game holds: an unknown one fails the developer check and gives none.
    std::unique_ptr<Skill> get_skill(int library_index, const std::string& skill_name,
                                     eng::Node* owner = nullptr) const;
    std::unique_ptr<Skill> get_skill_from_key(const std::string& key, eng::Node* owner = nullptr) const;
    // Keys from saves or the wire: one no library holds gives none and a warning naming it.
    std::unique_ptr<Skill> find_skill_from_key(const std::string& key, eng::Node* owner = nullptr) const;
    // Picked with the cosmetic generator; serves previews only. None from an empty library.
    std::unique_ptr<Skill> random_skill_from(int library_index, eng::Node* owner = nullptr) const;

    // A new framed icon holding a new owner-less instance of the skill; none for a name no library holds.
    std::unique_ptr<FramedSkill> get_framed_skill(int library_index, const std::string& skill_name) const;
    // A new description box for the skill; one outside the tree becomes the box's own.
    std::unique_ptr<SkillDescriptionBox> get_description_box(Skill& skill) const;
    std::unique_ptr<SkillDescriptionBox> get_description_box(std::unique_ptr<Skill> skill) const;

    // Replaces one library with a freshly loaded one; old definitions live on in their holders.
    void reload_library(int library_index);
    void export_all_to_json();

    GlobSignal<int, std::string> skill_seen;
    // The skill facade offers the console nothing of its own.
    DebugCommands DEBUG_COMMANDS;

private:
    SkillGlob();

    std::map<int, std::unique_ptr<SkillLibrary>> skill_libraries_;
    std::map<std::string, int> key_to_library_index_;
};

}  // namespace quib
