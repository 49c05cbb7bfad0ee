/*
 * Listens to skill decks and puts a cast label over the unit whose deck reports a cast. `watch`
 * connects each deck once, and its signal leads to `show_cast_label`, which reuses an idle label
 * where it can and builds a new one otherwise. A label that finishes comes back through
 * `label_done` into the idle store, ready for a later cast.
 */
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
    // Pruning here keeps the set from growing with the ids of freed decks; it runs only when a new
    // deck is about to be added.
    std::erase_if(decks_, [](eng::ObjectId id) { return eng::object_from_id(id) == nullptr; });
    decks_.insert(deck->get_instance_id());
    eng::WeakRef<SkillDeck> heard(deck);
    deck->skill_cast.connect(this, [this, heard](Skill* skill) {
        if (const SkillDeck* d = heard.get(); d && skill) show_cast_label(*d, *skill);
    });
}

// `kept` has to be set while `done` is being handled, because the label reads it afterwards to
// choose between hiding and freeing itself.
void SkillCastView::label_done(SkillCastedUi& label) {
    label.kept = true;
    idle_labels_.keep(label);
}

// A deck without a unit root, or a root without a tracker, shows no label.
void SkillCastView::show_cast_label(const SkillDeck& deck, const Skill& skill) {
    UnitRoot* root = deck.unit_root.get();
    UnitMapSpaceTracker* tracker = root ? root->get_map_space_tracker() : nullptr;
    if (!tracker) return;
    // One idle over this caster first, then one over another (moved here); one that showed this skill
    // keeps its icon.
    auto same_skill = [&](const SkillCastedUi& idle) { return idle.skill == skill.skill_def; };
    SkillCastedUi* label = idle_labels_.take(tracker, same_skill);
    if (!label) {
        label = idle_labels_.take_any(same_skill);
        if (label) label->reparent(tracker, false);
    }
    if (label) {
        // Skill and height go in before `restart`, which reads both to choose the icon and place
        // the label.
        label->skill = skill.skill_def;
        label->height = tracker->model_height();
        label->restart();
        return;
    }
    // Everything is set before `add_child`, since entering the tree readies the label and that
    // starts its animation.
    auto made = std::make_unique<SkillCastedUi>();
    made->done.connect(this, [this, shown = eng::WeakRef<SkillCastedUi>(made.get())] {
        if (SkillCastedUi* l = shown.get()) label_done(*l);
    });
    made->skill = skill.skill_def;
    made->height = tracker->model_height();
    tracker->add_child(std::move(made));
}

}  // namespace quib
