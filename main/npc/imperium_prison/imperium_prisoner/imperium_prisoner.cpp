#include "main/npc/imperium_prison/imperium_prisoner/imperium_prisoner.h"

#include "engine/core/random.h"

namespace quib {

void ImperiumPrisoner::_ready() {
    UnitSkeleton::_ready();
    // Looks are cosmetic, so they draw from the engine's global generator.
    eng::RandomNumberGenerator& rng = eng::global_rng();
    const int count = static_cast<int>(FacePartSkins.size());
    const int first = static_cast<int>(rng.randi_range(0, count - 1));
    int second = static_cast<int>(rng.randi_range(0, count - 2));
    if (second >= first) ++second;
    face_parts = {FacePartSkins[static_cast<size_t>(first)], FacePartSkins[static_cast<size_t>(second)]};
    // Combining the skins on the figure waits for the skeletal runtime; the choice is kept here.
    skin_name = SkinName;
}

}  // namespace quib
