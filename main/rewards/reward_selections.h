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
class VBoxContainer;
}  // namespace eng

namespace quib {

class PassiveDef;
class Skill;
class UnitData;

// The skill page: the batch's skills one at a time, the hero takes the one selected at acceptance.
class HeroSkillSelection : public RewardPage {
public:
    static constexpr double FadeInTime = 0.3;

    HeroSkillSelection();
    ~HeroSkillSelection() override;
    std::string get_class_name() const override { return "HeroSkillSelection"; }

    std::optional<Reward::SkillBatch> batch;
    std::shared_ptr<UnitData> data;
    std::vector<eng::WeakRef<Skill>> skills;
    int current_index = 0;
    int selected_index = -1;

    void show_previous();
    void show_next();
    void select_shown();
    // The skill selected now; none before a selection.
    Skill* selected_skill() const;

    NinePatchButton* select_button() const { return select_; }
    NinePatchButton* prev_button() const { return prev_; }
    NinePatchButton* next_button() const { return next_; }
    QuibTextLabel* index_label() const { return index_label_; }
    OnOffUiIndicator* on_off_indicator() const { return lamp_; }
    eng::Control* desc_holder() const { return desc_holder_; }

protected:
    void _ready() override;

private:
    void show_skill();

    NinePatchButton* select_ = nullptr;
    NinePatchButton* prev_ = nullptr;
    NinePatchButton* next_ = nullptr;
    QuibTextLabel* index_label_ = nullptr;
    OnOffUiIndicator* lamp_ = nullptr;
    QuibTextLabel* name_label_ = nullptr;
    QuibTextLabel* job_label_ = nullptr;
    eng::Control* desc_holder_ = nullptr;
    bool completed_ = false;
};

// One passive on offer, with its pick button and lamp.
class PassiveSelectionButton : public eng::Control {
public:
    PassiveSelectionButton();
    std::string get_class_name() const override { return "PassiveSelectionButton"; }

    std::string passive_id;
    eng::Signal<> picked;

    void set_lamp(bool on);
    NinePatchButton* pick_button() const { return pick_; }
    OnOffUiIndicator* on_off_indicator() const { return lamp_; }

protected:
    void _ready() override;

private:
    QuibTextLabel* name_ = nullptr;
    QuibTextLabel* desc_ = nullptr;
    NinePatchButton* pick_ = nullptr;
    OnOffUiIndicator* lamp_ = nullptr;
};

// The passive page: one pick among the batch's passives, taken at acceptance.
class PassiveSelection : public RewardPage {
public:
    PassiveSelection();
    std::string get_class_name() const override { return "PassiveSelection"; }

    std::optional<Reward::PassiveBatch> batch;
    int picked_index = -1;

    void pick(int index);
    // Gives the picked passive to the hero with the source "level"; nothing without a pick or hero.
    void acquire_passive();
    std::vector<PassiveSelectionButton*> buttons() const;

protected:
    void _ready() override;

private:
    eng::Task<void> pick_only_option();
    eng::HBoxContainer* list_ = nullptr;
    bool completed_ = false;
};

// One alternative reward on offer: the pages it would add, with its pick button and lamp.
class ChoiceSelectionButton : public eng::Control {
public:
    ChoiceSelectionButton();
    std::string get_class_name() const override { return "ChoiceSelectionButton"; }

    eng::WeakRef<Reward> option;
    eng::Signal<> picked;

    // One line per page of the alternative, in its queue's order.
    static std::string pages_text(const Reward& option);
    void set_lamp(bool on);
    NinePatchButton* pick_button() const { return pick_; }
    OnOffUiIndicator* on_off_indicator() const { return lamp_; }
    QuibTextLabel* reward_label() const { return label_; }

protected:
    void _ready() override;

private:
    QuibTextLabel* label_ = nullptr;
    NinePatchButton* pick_ = nullptr;
    OnOffUiIndicator* lamp_ = nullptr;
};

// The choice page: one of the reward's alternatives, whose pages follow once accepted.
class ChoiceSelection : public RewardPage {
public:
    ChoiceSelection();
    std::string get_class_name() const override { return "ChoiceSelection"; }

    eng::WeakRef<Reward> reward;
    int picked_index = -1;

    void pick(int index);
    // Hands the picked alternative to the open rewards screen and frees the others.
    void acquire_choice();
    std::vector<ChoiceSelectionButton*> buttons() const;

protected:
    void _ready() override;

private:
    eng::Task<void> pick_only_option();
    eng::HBoxContainer* row_ = nullptr;
    bool completed_ = false;
};

}  // namespace quib
