#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quib {

// The colour tags of dialogue text, in the order the parser expands them.
struct DialogueTags {
    struct Tag {
        std::string_view name;
        std::string_view color;
        std::string_view toolbar_label;
    };
    static constexpr std::array<Tag, 8> TAGS{{{"villain", "FFB347", "Vi"},
                                              {"place", "7AD3F5", "Pl"},
                                              {"mech", "9F7AEA", "Mc"},
                                              {"friend", "E879F9", "Fr"},
                                              {"npc", "9DE89C", "Np"},
                                              {"item", "FFD56B", "It"},
                                              {"meta", "B8B8C4", "Mt"},
                                              {"choice", "FFE066", "Ch"}}};

    // Six lower-case hex digits ("ffb347" for villain); an unknown tag is a developer error.
    static std::string hex(std::string_view tag);
};

}  // namespace quib
