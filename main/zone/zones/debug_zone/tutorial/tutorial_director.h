#pragma once

#include <array>
#include <string>

#include "engine/core/canvas_layer.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"

namespace quib {

class UnitRoot;

// The tutorial battle's lessons: a card for the speed bar as the battle starts, the turn when the
// first hero's turn begins, casting when it casts, and the closing card a second after that one;
// each fires only in order, and a trigger that comes while a card shows or just after is dropped.
class TutorialDirector : public eng::Node {
public:
    static constexpr int ENCOUNTER_ID = 0;
    static constexpr const char* BEAT_SPEED_BAR = "SPEED_BAR";
    static constexpr const char* BEAT_TURN = "TURN";
    static constexpr const char* BEAT_CASTING = "CASTING";
    static constexpr const char* BEAT_DAMAGE = "DAMAGE";
    static constexpr std::array<const char*, 4> BEAT_ORDER{BEAT_SPEED_BAR, BEAT_TURN, BEAT_CASTING,
                                                           BEAT_DAMAGE};
    static constexpr double POST_DISMISS_COOLDOWN = 1.0;

    TutorialDirector();
    std::string get_class_name() const override { return "TutorialDirector"; }

    static std::string text_of(const std::string& beat);

    eng::Signal<> all_beats_complete;

    int next_beat_index() const { return next_beat_; }
    eng::Node* popup() const { return popup_.get(); }
    bool is_cooling_down() const { return cooldown_; }
    eng::CanvasLayer* popup_layer() const { return layer_.get(); }
    // Shows the beat's card when it is the next one and nothing else shows or cools down.
    void fire_beat(const std::string& beat);

protected:
    void _ready() override;
    void _exit_tree() override;

private:
    void on_battle_started();
    void on_battle_ended();
    eng::Task<void> on_dismissed();
    eng::Task<void> on_show_again();
    eng::Task<void> cool_down();
    eng::Task<void> skip_lesson();

    int next_beat_ = 0;
    bool cooldown_ = false;
    eng::WeakRef<eng::Node> popup_;
    eng::WeakRef<eng::CanvasLayer> layer_;
    eng::WeakRef<UnitRoot> hero_;
    eng::WeakRef<UnitRoot> dummy_;
};

// The tutorial map's flow: two target dummies, the move prompt, the battle once the hero has walked
// for a moment, and the way to the prison cell when the lessons are done.
class TutorialScript : public eng::Node {
public:
    static constexpr int ENCOUNTER_ID = 0;
    static constexpr double MOVE_HOLD_SECONDS = 1.6;
    static constexpr double BATTLE_DELAY = 0.6;
    static constexpr const char* ExitMap = "imperium_cell";
    static constexpr const char* DirectorName = "TutorialDirector";

    TutorialScript();
    std::string get_class_name() const override { return "TutorialScript"; }

    eng::Node* move_timer() const { return timer_.get(); }
    bool battle_requested() const { return battle_requested_; }

    void _on_all_beats_complete();

protected:
    void _ready() override;
    void _exit_tree() override;

private:
    void spawn_dummies();
    void on_heroes_added();
    eng::Task<void> show_move_prompt();
    void watch_movement();
    void on_started_moving();
    void on_stopped_moving();
    void on_move_timeout();
    eng::Task<void> start_encounter();
    eng::Task<void> leave_for_the_cell();

    eng::WeakRef<UnitRoot> hero_;
    eng::WeakRef<eng::Node> timer_;
    bool watching_ = false;
    bool battle_requested_ = false;
};

}  // namespace quib
