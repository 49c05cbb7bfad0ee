#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace quib {

class NinePatchButton;
class NinePatchPanel;
class NinePatchProgressBar;
class QuibTextLabel;
class UnitInfo;

// One lesson card of the opening tutorial: a message, a dismiss button and a show-again button,
// with the first hero's live speed bar or the heat-target icon when the lesson is about them. It
// does not pause the battle.
class TutorialBeatPopup : public eng::Control {
public:
    static constexpr double GrowTime = 1.0 / 3.0;

    TutorialBeatPopup();
    std::string get_class_name() const override { return "TutorialBeatPopup"; }

    bool show_speed = false;
    bool show_heat = false;
    // Whose speed the bar follows when `show_speed` is set.
    eng::WeakRef<UnitInfo> speed_source;

    eng::Signal<> dismissed;
    eng::Signal<> show_again_requested;

    // Either may come before the popup is ready; the texts are applied then.
    void set_message(const std::string& text);
    void set_button_labels(const std::string& dismiss_text, const std::string& show_again_text);

    QuibTextLabel* message_label() const { return message_; }
    NinePatchButton* dismiss_button() const { return dismiss_; }
    NinePatchButton* show_again_button() const { return show_again_.get(); }
    NinePatchProgressBar* speed_bar() const { return speed_bar_; }
    eng::Control* heat_icon() const { return heat_icon_; }

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void apply_texts();
    void follow_speed();
    NinePatchPanel* panel_ = nullptr;
    QuibTextLabel* message_ = nullptr;
    NinePatchButton* dismiss_ = nullptr;
    eng::WeakRef<NinePatchButton> show_again_;
    NinePatchProgressBar* speed_bar_ = nullptr;
    eng::Control* heat_icon_ = nullptr;
    std::string pending_message_;
    std::string pending_dismiss_;
    std::string pending_show_again_;
    bool ready_ = false;
};

}  // namespace quib
