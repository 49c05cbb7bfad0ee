#pragma once

#include <memory>
#include <optional>

#include "engine/core/task.h"
#include "main/dialogue/dialogue_speech_bindings.h"
#include "main/zone/map/on_off_area.h"

namespace quib {

class DialogueHandle;

// An area the led hero uses to start a conversation; it can itself be a speaker, its speech box
// hanging `anchor_height` above it.
class DialogueOnOffArea : public OnOffArea {
    ENG_CLASS(DialogueOnOffArea)
public:
    DialogueOnOffArea();

    eng::StringName dialogue_id;
    eng::StringName title;
    double anchor_height = 60.0;
    // When set, its dialogue and title win over the area's, and its speakers are resolved from here.
    std::optional<DialogueSpeechBindings> speech;

    DialogueSpeechBindings& ensure_speech();
    const std::shared_ptr<DialogueHandle>& last_handle() const { return last_handle_; }

protected:
    void on_used() override;

private:
    eng::Task<void> stay_off_until_finished(std::shared_ptr<DialogueHandle> handle);
    std::shared_ptr<DialogueHandle> last_handle_;
};

}  // namespace quib
