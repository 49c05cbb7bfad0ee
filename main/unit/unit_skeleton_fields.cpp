#include "main/unit/unit_skeleton.h"

namespace quib {

// What a skeleton scene sets: the figure and its skin, and the three exported sizes.
ENG_DEFINE_CLASS(UnitSkeleton, "UnitSkeleton") {
    c.field("model_height", &UnitSkeleton::model_height, UnitSkeleton::DefaultModelHeight)
        .field("base_scale", &UnitSkeleton::base_scale, 1.0)
        .field("is_multi_directional", &UnitSkeleton::is_multi_directional, true)
        .base<eng::SkeletalSprite>();
}

}  // namespace quib
