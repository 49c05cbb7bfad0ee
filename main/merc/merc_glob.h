#pragma once

#include <memory>

#include "engine/core/signal.h"
#include "main/glob.h"

namespace quib {

class MercSystem;
class UnitData;

class MercGlob {
public:
    static MercGlob& get();

    enum class Merc { SELLSWORD = 0 };

    DebugCommands DEBUG_COMMANDS;

    MercSystem* system() const;
    std::shared_ptr<UnitData> get_merc_data_by_id(int id) const;

    eng::Signal<int> available_mercs_added;
    void emit_available_merc_added(int id) { available_mercs_added.emit(id); }

private:
    MercGlob() = default;
};

}  // namespace quib
