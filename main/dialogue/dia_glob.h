#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "main/dialogue/dialogue_def.h"
#include "main/dialogue/dialogue_options.h"
#include "main/dialogue/speechbox/speechbox_slot_manager.h"
#include "main/glob.h"

namespace eng {
class AudioStream;
class Node;
class Node2D;
class NodeRegistry;
}  // namespace eng

namespace quib {

class DialogueHandle;

// Knows the dialogue files, starts conversations and walks each line by line; blocking ones take
// the foreground one at a time, in queue order.
class DiaGlob {
public:
    static constexpr LogTag Log{"[Dialogue]"};
    static DiaGlob& get();

    enum Highlight { VILLAIN, PLACE, FRIEND, MECH, NPC, ITEM, META };
    static constexpr std::array<std::string_view, 7> HighlightNames{"VILLAIN", "PLACE", "FRIEND", "MECH",
                                                                    "NPC",     "ITEM",  "META"};
    static constexpr std::array<std::string_view, 7> HIGHLIGHT_TAG{"villain", "place", "friend", "mech",
                                                                   "npc",     "item",  "meta"};
    // Speakers every definition knows without a declaration.
    static constexpr std::array<std::pair<std::string_view, Highlight>, 1> BaseHighlightMap{
        {{"Narrator", META}}};
    // The game's dialogue files by identifier.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 2> DialoguePaths{
        {{"imperium_prison", "data/dialogue/imperium_prison.dialogue"},
         {"general", "data/dialogue/general.dialogue"}}};
    static constexpr double DefaultAnchorHeight = 60.0;
    static constexpr double UnitAnchorHeight = 200.0;
    static constexpr int FrameCameraRaise = 2;

    DebugCommands DEBUG_COMMANDS;

    bool auto_advance = false;
    double auto_advance_delay = 0.6;
    std::string skip_hold_action = "ui_cancel";
    double skip_hold_speed_mult = 5.0;

    // The dialogue area, for map scenes.
    static void register_node_types(eng::NodeRegistry& registry);

    static constexpr const char* VoiceBlipPath = "assets/audio/sfx/dialogue_blip.wav";
    // The typing blip every speech box and balloon label plays, loaded once; nothing when missing.
    static std::shared_ptr<eng::AudioStream> voice_blip();

    // -1 for a class name that is not one of the seven.
    static int highlight_from_name(std::string_view upper_name);
    static bool has_dialogue(std::string_view id);

    // The definition of a listed dialogue, parsed from its file on first use and kept for the run;
    // nothing (with an error line) for an unlisted or unreadable one.
    std::shared_ptr<const DialogueDef> get_def(std::string_view id);
    std::shared_ptr<DialogueHandle> start_id(std::string_view id, const DialogueOptions& opts = {});
    // Returns at once; the handle's `finished` comes a frame later at the earliest.
    std::shared_ptr<DialogueHandle> start(std::shared_ptr<const DialogueDef> def,
                                          const DialogueOptions& opts = {});

    // The foreground and its queue live in the non-player character system; without one no
    // conversation takes the foreground.
    bool has_active_blocking() const { return foreground_handle() != nullptr; }
    DialogueHandle* foreground_handle() const;
    // Takes the foreground, at once when it is free, else after the conversations queued before it.
    eng::Task<void> acquire_foreground(DialogueHandle* handle);
    // Hands the foreground to the next queued conversation, or frees it.
    void release_foreground(DialogueHandle* handle);

    // While the map shuts down new conversations finish at once without showing anything.
    void block_dialogue();
    void unblock_dialogue();
    int block_count() const;

    // Placeholders {key} filled in the map's order; unknown keys stay as written.
    static std::string process_text(std::string text,
                                    const std::vector<std::pair<std::string, std::string>>& subs);
    struct SpeechAnchor {
        eng::Node2D* node = nullptr;
        double height = 0.0;
    };
    // Where a speaker's lines hang: a unit's map-space tracker at its figure's height, a dialogue
    // area at its anchor height, any other 2D node itself.
    static SpeechAnchor get_speech_anchor(eng::Node* node);
    // "=" and "!=" by content: texts as texts, numbers by value; an unset variable equals only nothing.
    static bool compare(const eng::Variant& value, const eng::StringName& op, const eng::Variant& expected);

    // [attr='v']text[/attr]
    static std::string wrap_with_val(const std::string& attribute, const std::string& value,
                                     const std::string& text);
    static std::string wrap_with_attr(const std::string& attribute, const std::string& text);
    static std::string wrap_color(std::string_view tag, const std::string& text);
    // The speaker's name in its class's colour; an undeclared speaker shows uncoloured, logged.
    static std::string wrap_speaker(const eng::StringName& name, const DialogueDef* def);

    GlobSignal<DialogueHandle*> foreground_started;
    GlobSignal<DialogueHandle*> foreground_finished;

    SpeechboxSlotManager& slot_manager() { return slots_; }

private:
    DiaGlob();
    eng::Task<void> finish_unshown(std::shared_ptr<DialogueHandle> handle);
    eng::Task<void> walk(std::shared_ptr<DialogueHandle> handle);
    // The answer of a task a speech box or the balloon runs for the walk; -1 when the surface left
    // the tree first, so a freed box ends the conversation instead of stalling it.
    eng::Task<int> await_surface(std::shared_ptr<DialogueHandle> handle, eng::Node* surface,
                                 eng::Task<int> task);

    std::map<std::string, std::shared_ptr<const DialogueDef>, std::less<>> defs_;
    SpeechboxSlotManager slots_;
};

}  // namespace quib
