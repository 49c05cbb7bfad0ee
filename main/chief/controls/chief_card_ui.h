/*
 * Declares the widget's tuning values, its signals and the fields its owner fills in. The owner
 * sets those fields before _ready, which reads them once, then listens to pressed and starts the
 * animations. The children are held as plain pointers that this class does not delete, while the
 * card is a weak reference and may vanish before its widget.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"

namespace eng {
class InputEvent;
class Tween;
}  // namespace eng

namespace quib {

class ChiefCard;
class InputKey;
class KeyControlNode;
class NinePatchButton;
class NinePatchPanel;
class OnOffUiIndicator;
class QuibTextLabel;

// One chief card on screen: its title in the rarity's colour, its text, the number key that plays it,
// and its reveal, discard and exhaust animations.
class ChiefCardUI : public eng::Control {
public:
    static constexpr eng::Vector2 CardSize{176.0, 236.0};
    // Indexed by the card's rarity value, so a further rarity needs a further entry.
    static constexpr std::array<eng::Color, 3> RarityColors{
        eng::Color(0.28, 0.25, 0.22), eng::Color(0.06, 0.32, 0.2), eng::Color(0.52, 0.36, 0.06)};
    static constexpr eng::Color EnemyColor{0.3, 0.12, 0.1, 1.0};
    static constexpr eng::Color AllyColor{0.08, 0.22, 0.3, 1.0};
    static constexpr double KeyTweenDropDistance = 3.0;
    static constexpr double KeyTweenDropTime = 0.8;
    static constexpr double DiscardPuffTime = 0.07;
    static constexpr double DiscardCollapseTime = 0.32;
    static constexpr double ExhaustFlashTime = 0.14;
    static constexpr double ExhaustCollapseTime = 0.55;
    static constexpr eng::Color ExhaustGlowColor{1.0, 0.65, 0.15, 1.0};
    // Alpha 0 makes the burnt card fade out as it darkens.
    static constexpr eng::Color ExhaustAshColor{0.18, 0.18, 0.18, 0.0};
    static constexpr const char* ExhaustKeywordColor = "#e89820";
    static constexpr int ExhaustKeywordSize = 22;
    static constexpr double BaseTime = 0.3;
    static constexpr double OnOffButtonHeight = 260.0;

    ChiefCardUI();
    ~ChiefCardUI() override;
    std::string get_class_name() const override { return "ChiefCardUI"; }

    eng::Signal<> scaled_up;
    // Sent for a click or the number key, and silent once input is disabled.
    eng::Signal<> pressed;
    // Also emitted by scale_down on a card that is not ready yet.
    eng::Signal<> scaled_down;

    eng::WeakRef<ChiefCard> card;
    // When set, the owner has to call scale_up itself, as _ready leaves the body at zero scale.
    bool defer_reveal = false;
    // Counts from 0, while the printed key and the action name count from 1.
    int card_index = 0;
    bool enable_on_off_indicator = false;
    bool enable_key_control_node = false;

    // "select_" and the card's number from 1.
    std::string card_action_name() const { return "select_" + std::to_string(card_index + 1); }
    // The printed text: the card's description with its "Exhaust." keyword marked for an exhausting card.
    static std::string description_text(const ChiefCard& card);

    eng::Task<void> scale_up();
    eng::Task<void> scale_down();
    // Like exhaust_anim, this emits no signal at its end; await the task to know when it is over.
    eng::Task<void> discard_anim();
    eng::Task<void> exhaust_anim();
    void disable_input();
    bool is_input_disabled() const { return input_disabled_; }
    void enable_on_off();
    void disable_on_off();
    void grab_button_focus();

    NinePatchPanel* body() const { return body_; }
    NinePatchPanel* title_panel() const { return title_panel_; }
    QuibTextLabel* title_text() const { return title_; }
    QuibTextLabel* description_text_label() const { return description_; }
    KeyControlNode* key_control_node() const { return key_control_; }
    NinePatchButton* card_button() const { return button_; }
    eng::Control* on_off_holder() const { return on_off_holder_; }

protected:
    void _ready() override;
    void _unhandled_input(eng::InputEvent& event) override;

private:
    std::shared_ptr<eng::Tween> body_tween();
    void on_button_pressed();

    eng::Control* body_holder_ = nullptr;
    NinePatchPanel* body_ = nullptr;
    NinePatchPanel* title_panel_ = nullptr;
    QuibTextLabel* title_ = nullptr;
    QuibTextLabel* description_ = nullptr;
    KeyControlNode* key_control_ = nullptr;
    eng::Control* on_off_holder_ = nullptr;
    OnOffUiIndicator* on_off_ = nullptr;
    NinePatchButton* button_ = nullptr;
    std::shared_ptr<eng::Tween> tween_;
    // Kept apart from tween_, so the key goes on bobbing when body_tween kills a body animation.
    std::shared_ptr<eng::Tween> key_bob_;
    // Set by _ready; while it is false the closing animations skip their tweens.
    bool ready_ = false;
    bool input_disabled_ = false;
};

}  // namespace quib
