#pragma once

#include <array>
#include <string>
#include <vector>

#include "main/unit/unit_skeleton.h"

namespace quib {

// The prison's inmates: each wears a "bandit" skin made of two different face parts picked at random.
class ImperiumPrisoner : public UnitSkeleton {
public:
    static constexpr const char* FigurePath = "data/figures/npc/prisoner.figure.json";
    static constexpr int ModelHeight = 165;
    static constexpr const char* SkinName = "bandit";
    static constexpr std::array<const char*, 7> FacePartSkins{"eyepatch", "balding", "brows",    "scar",
                                                              "ears",     "nose",    "black_eye"};

    ImperiumPrisoner();

    // The skin worn and the two face parts it was made of.
    std::string skin_name;
    std::vector<std::string> face_parts;

protected:
    void _ready() override;
};

}  // namespace quib
