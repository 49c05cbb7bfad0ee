#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/ui/box_container.h"
#include "main/ui/spare_nodes.h"

namespace quib {

class EffectHolder;
class EffectOverflowChip;
class FramedSkill;
class NinePatchButton;
class NinePatchPanel;
class NinePatchProgressBar;
class QuibTextLabel;
class Skill;
class UnitInfo;
class UnitPortrait;
class UnitRoot;

// One battle unit's screen-edge card: portrait, health, stagger, speed and overcast bars, its
// effects, and above them the hand it holds with the skill it casts next enlarged and green.
// The manager places it; the plate itself moves only by its turn lurch.
class UnitPlate : public eng::HBoxContainer {
public:
    static constexpr const char* Scene = "main/battle/interface/unit_plate/unit_plate";
    enum class Component { HP, STAGGER, SPEED, EFFECTS, SKILLS, PORTRAIT };

    static constexpr double BarTweenMinTime = 0.12;
    static constexpr double BarTweenMaxTime = 0.35;
    static constexpr double StagPulseTime = 0.6;
    static constexpr int MaxVisibleEffects = 4;
    static constexpr eng::Vector2 SkillPivot{56, 56};
    static constexpr eng::Vector2 BaseSkillScale{0.43, 0.43};
    static constexpr eng::Vector2 JobSkillScale{0.52, 0.52};
    static constexpr eng::Vector2 PriorityScale{0.58, 0.58};
    static constexpr double SkillSpacing = 54.0;
    static constexpr double JobSkillSpacing = 66.0;
    static constexpr double SkillGroupGap = 28.0;
    static constexpr double SkillMarginBottom = 8.0;
    static constexpr double SkillPopTime = 0.5;
    static constexpr double SkillFallTime = 0.8;
    static constexpr double PulseLurchTime = 0.12;
    static constexpr double PulseReturnTime = 0.45;
    static constexpr double PulseMagnitude = 42.0;
    static constexpr double PulseMaxOffsetRatio = 0.6;
    // Icons of skills gone from the hand wait hidden for the next draws, at most this many.
    static constexpr size_t SpareIconsMax = 8;
    // Holders of effects gone from the unit wait hidden for the effect's return, at most this many.
    static constexpr size_t SpareEffectsMax = 8;

    static constexpr eng::Color PriorityTint{0.4, 1.0, 0.4, 1.0};
    static constexpr eng::Color CooldownTint{0.3, 0.3, 0.3, 0.8};

    // How long a bar takes to move by `delta` on a bar of `max_value`.
    static double bar_tween_time(double delta, double max_value);

    UnitPlate();
    ~UnitPlate() override;
    std::string get_class_name() const override { return "UnitPlate"; }

    // Set by the manager before the plate enters the tree.
    eng::WeakRef<UnitRoot> unit_root;
    eng::WeakRef<UnitInfo> unit_info;
    eng::Vector2 pulse_offset;

    void pulse(double magnitude);
    void set_component_visible(Component component, bool visible_);
    void effect_added(const std::string& effect_unique_key);
    void effect_removed(const std::string& effect_unique_key);

