#pragma once

#include <map>
#include <string>

#include "engine/core/object.h"
#include "engine/core/variant.h"

namespace eng {
class Node;
}

namespace quib {

// How a map scene binds the speakers of one dialogue title to its nodes: saved paths from the
// scene, plus nodes scripts bind while the game runs.
class DialogueSpeechBindings {
public:
    static constexpr const char* _SPEAKER_PREFIX = "speakers/";

    eng::StringName dialogue_id;
    eng::StringName title;
    // Paths relative to the owner given to `resolve`.
    std::map<eng::StringName, std::string> _saved_paths;

    void bind(const eng::StringName& speaker, eng::Node* node);
    void bind_all(const std::map<eng::StringName, eng::WeakRef<eng::Node>>& nodes);
    void clear_runtime();
    // Saved bindings found from the owner, then run-time ones over them.
    std::map<eng::StringName, eng::WeakRef<eng::Node>> resolve(eng::Node* owner) const;

    // A speaker's property suffix: every character but ASCII letters, digits and "_" becomes "_".
    static std::string slug(std::string_view speaker);
    // Reads saved paths from a scene's dictionary of speaker to path; others are skipped.
    void set_saved_paths(const eng::Dictionary& paths);
    eng::Dictionary get_saved_paths() const;
    // Reads a scene's flat properties: "dialogue_id", "title" and one "speakers/<speaker>" path each.
    void set_properties(const eng::Dictionary& properties);

private:
    std::map<eng::StringName, eng::WeakRef<eng::Node>> runtime_;
};

}  // namespace quib
