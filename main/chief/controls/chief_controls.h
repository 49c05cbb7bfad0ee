/*
 * Declares a UI container that reacts to energy, card and gadget events through public handlers,
 * reports input through two signals and runs its longer sequences as coroutines. Widgets are held
 * as raw pointers that start null, while the system, the cards, the card row and the flying icons
 * are weak references, because each of those can be freed while this object lives. Code that
 * resumes after a suspension therefore has to check them again.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/margin_container.h"

namespace eng {
class HBoxContainer;
class InputEvent;
class Node2D;
class Tween;
}  // namespace eng

namespace quib {

class ChiefCard;
class ChiefCardUI;
class ChiefSystem;
class GadgetDiamond;
class NinePatchButton;
class NinePatchProgressBar;
class QuibTextLabel;

// The chief's battle controls: the energy bar, the dealt hand, the battle gadget diamond and the
// initiative queue's toggle.
class ChiefControls : public eng::MarginContainer {
public:
    static constexpr double TweenTime = 0.6;
    static constexpr double GadgetScaleTime = 0.25;
    static constexpr double ArcTime = 0.7;
    static constexpr double ArcHeight = 200.0;
    static constexpr eng::Vector2 ArcScale{0.7, 0.7};
    static constexpr double CardDrawStagger = 0.2;
    static constexpr double CardDiscardStagger = 0.08;
    // Red and green go above 1.0, so both flash colours are brighter than plain white in those
    // channels, the maximum flash more so (2.8 against 1.6 in red).
    static constexpr eng::Color EnergyTickFlashColor{1.6, 1.3, 0.6, 1.0};
    static constexpr eng::Color EnergyMaxFlashColor{2.8, 2.2, 1.0, 1.0};
    static constexpr double EnergyBarSlideX = -320.0;
    static constexpr double EnergyBarTweenTime = 1.3;
    static constexpr double CardVisTweenTime = 0.3;
    static constexpr double QueueButtonWidth = 170.0;
    static constexpr double QueueButtonHeight = 40.0;
    static constexpr const char* ShowQueueText = "SHOW QUEUE";
    static constexpr const char* HideQueueText = "HIDE QUEUE";

    ChiefControls();
    ~ChiefControls() override;
    std::string get_class_name() const override { return "ChiefControls"; }

    eng::Signal<ChiefCard*> card_input_received;
    // Carries no payload; a listener that needs the gadget type can ask gadget_diamond() for
    // get_active_gadget_type().
    eng::Signal<> gadget_input_received;

    eng::WeakRef<ChiefSystem> chief_system;
    std::vector<eng::WeakRef<ChiefCardUI>> cards;
    eng::WeakRef<eng::HBoxContainer> hand_container;

    void on_energy_updated(double val);
    void on_energy_maxed();
    void on_card_used(ChiefCard* played_card);
    void on_gadget_equipped_from_position(int gadget_type, eng::Vector2 from_position);
    void unregister_hand();
    // Returns a Task, so the work can outlast the call; a caller that depends on its end has to
    // await it.
    eng::Task<void> final_finish();
    void show_energy_bar();
    void hide_energy_bar();
    eng::Task<void> kill_cards();
    void use_gadget();

    // This getter and the four below lend out the raw member: ownership stays where it is, and the
    // result is null until the member has been assigned.
    NinePatchProgressBar* energy_bar() const { return energy_bar_; }
    GadgetDiamond* gadget_diamond() const { return diamond_; }
    NinePatchButton* queue_button() const { return queue_button_; }
    QuibTextLabel* queue_label() const { return queue_label_; }
    eng::HBoxContainer* ui_anchor() const { return ui_anchor_; }
    size_t arcs_in_flight() const;

protected:
    void _ready() override;
    void _unhandled_input(eng::InputEvent& event) override;

private:
    eng::Task<void> reveal_hand(int generation);
    // The arguments are taken by value because a coroutine copies them into its frame. References
    // could dangle once the caller goes on, and later changes to cards or hand_container do not
    // alter this snapshot.
    eng::Task<void> play_out_hand(std::vector<eng::WeakRef<ChiefCardUI>> shown,
                                  eng::WeakRef<eng::HBoxContainer> row, eng::WeakRef<ChiefCard> played);
    eng::HBoxContainer* build_hand_row();
    void flash_bar(eng::Color colour, double in_time, double out_time);
    void slide_bar(double top, double left, double right, double min_width, double time, bool back);
    eng::Node2D* make_flying_icon(int gadget_type, eng::Vector2 at);
    void launch_gadget_arc(int gadget_type);
    void pop_active_slot(int gadget_type, int slot);
    void on_queue_pressed();
    void on_queue_visibility_changed(bool shown);

    eng::Control* layout_ = nullptr;
    NinePatchProgressBar* energy_bar_ = nullptr;
    GadgetDiamond* diamond_ = nullptr;
    NinePatchButton* queue_button_ = nullptr;
    QuibTextLabel* queue_label_ = nullptr;
    eng::HBoxContainer* ui_anchor_ = nullptr;
    int hand_gen_ = 0;
    double bar_top_ = 0.0, bar_bottom_ = 0.0, bar_left_ = 0.0, bar_right_ = 0.0;
    double bar_min_width_ = 0.0, bar_hidden_width_ = 0.0;
    // Three separate handles, so killing one animation leaves the other two running.
    std::shared_ptr<eng::Tween> slide_tween_, value_tween_, flash_tween_;
    // An entry can outlive its icon and then yields null, so the vector's size alone is not the
    // number of live icons.
    std::vector<eng::WeakRef<eng::Node2D>> active_arcs_;
};

}  // namespace quib