    // Parts, for the manager and tests.
    eng::Control* skill_holder() const { return skill_holder_; }
    eng::VBoxContainer* bars_column() const { return bars_column_; }
    eng::Control* portrait_container() const { return portrait_container_; }
    UnitPortrait* portrait() const { return portrait_; }
    NinePatchProgressBar* hp_bar() const { return hp_bar_; }
    NinePatchProgressBar* stag_bar() const { return stag_bar_; }
    NinePatchProgressBar* spd_bar() const { return spd_bar_; }
    NinePatchProgressBar* overcast_bar() const { return overcast_bar_; }
    QuibTextLabel* hp_label() const { return hp_label_; }
    eng::HBoxContainer* effects_holder() const { return effects_holder_; }
    NinePatchButton* effects_click_button() const { return effects_click_button_; }
    EffectOverflowChip* overflow_chip() const { return chip_; }
    const std::vector<std::pair<std::string, EffectHolder*>>& effect_holders() const { return holders_; }
    // The icon shown for a skill of the hand, or nullptr.
    FramedSkill* skill_icon(const Skill* skill) const;
    // Whether that icon waits for its skill's cooldown, to fall away when it ends.
    bool is_waiting(const Skill* skill) const;
    size_t spare_icons() const { return spare_icons_.size(); }
    size_t spare_effect_holders() const { return spare_holders_.size(); }
    eng::Color stag_rest_color() const { return stag_rest_; }

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    // A bar's glide towards its value; a change while it glides sends the same tween to the new one.
    struct BarTween {
        std::shared_ptr<eng::Tween> tween;
        // Owned by `tween`, read only while that is valid.
        eng::PropertyTweener<double>* glide = nullptr;
    };
    void update_bar(NinePatchProgressBar* bar, BarTween& tween, double value);
    void on_health(int health);
    void on_stagger(double stagger);
    void on_overcast(double overcast);
    void on_max_overcast(double max_overcast);
    void on_died();
    void on_revived();
    void fade_to(double alpha);
    void refresh_effects();
    void on_skills_drawn();
    void on_before_hand_discarded();
    void kill_hand_tweens();
    void fall_away(FramedSkill* icon, double delay, bool retire_after);
    // Hides an icon gone from the hand and keeps it for a later draw.
    void retire_icon(FramedSkill& icon);
    // An icon for `skill`: a spare one (its own skill's, else the newest) or a new one; nullptr
    // without a definition.
    FramedSkill* icon_for(const Skill& skill);
    double rest_row_y() const;
    double popped_row_y() const;

    eng::Control* skill_holder_ = nullptr;
    eng::Control* portrait_container_ = nullptr;
    UnitPortrait* portrait_ = nullptr;
    eng::VBoxContainer* bars_column_ = nullptr;
    NinePatchProgressBar* hp_bar_ = nullptr;
    QuibTextLabel* hp_label_ = nullptr;
    NinePatchProgressBar* stag_bar_ = nullptr;
    eng::Control* spd_holder_ = nullptr;
    NinePatchProgressBar* spd_bar_ = nullptr;
    NinePatchProgressBar* overcast_bar_ = nullptr;
    NinePatchPanel* effects_frame_ = nullptr;
    eng::HBoxContainer* effects_holder_ = nullptr;
    NinePatchButton* effects_click_button_ = nullptr;
    EffectOverflowChip* chip_ = nullptr;

    std::vector<std::pair<std::string, EffectHolder*>> holders_;
    std::vector<std::pair<std::string, EffectHolder*>> spare_holders_;
    // How a shown icon was last tinted by the frame pass; UNSET until the pass has tinted it.
    enum class IconTint { UNSET, PRIORITY, COOLDOWN, PLAIN };
    struct ShownIcon {
        const Skill* skill = nullptr;
        FramedSkill* icon = nullptr;
        // On cooldown since it was shown: it falls away when the cooldown ends.
        bool waiting = false;
        IconTint tint = IconTint::UNSET;
        // False once the pass has hidden its cooldown, so a ready skill is not hidden again each frame.
        bool cooldown_shown = true;
    };
    // Shown icons by skill, in display order of the last draw.
    std::vector<ShownIcon> icons_;
    // The shown icon's entry for a skill of the hand, or nullptr.
    const ShownIcon* shown_entry(const Skill* skill) const;
    eng::Color stag_rest_;
    eng::Color stag_pulse_;

    BarTween hp_tween_;
    BarTween stag_tween_;
    BarTween spd_tween_;
    BarTween overcast_tween_;
    std::shared_ptr<eng::Tween> stag_color_tween_;
    std::shared_ptr<eng::Tween> fade_tween_;
    std::shared_ptr<eng::Tween> pulse_tween_;
    std::vector<std::shared_ptr<eng::Tween>> hand_tweens_;
    IdleNodes<FramedSkill, SpareIconsMax> spare_icons_;
};

}  // namespace quib
