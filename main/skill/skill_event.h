#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "main/skill/skill_def.h"

namespace quib {

class Skill;
class SkillSubEvent;

// One hit of a cast: its sub-events in order, each taking its share of the points.
class SkillEvent : public eng::Node {
public:
    SkillEvent(std::shared_ptr<const SkillEventDef> def, const std::string& node_name);
    std::string get_class_name() const override { return "SkillEvent"; }

    // The points left unconverted after the last sub-event.
    double on_hit(Skill& skill, double points_unused);

    std::shared_ptr<const SkillEventDef> event_def;
    // Children of this node, in definition order.
    std::vector<SkillSubEvent*> sub_events;
    bool debug_on = false;
};

}  // namespace quib
