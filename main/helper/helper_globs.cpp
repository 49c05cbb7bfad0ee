#include "main/helper/marrow_glob.h"
#include "main/helper/math_glob.h"

namespace quib {

MathGlob& MathGlob::get() {
    static MathGlob glob;
    return glob;
}

MarrowGlob& MarrowGlob::get() {
    static MarrowGlob glob;
    return glob;
}

}  // namespace quib
