#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/tween.h"
#include "engine/ui/control.h"

namespace quib {

class NinePatchProgressBar;
class QuibTextLabel;

// The party's fatigue in the current act against its cap: a bar and a caption that flash, shake and
// stretch when fatigue rises and flash, squash and hop when it falls.
class FatigueMeter : public eng::Control {
public:
    static constexpr const char* CaptionText = "FATIGUE: %d/%d";

    FatigueMeter();
    std::string get_class_name() const override { return "FatigueMeter"; }

    NinePatchProgressBar* bar() const { return bar_; }
    QuibTextLabel* label() const { return label_; }
    int previous_fatigue() const { return previous_fatigue_; }
    // Takes the numbers from the tracker and the cap.
    void refresh();
    bool is_animating() const;

protected:
    void _ready() override;

private:
    void on_fatigue_changed(int new_value, int max_value);
    void stop_animations();
    void play_gain();
    void play_loss();
    struct ScaleStep {
        eng::Vector2 to;
        double time;
        eng::TransitionType trans;
        eng::EaseType ease;
    };
    std::shared_ptr<eng::Tween> flash(eng::Color peak, double up, double down);
    std::shared_ptr<eng::Tween> bar_scale(std::initializer_list<ScaleStep> steps);

    NinePatchProgressBar* bar_ = nullptr;
    QuibTextLabel* label_ = nullptr;
    int previous_fatigue_ = 0;
    std::shared_ptr<eng::Tween> shake_;
    std::shared_ptr<eng::Tween> scale_;
    std::shared_ptr<eng::Tween> flash_;
    std::shared_ptr<eng::Tween> lose_;
};

}  // namespace quib
