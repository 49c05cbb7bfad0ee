#include "main/chief/chief_tokens.h"

#include "main/chief/chief_glob.h"

namespace quib {

int ChiefTokens::get_count(Type type) const {
    auto it = token_counts.find(type);
    return it == token_counts.end() ? 0 : it->second;
}

void ChiefTokens::alter_token_count(Type type, int amount) {
    token_counts[type] = get_count(type) + amount;
    ChiefGlob::get().emit_token_count_updated();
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
