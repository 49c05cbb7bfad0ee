#include "main/chief/chief_tokens.h"

#include "main/chief/chief_glob.h"

#include <string>

namespace quib {

int ChiefTokens::get_count(Type type) const {
    auto it = token_counts.find(type);
    return it == token_counts.end() ? 0 : it->second;
}

void ChiefTokens::alter_token_count(Type type, int amount) {
    token_counts[type] = get_count(type) + amount;
    ChiefGlob::get().emit_token_count_updated();
}

std::unique_ptr<eng::Node> ChiefTokens::get_sprite_inst(Type type) {
    static const char* const skins[] = {"econ", "fame", "gear", "hero"};
    auto sprite = std::make_unique<eng::Node>();
    sprite->set_name(std::string("TokenSprite_") + skins[static_cast<int>(type)]);
    return sprite;
}

const char* ChiefTokens::get_description(int type) {
    switch (type) {
        case static_cast<int>(Type::ECON): return "Upgrades for your outpost.";
        case static_cast<int>(Type::FAME): return "Unlock new areas.";
        case static_cast<int>(Type::GEAR): return "Gear for your heroes.";
        case static_cast<int>(Type::HERO): return "Upgrades or tasks for your heroes.";
    }
    return "ERROR: TOKEN TYPE NOT FOUND";
}

}  // namespace quib
