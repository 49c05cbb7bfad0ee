/*
 * Serves as the shared entry point for dialogue: it loads and caches definitions, lets one
 * conversation at a time hold the foreground, and prepares text for display. The foreground
 * holder, the queue and the block count live in NpcSystem, not here, so most calls do nothing when
 * that system is absent. acquire_foreground and release_foreground must be paired by each
 * conversation; between them the constructor's listeners keep the busy cursor and the blocked map
 * areas in step. The text helpers are independent of that state.
 */
#include "main/dialogue/dia_glob.h"

#include <algorithm>

#include "engine/audio/audio_stream.h"
#include "engine/core/files.h"
#include "engine/core/node2d.h"
#include "main/dialogue/dialogue_handle.h"
#include "main/dialogue/dialogue_on_off_area.h"
#include "main/dialogue/dialogue_parser.h"
#include "main/dialogue/dialogue_tags.h"
#include "main/npc/npc_system.h"
#include "main/party/party_glob.h"
#include "main/ui/cursor_glob.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"
#include "main/zone/zone_glob.h"

namespace quib {

DiaGlob& DiaGlob::get() {
    static DiaGlob glob;
    return glob;
}

// These listeners call get() only when a signal fires. Calling it directly in the constructor
// would re-enter the static object while it is still being made.
DiaGlob::DiaGlob() {
    // The facade's own wiring, made once for the run: no root scene's listener list may drop it.
    ZoneGlob::get().map_shutting_down.connect_for_run([] { DiaGlob::get().block_dialogue(); });
    ZoneGlob::get().map_exited.connect_for_run([] { DiaGlob::get().unblock_dialogue(); });
    // The cursor looks busy and the map's areas stop watching for as long as a conversation holds
    // the foreground, so the hero standing in one is reported leaving and, afterwards, entering again.
    foreground_started.connect_for_run([](DialogueHandle*) {
        NpcSystem* npcs = Glob::get().owner<NpcSystem>(Log, "foreground_started");
        if (!npcs) return;
        // The returned context is kept so that exactly this entry is popped later. There is room
        // for one, so a start must be followed by its finish before the next start.
        npcs->dialogue_cursor_busy = CursorGlob::get().push_context(CursorGlob::BUSY);
        npcs->dialogue_blocked_areas.clear();
        if (Map* map = ZoneGlob::get().get_map()) {
            for (const eng::WeakRef<OnOffArea>& area : map->on_off_areas) {
                if (!area.is_valid()) continue;
                area->add_to_monitoring_block_stack();
                // Remembers which areas were blocked, so that the finish releases those and not
                // whatever the map lists by then.
                npcs->dialogue_blocked_areas.push_back(area);
            }
        }
    });
    foreground_finished.connect_for_run([](DialogueHandle*) {
        NpcSystem* npcs = Glob::get().owner<NpcSystem>(Log, "foreground_finished");
        if (!npcs) return;
        CursorGlob::get().pop_context(npcs->dialogue_cursor_busy);
        npcs->dialogue_cursor_busy = -1;
        for (const eng::WeakRef<OnOffArea>& area : npcs->dialogue_blocked_areas)
            if (area.is_valid()) area->remove_from_monitoring_block_stack();
        npcs->dialogue_blocked_areas.clear();
    });
}

std::shared_ptr<eng::AudioStream> DiaGlob::voice_blip() {
    // Loaded on first use and kept for the run, including a null result if the load fails.
    static const std::shared_ptr<eng::AudioStream> blip = eng::AudioStream::load(VoiceBlipPath);
    return blip;
}

int DiaGlob::highlight_from_name(std::string_view upper_name) {
    for (size_t i = 0; i < HighlightNames.size(); ++i)
        if (HighlightNames[i] == upper_name) return static_cast<int>(i);
    return -1;
}

bool DiaGlob::has_dialogue(std::string_view id) {
    return std::any_of(DialoguePaths.begin(), DialoguePaths.end(),
                       [id](const auto& row) { return row.first == id; });
}

// Parses a definition on first request and serves it from the cache afterwards. Failures are not
// cached, so an id that failed is looked up and parsed again on the next call.
std::shared_ptr<const DialogueDef> DiaGlob::get_def(std::string_view id) {
    if (auto it = defs_.find(id); it != defs_.end()) return it->second;
    const auto row = std::find_if(DialoguePaths.begin(), DialoguePaths.end(),
                                  [id](const auto& entry) { return entry.first == id; });
    if (row == DialoguePaths.end()) {
        Log.error(eng::strf("DiaGlob: no DialoguePath registered for '%s'", std::string(id).c_str()));
        return nullptr;
    }
    DialogueParser parser;
    std::shared_ptr<DialogueDef> def =
        parser.parse_file(eng::res_path(row->second).string(), eng::StringName(id));
    // A definition that came with parser errors is refused even if an object was returned.
    if (!def || !parser.errors().empty()) {
        Log.error(eng::strf("DiaGlob: failed to load DialogueDef '%s' from '%s'", std::string(id).c_str(),
                            std::string(row->second).c_str()));
        return nullptr;
    }
    defs_.emplace(std::string(id), def);
    return def;
}

std::shared_ptr<DialogueHandle> DiaGlob::start_id(std::string_view id, const DialogueOptions& opts) {
    return start(get_def(id), opts);
}

DialogueHandle* DiaGlob::foreground_handle() const {
    NpcSystem* npcs = Glob::get().system<NpcSystem>();
    return npcs ? npcs->dialogue_foreground : nullptr;
}

// Completes at once if the foreground is free or already held by this handle; otherwise the handle
// queues and the coroutine sleeps until its turn. The queue stores a plain pointer, so a waiting
// handle has to be released before it goes away.
eng::Task<void> DiaGlob::acquire_foreground(DialogueHandle* handle) {
    NpcSystem* npcs = Glob::get().owner<NpcSystem>(Log, "acquire_foreground");
    if (!npcs || !handle || npcs->dialogue_foreground == handle) co_return;
    if (!npcs->dialogue_foreground) {
        npcs->dialogue_foreground = handle;
        // While any conversation holds the foreground the led hero carries exactly one block from it.
        PartyGlob::get().block_input_controller();
        foreground_started.emit(handle);
        co_return;
    }
    npcs->dialogue_queue.push_back(handle);
    co_await handle->slot_granted;
    // release_foreground has already made this handle the holder, and the input block is still in
    // place from the first one, so only the signal is left to send.
    foreground_started.emit(handle);
}

void DiaGlob::release_foreground(DialogueHandle* handle) {
    NpcSystem* npcs = Glob::get().owner<NpcSystem>(Log, "release_foreground");
    if (!npcs || !handle) return;
    auto& queue = npcs->dialogue_queue;
    if (npcs->dialogue_foreground != handle) {
        // A conversation that gives up while still queued just leaves the queue.
        std::erase(queue, handle);
        return;
    }
    // Hands the slot straight to the next in line. With A holding and B and C queued, releasing A
    // makes B the holder and leaves C waiting; the hero's input block stays on without a gap.
    if (!queue.empty()) {
        DialogueHandle* next = queue.front();
        queue.pop_front();
        npcs->dialogue_foreground = next;
        // The finish must go out before the grant: its listener pops the cursor and frees the
        // areas, and the next conversation's start then sets them up anew. Reversed, the finish
        // would undo the new start.
        foreground_finished.emit(handle);
        next->slot_granted.emit();
        return;
    }
    npcs->dialogue_foreground = nullptr;
    PartyGlob::get().unblock_input_controller();
    foreground_finished.emit(handle);
}

void DiaGlob::block_dialogue() {
    if (NpcSystem* npcs = Glob::get().system<NpcSystem>()) ++npcs->dialogue_block_count;
}

void DiaGlob::unblock_dialogue() {
    NpcSystem* npcs = Glob::get().system<NpcSystem>();
    // Stops at zero, so an unblock without a matching block cannot cancel a later one.
    if (npcs && npcs->dialogue_block_count > 0) --npcs->dialogue_block_count;
}

int DiaGlob::block_count() const {
    NpcSystem* npcs = Glob::get().system<NpcSystem>();
    return npcs ? npcs->dialogue_block_count : 0;
}

// Replaces each {key} by its value, pair by pair. The search resumes after the inserted value, so
// a value containing its own placeholder does not loop forever; a placeholder of a later pair
// inside it is still replaced.
std::string DiaGlob::process_text(std::string text,
                                  const std::vector<std::pair<std::string, std::string>>& subs) {
    for (const auto& [key, value] : subs) {
        const std::string placeholder = "{" + key + "}";
        for (size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size()))
            text.replace(at, placeholder.size(), value);
    }
    return text;
}

