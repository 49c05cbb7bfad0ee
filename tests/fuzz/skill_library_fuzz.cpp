// The skill library reader against hostile text: the JSON reader, then every skill built through
// the builder with its weight and budget rules. A developer check reached from a file is a finding.
#include <cstdint>
#include <string>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "main/skill/skill_def_serializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::set_log_to_stderr(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::JsonParseResult parsed = eng::parse_json(text);
    if (!parsed.ok || parsed.value.get_type() != eng::Variant::DICTIONARY) return 0;
    quib::SkillDefSerializer::deserialize_library(parsed.value.as_dictionary(), 0, "fuzz");
    return 0;
}
