#include "main/ui/map_name_popup.h"

#include "engine/core/tween.h"
#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/glob.h"
#include "main/ui/field_battle.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"
#include "main/zone/zone_glob.h"

namespace quib {

namespace {
// Below the select hub's "Menu" button, which stays up at the top left while the banner shows.
constexpr eng::Vector2 PanelPosition{48, 96};
constexpr eng::Vector2 PanelSize{460, 84};
constexpr eng::Vector2 DaySize{160, 44};
}  // namespace

MapNamePopup::MapNamePopup() {
    set_name("MapNamePopup");
    set_mouse_filter(eng::MouseFilter::IGNORE);
    set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    panel_ = add_unique<NinePatchPanel>(*this, *this, "NinePatchRect");
    panel_->set_by_id = UiColor::POPUP;
    panel_->set_mouse_filter(eng::MouseFilter::IGNORE);
    panel_->set_position(PanelPosition);
    panel_->set_size(PanelSize);
    name_label_ = add_unique<QuibTextLabel>(*this, *panel_, "NameLabel");
    name_label_->set_font_size_id(FontGlob::LARGE);
    name_label_->set_autowrap(false);
    // A long name steps down a size rather than running past the banner's frame.
    name_label_->shrink_to_fit = true;
    name_label_->fit_width = true;
    name_label_->set_mouse_filter(eng::MouseFilter::IGNORE);
    name_label_->set_position({24, 16});
    // Tall enough for a line of its size, so only a name too wide for the frame shrinks.
    name_label_->set_size({PanelSize.x - 48, PanelSize.y - 16});
    day_control_ = add_unique<eng::Control>(*this, *panel_, "DayControl");
    day_control_->set_mouse_filter(eng::MouseFilter::IGNORE);
    day_control_->set_position({24, PanelSize.y + 6});
    day_control_->set_size(DaySize);
    // It grows from its middle.
    day_control_->set_pivot_offset(DaySize * 0.5);
    day_label_ = add_unique<QuibTextLabel>(*this, *day_control_, "DayLabel");
    day_label_->set_font_size_id(FontGlob::MED);
    day_label_->set_autowrap(false);
    day_label_->set_mouse_filter(eng::MouseFilter::IGNORE);
    day_label_->set_size(DaySize);
}

void MapNamePopup::_ready() {
    const Map* map = ZoneGlob::get().get_map();
    name_label_->set_text(map ? map->display_name : std::string());
    name_label_->refit();
    const ActTracker* tracker = ActGlob::get().get_tracker();
    day_label_->set_text("DAY " + std::to_string(tracker ? tracker->day : 1));
    // A battle's own titles take the top of the screen: the banner gives way to them.
    if (field_battle::is_active()) {
        hide();
        queue_free();
        return;
    }
    field_battle::started().connect(this, [this] {
        hide();
        queue_free();
    });
    run();
}

namespace {

void slide_panel(MapNamePopup& banner, eng::Tween& tween, double to_x, eng::EaseType ease) {
    eng::Control* panel = banner.panel();
    tween
        .tween_property<double>(
            panel, [panel] { return panel->get_position().x; },
            [panel](const double& x) {
                panel->set_position({x, panel->get_position().y});
            },
            to_x, MapNamePopup::TweenTime)
        .set_trans(eng::TransitionType::QUAD)
        .set_ease(ease);
}

void scale_day(MapNamePopup& banner, eng::Tween& tween, double to, double time) {
    eng::Control* day = banner.day_control();
    tween
        .tween_property<double>(
            day, [day] { return day->get_scale().x; },
            [day](const double& s) {
                day->set_scale({s, s});
            },
            to, time)
        .set_trans(eng::TransitionType::QUAD)
        .set_ease(eng::EaseType::OUT);
}

}  // namespace

eng::Task<void> MapNamePopup::run() {
    started_ = true;
    // Told to give way before it came up: it never shows.
    if (leaving_) {
        hide();
        queue_free();
        co_return;
    }
    const double rest_x = panel_->get_position().x;
    start_x_ = rest_x - TweenLength;
    panel_->set_position({start_x_, panel_->get_position().y});
    day_control_->set_scale({0, 0});

    sliding_in_ = true;
    std::shared_ptr<eng::Tween> slide_in = create_tween();
    slide_panel(*this, *slide_in, rest_x, eng::EaseType::OUT);
    co_await slide_in;
    sliding_in_ = false;
    if (leaving_) {
        co_await leave();
        co_return;
    }

    std::shared_ptr<eng::Tween> day_in = create_tween();
    scale_day(*this, *day_in, 1.0, DayTweenTime);
    co_await Glob::new_timer_timeout(*this, WaitTime);
    if (leaving_) co_return;
    leaving_ = true;
    co_await leave();
}

void MapNamePopup::give_way() {
    if (leaving_) return;
    leaving_ = true;
    // Before its run, or while it slides in, the run itself stops or leaves.
    if (started_ && !sliding_in_) leave();
}

eng::Task<void> MapNamePopup::leave() {
    std::shared_ptr<eng::Tween> out = create_tween();
    out->set_parallel(true);
    scale_day(*this, *out, 0.0, TweenTime);
    slide_panel(*this, *out, start_x_, eng::EaseType::IN);
    co_await out;
    queue_free();
}

}  // namespace quib