// The special cases come before the general Node2D, so that they keep their own heights. A null
// node, or a unit without a tracker, gives an empty anchor without an error.
DiaGlob::SpeechAnchor DiaGlob::get_speech_anchor(eng::Node* node) {
    if (auto* unit = dynamic_cast<UnitRoot*>(node)) {
        UnitMapSpaceTracker* tracker = unit->get_map_space_tracker();
        if (!tracker) return {};
        const UnitSkeleton* skeleton = unit->get_skeleton();
        return {tracker, skeleton ? static_cast<double>(skeleton->model_height) : UnitAnchorHeight};
    }
    if (auto* area = dynamic_cast<DialogueOnOffArea*>(node)) return {area, area->anchor_height};
    if (auto* node2d = dynamic_cast<eng::Node2D*>(node)) return {node2d, DefaultAnchorHeight};
    if (node)
        Log.error(eng::strf("get_speech_anchor: '%s' cannot carry a speech box", node->get_path().c_str()));
    return {};
}

bool DiaGlob::compare(const eng::Variant& value, const eng::StringName& op, const eng::Variant& expected) {
    bool equal = false;
    const auto is_text = [](const eng::Variant& v) {
        return v.get_type() == eng::Variant::STRING || v.get_type() == eng::Variant::STRING_NAME;
    };
    // Text compares by content whichever of the two string types holds it, and an integer matches
    // a float of equal value, so 1 equals 1.0. Two integers are compared as integers to avoid
    // rounding large ones. Any other pair goes by the variants' own equality.
    if (is_text(value) && is_text(expected)) {
        equal = value.as_string() == expected.as_string();
    } else if (value.is_num() && expected.is_num()) {
        equal = value.get_type() == eng::Variant::INT && expected.get_type() == eng::Variant::INT
                    ? value.as_int() == expected.as_int()
                    : value.as_float() == expected.as_float();
    } else {
        equal = value == expected;
    }
    if (op.str() == "=") return equal;
    if (op.str() == "!=") return !equal;
    Log.error(eng::strf("DiaGlob: unknown comparison op '%s'", op.c_str()));
    return false;
}

