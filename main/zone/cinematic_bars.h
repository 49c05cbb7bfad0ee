#pragma once

#include <memory>

#include "engine/core/object.h"
#include "engine/ui/control.h"

namespace eng {
class Tween;
}

namespace quib {

// The letterbox bars of cinematic moments: a top bar hanging from the screen's top edge and a bottom
// bar standing on its bottom edge, sliding together to one height. The pointer passes through them.
class CinematicBars : public eng::Control {
public:
    static constexpr const char* TopBarName = "TopBar";
    static constexpr const char* BottomBarName = "BottomBar";

    CinematicBars();
    std::string get_class_name() const override { return "CinematicBars"; }

    void show_bars(double height_pct = 0.12, double duration = 0.5);
    void hide_bars(double duration = 0.5);

    double top_height() const;
    double bottom_height() const;
    bool is_sliding() const;

private:
    eng::Control* top() const;
    eng::Control* bottom() const;
    void set_heights(double top, double bottom);
    void slide_to(double height, double duration);

    std::shared_ptr<eng::Tween> tween_;
};

}  // namespace quib
