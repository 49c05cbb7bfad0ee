#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "main/ui/spare_nodes.h"

namespace quib {

class Skill;
class SkillCastedUi;
class SkillDeck;

// Shows the cast label over every unit that casts: one view for the whole scene, hearing each skill
// deck that enters the tree.
class SkillCastView : public eng::Node {
public:
    static constexpr std::string_view NodeName = "SkillCastView";

    SkillCastView();
    ~SkillCastView() override;
    std::string get_class_name() const override { return std::string(NodeName); }

    // Spent cast labels kept hidden to show again; several show at once when casts follow each other.
    static constexpr size_t SparedLabelsMax = 16;

    // The label goes under the caster's map-space tracker, so it follows and sorts with the unit.
    void show_cast_label(const SkillDeck& deck, const Skill& skill);
    // How many spent labels wait to be shown again.
    size_t spared_labels() const { return idle_labels_.size(); }

    void _enter_tree() override;

private:
    void watch(eng::Node* node);
    void label_done(SkillCastedUi& label);

    // Decks heard, by id; freed ones are dropped as new decks come.
    std::set<eng::ObjectId> decks_;
    IdleNodes<SkillCastedUi, SparedLabelsMax> idle_labels_;
};

}  // namespace quib
