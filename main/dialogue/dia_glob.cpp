#include "main/dialogue/dia_glob.h"

namespace quib {

DiaGlob& DiaGlob::get() {
    static DiaGlob glob;
    return glob;
}

std::string DiaGlob::wrap_with_val(const std::string& attribute, const std::string& value,
                                   const std::string& text) {
    return "[" + attribute + "='" + value + "']" + text + "[/" + attribute + "]";
}

}  // namespace quib
