/*
 * Shows one dialogue line or one set of choices at a time, as coroutines that the caller awaits.
 * display_node fills the panel, waits for the label to finish typing and then holds the line by
 * voice clip, fixed time, timer or player input; show_responses waits for a button of the menu.
 * Input arrives through on_panel_input, which either cuts the typing short or emits the signal a
 * held line waits on. The flags waiting_ and showing_ tie the two sides together: the first marks
 * a line held for the player, the second decides whether stray input is swallowed.
 */
#include "main/dialogue/balloon/balloon.h"

#include <algorithm>

#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_events.h"
#include "engine/render/polygon_2d.h"
#include "main/dialogue/balloon/quib_dialogue_label.h"
#include "main/dialogue/balloon/quib_dialogue_responses_menu.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_handle.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"
#include "main/ui/ui_glob.h"

namespace quib {

namespace {

constexpr eng::Vector2 PanelSize{900, 170};
// A voice clip that never reports its end is let go this long after its length.
constexpr double VoiceGrace = 0.5;

bool is_left_press(const eng::InputEvent& event) {
    auto* press = dynamic_cast<const eng::InputEventMouseButton*>(&event);
    return press && press->is_pressed() && press->button_index == eng::MouseButton::LEFT;
}

}  // namespace

Balloon::Balloon() {
    set_name("Balloon");
    set_layer(Layer);
    panel_ = add_unique<NinePatchPanel>(*this, *this, "Balloon");
    panel_->set_position(
        {(Glob::FullGameSizeVector.x - PanelSize.x) / 2, Glob::FullGameSizeVector.y - PanelSize.y - 36});
    panel_->set_size(PanelSize);
    panel_->set_custom_minimum_size(PanelSize);
    // The panel takes the mouse while its text children ignore it, so a click on the text still
    // arrives at on_panel_input.
    panel_->set_mouse_filter(eng::MouseFilter::STOP);
    name_plate_ = add_unique<QuibTextLabel>(*this, *panel_, "CharacterLabel");
    name_plate_->set_font_size_id(FontGlob::X_SMALL);
    name_plate_->set_position({26, 14});
    name_plate_->set_size({PanelSize.x - 52, 34});
    name_plate_->set_autowrap(false);
    name_plate_->set_mouse_filter(eng::MouseFilter::IGNORE);
    label_ = add_unique<QuibDialogueLabel>(*this, *panel_, "DialogueLabel");
    label_->set_font_size_id(FontGlob::XX_SMALL);
    label_->set_position({26, 54});
    label_->set_size({PanelSize.x - 52, PanelSize.y - 70});
    label_->set_autowrap(true);
    label_->blip_stream = DiaGlob::voice_blip();
    label_->set_mouse_filter(eng::MouseFilter::IGNORE);
    progress_ = add_unique<eng::Polygon2D>(*this, *panel_, "Progress");
    // A small triangle pointing down in the lower right corner: with a 900 by 170 panel its
    // corners are (856, 140), (876, 140) and (866, 152).
    progress_->set_polygon({{PanelSize.x - 44, PanelSize.y - 30},
                            {PanelSize.x - 24, PanelSize.y - 30},
                            {PanelSize.x - 34, PanelSize.y - 18}});
    progress_->hide();
    // The menu is a child of the balloon, not of the panel, so the two are shown and hidden
    // separately.
    menu_ = add_unique<QuibDialogueResponsesMenu>(*this, *this, "ResponsesMenu");
    menu_->set_custom_minimum_size({560, 0});
    menu_->set_position({(Glob::FullGameSizeVector.x - 560) / 2, panel_->get_position().y - 230});
    menu_->set_size({560, 0});
    voice_player_ = add_unique<eng::AudioStreamPlayer>(*this, *this, "AudioStreamPlayer");
    panel_->gui_input.connect(this, &Balloon::on_panel_input);
}

eng::Control* Balloon::panel() const { return panel_; }

void Balloon::_ready() {
    panel_->hide();
    menu_->hide();
    panel_->change_color(UiGlob::get().get_color_from_enum(UiColor::DIALOGUE));
    progress_->set_color(eng::Color(1, 1, 1, 0.85));
}

void Balloon::_process(double) {
    // Recomputed every frame from the state, so the marker needs no update where a line ends. It
    // reads line_ each time, which means the node passed to display_node must outlive its display.
    progress_->set_visible(line_ && !label_->is_typing && !choice_follows_ && line_->voice.empty() &&
                           waiting_);
}

void Balloon::focus_panel() {
    // show_responses turns the panel's focus off, so it has to be allowed again before each grab.
    panel_->set_focus_mode(eng::FocusMode::ALL);
    if (panel_->is_inside_tree()) panel_->grab_focus();
}

eng::Task<int> Balloon::display_node(const DialogueNode* node, bool wait_for_advance) {
    showing_ = true;
    line_ = node;
    choice_follows_ = !wait_for_advance;
    progress_->hide();
    const DialogueDef* def = handle ? handle->def.get() : nullptr;
    name_plate_->set_visible(!node->speaker.empty());
    if (!node->speaker.empty()) name_plate_->set_text(DiaGlob::wrap_speaker(node->speaker, def));
    menu_->hide();
    label_->set_text(DiaGlob::process_text(
        node->text, handle ? handle->substitutions : std::vector<std::pair<std::string, std::string>>{}));
    panel_->show();
    if (is_foreground) focus_panel();
    if (!node->text.empty()) {
        label_->type_out();
        // type_out emits started_typing, and a listener may skip the line right there. Waiting
        // without this check would then miss a finished_typing that has already gone out.
        if (label_->is_typing) co_await label_->finished_typing;
    }
    const double chars = static_cast<double>(node->text.size());
    // The first matching rule decides the hold: a loadable voice clip, then a fixed time (a
    // negative one means none), then no hold at all if a choice follows, then a timer for
    // background lines, then auto-advance, and last the player. A no_skip line ignores
    // auto-advance and waits for the player.
    if (!node->voice.empty() && eng::AudioStream::load(node->voice)) {
        co_await play_voice(node->voice);
    } else if (node->time >= 0.0) {
        co_await Glob::new_timer_timeout(*this, node->fixed_hold());
    } else if (!wait_for_advance) {
    } else if (!is_foreground) {
        // The length is that of the raw node text in bytes. 50 bytes hold for 0.04 * 50 = 2
        // seconds; 20 would give 0.8 and are raised to the minimum of 1.2.
        co_await Glob::new_timer_timeout(*this, std::max(_AUTO_ADVANCE_MIN, _AUTO_ADVANCE_PER_CHAR * chars));
    } else if (DiaGlob::get().auto_advance() && !node->no_skip) {
        co_await Glob::new_timer_timeout(*this, DiaGlob::get().auto_advance_delay());
    } else {
        waiting_ = true;
        focus_panel();
        co_await advance_requested_;
        waiting_ = false;
    }
    showing_ = false;
    co_return 0;
}

eng::Task<void> Balloon::play_voice(std::string path) {
    std::shared_ptr<eng::AudioStream> stream = eng::AudioStream::load(path);
    if (!stream) co_return;
    voice_player_->set_stream(stream);
    voice_player_->play();
    // A clip that does not start is no clip; one that never reports its end is let go after its length.
    if (!voice_player_->is_playing()) co_return;
    // The end of the clip and the timer both feed voice_done_, so the coroutine has one signal to
    // await. A clip of 3 seconds is let go after 3.5 at the latest.
    voice_player_->finished.connect(
        this, [this] { voice_done_.emit(); }, eng::ConnectFlags::ONE_SHOT);
    Glob::new_timer_timeout(*this, stream->get_length() + VoiceGrace)
        .connect(
            this, [this] { voice_done_.emit(); }, eng::ConnectFlags::ONE_SHOT);
    co_await voice_done_;
    // If the timer came first, the one-shot connection is still there and would otherwise answer
    // the end of a later clip.
    voice_player_->finished.disconnect_all(this);
    voice_player_->stop();
}

// Needs at least one response, because only a button press emits the signal awaited here. The
// panel gives up its focus so that the keys can move to the buttons.
eng::Task<int> Balloon::show_responses(std::vector<const DialogueResponse*> responses) {
    showing_ = true;
    panel_->set_focus_mode(eng::FocusMode::NONE);
    menu_->set_responses(std::move(responses),
                         handle ? handle->substitutions : std::vector<std::pair<std::string, std::string>>{});
    menu_->show();
    const int chosen = co_await menu_->response_selected;
    menu_->hide();
    showing_ = false;
    co_return chosen;
}

void Balloon::on_panel_input(eng::InputEvent& event) {
    if (!is_foreground) return;
    if (label_->is_typing) {
        if (is_left_press(event) || event.is_action_pressed(skip_action)) {
            panel_->accept_event();
            label_->skip_typing();
        }
        // Returning here keeps one press from doing two things: the press that completes the text
        // never also advances the line, even if waiting_ was set while skip_typing ran.
        return;
    }
    if (!waiting_ || choice_follows_) return;
    if (is_left_press(event) || (event.is_action_pressed(next_action) && panel_->has_focus())) {
        panel_->accept_event();
        advance_requested_.emit();
    }
}

void Balloon::_unhandled_input(eng::InputEvent& /*event*/) {
    // Nothing behind a foreground conversation reacts to keys or clicks.
    if (!is_foreground || !showing_) return;
    if (eng::SceneTree* tree = get_tree()) tree->set_input_as_handled();
}

}  // namespace quib
