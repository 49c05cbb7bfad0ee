#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"

namespace eng {
class BaseButton;
class Label;
class LineEdit;
class HSlider;
class Tween;
}  // namespace eng

namespace quib {

class ConnectPopup;
class CreditSplash;
class ModalPopup;
class NinePatchButton;
class QuibTextLabel;
class SaveSlot;

// The first screen of every run: the title, the three player slots (new game, load, delete), the
// volume sliders, the credits, quitting and joining a co-op game. Announces the chosen slot once.
class SlotSelect : public eng::Control {
    ENG_CLASS(SlotSelect)
public:
    static constexpr int NumberOfPlayerSlots = 3;
    static constexpr const char* TopLabelStr = "[wave amp=15.0 freq=5.0 connected=1]QuibRPG v%s[/wave]";
    static constexpr const char* RainbowWrapper = "[rainbow freq=1.0 sat=0.5 val=0.8 speed=0.5]%s[/rainbow]";
    static constexpr double TweenOutTime = 0.4;
    static constexpr const char* LineEditPlaceholderText = "ENTER A NAME FOR SLOT %s";
    static constexpr const char* DeletePopupText = "REALLY DELETE SLOT %s?";
    static constexpr double NameInputRectStartingScale = 0.2;
    // A used slot's top label: this, then the slot's name.
    static constexpr const char* ChiefPrefix = "CHIEF:";
    // A slot whose last save-all could not be finished: loading it would mix two saves.
    static constexpr const char* UnfinishedSaveText = "SAVE UNFINISHED!";
    // A slot whose save could not be read shows empty; this line under the slots tells the player why.
    static constexpr const char* SetAsideText =
        "SLOT %d'S SAVE COULD NOT BE READ: IT SHOWS EMPTY, AND ITS FILES WERE KEPT IN %s.";
    static constexpr const char* ConnectFailedText = "Couldn't reach host — check the code and try again.";
    // The attempt could not even start: saying nothing would leave the player waiting on a dead popup.
    static constexpr const char* ConnectUnavailableText = "Co-op isn't available in this build of the game.";
    // How far the slots move down while the delete confirmation shows.
    static constexpr double DeleteShift = 200.0;
    static constexpr double DeleteShiftTime = 0.3;
    static constexpr double ShimmerRange = 0.28;
    static constexpr double ShimmerTime = 4.0;
    static constexpr std::array<const char*, 3> RandomNames{"john", "joe", "jimmy"};
    static constexpr std::array<const char*, 4> SoundTestKeys{"hit", "hit", "hit", "death"};

    SlotSelect();
    ~SlotSelect() override;
    // The screen built from its scene file; nullptr, with the reason logged, when the file is missing
    // or broken or lacks a part the screen uses.
    static std::unique_ptr<SlotSelect> from_scene();
    // The first uniquely named part the screen uses that this tree lacks (or holds as another kind of
    // control); empty when every part is there.
    std::string missing_part() const;
    std::string get_class_name() const override { return "SlotSelect"; }

    eng::Signal<int> completed;

    // The slot focused first; clamped to the three player slots.
    int64_t last_selected_slot = 0;

    int chosen_slot = -1;
    int chosen_delete_slot = -1;
    std::string chosen_name;

    // The flows, as the screen's buttons run them.
    void choose_slot(int index);
    void confirm_name(const std::string& text);
    // The confirm buttons beside the fields: what the field holds now.
    void confirm_typed_name();
    void confirm_typed_delete();
    void quit_game();
    void put_random_name();
    void close_name_input();
    void open_delete_confirm(int index);
    void confirm_delete(const std::string& text);
    void dont_delete();
    void open_quit_popup();
    void dont_quit();
    void show_license(int license);
    void play_sound_test();
    void open_connect_popup();

    // The non-popup buttons: the slot buttons, the delete buttons, quit, co-op and the credit buttons.
    const std::vector<eng::BaseButton*>& non_popup_buttons() const { return non_popup_buttons_; }
    // The top and bottom label texts of a slot, as shown.
    void refresh_slot_labels();
    ConnectPopup* connect_popup() const;

    // Slot names go into rich text: "[" is escaped so a name shows as typed and adds no markup.
    static std::string escape_markup(const std::string& text);
    // The title's markup for a version.
    static std::string title_markup(const std::string& version);

    // Pixels the up and down keys scroll the open licence text by (about three lines); the page keys
    // scroll a panel less one step.
    static constexpr double LicenseScrollStep = 66.0;

protected:
    void _ready() override;
    void _input(eng::InputEvent& event) override;

private:
    SaveSlot* slot(int index) const;
    void set_non_popup_buttons_enabled(bool on);
    void set_slot_buttons_enabled(bool on);
    eng::Task<void> open_name_input();
    eng::Task<void> run_close_name_input();
    eng::Task<void> finish();
    eng::Task<void> run_dont_quit();
    void close_delete_confirm(eng::Control* focus_to);
    void move_slot_row(eng::Vector2 to);
    void start_shimmer();
    void on_connection_failed();
    void on_connect_popup_closed();
    std::shared_ptr<eng::Tween> scale_to(eng::Control& control, double scale, double time);
    // Opacity and scale together over the panel time, about the panel's centre as set by the caller.
    std::shared_ptr<eng::Tween> fade_and_scale(eng::Control& panel, double alpha, double scale);

    std::vector<eng::BaseButton*> non_popup_buttons_;
    eng::WeakRef<eng::Node> connect_popup_;
    bool finishing_ = false;
    // One of the screen's own panels is up: the buttons are disabled and the notice stands aside.
    bool panel_shown_ = false;
    // Where the slot row rests while no delete confirmation shows.
    std::optional<eng::Vector2> slot_row_rest_;
    std::shared_ptr<eng::Tween> slot_row_tween_;
};

}  // namespace quib
