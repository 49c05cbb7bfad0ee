/*
 * Runs a conversation from its start title to its end as a coroutine, showing each line in a
 * speech box at the speaker's node or in a balloon under the root scene. The handle made at the
 * start carries the variables, speakers and signals that the walk, the surfaces and the caller
 * share. Each step merges the line's variables, picks a surface, waits for its answer and takes
 * the next title from a response, a branch or the line itself. Each exit from the loop reaches the
 * same cleanup, which ends by emitting the finish signal.
 */
#include <algorithm>

#include "engine/core/node2d.h"
#include "engine/core/scene_tree.h"
#include "main/dialogue/balloon/balloon.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_handle.h"
#include "main/dialogue/speechbox/dialogue_speechbox.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/zone_glob.h"

namespace quib {

namespace {

// The box a run of one speaker's lines shows in, with the slot it holds at its anchor.
struct OpenBox {
    // Weak, because the canvas layer owns the box and may free it first.
    eng::WeakRef<DialogueSpeechbox> box;
    // An id rather than a pointer, so the slot can be given back after the anchor is gone.
    uint64_t anchor_id = 0;
    int slot = 0;
    bool open = false;
    eng::StringName speaker;
};

using SlotsLookup = SpeechboxSlotManager::Taken* (*)(std::string_view);

// The slot goes back to the root scene standing now; one made since the box opened never held it.
void release_box(OpenBox& open, SlotsLookup slots) {
    if (!open.open) return;
    if (SpeechboxSlotManager::Taken* taken = slots("release_speechbox"))
        SpeechboxSlotManager(*taken).release(open.anchor_id, open.slot);
    // A box already on its way out is left alone; close() frees the others once their shrink has
    // played.
    if (DialogueSpeechbox* box = open.box.get();
        box && box->is_inside_tree() && !box->is_queued_for_deletion())
        box->close();
    open = {};
}

// The change is relative, so each raise needs a matching call with the negated amount. A speaker
// without a "DialogueCam" child is passed over.
void frame_speaker(const DialogueHandle& handle, const eng::StringName& speaker, int raise) {
    if (!handle.auto_frame) return;
    auto it = handle.speakers.find(speaker);
    eng::Node* node = it == handle.speakers.end() ? nullptr : it->second.get();
    auto* camera = node ? dynamic_cast<QuibCamera2D*>(node->get_node_or_null("DialogueCam")) : nullptr;
    if (camera) camera->set_priority(camera->priority() + raise);
}

bool is_declared(const eng::StringName& speaker, const DialogueDef& def) {
    for (const auto& [name, highlight] : DiaGlob::BaseHighlightMap)
        if (name == speaker.str()) return true;
    return def.character_highlights.contains(speaker);
}

// Turns the task's result into the same signal that the loss of the surface raises, so the waiter
// has one thing to await. The weak handle keeps a leftover task from extending the conversation's
// life.
eng::Task<void> relay(eng::TaskOwner, eng::Task<int> task, std::weak_ptr<DialogueHandle> handle) {
    const int answer = co_await task;
    if (std::shared_ptr<DialogueHandle> h = handle.lock()) h->surface_done.emit(answer);
}

}  // namespace

std::shared_ptr<DialogueHandle> DiaGlob::start(std::shared_ptr<const DialogueDef> def,
                                               const DialogueOptions& opts) {
    auto handle = std::make_shared<DialogueHandle>();
    if (!def) {
        Log.error("DiaGlob.start: null DialogueDef");
        finish_unshown(handle);
        return handle;
    }
    handle->def = def;
    handle->start_title = opts.title.empty() ? def->start_title : opts.title;
    handle->end_title = handle->start_title;
    handle->speakers = opts.speakers;
    handle->substitutions = opts.substitutions;
    // A copy, so merges during the walk leave the caller's dictionary as it was.
    handle->vars = opts.initial_vars.duplicate();
    handle->blocking = opts.blocking;
    handle->compact = opts.compact;
    handle->auto_frame = opts.auto_frame;
    // While a block is counted the conversation is not shown at all, yet the caller still gets a
    // handle that finishes.
    if (block_count() > 0) {
        finish_unshown(handle);
        return handle;
    }
    // With no speakers passed, each line goes to the balloon, so there is nothing to warn about.
    if (!opts.speakers.empty()) {
        auto it = def->speakers_per_title.find(handle->start_title);
        if (it != def->speakers_per_title.end()) {
            for (const eng::StringName& speaker : it->second) {
                if (handle->speakers.contains(speaker)) continue;
                Log.warning(
                    eng::strf("DiaGlob.start: '%s' title '%s' references speaker '%s' but no anchor was "
                              "provided — line will fall back to Balloon",
                              def->id.c_str(), handle->start_title.c_str(), speaker.c_str()));
            }
        }
    }
    walk(handle);
    return handle;
}

eng::Task<void> DiaGlob::finish_unshown(std::shared_ptr<DialogueHandle> handle) {
    // The caller receives the handle only after start returns; the frame's delay lets it connect
    // to finished before the signal fires.
    co_await eng::next_frame();
    handle->finished.emit(handle.get());
}

// Gives the task's answer, or -1 when the surface is missing, outside the tree or leaves it during
// the wait.
eng::Task<int> DiaGlob::await_surface(std::shared_ptr<DialogueHandle> handle, eng::Node* surface,
                                      eng::Task<int> task) {
    // A task that never had to wait already holds its result, and no signal would follow to wake
    // the waiter.
    if (task.is_done()) co_return task.result();
    if (!task.is_running() || !surface || !surface->is_inside_tree()) co_return -1;
    eng::WeakRef<eng::Node> watched(surface);
    std::weak_ptr<DialogueHandle> weak = handle;
    const eng::Connection gone = surface->tree_exiting.connect([weak] {
        if (std::shared_ptr<DialogueHandle> h = weak.lock()) h->surface_done.emit(-1);
    });
    relay(eng::TaskOwner(surface), std::move(task), handle);
    const int answer = co_await handle->surface_done;
    // The surface is reused for later lines; a connection left behind would send a stale -1 when
    // it finally leaves the tree.
    if (eng::Node* still = watched.get()) still->tree_exiting.disconnect(gone);
    co_return answer;
}

eng::Task<void> DiaGlob::walk(std::shared_ptr<DialogueHandle> handle) {
    // These references stay valid across the waits because the handle parameter is shared
    // ownership, and the handle in turn holds the definition.
    DialogueHandle& h = *handle;
    const DialogueDef& def = *h.def;
    h.is_active = true;
    // Records that the foreground was acquired, so the cleanup releases it exactly when needed.
    bool holds = false;
    if (h.blocking) {
        co_await acquire_foreground(&h);
        holds = true;
    }
    eng::StringName title = h.start_title;
    OpenBox box;
    // Once made, the balloon serves all later unanchored lines and is freed only in the cleanup.
    eng::WeakRef<Balloon> balloon;
    // Cancelling is noticed between lines; the line on show is still waited for.
    while (!DialogueDef::ends_conversation(title) && !h.is_cancelled) {
        const DialogueNode* line = def.get_node_for(title);
        if (!line) {
            Log.error(
                eng::strf("DiaGlob: missing dialogue node '%s' in def '%s'", title.c_str(), def.id.c_str()));
            break;
        }
        h.end_title = title;
        // Listeners see the variables as they stood before this line's own are merged.
        h.node_changed.emit(title);
        // Must precede the response filter and the branches, so that a line's own variables count
        // in both.
        h.vars.merge(line->set_vars);
        std::vector<const DialogueResponse*> visible;
        for (const DialogueResponse& response : line->responses) {
            if (response.visible_when_var.empty() ||
                compare(h.get_var(response.visible_when_var), response.visible_when_op,
                        response.visible_when_value))
                visible.push_back(&response);
        }
        // When every response is hidden the line acts as a plain one and moves on by its branches
        // or next title.
        const bool choice = !visible.empty();
        // A choice needs the player, so a background conversation takes the foreground here and
        // keeps it to the end. Setting blocking stops a second choice from acquiring it again.
        if (choice && !h.blocking) {
            h.blocking = true;
            co_await acquire_foreground(&h);
            holds = true;
        }
        SpeechAnchor anchor;
        if (!line->speaker.empty()) {
            auto it = h.speakers.find(line->speaker);
            if (it != h.speakers.end() && it->second.is_valid()) anchor = get_speech_anchor(it->second.get());
        }
        eng::CanvasLayer* ui_layer = ZoneGlob::get().ui_canvas();
        // Without a canvas layer for the box, the line falls back to the balloon.
        if (!anchor.node || !ui_layer) anchor = {};
        // True when the speaker's name will be shown. The compact box hides its name plate, so an
        // undeclared speaker is accepted there but not in a balloon.
        const bool plate = !line->speaker.empty() && (!anchor.node || !h.compact);
        if (plate && !is_declared(line->speaker, def)) {
            Log.error(
                eng::strf("DiaGlob: speaker '%s' of '%s' is not declared in '%s'; the conversation ends",
                          line->speaker.c_str(), title.c_str(), def.id.c_str()));
            break;
        }
        int answer = 0;
        if (anchor.node) {
            // Consecutive lines of one speaker share a box; a change of speaker closes it and
            // frees its slot.
            if (box.open && box.speaker != line->speaker) release_box(box, &DiaGlob::speechbox_slots);
            if (!box.open || !box.box.is_valid()) {
                auto made = std::make_unique<DialogueSpeechbox>();
                SpeechboxSlotManager::Taken* slots = speechbox_slots("claim_speechbox");
                const int slot = slots ? SpeechboxSlotManager(*slots).claim(anchor.node) : 0;
                // Setup and compact mode come before add_child, since _ready reads the slot and
                // places the box at its anchor.
                made->setup(anchor.node, anchor.height, slot, h.def);
                if (h.compact) made->apply_compact_mode();
                box.box = static_cast<DialogueSpeechbox*>(ui_layer->add_child(std::move(made)));
                box.anchor_id = anchor.node->get_instance_id();
                box.slot = slot;
                box.open = true;
            }
            box.speaker = line->speaker;
            DialogueSpeechbox* shown = box.box.get();
            // Set for each line, as a choice may have turned the conversation blocking since the
            // box was made.
            shown->is_foreground = h.blocking;
            frame_speaker(h, line->speaker, FrameCameraRaise);
            answer = co_await await_surface(handle, shown,
                                            shown->display_node(line, h.substitutions, h.blocking, !choice));
            // Lowered even after a lost surface, and before the responses show, so the raise lasts
            // for the text alone.
            frame_speaker(h, line->speaker, -FrameCameraRaise);
            if (answer >= 0 && choice)
                answer = co_await await_surface(handle, box.box.get(),
                                                box.box->show_responses(visible, h.substitutions));
        } else {
            // The box does not survive a balloon line; the same speaker gets a new one afterwards.
            release_box(box, &DiaGlob::speechbox_slots);
            if (!balloon.is_valid()) {
                eng::Node* root = Glob::get().root_scene();
                if (!root) {
                    Log.error(eng::strf("DiaGlob: no scene to show '%s' of '%s' in", title.c_str(),
                                        def.id.c_str()));
                    break;
                }
                auto made = std::make_unique<Balloon>();
                made->handle = handle;
                balloon = static_cast<Balloon*>(root->add_child(std::move(made)));
            }
            Balloon* shown = balloon.get();
            shown->is_foreground = h.blocking;
            answer = co_await await_surface(handle, shown, shown->display_node(line, !choice));
            if (answer >= 0 && choice)
                answer = co_await await_surface(handle, balloon.get(), balloon->show_responses(visible));
        }
        if (answer < 0) {
            Log.error(eng::strf(
                "DiaGlob: the line '%s' of '%s' lost its speech box or balloon; the conversation ends",
                title.c_str(), def.id.c_str()));
            break;
        }
        if (choice) {
            // The answer counts visible responses, not all of the line's. One past the end takes
            // the last: with three visible, 5 becomes index 2.
            const DialogueResponse& picked = *visible[std::min<size_t>(answer, visible.size() - 1)];
            h.vars.merge(picked.set_vars);
            title = picked.next;
            // A picked response settles the next title alone; the line's branches and next are not
            // consulted.
            continue;
        }
        // The default, kept unless a branch matches. The first match in order wins, and a branch
        // without a variable is skipped.
        title = line->next;
        for (const DialogueBranch& branch : line->branches) {
            if (branch.check_var.empty() || !compare(h.get_var(branch.check_var), branch.op, branch.equals))
                continue;
            title = branch.next;
            break;
        }
    }
    release_box(box, &DiaGlob::speechbox_slots);
    if (Balloon* open = balloon.get(); open && !open->is_queued_for_deletion()) open->queue_free();
    co_await eng::next_frame();
    // Released before finished is emitted, so a listener that starts another conversation does not
    // meet this one's hold.
    if (holds) release_foreground(&h);
    h.is_active = false;
    h.finished.emit(&h);
}

}  // namespace quib
