/*
 * Turns a use of the area into a conversation and blocks the area's monitoring while that
 * conversation runs. Speech bindings, when present, are laid over the area's own dialogue and
 * title before the start. A coroutine then holds the block until the handle signals its end.
 */
#include "main/dialogue/dialogue_on_off_area.h"

#include "engine/scene/node_registry.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_handle.h"

namespace quib {

// Reading a speech property without bindings gives an empty value and creates nothing; writing
// one, even with an empty value, creates the bindings.
ENG_DEFINE_CLASS(DialogueOnOffArea, "DialogueOnOffArea") {
    c.field("dialogue_id", &DialogueOnOffArea::dialogue_id)
        .field("title", &DialogueOnOffArea::title)
        .field("anchor_height", &DialogueOnOffArea::anchor_height, 60.0)
        .property(
            "speech_dialogue_id",
            [](const DialogueOnOffArea& a) { return a.speech ? a.speech->dialogue_id : eng::StringName(); },
            [](DialogueOnOffArea& a, const eng::StringName& v) { a.ensure_speech().dialogue_id = v; })
        .property(
            "speech_title",
            [](const DialogueOnOffArea& a) { return a.speech ? a.speech->title : eng::StringName(); },
            [](DialogueOnOffArea& a, const eng::StringName& v) { a.ensure_speech().title = v; })
        .property(
            "speech_paths",
            [](const DialogueOnOffArea& a) {
                return a.speech ? a.speech->get_saved_paths() : eng::Dictionary();
            },
            [](DialogueOnOffArea& a, const eng::Dictionary& v) { a.ensure_speech().set_saved_paths(v); });
}

void DiaGlob::register_node_types(eng::NodeRegistry& registry) {
    registry.add<DialogueOnOffArea, OnOffArea>("DialogueOnOffArea")
        .signal("hero_entered", &OnOffArea::hero_entered)
        .signal("hero_exited", &OnOffArea::hero_exited)
        .signal("interact_triggered", &OnOffArea::interact_triggered)
        .signal("presence_entered", &OnOffArea::presence_entered)
        .signal("presence_exited", &OnOffArea::presence_exited);
}

DialogueOnOffArea::DialogueOnOffArea() { set_name("DialogueOnOffArea"); }

DialogueSpeechBindings& DialogueOnOffArea::ensure_speech() {
    if (!speech) speech.emplace();
    return *speech;
}

void DialogueOnOffArea::on_used() {
    eng::StringName id = dialogue_id;
    DialogueOptions opts;
    opts.title = title;
    if (speech) {
        // Empty binding fields do not override, so bindings with just a title still use the area's
        // dialogue_id.
        if (!speech->dialogue_id.empty()) id = speech->dialogue_id;
        if (!speech->title.empty()) opts.title = speech->title;
        opts.speakers = speech->resolve(this);
    }
    last_handle_ = DiaGlob::get().start_id(id.str(), opts);
    stay_off_until_finished(last_handle_);
}

// Takes the handle by value, which keeps it alive across the waits even if another use replaces
// last_handle_.
eng::Task<void> DialogueOnOffArea::stay_off_until_finished(std::shared_ptr<DialogueHandle> handle) {
    co_await eng::next_frame();
    // A conversation that never showed has finished already.
    if (!handle->is_active) co_return;
    // Comes after the early return, so each block added here is paired with the removal below.
    add_to_monitoring_block_stack();
    co_await handle->finished;
    remove_from_monitoring_block_stack();
}

}  // namespace quib
