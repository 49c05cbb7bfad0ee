// The figure reader against hostile text: the JSON reader, the figure reader with its caps and the
// triangulation of every shape, then the runtime posing and playing every animation of each figure it
// accepts. A developer check reached from a file is a finding.
#include <cstdint>
#include <string>

#include "engine/anim/animation_state.h"
#include "engine/anim/figure_codec.h"
#include "engine/anim/skeleton.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::set_log_to_stderr(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::FigureParseResult r = eng::parse_figure(text, "fuzz.figure.json");
    if (!r.data) return 0;
    eng::SkeletonDataRef figure = r.data;
    eng::Skeleton skeleton(figure);
    eng::AnimationState state(figure);
    for (size_t i = 0; i < figure->animations.size() && i < 16; ++i)
        state.set_animation(int(i % 3), &figure->animations[i], i % 2);
    for (const eng::SkinRef& skin : figure->skins) skeleton.set_skin(skin);
    for (int f = 0; f < 8; ++f) {
        state.update(0.13);
        state.apply(skeleton);
        skeleton.update_world_transform(0.13);
    }
    return 0;
}
