/*
 * Holds the one MarrowGlob, made on the first call to get().
 */
#include "main/helper/marrow_glob.h"
#include "main/helper/math_glob.h"

namespace quib {

MarrowGlob& MarrowGlob::get() {
    static MarrowGlob glob;
    return glob;
}

}  // namespace quib
