/*
 * Keeps two speaker tables, node paths saved with a scene and weak references bound at run time,
 * and merges them into one map on demand. Paths are looked up afresh at each merge, so a saved
 * entry gives the node standing at that path at that moment. The saved table is filled either
 * whole from a dictionary or entry by entry from flat properties.
 */
#include "main/dialogue/dialogue_speech_bindings.h"

#include <cctype>

#include "engine/core/node.h"
#include "main/dialogue/dia_glob.h"

namespace quib {

void DialogueSpeechBindings::bind(const eng::StringName& speaker, eng::Node* node) {
    runtime_[speaker] = node;
}

void DialogueSpeechBindings::bind_all(const std::map<eng::StringName, eng::WeakRef<eng::Node>>& nodes) {
    // Speakers missing from the argument keep the binding they had.
    for (const auto& [speaker, node] : nodes) runtime_[speaker] = node;
}

void DialogueSpeechBindings::clear_runtime() { runtime_.clear(); }

std::map<eng::StringName, eng::WeakRef<eng::Node>> DialogueSpeechBindings::resolve(eng::Node* owner) const {
    std::map<eng::StringName, eng::WeakRef<eng::Node>> out;
    if (owner) {
        for (const auto& [speaker, path] : _saved_paths) {
            if (path.empty()) continue;
            if (eng::Node* node = owner->get_node_or_null(path)) {
                out[speaker] = node;
                continue;
            }
            // A path that misses is only logged; a run-time binding below can still supply the
            // speaker.
            DiaGlob::Log.warning(eng::strf("[DialogueSpeechBindings] '%s' path %s did not resolve from %s",
                                           speaker.c_str(), path.c_str(), owner->get_path().c_str()));
        }
    }
    // Runs second so that run-time nodes win. A dead reference is skipped and cannot displace a
    // node found by path.
    for (const auto& [speaker, node] : runtime_)
        if (node.is_valid()) out[speaker] = node;
    if (out.empty() && (!_saved_paths.empty() || !runtime_.empty())) {
        DiaGlob::Log.warning(
            eng::strf("[DialogueSpeechBindings] resolve EMPTY despite saved=%d runtime=%d (dialogue=%s, "
                      "title=%s, owner=%s)",
                      static_cast<int>(_saved_paths.size()), static_cast<int>(runtime_.size()),
                      dialogue_id.c_str(), title.c_str(), owner ? owner->get_path().c_str() : "<null>"));
    } else if (_saved_paths.empty() && runtime_.empty()) {
        DiaGlob::Log.warning(
            eng::strf("[DialogueSpeechBindings] resolve called with NO bindings (dialogue=%s, title=%s) — "
                      "_saved_paths likely failed to deserialize",
                      dialogue_id.c_str(), title.c_str()));
    }
    return out;
}

std::string DialogueSpeechBindings::slug(std::string_view speaker) {
    std::string out(speaker);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        // Works on bytes, so a two-byte UTF-8 letter becomes two underscores. The range test comes
        // first to keep the locale from letting high bytes through.
        if (!(u < 0x80 && (std::isalnum(u) || c == '_'))) c = '_';
    }
    return out;
}

void DialogueSpeechBindings::set_saved_paths(const eng::Dictionary& paths) {
    // Replaces the whole table, where set_properties changes just the speakers it is given.
    _saved_paths.clear();
    for (const auto& entry : paths) {
        const std::string speaker = entry.key.as_string();
        const std::string path = entry.value.as_string();
        if (!speaker.empty() && !path.empty()) _saved_paths[eng::StringName(speaker)] = path;
    }
}

void DialogueSpeechBindings::set_properties(const eng::Dictionary& properties) {
    const std::string_view prefix = _SPEAKER_PREFIX;
    for (const auto& entry : properties) {
        const std::string key = entry.key.as_string();
        const std::string text = entry.value.as_string();
        if (key == "dialogue_id") {
            dialogue_id = eng::StringName(text);
        } else if (key == "title") {
            title = eng::StringName(text);
        } else if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0) {
            // "speakers/guard" gives "guard"; the bare prefix is ignored, as the key must be
            // longer. An empty path unbinds the speaker.
            const eng::StringName speaker(key.substr(prefix.size()));
            if (text.empty())
                _saved_paths.erase(speaker);
            else
                _saved_paths[speaker] = text;
        }
    }
}

eng::Dictionary DialogueSpeechBindings::get_saved_paths() const {
    eng::Dictionary out;
    for (const auto& [speaker, path] : _saved_paths) out.set(eng::Variant(speaker.str()), eng::Variant(path));
    return out;
}

}  // namespace quib
