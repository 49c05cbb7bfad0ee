/*
 * Reveals the label's text one character at a time by raising the visible character count from
 * _process. type_out resets the state and turns processing on; each step then either shows a
 * character or adds a pause, and both are paid for through waiting_. Typing ends in finish or
 * skip_typing, and both emit finished_typing, so a caller awaiting it resumes either way.
 */
#include "main/dialogue/balloon/quib_dialogue_label.h"

#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "main/audio/audio_glob.h"
#include "main/dialogue/dia_glob.h"

namespace quib {

namespace {

// Decodes to code points so that one step shows one character, not one byte. For the bytes C3 A9,
// extra is 1, the mask 0x3F >> 1 keeps 3 of the lead byte, and (3 << 6) | 0x29 gives U+00E9. The
// bound on i + k stops a sequence cut off at the end from reading past the string.
std::u32string decode_utf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}

bool is_blank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n'; }

}  // namespace

QuibDialogueLabel::QuibDialogueLabel() {
    set_name("DialogueLabel");
    set_markup_enabled(true);
    set_process(false);
}

void QuibDialogueLabel::type_out() {
    plain_ = decode_utf8(get_parsed_text());
    set_visible_characters(0);
    waiting_ = 0.0;
    last_pause_ = -1;
    typed_ = 0;
    is_typing = true;
    checked_start_ = false;
    start_frame_ = get_tree() ? get_tree()->get_process_frames() : 0;
    set_process(true);
    started_typing.emit();
}

void QuibDialogueLabel::skip_typing() {
    if (!is_typing) return;
    set_visible_characters(-1);
    is_typing = false;
    set_process(false);
    skipped_typing.emit();
    finished_typing.emit();
}

void QuibDialogueLabel::finish() {
    set_visible_characters(-1);
    is_typing = false;
    set_process(false);
    finished_typing.emit();
}

double QuibDialogueLabel::speed_factor() const {
    const DiaGlob& dia = DiaGlob::get();
    if (!eng::Input::get().is_action_pressed(dia.skip_hold_action())) return 1.0;
    // Holding the skip action can only speed typing up: the lower bound of 1 also keeps the
    // divisions in step away from zero.
    return std::max(1.0, dia.skip_hold_speed_mult());
}

void QuibDialogueLabel::_process(double delta) {
    if (!is_typing) return;
    if (!checked_start_) {
        if (get_tree() && get_tree()->get_process_frames() == start_frame_) return;
        checked_start_ = true;
        // An empty text ends here and not in type_out, so the caller has time to await
        // finished_typing.
        if (plain_.empty() || seconds_per_step <= 0.0) {
            finish();
            return;
        }
    }
    const int total = static_cast<int>(plain_.size());
    const int shown = get_visible_characters();
    if (shown < 0 || shown >= total) {
        finish();
        return;
    }
    if (waiting_ > 0.0) {
        // The overshoot stays in waiting_ as a negative rest and shortens the next wait, since
        // step adds to it instead of assigning.
        waiting_ -= delta;
        return;
    }
    step();
}

void QuibDialogueLabel::step() {
    const int total = static_cast<int>(plain_.size());
    const int shown = get_visible_characters();
    if (shown >= total) {
        finish();
        return;
    }
    const double factor = speed_factor();
    // A pause comes after the last of a run of pause characters, once per position.
    const auto pauses_at = [this](char32_t c) {
        return c < 0x80 && pause_at_characters.find(static_cast<char>(c)) != std::string::npos;
    };
    // In "Hi?! Yo" nothing happens after the question mark, because another pause character
    // follows; the pause comes at shown = 4. last_pause_ then lets the next step at 4 go on to the
    // space. A mark that ends the text is never followed by a pause, as step is not reached again.
    if (shown > 0 && shown != last_pause_ && pauses_at(plain_[shown - 1]) && !pauses_at(plain_[shown])) {
        last_pause_ = shown;
        waiting_ += seconds_per_pause_step / factor;
        return;
    }
    set_visible_characters(shown + 1);
    waiting_ += seconds_per_step / factor;
    // Blanks take their time but do not count towards the blips.
    if (is_blank(plain_[shown])) return;
    ++typed_;
    if (blip_every_n_chars > 0 && typed_ % blip_every_n_chars == 0) {
        blip();
        char_typed.emit();
    }
}

void QuibDialogueLabel::blip() {
    if (!blip_stream) return;
    const double pitch = 1.0 + eng::global_rng().randf_range(-blip_pitch_jitter, blip_pitch_jitter);
    AudioGlob::get().play_sfx(blip_stream, blip_volume_db, pitch);
}

}  // namespace quib
