/*
 * Finds a tag by exact, case-sensitive name in the constant table and returns its colour lowered;
 * a miss reports through the developer check, with an empty string as fallback.
 */
#include "main/dialogue/dialogue_tags.h"

#include <cctype>

#include "engine/core/log.h"

namespace quib {

std::string DialogueTags::hex(std::string_view tag) {
    for (const Tag& t : TAGS) {
        if (t.name != tag) continue;
        std::string out(t.color);
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    }
    ENG_DEV_CHECK(false, eng::strf("DialogueTags.hex: unknown tag '%s'", std::string(tag).c_str()));
    return {};
}

}  // namespace quib
