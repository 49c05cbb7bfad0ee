/*
 * Shows fatigue as a bar with a caption and animates each change. A change signal is compared with
 * the value last shown to pick the gain or loss animation, and `refresh` then reads the numbers
 * from the tracker. Both animations first kill whatever is running and put the bar back to rest,
 * then start separate tweens for position, scale and tint. Those tweens touch different
 * properties, so they can run side by side.
 */
#include "main/ui/fatigue_meter.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/balance/balance_glob.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"

namespace quib {

namespace {

using TT = eng::TransitionType;
using ET = eng::EaseType;

// The defaults let the shake list give just a target and a time; the hop on a loss names its own
// curve.
struct Step {
    double to;
    double time;
    TT trans = TT::LINEAR;
    ET ease = ET::IN_OUT;
};

}  // namespace

// The tint goes to `peak` with a quadratic ease-out, then back to white with a quadratic ease-in.
std::shared_ptr<eng::Tween> FatigueMeter::flash(eng::Color peak, double up, double down) {
    // Two steps on one tween run in turn, so the whole flash lasts `up` + `down` seconds. The tint
    // is the meter's own, so it colours the caption as well as the bar.
    auto tween = create_tween();
    tween->tween_property(this, &FatigueMeter::get_modulate, &FatigueMeter::set_modulate, peak, up)
        .set_trans(TT::QUAD)
        .set_ease(ET::OUT);
    tween->tween_property(this, &FatigueMeter::get_modulate, &FatigueMeter::set_modulate, eng::Color{1, 1, 1, 1},
                          down)
        .set_trans(TT::QUAD)
        .set_ease(ET::IN);
    return tween;
}

// Steps play in list order, each from the scale the one before it reached. A list should end at
// (1, 1), or the bar stays stretched until the next animation resets it.
std::shared_ptr<eng::Tween> FatigueMeter::bar_scale(std::initializer_list<ScaleStep> steps) {
    auto tween = create_tween();
    for (const ScaleStep& s : steps) {
        tween->tween_property(bar_, &eng::Control::get_scale, &eng::Control::set_scale, s.to, s.time)
            .set_trans(s.trans)
            .set_ease(s.ease);
    }
    return tween;
}

FatigueMeter::FatigueMeter() {
    set_name("FatigueMeter");
    set_custom_minimum_size({240, 56});
    set_mouse_filter(eng::MouseFilter::IGNORE);
    auto label = std::make_unique<QuibTextLabel>();
    label->set_name("Label");
    label->set_owner(this);
    label->set_unique_name_in_owner(true);
    label->set_font_size_id(FontGlob::XX_SMALL);
    label->set_fit_content(true);
    label->set_autowrap(false);
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    label->set_position({0, 0});
    label->set_size({240, 26});
    // The tree owns the label from here on; `label_` only points at it, as `bar_` does at the bar.
    label_ = static_cast<QuibTextLabel*>(add_child(std::move(label)));
    // The bar rests at (0, 0) of its holder, beneath the caption.
    auto* holder = create_child<eng::Control>();
    holder->set_name("BarHolder");
    holder->set_mouse_filter(eng::MouseFilter::IGNORE);
    holder->set_position({0, 30});
    holder->set_size({240, 24});
    auto bar = std::make_unique<NinePatchProgressBar>();
    bar->set_name("Bar");
    bar->set_owner(this);
    bar->set_unique_name_in_owner(true);
    bar->set_position({0, 0});
    bar->set_size({240, 24});
    bar_ = static_cast<NinePatchProgressBar*>(holder->add_child(std::move(bar)));
}

void FatigueMeter::_ready() {
    ActGlob::get().fatigue_changed.connect(this, &FatigueMeter::on_fatigue_changed);
    if (eng::SceneTree* tree = get_tree()) {
        // Deferred, so the first reading is not taken inside `_ready` itself. It sets the numbers
        // without animating.
        tree->call_deferred(this, [this] { refresh(); });
    }
}

// Without a tracker the meter shows 0. This also moves the baseline for the next comparison, so a
// direct call absorbs a change silently.
void FatigueMeter::refresh() {
    const int cap = BalanceGlob::FatigueMax;
    ActTracker* tracker = ActGlob::get().get_tracker();
    const int current = tracker ? tracker->fatigue : 0;
    previous_fatigue_ = current;
    bar_->set_max(cap);
    bar_->set_value(current);
    label_->set_text(eng::strf(CaptionText, current, cap));
}

// The comparison has to come before `refresh`, which overwrites the previous value. From 3, a
// signal with 5 plays the gain; a signal with 3 again plays nothing but still updates the numbers.
void FatigueMeter::on_fatigue_changed(int new_value, int) {
    if (new_value > previous_fatigue_) {
        play_gain();
    } else if (new_value < previous_fatigue_) {
        play_loss();
    }
    refresh();
}

bool FatigueMeter::is_animating() const {
    for (const auto* t : {&shake_, &scale_, &flash_, &lose_}) {
        if (*t && (*t)->is_running()) return true;
    }
    return false;
}

// Killing a tween leaves its property wherever it had got to, so position, scale and tint are set
// back by hand. Without that, repeated changes would start from a displaced bar.
void FatigueMeter::stop_animations() {
    for (auto* t : {&shake_, &scale_, &flash_, &lose_}) {
        if (*t) (*t)->kill();
        t->reset();
    }
    // Back to rest: a running animation is cut short before the next one starts.
    bar_->set_position({0, 0});
    bar_->set_scale({1, 1});
    set_modulate({1, 1, 1, 1});
    // Scaling works about the pivot, so the centre makes the bar stretch evenly up and down. For a
    // bar of 240 by 24 that is (120, 12).
    bar_->set_pivot_offset(bar_->get_size() / 2.0);
}

void FatigueMeter::play_gain() {
    stop_animations();
    shake_ = create_tween();
    // Swings to alternate sides that shrink from 14 to 2 units and end at 0, over 0.24 s.
    for (const Step& s : {Step{-14, 0.04}, Step{11, 0.05}, Step{-8, 0.05}, Step{5, 0.04}, Step{-2, 0.03},
                          Step{0, 0.03}}) {
        // Just x is driven; y is read back and written unchanged.
        shake_->tween_property<double>(
            bar_, [this] { return bar_->get_position().x; },
            [this](const double& v) { bar_->set_position({v, bar_->get_position().y}); }, s.to, s.time);
    }
    scale_ = bar_scale({{{1.0, 1.1}, 0.07, TT::QUAD, ET::OUT}, {{1, 1}, 0.28, TT::ELASTIC, ET::OUT}});
    // Channels above 1 brighten beyond the normal colour.
    flash_ = flash({1.7, 1.1, 0.4, 1.0}, 0.05, 0.35);
}

void FatigueMeter::play_loss() {
    stop_animations();
    lose_ = create_tween();
    // Negative y is up: the bar lifts 5 units, then springs back to 0, in 0.48 s overall.
    for (const Step& s : {Step{-5.0, 0.18, TT::QUAD, ET::OUT}, Step{0.0, 0.3, TT::ELASTIC, ET::OUT}}) {
        lose_->tween_property<double>(
                 bar_, [this] { return bar_->get_position().y; },
                 [this](const double& v) { bar_->set_position({bar_->get_position().x, v}); }, s.to, s.time)
            .set_trans(s.trans)
            .set_ease(s.ease);
    }
    // Squashes to 0.88 of its height, overshoots to 1.05, then settles at full size.
    scale_ = bar_scale({{{1.0, 0.88}, 0.15, TT::QUAD, ET::OUT},
                        {{1.0, 1.05}, 0.18, TT::QUAD, ET::OUT},
                        {{1, 1}, 0.2, TT::QUAD, ET::IN_OUT}});
    flash_ = flash({0.6, 1.45, 0.85, 1.0}, 0.12, 0.4);
}

}  // namespace quib
