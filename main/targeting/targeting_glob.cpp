#include "main/targeting/targeting_glob.h"

namespace quib {

TargetingGlob& TargetingGlob::get() {
    static TargetingGlob glob;
    return glob;
}

}  // namespace quib
