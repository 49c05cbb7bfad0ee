#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/node2d.h"
#include "engine/core/object.h"

namespace eng {
class TextureRect;
class Tween;
}  // namespace eng

namespace quib {

class UnitRoot;

// Tweens `scaled` down to nothing over `time` (quadratic, easing in), then frees `owner`, or hands it
// to `then` when that is set.
void shrink_and_free(eng::Node& owner, eng::Node2D& scaled, double time, std::function<void()> then = {});

// A bubble that floats over a unit's head: it grows in, bobs, and shrinks out before it goes. The
// chat and emote bubbles share it.
class HeadBubble : public eng::Node2D {
public:
    static constexpr double _TWEEN_TIME = 0.25;
    static constexpr double _BOB_AMPLITUDE = 3.0;
    static constexpr double _BOB_PERIOD = 1.4;
    static constexpr double _HEAD_OFFSET_RATIO = 0.95;
    // The height used for a unit without a figure.
    static constexpr double FallbackHeight = 200.0;
    static constexpr const char* BubbleImage = "assets/npc/ui/npc_chat_bubble/npc_chat_bubble.png";

    // The unit's figure height, or the fallback without a figure.
    static double height_of(const UnitRoot* unit_root);

    HeadBubble();

    eng::WeakRef<UnitRoot> unit_root;
    double height = FallbackHeight;
    double _t = 0.0;
    double _base_y = 0.0;

    eng::TextureRect* sprite() const { return sprite_; }

    void _process(double delta) override;

protected:
    // Rest height, scale zero and hidden, grow in, shown a frame later.
    void appear();
    // Shrinks to nothing and frees itself.
    void shrink_out();

private:
    eng::TextureRect* sprite_ = nullptr;
};

}  // namespace quib
