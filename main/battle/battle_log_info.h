#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"

namespace quib {

class UnitRoot;

// One battle log entry; the names are copies, so old entries read well after their units are gone.
struct BattleLogInfo {
    enum class Category {
        SKILL_CAST = 0,
        DAMAGE,
        STAGGER_DEALT,
        STAGGER_RECOVER,
        BUFF_APPLIED,
        DEBUFF_APPLIED,
        EFFECT_STAT,
        EFFECT_ACTIVATE,
        EFFECT_EXPIRE,
        EFFECT_TICK,
        EFFECT_STACK,
        OVERCAST,
        HEAT,
        INITIATIVE,
        SYSTEM,
    };

    Category category = Category::SYSTEM;
    std::string display_string;
    eng::WeakRef<UnitRoot> source_unit;
    eng::WeakRef<UnitRoot> target_unit;
    std::string source_name;
    std::string target_name;
    std::string skill_name;
    int buff_type = -1;
    int debuff_type = -1;
    int stat = -1;
    double value = 0.0;

    bool has_category(Category c) const { return category == c; }
    bool has_buff(int b) const { return buff_type == b; }
    bool has_debuff(int d) const { return debuff_type == d; }

    static std::shared_ptr<BattleLogInfo> system(std::string text);
};

}  // namespace quib
