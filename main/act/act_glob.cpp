#include "main/act/act_glob.h"

#include "main/act/act_system.h"

namespace quib {

ActGlob& ActGlob::get() {
    static ActGlob glob;
    return glob;
}

ActSystem* ActGlob::system() const { return Glob::get().system<ActSystem>("ActSystem"); }

ActTracker* ActGlob::get_tracker() const {
    ActSystem* s = system();
    return s ? s->current_tracker : nullptr;
}

}  // namespace quib