// For "wave", "3" and "hi" this gives [wave='3']hi[/wave].
std::string DiaGlob::wrap_with_val(const std::string& attribute, const std::string& value,
                                   const std::string& text) {
    return "[" + attribute + "='" + value + "']" + text + "[/" + attribute + "]";
}

std::string DiaGlob::wrap_with_attr(const std::string& attribute, const std::string& text) {
    return "[" + attribute + "]" + text + "[/" + attribute + "]";
}

std::string DiaGlob::wrap_color(std::string_view tag, const std::string& text) {
    return wrap_with_val("color", DialogueTags::hex(tag), text);
}

std::string DiaGlob::wrap_speaker(const eng::StringName& name, const DialogueDef* def) {
    // The built-in names are checked first, so a definition cannot recolour them.
    for (const auto& [base, highlight] : BaseHighlightMap)
        if (base == name.str()) return wrap_color(HIGHLIGHT_TAG[highlight], name.str());
    if (def) {
        auto it = def->character_highlights.find(name);
        // An index outside the tag table is treated like a missing entry: the name is logged and
        // returned without colour.
        if (it != def->character_highlights.end() && it->second >= 0 &&
            it->second < int(HIGHLIGHT_TAG.size()))
            return wrap_color(HIGHLIGHT_TAG[it->second], name.str());
    }
    Log.error(eng::strf("wrap_speaker: no highlight registered for '%s'", name.c_str()));
    return name.str();
}

}  // namespace quib
