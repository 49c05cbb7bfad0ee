#include "main/skill/ui/skill_cast_view.h"

#include <memory>

#include "main/glob.h"
#include "main/skill/skill.h"
#include "main/skill/ui/skill_casted_ui.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

SkillCastView::SkillCastView() { set_name(std::string(NodeName)); }

SkillCastView::~SkillCastView() = default;

void SkillCastView::_enter_tree() {
    Glob::watch_nodes_in_tree(*this, [this](eng::Node* node) { watch(node); });
}

void SkillCastView::watch(eng::Node* node) {
    auto* deck = dynamic_cast<SkillDeck*>(node);
    // A unit moved to another parent enters again; it keeps the one hearing it has.
    if (!deck || decks_.contains(deck->get_instance_id())) return;
    std::erase_if(decks_, [](eng::ObjectId id) { return eng::object_from_id(id) == nullptr; });
    decks_.insert(deck->get_instance_id());
    eng::WeakRef<SkillDeck> heard(deck);
    deck->skill_cast.connect(this, [this, heard](Skill* skill) {
        if (const SkillDeck* d = heard.get(); d && skill) show_cast_label(*d, *skill);
    });
}

void SkillCastView::show_cast_label(const SkillDeck& deck, const Skill& skill) {
    UnitRoot* root = deck.unit_root.get();
    UnitMapSpaceTracker* tracker = root ? root->get_map_space_tracker() : nullptr;
    if (!tracker) return;
    // One that showed this skill keeps its icon.
    std::unique_ptr<SkillCastedUi> label =
        spared_labels_.take([&](const SkillCastedUi& spare) { return spare.skill == skill.skill_def; });
    if (!label) {
        label = std::make_unique<SkillCastedUi>();
        decltype(spared_labels_)::hook(*label, *this, &SkillCastView::spared_labels_);
    }
    const bool spared = label->is_node_ready();
    label->skill = skill.skill_def;
    label->height = tracker->model_height();
    auto* shown = static_cast<SkillCastedUi*>(tracker->add_child(std::move(label)));
    if (spared) shown->restart();
}

}  // namespace quib
