#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "main/dialogue/dialogue_node.h"

namespace quib {

// All the conversations of one dialogue file: lines by title, the colour class of each declared
// character and, for every authored title, the speakers reachable from it.
class DialogueDef {
public:
    static constexpr const char* EndTitle = "END";

    eng::StringName id;
    eng::StringName start_title;
    std::unordered_map<eng::StringName, int> character_highlights;
    std::string source_text;
    std::unordered_map<eng::StringName, std::vector<eng::StringName>> speakers_per_title;

    const DialogueNode* get_node_for(const eng::StringName& title) const;
    // Titles in stored order that begin with the prefix, generated ones (with "__") left out.
    std::vector<eng::StringName> get_titles_with_prefix(std::string_view prefix) const;
    // Stores or replaces the line under the title; a replaced title keeps its place.
    DialogueNode& set_node(const eng::StringName& title, DialogueNode node);
    DialogueNode* find_node(const eng::StringName& title);
    const std::vector<std::pair<eng::StringName, DialogueNode>>& nodes() const { return nodes_; }

    static bool is_generated_title(std::string_view title);
    static bool ends_conversation(const eng::StringName& title);

private:
    std::vector<std::pair<eng::StringName, DialogueNode>> nodes_;
    std::unordered_map<eng::StringName, size_t> index_;
};

}  // namespace quib
