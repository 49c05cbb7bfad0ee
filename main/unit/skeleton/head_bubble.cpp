/*
 * Builds the bubble's image, works out the height it floats at, and runs the tweens that grow it
 * in and shrink it out. appear() fixes the rest position and _process then bobs around it, so
 * height has to be set before appear() is called.
 */
#include "main/unit/skeleton/head_bubble.h"

#include <cmath>
#include <numbers>

#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/render/texture.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/color_rect.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

namespace {

// The image sits centred on the bubble's origin.
constexpr double SpriteSize = 48.0;

}  // namespace

double HeadBubble::height_of(const UnitRoot* unit_root) {
    const UnitSkeleton* skeleton = unit_root ? unit_root->get_skeleton() : nullptr;
    return skeleton ? skeleton->model_height : FallbackHeight;
}

HeadBubble::HeadBubble() {
    auto sprite = std::make_unique<eng::TextureRect>();
    sprite->set_name("Sprite");
    sprite->set_size({SpriteSize, SpriteSize});
    // Moved back by half its size: the 48 pixel image starts at (-24, -24), which puts its centre
    // on the origin.
    sprite->set_position({-SpriteSize / 2, -SpriteSize / 2});
    sprite->set_texture(eng::ResourceLoader::load_as<eng::Texture>(BubbleImage));
    sprite_ = static_cast<eng::TextureRect*>(add_child(std::move(sprite)));
}

void HeadBubble::appear() {
    // Up is negative: the fallback height of 200 gives a rest position of -190. A later change of
    // height has no effect until appear() runs again.
    _base_y = -height * _HEAD_OFFSET_RATIO;
    set_position({get_position().x, _base_y});
    set_scale({0.0, 0.0});
    hide();
    create_tween()
        ->tween_property(this, &eng::Node2D::get_scale, &eng::Node2D::set_scale, eng::Vector2(1.0, 1.0),
                         _TWEEN_TIME)
        .set_trans(eng::TransitionType::BACK)
        .set_ease(eng::EaseType::OUT);
    // Shown from the next frame, once the first scale step has been applied.
    eng::WeakRef<HeadBubble> self(this);
    // The bubble may be gone by the next frame, so the callback holds it weakly.
    get_tree()->process_frame.connect(
        [self] {
            if (HeadBubble* bubble = self.get()) bubble->show();
        },
        eng::ConnectFlags::ONE_SHOT);
}

void HeadBubble::_process(double delta) {
    _t += delta;
    // One full swing takes 1.4 seconds: at _t = 0.35 the sine is 1 and the bubble sits 3 pixels
    // below its rest height.
    set_position(
        {get_position().x, _base_y + std::sin(_t * 2.0 * std::numbers::pi / _BOB_PERIOD) * _BOB_AMPLITUDE});
}

void shrink_and_free(eng::Node& owner, eng::Node2D& scaled, double time, std::function<void()> then) {
    auto shrink = owner.create_tween();
    shrink
        ->tween_property(&scaled, &eng::Node2D::get_scale, &eng::Node2D::set_scale, eng::Vector2(0.0, 0.0),
                         time)
        .set_trans(eng::TransitionType::QUAD)
        .set_ease(eng::EaseType::IN);
    // Runs once the scale has reached zero. When `then` is set, owner is not queued for freeing
    // here; that is left to `then`.
    shrink->tween_callback(
        [&owner, then = std::move(then)] {
            if (then)
                then();
            else
                owner.queue_free();
        },
        &owner);
}

void HeadBubble::shrink_out() { shrink_and_free(*this, *this, _TWEEN_TIME); }

}  // namespace quib
