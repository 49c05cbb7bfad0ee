/*
 * Runs the life of a claim on a map task: try_claim records the unit, on_unit_arrived starts the
 * work, complete announces success and passes on to release, which drops the claim and starts the
 * cooldown. With a dialogue set, arrival also plays a bark whose end completes the task; without
 * one, a caller has to complete or release it. Claims are weak references in one list, which is
 * purged of freed units before it is read. Signal handlers may change that list, so claims are
 * checked again after the started and completed signals.
 */
#include "main/props/task_prop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene_tree.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_def.h"
#include "main/dialogue/dialogue_handle.h"
#include "main/dialogue/dialogue_options.h"
#include "main/props/prop_glob.h"
#include "main/rng/rng_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

const eng::ClassInfo& TaskProp::static_class_info() {
    // Built on the first call and kept for the rest of the run. The strings are the property
    // names, and the defaults given here should agree with the member initialisers in the header.
    static const eng::ClassInfo& info =
        eng::ClassBuilder<TaskProp>::make("TaskProp", [](eng::ClassBuilder<TaskProp>& c) {
            c.field("task_id", &TaskProp::task_id)
                .property("is_enabled", &TaskProp::get_is_enabled, &TaskProp::set_is_enabled, true)
                .field("task_tags", &TaskProp::task_tags)
                .field("priority", &TaskProp::priority, 0)
                .field("capacity", &TaskProp::capacity, 1)
                .property(
                    "interact_point", [](const TaskProp& p) { return eng::ref_to_variant(p.interact_point); },
                    [](TaskProp& p, eng::Variant node) {
                        p.interact_point = eng::ref_from_variant<eng::Node2D>(node);
                    })
                .field("facing", &TaskProp::facing, UnitFacing::RIGHT)
                .field("post_cooldown", &TaskProp::post_cooldown, 0.0)
                .field("max_assignment_range", &TaskProp::max_assignment_range, 0.0)
                .field("dialogue_id", &TaskProp::dialogue_id)
                .field("bark_prefix", &TaskProp::bark_prefix, eng::StringName("idle_"))
                .base<eng::Node2D>();
        });
    return info;
}

// Without a scene tree the clock reads 0, so a prop that never cooled down still counts as ready:
// 0 < 0 is false.
uint64_t TaskProp::now_msec() {
    const eng::SceneTree* tree = eng::SceneTree::current();
    return tree ? tree->get_ticks_msec() : 0;
}

void TaskProp::set_is_enabled(bool enabled) {
    if (enabled == is_enabled_) return;
    is_enabled_ = enabled;
    // This only asks: the claims stay in the list until something releases them.
    if (!enabled && !claimants().empty()) request_interrupt();
}

eng::Vector2 TaskProp::get_interact_position() const {
    const eng::Node2D* point = interact_point.get();
    return point ? point->get_global_position() : get_global_position();
}

bool TaskProp::is_on_cooldown() const { return now_msec() < cooldown_end_msec_; }

// Takes seconds and stores an end time in milliseconds: 1.5 started at tick 10000 ends at 11500,
// and at 11500 the prop is ready again. Zero or less leaves a running cooldown untouched, while a
// positive duration replaces it, even with an earlier end.
void TaskProp::start_cooldown(double duration) {
    if (duration <= 0.0) return;
    cooldown_end_msec_ = now_msec() + static_cast<uint64_t>(duration * 1000.0);
}

// Const, with claimants_ mutable, so that the const queries can purge the list before they count
// or search it.
void TaskProp::drop_freed_claimants() const {
    std::erase_if(claimants_, [](const eng::WeakRef<UnitRoot>& ref) { return ref.get() == nullptr; });
}

// The result is a separate list, so a caller can release units while looping over it.
std::vector<UnitRoot*> TaskProp::claimants() const {
    drop_freed_claimants();
    std::vector<UnitRoot*> out;
    for (const auto& ref : claimants_) out.push_back(ref.get());
    return out;
}

bool TaskProp::has_capacity() const {
    drop_freed_claimants();
    // With capacity 1 and one live claim, 1 < 1 fails and the prop is full; a capacity of 0 takes
    // no claims at all.
    return static_cast<int>(claimants_.size()) < capacity;
}

bool TaskProp::is_claimed_by(const UnitRoot* unit) const {
    if (!unit) return false;
    drop_freed_claimants();
    return std::any_of(claimants_.begin(), claimants_.end(),
                       [unit](const eng::WeakRef<UnitRoot>& ref) { return ref.get() == unit; });
}

bool TaskProp::is_available_for(const UnitRoot* unit) const {
    // A null unit asks about the prop in general: it counts as not claiming and skips the range
    // test below. A unit exactly at max_assignment_range still passes.
    if (!is_enabled_ || is_on_cooldown() || !has_capacity() || is_claimed_by(unit)) return false;
    if (max_assignment_range > 0.0 && unit &&
        unit->get_global_position().distance_to(get_interact_position()) > max_assignment_range)
        return false;
    return true;
}

