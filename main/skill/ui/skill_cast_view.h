#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "engine/core/object.h"

namespace quib {

class Skill;
class SkillDeck;

// Shows the cast label over every unit that casts: one view for the whole scene, hearing each skill
// deck that enters the tree.
class SkillCastView : public eng::Node {
public:
    static constexpr std::string_view NodeName = "SkillCastView";

    SkillCastView();
    std::string get_class_name() const override { return std::string(NodeName); }

    // The label goes under the caster's map-space tracker, so it follows and sorts with the unit.
    static void show_cast_label(const SkillDeck& deck, const Skill& skill);

    void _enter_tree() override;

private:
    void watch(eng::Node* node);

    // Decks heard, by id; freed ones are dropped as new decks come.
    std::set<eng::ObjectId> decks_;
};

}  // namespace quib
