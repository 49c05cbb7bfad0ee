#include "main/unit/controller/nav_arrow.h"

#include <memory>

#include "engine/physics/collision_shape_2d.h"
#include "engine/render/canvas.h"
#include "main/zone/map/map_nodes.h"

namespace quib {

namespace {

const eng::Color ArrowColor{1.0, 0.86, 0.35, 1.0};
const eng::Color ArrowRingColor{1.0, 0.95, 0.7, 1.0};

}  // namespace

void NavArrow::_process(double delta) {
    elapsed += delta;
    queue_redraw();
    if (elapsed < AnimationLength || is_queued_for_deletion()) return;
    animation_completed.emit();
    queue_free();
}

void NavArrow::_draw(eng::Canvas& canvas) {
    const double t = eng::clamp(elapsed / AnimationLength, 0.0, 1.0);
    // Drops onto the point in the first third, then fades out while its ring widens.
    const double drop = DropHeight * (1.0 - eng::clamp(t * 3.0, 0.0, 1.0));
    const double fade = 1.0 - eng::clamp((t - 0.33) / 0.67, 0.0, 1.0);
    eng::Color body = ArrowColor;
    body.a = fade;
    eng::Color ring = ArrowRingColor;
    ring.a = fade * 0.8;
    canvas.draw_circle({0.0, 0.0}, 4.0 + 8.0 * t, ring, false, 1.5);
    const double top = -drop - 14.0;
    canvas.draw_colored_polygon({{-6.0, top}, {6.0, top}, {0.0, -drop}}, body);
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
    arrow->animation_completed.connect(raw, [raw] { raw->queue_free(); });
    return body;
}

void NavArrowBody::map_space_entered(MapSpace* map_space) {
    move_arrow_into(eng::WeakRef<MapSpace>(map_space));
}

void NavArrowBody::map_space_exited(MapSpace*) {}

eng::Task<void> NavArrowBody::move_arrow_into(eng::WeakRef<MapSpace> map_space) {
    co_await eng::next_frame();
    if (is_map_space_selected) co_return;
    MapSpace* space = map_space.get();
    NavArrow* arrow = nav_arrow.get();
    if (!space || !arrow) co_return;
    is_map_space_selected = true;
    arrow->reparent(space);
}

}  // namespace quib
