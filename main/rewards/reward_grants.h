#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "main/party/reward.h"
#include "main/rewards/reward_page.h"

namespace eng {
class HBoxContainer;
class InputEvent;
}  // namespace eng

namespace quib {

class ChiefCard;
class ChiefCardUI;

// The chief card page: one card per name; the card pressed last joins the chief's cards at acceptance.
class ChiefCardSelection : public RewardPage {
public:
    ChiefCardSelection();
    std::string get_class_name() const override { return "ChiefCardSelection"; }

    eng::WeakRef<Reward> reward;
    std::vector<eng::WeakRef<ChiefCardUI>> card_uis;
    int picked_index = -1;

    void press_card(int index);
    // The chief takes the pressed card into its loadout; nothing before a press.
    void acquire_card();

protected:
    void _ready() override;

private:
    eng::HBoxContainer* row_ = nullptr;
};

// One gadget on offer: its icon, name and description; a left click selects it.
class GadgetOption : public eng::Control {
public:
    static constexpr double IconScale = 1.5;

    GadgetOption();
    std::string get_class_name() const override { return "GadgetOption"; }

    int type = 0;
    eng::Signal<int> selected;

    void enable_select();
    QuibTextLabel* gadget_label() const { return gadget_label_; }
    QuibTextLabel* description_label() const { return description_; }

protected:
    void _ready() override;
    void _gui_input(eng::InputEvent& event) override;

private:
    QuibTextLabel* gadget_label_ = nullptr;
    QuibTextLabel* description_ = nullptr;
    eng::Control* sprite_holder_ = nullptr;
};

// The gadget page: one gadget alone is equipped at once; among several, the one clicked, once.
class PartyRewardGadget : public RewardPage {
public:
    PartyRewardGadget();
    std::string get_class_name() const override { return "PartyRewardGadget"; }

    eng::WeakRef<Reward> reward;
    // The kind equipped from this page, -1 before.
    int equipped_type = -1;

    void equip(int type);
    std::vector<GadgetOption*> options() const;

protected:
    void _ready() override;

private:
    eng::Task<void> settle();
    eng::HBoxContainer* row_ = nullptr;
};

// One token grant shown, or one token option on offer (then it has a pick button).
class TokenOption : public eng::Control {
public:
    static constexpr double SpriteScale = 2.0;

    TokenOption();
    std::string get_class_name() const override { return "TokenOption"; }

    Reward::TokenGrant grant;
    bool offered = false;
    eng::Signal<> picked;

    NinePatchButton* pick_button() const { return pick_; }
    QuibTextLabel* count_label() const { return count_; }
    QuibTextLabel* description_label() const { return description_; }
    OnOffUiIndicator* on_off_indicator() const { return lamp_; }

protected:
    void _ready() override;

private:
    eng::Control* sprite_holder_ = nullptr;
    QuibTextLabel* count_ = nullptr;
    QuibTextLabel* description_ = nullptr;
    NinePatchButton* pick_ = nullptr;
    OnOffUiIndicator* lamp_ = nullptr;
};

// The token page: every grant is credited the moment it shows; with options, the one picked is too.
class TokenReward : public RewardPage {
public:
    TokenReward();
    std::string get_class_name() const override { return "TokenReward"; }

    eng::WeakRef<Reward> reward;
    std::optional<Reward::TokenGrant> selected_option;

    // Credits one token option and completes the page; a second pick credits nothing.
    void select_option(Reward::TokenGrant grant);
    std::vector<TokenOption*> options() const;

protected:
    void _ready() override;

private:
    eng::HBoxContainer* row_ = nullptr;
};

}  // namespace quib
