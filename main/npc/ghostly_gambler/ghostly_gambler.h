#pragma once

#include <string_view>

#include "engine/anim/skeletal_sprite.h"
#include "engine/core/class_info.h"
#include "engine/core/node2d.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"

namespace quib {

// The ghostly gambler who comes and goes between two clouds in the prison cell. A figure missing the
// cloud's "spread" or the gambler's "appear" does not stall the scene: its step counts as done on the
// next frame, with a line.
class GhostlyGambler : public eng::Node2D {
    ENG_CLASS_STATIC(GhostlyGambler)
public:
    static constexpr double ShowDelay = 0.5;
    static constexpr double LingerAfterAppear = 0.32;
    static constexpr double HideCloudTime = 1.5;
    static constexpr double UpMix = 0.32;

    GhostlyGambler();
    std::string get_class_name() const override { return "GhostlyGambler"; }

    bool show_immediately = true;

    eng::Signal<> gambler_appeared;
    eng::Signal<> clouds_appeared;
    eng::Signal<> gambler_invisible;
    eng::Signal<> apex_reached;

    // Each returns once the clouds have started to retract.
    eng::Task<void> show_gambler();
    eng::Task<void> hide_gambler();
    void go_up();

    eng::SkeletalSprite* gambler() const;
    eng::SkeletalSprite* cloud(int index) const;

protected:
    void _ready() override;

private:
    eng::Task<void> show_after_delay();
    // Whether the first cloud really spreads (its figure has "spread").
    bool spread_clouds();
    void retract_clouds();
    // Plays a once-only animation on track 1, forward or reversed; false, with a line, without it.
    bool play_once(eng::SkeletalSprite* sprite, std::string_view name, bool reverse);
    // Waits for the signal when its animation plays, else announces it on the next frame.
    eng::Task<void> await_or_announce(bool plays, eng::Signal<>* signal);
    void on_cloud_completed(const eng::TrackEntryRef& entry, int track);
    void on_gambler_completed(const eng::TrackEntryRef& entry, int track);
};

// A single cloud puff that spreads, stays a while and folds away again.
class GamblerCloud : public eng::SkeletalSprite {
public:
    GamblerCloud();
    std::string get_class_name() const override { return "GamblerCloud"; }

    double disappear_after_x_seconds = 3.0;

    eng::Signal<> spread_complete;
    eng::Signal<> unspread_complete;

    void show_cloud();

protected:
    void _ready() override;

private:
    void on_completed(const eng::TrackEntryRef& entry, int track);
    eng::Task<void> fold_later();
};

}  // namespace quib
