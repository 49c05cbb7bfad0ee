#pragma once

#include <memory>

#include "engine/core/class_info.h"
#include "engine/core/tween.h"
#include "main/ui/modal_popup.h"

namespace quib {

// A submenu of the select hub: a modal popup whose `Content` grows from nothing when it opens and
// shrinks away when it closes, after which the menu frees itself.
class ScaledMenuPopup : public ModalPopup {
    ENG_CLASS(ScaledMenuPopup)
public:
    struct Motion {
        eng::TransitionType trans = eng::TransitionType::SINE;
        eng::EaseType ease = eng::EaseType::IN;
    };

    ScaledMenuPopup(double scale_time, Motion opening, Motion closing);
    std::string get_class_name() const override { return "ScaledMenuPopup"; }

    // Off, the content is shown at full size at once and closes without shrinking.
    bool animate_open = true;

    void open() override;
    // A second request while closing, or one before opening, is harmless.
    void close() override;
    // Closes without the animation and frees the menu: the hub closing takes its submenus along.
    void close_now();
    bool is_closing() const { return closing_; }

    eng::Control* content() const { return content_; }

protected:
    void _ready() override;

private:
    eng::Task<void> shrink_and_close();

    double scale_time_;
    Motion opening_;
    Motion closing_motion_;
    eng::Control* content_ = nullptr;
    std::shared_ptr<eng::Tween> scale_tween_;
    bool closing_ = false;
};

}  // namespace quib
