/*
 * Holds the colours, cap and child controls of a composed slider. Each of the track, fill and
 * grabber has both a palette slot and an explicit colour, and a single flag decides which set is
 * shown for all three. Setters store their value and then refresh the children, so the getters
 * return what was stored, not what is currently on screen. The cap is only a visual mark: setting
 * it moves or hides the marker and does not limit the slider's value.
 */
#pragma once

#include <limits>
#include <memory>
#include <string>

#include "engine/core/tween.h"
#include "engine/ui/slider.h"
#include "main/ui/ui_glob.h"

namespace eng {
class ColorRect;
class NinePatchRect;
}  // namespace eng

namespace quib {

class NinePatchPanel;

// A horizontal slider drawn from a framed track, a palette-tinted fill and a panel grabber, with an
// optional cap marker (the camp's heal slider stops at what the party can afford) and a focus glow.
class NinePatchSlider : public eng::HSlider {
    ENG_CLASS(NinePatchSlider)
public:
    static constexpr eng::Color FOCUS_COLOR_GOLD{1.0, 0.82, 0.28};
    static constexpr eng::Color FOCUS_COLOR_AMBER{1.0, 0.55, 0.1};
    static constexpr eng::Color FOCUS_COLOR_CREAM{1.0, 0.93, 0.8};
    static constexpr double FOCUS_STEP_TIME = 0.55;
    static constexpr double FOCUS_RETURN_TIME = 0.25;
    static constexpr double TrackHeight = 14.0;
    // The minimum size is a multiple of this, and layout reads the grabber's actual size, so a
    // change here carries through to both.
    static constexpr eng::Vector2 GrabberSize{28.0, 30.0};

    NinePatchSlider();
    std::string get_class_name() const override { return "NinePatchSlider"; }

    void set_track_color_id(UiColor slot);
    UiColor get_track_color_id() const { return track_color_id_; }
    UiColor get_fill_color_id() const { return fill_color_id_; }
    UiColor get_grabber_color_id() const { return grabber_color_id_; }
    bool get_should_override_ids() const { return should_override_ids_; }
    eng::Color get_track_color() const { return track_color_; }
    eng::Color get_fill_color() const { return fill_color_; }
    eng::Color get_grabber_color() const { return grabber_color_; }
    void set_fill_color_id(UiColor slot);
    void set_grabber_color_id(UiColor slot);
    // Switches all three parts at once and repaints; the values of the unused set are kept for
    // switching back.
    void set_should_override_ids(bool on);
    void set_track_color(eng::Color c);
    void set_fill_color(eng::Color c);
    void set_grabber_color(eng::Color c);
    bool focus_glow = true;

    // Not a number: no cap.
    void set_cap_value(double cap);
    // Test the result with std::isnan, because not-a-number does not compare equal even to itself.
    double get_cap_value() const { return cap_value_; }

    eng::ColorRect* fill_rect() const { return fill_; }
    eng::ColorRect* track_bg_rect() const { return track_bg_; }
    eng::ColorRect* cap_marker() const { return cap_marker_; }
    NinePatchPanel* grabber() const { return grabber_; }

    eng::Vector2 _get_minimum_size() const override;
    // The child controls do the drawing, so the slider itself paints nothing.
    void _draw_control(eng::Canvas&) override {}

protected:
    void _ready() override;
    void _resized() override;
    void _value_changed(double value) override;
    void _focus_changed(bool on) override;

private:
    void apply_palette();
    void layout();

    UiColor track_color_id_ = UiColor::MENU_INNER;
    UiColor fill_color_id_ = UiColor::ACCENT;
    UiColor grabber_color_id_ = UiColor::BUTTON;
    bool should_override_ids_ = false;
    // Explicit colours, shown while should_override_ids_ is true. The constructor also gives the
    // first two to the track and fill until apply_palette first runs.
    eng::Color track_color_ = eng::Color::hex(0x302B3BFF);
    eng::Color fill_color_ = eng::Color::hex(0x136F63FF);
    eng::Color grabber_color_ = eng::Color::hex(0x69140EFF);
    double cap_value_ = std::numeric_limits<double>::quiet_NaN();

    // Created once in the constructor and kept as plain pointers; nothing here deletes them.
    eng::NinePatchRect* track_frame_ = nullptr;
    eng::ColorRect* track_bg_ = nullptr;
    eng::ColorRect* fill_ = nullptr;
    eng::ColorRect* cap_marker_ = nullptr;
    NinePatchPanel* grabber_ = nullptr;
    // Kept so that the next focus change can stop it; null until a focus change first starts a
    // tween.
    std::shared_ptr<eng::Tween> glow_;
};

}  // namespace quib
