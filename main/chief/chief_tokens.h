#pragma once

#include <map>
#include <memory>

#include "main/chief/token/sprite/token_sprite.h"

namespace quib {

// The run's live token counts; the chief system saves them as its token_dict.
class ChiefTokens {
public:
    enum class Type { ECON = 0, FAME, GEAR, HERO };
    static constexpr int TypeCount = 4;
    static constexpr const char* SpriteScene = "main/chief/token/sprite/token_sprite";

    std::map<Type, int> token_counts;

    int get_count(Type type) const;
    // Adds the amount and announces token_count_updated of the chief facade. A spend beyond the count
    // is refused (logged, nothing changes): false.
    bool alter_token_count(Type type, int amount);
    static const char* get_description(int type);
    // A new token sprite of that kind, not yet in the tree.
    static std::unique_ptr<TokenSprite> get_sprite_inst(Type type);
};

}  // namespace quib
