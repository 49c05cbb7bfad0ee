#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "main/glob.h"

namespace quib {

class MercSystem;
class UnitData;

// The mercenary roster: preset records of the kinds for hire.
class MercGlob {
public:
    static constexpr LogTag Log{"[Merc]"};
    static MercGlob& get();

    enum class Merc { SELLSWORD = 0 };

    DebugCommands DEBUG_COMMANDS;

    static std::string get_merc_name(Merc kind);
    static const char* merc_key(Merc kind);
    // A new record of the preset: type MERC, balanced for its level and rank, with its skills.
    static std::shared_ptr<UnitData> create_preset_data(Merc kind);

    MercSystem* system() const;
    std::shared_ptr<UnitData> get_merc_data_by_id(int id) const;
    // Builds the preset, gives it an identifier, holds and writes it, and takes it into the loadout.
    int hire_merc(Merc kind);

    eng::Signal<int> available_mercs_added;
    void emit_available_merc_added(int id) { available_mercs_added.emit(id); }

private:
    MercGlob() = default;
};

}  // namespace quib
