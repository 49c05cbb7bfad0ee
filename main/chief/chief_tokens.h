#pragma once

#include <map>

namespace quib {

// The run's live token counts; the chief system saves them as its token_dict.
class ChiefTokens {
public:
    enum class Type { ECON = 0, FAME, GEAR, HERO };

    std::map<Type, int> token_counts;

    int get_count(Type type) const;
    // Adds the amount and announces token_count_updated of the chief facade.
    void alter_token_count(Type type, int amount);
    static const char* get_description(int type);
};

}  // namespace quib
