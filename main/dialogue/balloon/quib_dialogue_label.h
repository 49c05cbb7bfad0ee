#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "main/ui/quib_text_label.h"

namespace eng {
class AudioStream;
}

namespace quib {

// A rich text label that types its text out a character a frame, pausing after sentence ends and
// blipping every few characters.
class QuibDialogueLabel : public QuibTextLabel {
public:
    QuibDialogueLabel();
    std::string get_class_name() const override { return "QuibDialogueLabel"; }

    double seconds_per_step = 0.02;
    std::string pause_at_characters = ".?!";
    double seconds_per_pause_step = 0.3;
    std::shared_ptr<eng::AudioStream> blip_stream;
    int blip_every_n_chars = 2;
    double blip_pitch_jitter = 0.05;
    double blip_volume_db = -6.0;
    bool is_typing = false;

    eng::Signal<> started_typing;
    eng::Signal<> finished_typing;
    eng::Signal<> skipped_typing;
    eng::Signal<> char_typed;

    // Starts typing the current text from nothing.
    void type_out();
    // Shows the whole text at once; only while typing.
    void skip_typing();
    int typed_count() const { return typed_; }

protected:
    void _process(double delta) override;

private:
    void finish();
    void step();
    double speed_factor() const;
    void blip();

    std::u32string plain_;
    double waiting_ = 0.0;
    int last_pause_ = -1;
    int typed_ = 0;
    // The frame typing started in; steps begin in the frame after, once the text is laid out.
    uint64_t start_frame_ = 0;
    bool checked_start_ = false;
};

}  // namespace quib
