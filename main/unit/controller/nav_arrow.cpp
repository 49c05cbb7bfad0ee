#include "main/unit/controller/nav_arrow.h"

#include <memory>

#include "engine/physics/collision_shape_2d.h"
#include "main/helper/marrow_glob.h"

namespace quib {

NavArrow::NavArrow() { set_figure_path(FigurePath); }

void NavArrow::_ready() {
    animation_completed.connect(this, &NavArrow::on_animation_completed);
    eng::AnimationState* state = get_animation_state();
    // Without its figure there is nothing to play out: go at once rather than linger unseen.
    if (!state || !state->set_animation(0, AnimationName, false)) queue_free();
}

void NavArrow::on_animation_completed(const eng::TrackEntryRef& entry, int) {
    if (!MarrowGlob::is_track_empty(entry) && !is_queued_for_deletion()) queue_free();
}

NavArrowBody::NavArrowBody() {
    set_collision_layer(NavArrowLayer);
    set_collision_mask(0);
    auto* shape = create_child<eng::CollisionShape2D>(std::make_shared<eng::CircleShape2D>(DetectionRadius));
    shape->set_name("CollisionShape2D");
}

std::unique_ptr<NavArrowBody> NavArrowBody::create() {
    auto body = std::make_unique<NavArrowBody>();
    body->set_name("NavArrowBody");
    auto* arrow = body->create_child<NavArrow>();
    arrow->set_name("NavArrow");
    body->nav_arrow = arrow;
    NavArrowBody* raw = body.get();
    // The body goes with its marker's one play, wherever the marker has moved to.
    arrow->animation_completed.connect(raw, [raw](const eng::TrackEntryRef& entry, int) {
        if (!MarrowGlob::is_track_empty(entry)) raw->queue_free();
    });
    return body;
}

void NavArrowBody::_ready() {
    // A marker that could not play (its figure is missing) leaves nothing for the body to carry.
    NavArrow* arrow = nav_arrow.get();
    if (!arrow || arrow->is_queued_for_deletion()) queue_free();
}

void NavArrowBody::map_space_entered(MapSpaceBase* map_space) {
    move_arrow_into(eng::WeakRef<MapSpaceBase>(map_space));
}

void NavArrowBody::map_space_exited(MapSpaceBase*) {}

eng::Task<void> NavArrowBody::move_arrow_into(eng::WeakRef<MapSpaceBase> map_space) {
    co_await eng::next_frame();
    if (is_map_space_selected) co_return;
    MapSpaceBase* space = map_space.get();
    NavArrow* arrow = nav_arrow.get();
    if (!space || !arrow) co_return;
    is_map_space_selected = true;
    arrow->reparent(space);
}

}  // namespace quib
