#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace eng {
class BaseButton;
class TextureRect;
class VBoxContainer;
}  // namespace eng

namespace quib {

class NinePatchPanel;
class NinePatchProgressBar;
class QuibTextLabel;
class Skill;

// A skill's icon in its frame: optionally named, pressable and with a cooldown bar. Plates, menus,
// the cast label and description boxes show skills with it.
class FramedSkill : public eng::Control {
public:
    // The framed icon's own size; its centre is the pivot the plates place it by.
    static constexpr eng::Vector2 IconSize{112.0, 112.0};
    static constexpr double NameHeight = 36.0;
    // What a framed skill shows when nobody gave it one.
    static constexpr const char* FallbackSkill = "backstab";

    FramedSkill();
    ~FramedSkill() override;
    std::string get_class_name() const override { return "FramedSkill"; }

    bool show_name = false;
    bool is_pressable = true;
    bool should_show_cooldown = false;
    bool auto_mark_seen = true;
    double scale_override = 1.0;

    // Both are meant for before the icon becomes ready.
    void enable_name() { show_name = true; }
    void disable_pressable() { is_pressable = false; }

    // A skill outside the tree becomes the icon's own (replacing one it owned); one in the tree is
    // only shown.
    void update_skill(std::unique_ptr<Skill> skill);
    void update_skill(Skill& skill);
    Skill* get_skill() const;

    void update_cooldown(double remaining, double full);
    // Tints the icon image; given before the icon is ready, it applies once ready.
    void alter_color(eng::Color colour);
    void grab_button_focus();

    eng::Signal<> pressed;

    eng::BaseButton* button() const { return button_; }
    eng::TextureRect* icon() const { return icon_; }
    QuibTextLabel* name_label() const { return name_label_; }
    NinePatchProgressBar* cooldown_progress() const { return cooldown_; }
    eng::VBoxContainer* full_container() const { return full_; }
    NinePatchPanel* frame_panel() const { return frame_; }

protected:
    void _ready() override;

private:
    void show_skill();
    void set_highlight(bool on);

    eng::WeakRef<Skill> skill_;
    std::optional<eng::Color> pending_tint_;
    bool ready_ = false;
    eng::VBoxContainer* full_ = nullptr;
    NinePatchPanel* frame_ = nullptr;
    eng::TextureRect* icon_ = nullptr;
    eng::BaseButton* button_ = nullptr;
    NinePatchProgressBar* cooldown_ = nullptr;
    QuibTextLabel* name_label_ = nullptr;
};

}  // namespace quib
