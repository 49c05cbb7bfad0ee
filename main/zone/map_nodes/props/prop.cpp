/*
 * Dresses and animates grove trees, and moves hand-placed skeleton sprites from their holder into
 * the surrounding map space. A GroveTree prepares its sprite in _ready, while PropHolder puts its
 * work off with a deferred call and then goes through its child props. The two share the weak
 * marrow reference, which names the sprite to use and may be empty. Random choices are drawn from
 * the engine's global generator.
 */
#include "main/zone/map_nodes/props/prop.h"

#include <cmath>
#include <string>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeletal_sprite.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/skin.h"
#include "engine/core/object_ref.h"
#include "engine/core/random.h"
#include "engine/core/variant.h"
#include "engine/scene/tool_mode.h"
#include "main/zone/map/map_nodes.h"

namespace quib {

namespace {

// Sway speeds differ a little from tree to tree.
double sway_time_scale(eng::RandomNumberGenerator& rng) {
    // The lower limit keeps log away from zero. It also bounds the result: the square root is at
    // most about 7.43, so the scale stays between about 0.63 and 1.37 and never turns negative.
    const double u1 = std::max(rng.randf(), 1e-12), u2 = rng.randf();
    // This is the Box-Muller transform, giving a normal distribution around 1 with a deviation of
    // 0.05. For u1 = 0.6065 and u2 = 0 the root is 1 and the scale 1.05.
    return 1.0 + 0.05 * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
}

void loop_from_random_point(eng::AnimationState& state, int track, const std::string& name,
                            eng::RandomNumberGenerator& rng) {
    eng::TrackEntryRef entry = state.set_animation(track, name, true);
    if (!entry) return;
    // A random start within the loop keeps trees with the same animation from moving in step.
    entry->set_track_time(rng.randf() * entry->get_duration());
    entry->set_time_scale(sway_time_scale(rng));
}

}  // namespace

const eng::ClassInfo& Prop::static_class_info() {
    static const eng::ClassInfo& info = eng::ClassBuilder<Prop>::make("Prop", [](eng::ClassBuilder<Prop>& c) {
        c.field("is_marrow", &Prop::is_marrow, true)
            .property(
                "marrow", [](const Prop& p) { return eng::ref_to_variant(p.marrow); },
                [](Prop& p, eng::Variant v) { p.marrow = eng::ref_from_variant<eng::SkeletalSprite>(v); })
            .base<eng::Node2D>();
    });
    return info;
}

const eng::ClassInfo& GroveTree::static_class_info() {
    static const eng::ClassInfo& info = eng::ClassBuilder<GroveTree>::make(
        "GroveTree", [](eng::ClassBuilder<GroveTree>& c) { c.base<Prop>(); });
    return info;
}

void GroveTree::_ready() {
    eng::SkeletalSprite* sprite = marrow.get();
    // An unset or expired reference falls back to a sprite among the tree's children.
    if (!sprite) sprite = first_child_of<eng::SkeletalSprite>();
    if (!sprite || !sprite->get_skeleton_data()) return;
    const eng::SkeletonData& data = *sprite->get_skeleton_data();
    eng::RandomNumberGenerator& rng = eng::global_rng();
    auto skin = std::make_shared<eng::Skin>("branches");
    auto add = [&](const std::string& name) {
        // Part names the skeleton does not have are left out, so a tree may lack some of them.
        if (eng::SkinRef part = data.find_skin(name)) skin->add_skin(*part);
    };
    // Each branch draws one of three variants, such as "back2" or "left1". The loop below adds a
    // fixed part, such as "t1", plus one of its two variants, "t1_1" or "t1_2".
    for (std::string_view branch : Branches) add(std::string(branch) + std::to_string(rng.randi_range(1, 3)));
    for (int n = 1; n <= 4; ++n) {
        add("t" + std::to_string(n));
        add("t" + std::to_string(n) + "_" + std::to_string(rng.randi_range(1, 2)));
    }
    sprite->set_skin(skin);
    // The reset follows set_skin so that the setup pose is taken with the new parts in place.
    sprite->set_to_setup_pose();
    eng::AnimationState* state = sprite->get_animation_state();
    if (!state) return;
    // Whatever branches were drawn, each sways with its first variant.
    for (size_t i = 0; i < Branches.size(); ++i)
        loop_from_random_point(*state, int(i), std::string(Branches[i]) + "1", rng);
    // The branches use tracks 0 to 3, so "blow" gets track 4 and plays alongside them without
    // replacing one.
    loop_from_random_point(*state, int(Branches.size()), "blow", rng);
}

void PropHolder::_ready() {
    // hand_over changes the parent's children, so it waits until the tree is no longer in the
    // middle of its ready calls.
    call_deferred([this] { hand_over(); });
}

void PropHolder::hand_over() {
    auto* space = dynamic_cast<MapSpace*>(get_parent());
    // Under any other kind of parent the holder keeps its props and stays.
    if (!space) return;
    const bool editing = eng::ToolMode::is_active();
    for (eng::Node* child : get_children()) {
        auto* prop = dynamic_cast<Prop*>(child);
        if (!prop || !prop->is_marrow) continue;
        eng::SkeletalSprite* sprite = prop->marrow.get();
        if (!sprite) continue;
        if (editing) {
            // The edited scene keeps the prop where it was placed; a shown copy sorts among the units.
            auto copy = std::make_unique<eng::Node2D>();
            copy->set_name(prop->get_name() + "Shown");
            eng::Node2D* shown = static_cast<eng::Node2D*>(space->add_child(std::move(copy)));
            // The global transform is set after add_child because it is worked out relative to the
            // new parent.
            shown->set_global_transform(prop->get_global_transform());
            auto* sprite_copy = shown->create_child<eng::SkeletalSprite>();
            sprite_copy->set_figure(sprite->get_figure());
            // The sprite's local transform is enough here, since the copy's parent already stands
            // where the prop does.
            sprite_copy->set_transform(sprite->get_transform());
            prop->set_visible(false);
        } else {
            sprite->reparent(space, true);
        }
    }
    // Whatever is still under the holder is freed with it, so the sprites have to be moved out
    // first. While editing, the holder stays because it still owns the placed props.
    if (!editing) queue_free();
}

}  // namespace quib
