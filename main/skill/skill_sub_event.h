#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "main/skill/sub_event_defs.h"

namespace quib {

class Skill;
class SkillEvent;
class UnitRoot;

// The smallest working piece of a skill: picks its targets, converts its share of the points and
// hands the rest on.
class SkillSubEvent : public eng::Node {
public:
    struct Conversion {
        double output = 0.0;
        // In points of the whole skill.
        double leftover = 0.0;
    };

    explicit SkillSubEvent(std::shared_ptr<const SkillSubEventDef> def);
    std::string get_class_name() const override { return "SkillSubEvent"; }

    // The base gathers the targets and hands the remainder on untouched.
    virtual double on_hit(Skill& skill, double remainder);

    // This sub-event's points for the current hit: its share of the effective points plus the
    // remainder, a third of it per target when it hits a whole side.
    double points_for(const Skill& skill, double remainder) const;
    Conversion convert_points(const Skill& skill, double output_per_point, double remainder) const;
    Conversion convert_points_continuous(const Skill& skill, double output_per_point, double remainder) const;
    bool is_multi_target() const;

    eng::WeakRef<SkillEvent> skill_event;
    std::shared_ptr<const SkillSubEventDef> sub_event_def;
    Hitmask hitmask = Hitmask::SELF;
    // Rebuilt at every hit.
    std::vector<UnitRoot*> targets_to_hit;

protected:
    void gather_targets(Skill& skill);
};

// The sub-event class of a definition's kind, named after its event.
std::unique_ptr<SkillSubEvent> make_sub_event(std::shared_ptr<const SkillSubEventDef> def,
                                              const std::string& event_node_name);

}  // namespace quib
