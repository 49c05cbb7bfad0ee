#include "main/zone/zones/debug_zone/quibrebro_script.h"

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "main/glob.h"
#include "main/party/party_system.h"

namespace quib {

QuibrebroScript::QuibrebroScript() : fight_config(default_fight_config()) { set_name("QuibrebroScript"); }

eng::Dictionary QuibrebroScript::default_fight_config() {
    eng::Dictionary config;
    config.set("heroes", eng::Array());
    config.set("mercs", eng::Array());
    return config;
}

void QuibrebroScript::load_fight_config_from_file() {
    const auto path = eng::user_path(ConfigFileName);
    if (!eng::file_exists(path)) return;
    std::optional<std::string> text = eng::read_file_text(path);
    if (!text) {
        eng::log_warning(
            eng::strf("[Quibrebro] could not read %s; keeping the built-in fights", ConfigFileName));
        return;
    }
    eng::JsonParseResult parsed = eng::parse_json(*text);
    if (!parsed.ok || parsed.value.get_type() != eng::Variant::DICTIONARY) {
        eng::log_warning(
            eng::strf("[Quibrebro] %s holds no fight configuration (%s); keeping the built-in fights",
                      ConfigFileName, parsed.ok ? "not a dictionary" : parsed.error.c_str()));
        return;
    }
    fight_config = parsed.value.as_dictionary();
}

void QuibrebroScript::apply_fight_config_to_systems(const eng::Dictionary& config) {
    PartySystem* party = Glob::get().system<PartySystem>("PartySystem");
    if (!party) {
        eng::log_error("[Quibrebro] apply_fight_config_to_systems: no PartySystem under the root scene");
        return;
    }
    for (const char* key : {"heroes", "mercs"}) {
        eng::Variant units = config.get(key);
        if (units.get_type() == eng::Variant::ARRAY && !units.as_array().empty()) {
            eng::log_warning(eng::strf("[Quibrebro] arena %s are not built yet; %d configured left out", key,
                                       static_cast<int>(units.as_array().size())));
        }
    }
    party->active_unit_id = party->loadout.empty() ? 0 : party->loadout.front();
}

}  // namespace quib
