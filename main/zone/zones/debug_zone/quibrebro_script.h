#pragma once

#include "engine/core/node.h"
#include "engine/core/variant.h"

namespace quib {

// The debug arena's controller; a bare instance only reads and applies the fight configuration.
class QuibrebroScript : public eng::Node {
public:
    static constexpr const char* ConfigFileName = "quibrebro_config.json";

    QuibrebroScript();

    // Heroes and mercenaries to field, under "heroes" and "mercs".
    eng::Dictionary fight_config;

    // Replaces fight_config from the per-user file when it exists and holds a dictionary.
    void load_fight_config_from_file();
    static eng::Dictionary default_fight_config();
    static void apply_fight_config_to_systems(const eng::Dictionary& config);
};

}  // namespace quib
