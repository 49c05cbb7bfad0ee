/*
 * Keeps a count for each token kind in a map, where a missing kind reads as zero, and announces an
 * accepted change through the chief facade.
 */
#include "main/chief/chief_tokens.h"

#include <string>

#include "engine/core/log.h"
#include "main/chief/chief_glob.h"

namespace quib {

int ChiefTokens::get_count(Type type) const {
    // Looks up with find rather than operator[], which would insert an entry and cannot be used in
    // a const method.
    auto it = token_counts.find(type);
    return it == token_counts.end() ? 0 : it->second;
}

bool ChiefTokens::alter_token_count(Type type, int amount) {
    const int count = get_count(type);
    // With 3 held, -3 passes and leaves 0, while -4 would give -1 and is refused; a positive
    // amount skips the test.
    if (amount < 0 && count + amount < 0) {
        ChiefGlob::Log.warning(eng::strf("a spend of %d %s tokens is refused: only %d are held", -amount,
                                         TokenSprite::skin_for(static_cast<int>(type)).c_str(), count));
        return false;
    }
    token_counts[type] = count + amount;
    ChiefGlob::get().emit_token_count_updated();
    return true;
}

std::unique_ptr<TokenSprite> ChiefTokens::get_sprite_inst(Type type) {
    return std::make_unique<TokenSprite>(static_cast<int>(type));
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
