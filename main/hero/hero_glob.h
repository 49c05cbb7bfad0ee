#pragma once

#include <memory>

#include "main/glob.h"

namespace quib {

class HeroSystem;
class UnitData;

class HeroGlob {
public:
    static HeroGlob& get();

    DebugCommands DEBUG_COMMANDS;

    HeroSystem* system() const;
    // The record the hero system holds under that unit identifier, or nullptr.
    std::shared_ptr<UnitData> get_hero_data_by_id(int id) const;
    // A new hero's record: balanced for the act, held by the hero system and written to its file.
    void save_new_data(const std::shared_ptr<UnitData>& data);

private:
    HeroGlob() = default;
};

}  // namespace quib
