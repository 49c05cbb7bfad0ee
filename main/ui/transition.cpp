/*
 * Covers the screen in black and clears it again, then frees itself. The long form darkens first
 * and emits transition_darkening_complete once covered; the short form starts black and emits
 * nothing. Both wait SwitchWaitTime before clearing. _ready reads is_short, so it must be set
 * before the node enters the tree.
 */
#include "main/ui/transition.h"

#include "engine/core/tween.h"
#include "engine/ui/color_rect.h"
#include "main/glob.h"

namespace quib {

namespace {

constexpr eng::Color Clear{1, 1, 1, 0};
constexpr eng::Color Opaque{1, 1, 1, 1};
constexpr eng::Color Black{0, 0, 0, 1};

}  // namespace

Transition::Transition() {
    auto rect = std::make_unique<eng::ColorRect>(eng::Color{0, 0, 0, 1});
    rect->set_name("Rect");
    // A little past the design size, so no edge shows while the window is being stretched.
    rect->set_position({-8, -8});
    // Starting at -8 and 16 larger, it reaches 8 past each side.
    rect->set_size(Glob::FullGameSizeVector + eng::Vector2{16, 16});
    rect->set_mouse_filter(eng::MouseFilter::STOP);
    rect_ = static_cast<eng::ColorRect*>(add_child(std::move(rect)));
}

void Transition::_ready() {
    set_name(is_short ? "ShortTransition" : "Transition");
    run();
}

eng::Task<void> Transition::run() {
    if (!is_short) {
        rect_->set_modulate({0, 0, 0, 0});
        auto darken = create_tween();
        darken->set_parallel(true);
        darken->tween_property(this, &Transition::get_modulate, &Transition::set_modulate, Black, TweenTime);
        darken->tween_property(rect_, &eng::ColorRect::get_modulate, &eng::ColorRect::set_modulate, Opaque,
                               TweenTime);
        co_await darken;
        // Emitted only once the rect is opaque, so a listener can change what lies behind it
        // unseen.
        transition_darkening_complete.emit();
    } else {
        rect_->set_modulate(Opaque);
    }
    co_await Glob::new_timer_timeout(*this, SwitchWaitTime);
    auto clear = create_tween();
    clear->set_parallel(true);
    clear->tween_property(this, &Transition::get_modulate, &Transition::set_modulate, eng::Color{1, 1, 1, 1},
                          TweenTime);
    clear->tween_property(rect_, &eng::ColorRect::get_modulate, &eng::ColorRect::set_modulate, Clear,
                          TweenTime);
    co_await clear;
    // Until freed, the rect keeps stopping the pointer, even while it clears.
    queue_free();
}

}  // namespace quib