bool TaskProp::try_claim(UnitRoot* unit) {
    if (!unit || !is_available_for(unit)) return false;
    // Recorded before the signal, so handlers of task_claimed already see the unit as a claimant.
    claimants_.emplace_back(unit);
    task_claimed.emit(this, unit);
    return true;
}

void TaskProp::on_unit_arrived(UnitRoot* unit) {
    if (!is_claimed_by(unit)) return;
    // A task_started handler may free the unit or end its claim, so both are tested again before
    // the bark uses the unit.
    eng::WeakRef<UnitRoot> guard(unit);
    task_started.emit(this, unit);
    if (!dialogue_id.empty() && guard.get() && is_claimed_by(unit)) play_bark(unit);
}

// Every way out that starts no dialogue completes the task at once. Otherwise no finished signal
// would ever come and the unit would keep its claim.
void TaskProp::play_bark(UnitRoot* unit) {
    DiaGlob& dia = DiaGlob::get();
    if (!DiaGlob::has_dialogue(dialogue_id.str())) {
        PropGlob::Log.warning(
            eng::strf("TaskProp '%s': dialogue_id '%s' not registered in DiaGlob.DialoguePaths",
                      task_id.c_str(), dialogue_id.c_str()));
        complete(unit);
        return;
    }
    const std::shared_ptr<const DialogueDef> def = dia.get_def(dialogue_id.str());
    if (!def) {
        complete(unit);
        return;
    }
    const std::vector<eng::StringName> titles = def->get_titles_with_prefix(bark_prefix.str());
    if (titles.empty()) {
        PropGlob::Log.warning(eng::strf("TaskProp '%s': dialogue '%s' has no titles with prefix '%s'",
                                        task_id.c_str(), dialogue_id.c_str(), bark_prefix.c_str()));
        complete(unit);
        return;
    }
    DialogueOptions options;
    // The empty check above guarantees that there is a title to pick before the result is
    // dereferenced.
    options.title = *RNGGlob::get().pick_random(titles, RNGGlob::Category::FLAVOR);
    options.blocking = false;
    options.compact = true;
    const UnitInfo* info = unit->get_unit_info();
    // The speaker is keyed by display name, or by node name when the unit has no info or a blank
    // display name.
    const std::string speaker = info && !info->display_name.empty() ? info->display_name : unit->get_name();
    options.speakers[eng::StringName(speaker)] = eng::WeakRef<eng::Node>(unit);
    const std::shared_ptr<DialogueHandle> handle = dia.start_id(dialogue_id.str(), options);
    if (!handle) {
        complete(unit);
        return;
    }
    // The unit can be freed while the bark plays, so the callback holds it weakly. If its claim is
    // gone by then, complete does nothing.
    eng::WeakRef<UnitRoot> who(unit);
    handle->finished.connect(this, [this, who](DialogueHandle*) {
        if (UnitRoot* still = who.get()) complete(still);
    });
}

void TaskProp::complete(UnitRoot* unit) {
    if (!is_claimed_by(unit)) return;
    // Handlers run while the claim is still held. If one of them releases the unit, the release
    // below finds no claim and doesn't signal a second time.
    task_completed.emit(this, unit);
    release(unit);
}

void TaskProp::release(UnitRoot* unit) {
    if (!is_claimed_by(unit)) return;
    // The claim goes before the signal, so handlers see the place as free; the cooldown starts
    // only after they return. It covers the whole prop: with capacity 2, one unit leaving blocks
    // new claims while the other works on.
    std::erase_if(claimants_, [unit](const eng::WeakRef<UnitRoot>& ref) { return ref.get() == unit; });
    task_released.emit(this, unit);
    start_cooldown(post_cooldown);
}

// One shared tag is enough, but a prop without tags matches nothing, not even an empty request.
bool TaskProp::matches_tags(const std::vector<eng::StringName>& tags) const {
    if (task_tags.empty()) return false;
    return std::any_of(tags.begin(), tags.end(), [this](const eng::StringName& tag) {
        return std::find(task_tags.begin(), task_tags.end(), tag) != task_tags.end();
    });
}

void TaskProp::release_everywhere(const std::vector<eng::WeakRef<eng::Node>>& props, UnitRoot* unit) {
    if (!unit) return;
    for (const auto& ref : props) {
        // Freed references and other node types cast to null and are skipped. Props the unit
        // hasn't claimed ignore the call, so the full list of a map's props can be passed.
        if (auto* prop = dynamic_cast<TaskProp*>(ref.get())) prop->release(unit);
    }
}

}  // namespace quib
