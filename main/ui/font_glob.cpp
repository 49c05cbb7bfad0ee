#include "main/ui/font_glob.h"

namespace quib {

FontGlob& FontGlob::get() {
    static FontGlob glob;
    return glob;
}

}  // namespace quib
