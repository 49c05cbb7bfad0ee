/*
 * Runs the cast label's whole life: it grows in, stays up, shrinks out and then retires. `start`
 * resets all state for both a new and a reused label, and `_process` derives the scale from the
 * seconds passed since then. Everything visible hangs under one scale node, so icon and text grow
 * and shrink together around a point above the caster's head.
 */
#include "main/skill/ui/skill_casted_ui.h"

#include <algorithm>

#include "engine/core/tween.h"
#include "engine/ui/rich_text_label.h"
#include "main/skill/skill.h"
#include "main/skill/skill_def.h"
#include "main/skill/skill_glob.h"
#include "main/skill/ui/framed_skill.h"
#include "main/ui/spare_nodes.h"

namespace quib {

namespace {

constexpr double TextWidth = 220.0;
constexpr double TextHeight = 28.0;
constexpr double IconSize = 32.0;
constexpr int TextFontSize = 16;

// The cast skill's framed icon, display-only, standing on the name; none for a skill no library holds.
std::unique_ptr<FramedSkill> framed_icon(const SkillDef& def) {
    // Looked up first, so a definition no library holds yields null and the label shows its text
    // alone.
    SkillDefPtr known = SkillGlob::get().find_skill_def(def.library_id, def.skill_name);
    if (!known) return nullptr;
    auto framed = std::make_unique<FramedSkill>();
    framed->disable_pressable();
    // 32 / 112 is about 0.29. It must be set before the icon enters the tree, because the icon
    // reads its scale when it becomes ready.
    framed->scale_override = IconSize / FramedSkill::IconSize.x;
    // Spans x from -16 to 16 and y from -32 to 0, so the bottom middle of the icon rests on the
    // holder's origin.
    framed->set_position({-IconSize / 2, -IconSize});
    framed->update_skill(std::make_unique<Skill>(std::move(known), nullptr));
    return framed;
}

}  // namespace

SkillCastedUi::SkillCastedUi() {
    set_name("SkillCastedUi");
    // An absolute z index keeps the label at `DrawOrder` whatever z its parents have.
    set_z_as_relative(false);
    set_z_index(DrawOrder);
    auto scale = std::make_unique<eng::Node2D>();
    scale->set_name("ScaleNode");
    scale_node_ = static_cast<eng::Node2D*>(add_child(std::move(scale)));
    auto holder = std::make_unique<eng::Node2D>();
    holder->set_name("FramedSkillHolder");
    framed_skill_holder_ = static_cast<eng::Node2D*>(scale_node_->add_child(std::move(holder)));
    auto text = std::make_unique<eng::RichTextLabel>();
    text->set_name("Text");
    // With markup off, brackets in a skill name are shown as written.
    text->set_markup_enabled(false);
    text->set_horizontal_alignment(eng::HAlign::CENTER);
    text->set_size({TextWidth, TextHeight});
    text->set_position({-TextWidth / 2, 2.0});
    text->add_theme_font_size_override("normal_font_size", TextFontSize);
    text->add_theme_constant_override("outline_size", 4);
    text->add_theme_color_override("font_outline_color", eng::Color(0.06, 0.05, 0.1, 1.0));
    text->set_mouse_filter(eng::MouseFilter::IGNORE);
    text_ = static_cast<eng::RichTextLabel*>(scale_node_->add_child(std::move(text)));
}

void SkillCastedUi::_ready() {
    if (!idle_) start();
}

void SkillCastedUi::restart() { start(); }

void SkillCastedUi::start() {
    hide();
    // Y grows downward. For a figure 100 high the node sits at -146: the icon fills -178 to -146
    // and the text box -144 to -116, ending 16 above the head.
    scale_node_->set_position({0.0, -height - HeadClearance - TextHeight});
    // Compared by pointer, so another definition object counts as another skill even if its name
    // is equal.
    if (skill != icon_for_) {
        // A label shown again for the same skill keeps its icon.
        for (eng::Node* old : framed_skill_holder_->get_children()) framed_skill_holder_->remove_child(old);
        if (skill)
            if (std::unique_ptr<FramedSkill> icon = framed_icon(*skill))
                framed_skill_holder_->add_child(std::move(icon));
        icon_for_ = skill;
    }
    text_->set_text(skill ? skill->display_name : std::string());
    scale_node_->set_scale({0.0, 0.0});
    life_ = 0.0;
    frames_ = 0;
    shown_at_ = -1.0;
    idle_ = false;
    // Cleared on every start, so whoever wants to keep the label must say so again each time
    // `done` fires.
    kept = false;
    set_process(true);
}

void SkillCastedUi::_process(double delta) {
    if (idle_) return;
    life_ += delta;
    // Shown two frames in, once the text has its size; it grows in from the cast on.
    if (shown_at_ < 0.0 && ++frames_ >= 2) {
        // The negative `shown_at_` guards this step, so it happens once per start and the frame
        // count stops afterwards.
        shown_at_ = life_;
        show();
    }
    // Quadratic ease-in: 0.2 s into the 0.4 s tween is half way, which gives a scale of 0.25.
    double scale =
        eng::ease_progress(eng::TransitionType::QUAD, eng::EaseType::IN, std::min(life_ / TweenTime, 1.0));
    // Up for its time after showing, then it shrinks out.
    const double shrink_from = shown_at_ + WaitTime;
    if (shown_at_ >= 0.0 && life_ >= shrink_from) {
        // A label shown at 0.03 s starts to shrink at 1.83 s and is gone at 2.23 s.
        const double shrink = std::min((life_ - shrink_from) / TweenTime, 1.0);
        scale = 1.0 - eng::ease_progress(eng::TransitionType::QUAD, eng::EaseType::IN, shrink);
        if (shrink >= 1.0) {
            scale_node_->set_scale({0.0, 0.0});
            // Marked idle before it is retired, and nothing is touched after that call, since the
            // label may be freed or waiting for reuse by then.
            idle_ = true;
            retire_spent(*this);
            return;
        }
    }
    scale_node_->set_scale({scale, scale});
}

}  // namespace quib
