#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main/glob.h"

namespace quib {

class Passive;

// One passive's definition in the fixed registry.
class PassiveDef {
public:
    enum class Category { OFFENSIVE, DEFENSIVE, UTILITY, MOVEMENT };
    using Script = std::function<std::shared_ptr<Passive>()>;

    std::string id;
    std::string display_name;
    std::string description;
    Category category = Category::OFFENSIVE;
    double balance_weight = 1.0;
    // Makes the behaviour of a unit holding the passive.
    Script passive_script;
};

// The passive registry: RANGED, PRECISE and STEADY, in that order.
class PassiveGlob {
public:
    static constexpr LogTag Log{"[Passive]"};
    static PassiveGlob& get();

    // None, after a warning, for an id outside the registry.
    std::shared_ptr<const PassiveDef> get_def(const std::string& id) const;
    bool has_def(const std::string& id) const;
    std::vector<std::string> all_ids() const;

    // Registration order is kept: the passive reward draws its offers in this order.
    const std::vector<std::shared_ptr<const PassiveDef>>& defs_by_id() const { return defs_; }

    // The registry offers the console nothing of its own.
    DebugCommands DEBUG_COMMANDS;

private:
    PassiveGlob();
    std::vector<std::shared_ptr<const PassiveDef>> defs_;
};

}  // namespace quib
