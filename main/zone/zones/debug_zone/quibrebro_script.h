#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/variant.h"
#include "main/zone/map/map_script.h"

namespace quib {

// The debug arena's controller: the fight configuration, building the party from it, and the arena's
// hooks while its map is loaded. A bare instance only reads and applies the configuration.
class QuibrebroScript : public MapScript {
public:
    static constexpr int ENCOUNTER_ID = 0;
    static constexpr const char* ConfigFileName = "quibrebro_config.json";
    static constexpr const char* LogFileName = "battle_log.json";
    static constexpr int BATCH_LOG_MAX = 30000;

    QuibrebroScript();

    // "heroes", "mercs" and "foes", each a list of entries with enumeration values in memory.
    eng::Dictionary fight_config;

    static eng::Dictionary default_fight_config();
    // Replaces fight_config from the per-user file when it exists and holds an object.
    void load_fight_config_from_file();
    // The configuration as the file holds it: enumeration names instead of values.
    eng::Dictionary serialize_fight_config() const;
    void save_fight_config_to_file() const;
    // The configuration from its file form, with the format's defaults for missing parts.
    static eng::Dictionary parse_fight_config(const eng::Dictionary& file_form);
    static void apply_fight_config_to_systems(const eng::Dictionary& config);
    // The library a configured skill name is filed under: the job's, else Base, else the first other.
    static int resolve_skill_library(const std::string& skill_name, int job_id);

    // Arena set-up once the map is ready.
    void _on_base_map_ready();
    void spawn_config_foes();
    void revive_fallen_heroes();

protected:
    // The arena sets itself up as its map becomes ready, before the party is placed.
    void _ready() override {
        MapScript::_ready();
        _on_base_map_ready();
    }
    void _exit_tree() override;
};

}  // namespace quib
