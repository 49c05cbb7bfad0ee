#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"

namespace eng {
class Tween;
class HBoxContainer;
}  // namespace eng

namespace quib {

class NinePatchPanel;
class QuibTextLabel;
class Skill;

// The full card of a skill: its framed icon, name, cooldown, overcast and cast type with small
// explanatory popups, and one entry per sub-event with what it will do at the skill's level.
class SkillDescriptionBox : public eng::Control {
public:
    static constexpr double PopupTweenTime = 0.16;
    static constexpr double DescFadeTime = 0.64;
    static constexpr double DescMoveTime = 0.32;
    static constexpr eng::Vector2 BoxSize{460.0, 252.0};
    // Hidden, the description panel waits this far short of one popup width to the left.
    static constexpr double DescHiddenSlack = 20.0;
    static constexpr double DividerMargin = 5.0;
    // Shown when nobody gave the box a skill.
    static constexpr const char* FallbackSkill = "backstab";

    SkillDescriptionBox();
    ~SkillDescriptionBox() override;
    std::string get_class_name() const override { return "SkillDescriptionBox"; }

    bool disable_popup = false;
    int level_override = -1;
    bool is_hovered = false;
    double popup_bot_pos = 0.0;
    double popup_top_pos = 0.0;
    double popup_desc_right_pos = 0.0;
    double popup_desc_left_pos = 0.0;
    std::shared_ptr<eng::Tween> popup_tween;
    std::shared_ptr<eng::Tween> popup_desc_tween;

    // A skill outside the tree becomes the box's own; one in the tree is only described. Given before
    // the box is ready, the box fills itself once ready.
    void update_skill(std::unique_ptr<Skill> skill);
    void update_skill(Skill& skill);
    Skill* get_skill() const;

    // Full cooldown or overcast as the card writes it: "9", "7.5", and 7.25 as "7.2".
    static std::string number_text(double value);
    // The level the projections are made at.
    int projection_level() const;

    eng::Signal<> hovered;
    eng::Signal<> unhovered;

    // Pointer over a hover area and off it again.
    void open_popup(std::string title, std::string text);
    void close_popup();

    eng::Control* part(const char* name) const;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void fill();
    eng::Task<void> run_open(std::string title, std::string text);
    void connect_hover(eng::Control& area, const char* title, const char* text);

    eng::WeakRef<Skill> skill_;
    bool ready_ = false;
    eng::Control* popup_rect_ = nullptr;
    NinePatchPanel* popup_desc_rect_ = nullptr;
    QuibTextLabel* popup_label_ = nullptr;
    QuibTextLabel* popup_desc_label_ = nullptr;
    eng::Control* framed_skill_holder_ = nullptr;
    eng::HBoxContainer* events_holder_ = nullptr;
    eng::Control* hover_tracker_ = nullptr;
};

}  // namespace quib
