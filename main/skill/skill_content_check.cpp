/*
 * Checks a skill library against the content rules and returns every breach as a line of text, so
 * an empty list means the library passes. check_library() tests names and basic fields itself,
 * then hands each skill to the timing, budget and event checks. They all write to one shared list
 * through a Problems object that adds the library and skill name. A failed rule does not stop the
 * others, so one run shows all the trouble in a library.
 */
#include "main/skill/skill_content_check.h"

#include <cctype>
#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "main/skill/skill_defs.h"
#include "main/skill/skill_glob.h"
#include "main/skill/skill_library.h"

namespace quib {

namespace {

// This tolerance serves two uses: in on_grid() it is a fraction of a step, in the range checks it
// is in the value's own unit.
constexpr double Epsilon = 1e-6;

bool on_grid(double value, double step, double from = 0.0) {
    const double steps = (value - from) / step;
    return std::abs(steps - std::round(steps)) < Epsilon;
}

bool is_job_library(int index) { return index >= 0 && index < SkillGlob::JobCount; }

// Holds a reference to the caller's list, so it must not outlive that list. check_library() makes
// one for each skill.
class Problems {
public:
    Problems(std::vector<std::string>& out, const SkillLibrary& library, const SkillDef& def)
        : out_(out), prefix_(library.display_name + " " + def.skill_name + ": ") {}
    void add(const std::string& text) { out_.push_back(prefix_ + text); }

private:
    std::vector<std::string>& out_;
    std::string prefix_;
};

// The cooldown rule depends on the library: none for base skills, a narrow grid for jobs, a wider
// one for the rest. The overcast rule is the same for all of them.
void check_timing(const SkillLibrary& library, const SkillDef& def, Problems& p) {
    const int index = library.library_index;
    if (index == SkillGlob::BaseSkillIndex) {
        if (def.cooldown != 0.0) p.add("base skills have no cooldown");
    } else if (is_job_library(index)) {
        if (def.cooldown < SkillContentCheck::JobCooldownMin - Epsilon ||
            def.cooldown > SkillContentCheck::JobCooldownMax + Epsilon ||
            !on_grid(def.cooldown, SkillContentCheck::JobCooldownStep, SkillContentCheck::JobCooldownMin)) {
            // The limits are spelled out in the message text, here and in the messages below, so a
            // changed constant needs its message changed too.
            p.add(eng::strf("job cooldown %g is off the 6 to 12 grid of 1.5", def.cooldown));
        }
    } else if (def.cooldown > SkillContentCheck::CooldownLimit + Epsilon ||
               !on_grid(def.cooldown, SkillContentCheck::OtherCooldownStep)) {
        p.add(eng::strf("cooldown %g is off the 0.5 grid or above 15", def.cooldown));
    }
    if (def.overcast > SkillContentCheck::OvercastLimit + Epsilon ||
        !on_grid(def.overcast, SkillContentCheck::OvercastStep)) {
        p.add(eng::strf("overcast %g is off the 0.5 grid or above 10", def.overcast));
    }
}

void check_budget(const SkillLibrary& library, const SkillDef& def, Problems& p) {
    // Chief cards may carry their own base; every other skill spends its library's.
    if (library.library_index == SkillGlob::ChiefSkillIndex) return;
    // Cooldown and overcast buy extra points. With a base of 10, ratios of 0.5 and 1, a cooldown
    // of 8 and an overcast of 2, the budget is 10 + 4 + 2 = 16; 16.005 would pass and 16.02 would
    // not.
    const double expected = SkillDefs::library_base_weight(library.library_index) +
                            SkillDefs::CooldownWeightRatio * def.cooldown +
                            SkillDefs::OvercastWeightRatio * def.overcast;
    if (std::abs(def.power_points - expected) > 0.01) {
        p.add(eng::strf("power points %.2f, the library's budget gives %.2f", def.power_points, expected));
    }
}

void check_events(const SkillDef& def, Problems& p) {
    // A passive skill is never cast, so it may have no events.
    if (def.cast_type != SkillCast::PASSIVE && def.events.empty()) p.add("a castable skill needs an event");
    double event_sum = 0.0;
    for (size_t i = 0; i < def.events.size(); ++i) {
        const auto& event = *def.events[i];
        event_sum += event.balance_weight;
        // Zero lies on the grid, so the lower bound is what demands at least one step of weight.
        if (event.balance_weight < SkillContentCheck::WeightStep - Epsilon ||
            !on_grid(event.balance_weight, SkillContentCheck::WeightStep)) {
            // Events are counted from 0 in these messages, while Skill names its event nodes from
            // 1: event 0 here is the node ending in Event1.
            p.add(eng::strf("event %zu weight %g is off the 0.05 grid", i, event.balance_weight));
        }
        // Weights add up at two levels: the sub-events within each event, and the events within
        // the skill. Events of 0.3 and 0.7 pass only if the sub-events of each also reach 1.
        const double sum = SkillDefs::non_visual_weight_sum(event);
        if (std::abs(sum - 1.0) > SkillDefs::WeightSumTolerance) {
            p.add(eng::strf("event %zu: non-visual sub-event weights sum to %g, expected 1.0", i, sum));
        }
        for (size_t s = 0; s < event.sub_events.size(); ++s) {
            const auto& sub = *event.sub_events[s];
            if (SkillDefs::is_visual_only_sub_event(sub.event_type)) {
                // The budget report sums every kind, so camera moves weigh nothing.
                if (sub.balance_weight != 0.0)
                    p.add(eng::strf("event %zu sub-event %zu: camera weight must be 0", i, s));
            } else if (sub.balance_weight < SkillContentCheck::WeightStep - Epsilon ||
                       !on_grid(sub.balance_weight, SkillContentCheck::WeightStep)) {
                p.add(eng::strf("event %zu sub-event %zu weight %g is off the 0.05 grid", i, s,
                                sub.balance_weight));
            }
        }
    }
    // Without events the sum is 0, which would add a second, misleading report to the one for the
    // missing event.
    if (!def.events.empty() && std::abs(event_sum - 1.0) > SkillDefs::WeightSumTolerance) {
        p.add(eng::strf("event weights sum to %g, expected 1.0", event_sum));
    }
}

}  // namespace

std::vector<std::string> SkillContentCheck::check_library(const SkillLibrary& library) {
    std::vector<std::string> out;
    if (library.skill_defs.empty()) out.push_back(library.display_name + ": the library holds no skills");
    std::set<std::string> names;
    for (const auto& def : library.skill_defs) {
        Problems p(out, library, *def);
        // The first skill with a name passes; each later one that repeats it is reported.
        if (!names.insert(def->skill_name).second) p.add("the name is taken twice");
        for (char c : def->skill_name) {
            if (!(std::islower(static_cast<unsigned char>(c)) ||
                  std::isdigit(static_cast<unsigned char>(c)) || c == '_' || c == '\'')) {
                p.add("names are lower case with underscores");
                // One bad character is enough, so a name is reported once however many it has.
                break;
            }
        }
        // Skill::is_base_skill() goes by the definition's library id, so a wrong one would give
        // the skill another library's treatment.
        if (def->library_id != library.library_index) p.add(eng::strf("library id %d", def->library_id));
        if (def->description.empty()) p.add("no description");
        if (def->cast_range <= 0.0) p.add("cast range must be positive");
        check_timing(library, *def, p);
        check_budget(library, *def, p);
        check_events(*def, p);
        if (library.library_index == SkillGlob::ChiefSkillIndex) {
            if (!def->has_metadata("rarity")) p.add("chief cards need a \"rarity\"");
            // The keyword test is an else branch because get_metadata() expects the key to exist.
            if (!def->has_metadata("chief_description")) {
                p.add("chief cards need a \"chief_description\"");
            } else if (def->has_metadata("exhausts") &&
                       def->get_metadata("chief_description").as_string().find("Exhaust.") ==
                           std::string::npos) {
                // The card face marks the keyword; without it the player is never told.
                p.add("an exhausting card says \"Exhaust.\" on its face");
            }
        }
    }
    return out;
}

}  // namespace quib
