#include "main/foe/foe_glob.h"

#include "main/foe/foe_system.h"

namespace quib {

FoeGlob& FoeGlob::get() {
    static FoeGlob glob;
    return glob;
}

FoeSystem* FoeGlob::system() const { return Glob::get().system<FoeSystem>("FoeSystem"); }

}  // namespace quib
