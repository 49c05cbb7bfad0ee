/*
 * Keeps the lines in a vector in stored order, with a map from title to position for lookups. No
 * line is removed, so positions stay valid, but adding a title can move the lines in memory, so
 * pointers and references to them last only until then.
 */
#include "main/dialogue/dialogue_def.h"

namespace quib {

// With time 0, a 50-byte text holds for 1 second, markup and unfilled placeholders included; a
// negative time comes back unchanged.
double DialogueNode::fixed_hold() const {
    return time == 0.0 ? 0.02 * static_cast<double>(text.size()) : time;
}

const DialogueNode* DialogueDef::get_node_for(const eng::StringName& title) const {
    auto it = index_.find(title);
    return it == index_.end() ? nullptr : &nodes_[it->second].second;
}

DialogueNode* DialogueDef::find_node(const eng::StringName& title) {
    auto it = index_.find(title);
    return it == index_.end() ? nullptr : &nodes_[it->second].second;
}

DialogueNode& DialogueDef::set_node(const eng::StringName& title, DialogueNode node) {
    auto [it, added] = index_.try_emplace(title, nodes_.size());
    if (added) return nodes_.emplace_back(title, std::move(node)).second;
    return nodes_[it->second].second = std::move(node);
}

std::vector<eng::StringName> DialogueDef::get_titles_with_prefix(std::string_view prefix) const {
    std::vector<eng::StringName> out;
    for (const auto& [title, node] : nodes_) {
        const std::string_view text = title;
        if (text.starts_with(prefix) && !is_generated_title(text)) out.push_back(title);
    }
    return out;
}

bool DialogueDef::is_generated_title(std::string_view title) {
    return title.find("__") != std::string_view::npos;
}

bool DialogueDef::ends_conversation(const eng::StringName& title) {
    return title.empty() || title.str() == EndTitle;
}

}  // namespace quib
