#pragma once

#include <string>

#include "engine/anim/skeletal_sprite.h"

namespace quib {

// One token coin of a kind, turning on its edge with the kind's own motion over it.
class TokenSprite : public eng::SkeletalSprite {
public:
    static constexpr const char* FigurePath = "data/figures/chief/chief_token.figure.json";

    explicit TokenSprite(int token_type = 0);
    std::string get_class_name() const override { return "TokenSprite"; }

    int type = 0;
    // The kind's name in lower case ("econ", "fame", "gear", "hero"): its skin and its motion.
    static std::string skin_for(int token_type);

protected:
    void _ready() override;
};

}  // namespace quib
