#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "main/glob.h"
#include "main/merc/merc_roster.h"

namespace quib {

class MercSystem;
class UnitData;
class UnitRoot;
class UnitSkeleton;

// The mercenary roster: preset records of the kinds for hire.
class MercGlob {
public:
    static constexpr LogTag Log{"[Merc]"};
    static MercGlob& get();

    enum class Merc { SELLSWORD = 0 };

    DebugCommands DEBUG_COMMANDS;

    static constexpr int MERC_COUNT = 1;

    static std::string get_merc_name(Merc kind);
    static const char* merc_key(Merc kind);
    static std::string get_skeleton_path(Merc kind);
    // A new figure of the kind from its skeleton scene; nullptr (logged) when it cannot be built.
    static std::unique_ptr<UnitSkeleton> get_skeleton(Merc kind);
    // A new record of the preset: type MERC, balanced for its level and rank, with its skills.
    static std::shared_ptr<UnitData> create_preset_data(Merc kind);

    // A party unit under the preset's name wearing its figure in the job's tint; the caller attaches
    // the record, which must be a mercenary's.
    static std::unique_ptr<UnitRoot> assemble_base_merc(const std::shared_ptr<UnitData>& data);

    MercSystem* system() const;
    std::shared_ptr<UnitData> get_merc_data_by_id(int id) const;
    // Builds the preset, gives it an identifier, holds and writes it, and takes it into the loadout.
    int hire_merc(Merc kind);

    GlobSignal<int> available_mercs_added;
    void emit_available_merc_added(int id) { available_mercs_added.emit(id); }

private:
    MercGlob() = default;
};

}  // namespace quib
