#include "main/skill/ui/skill_casted_ui.h"

#include "engine/core/tween.h"
#include "engine/ui/rich_text_label.h"
#include "main/glob.h"
#include "main/skill/skill.h"
#include "main/skill/skill_def.h"
#include "main/skill/skill_glob.h"
#include "main/skill/ui/framed_skill.h"
#include "main/unit/skeleton/head_bubble.h"

namespace quib {

namespace {

constexpr double TextWidth = 220.0;
constexpr double TextHeight = 28.0;
constexpr double IconSize = 32.0;
constexpr int TextFontSize = 16;

// The cast skill's framed icon, display-only, standing on the name; none for a skill no library holds.
std::unique_ptr<FramedSkill> framed_icon(const SkillDef& def) {
    SkillDefPtr known = SkillGlob::get().find_skill_def(def.library_id, def.skill_name);
    if (!known) return nullptr;
    auto framed = std::make_unique<FramedSkill>();
    framed->disable_pressable();
    framed->scale_override = IconSize / FramedSkill::IconSize.x;
    framed->set_position({-IconSize / 2, -IconSize});
    framed->update_skill(std::make_unique<Skill>(std::move(known), nullptr));
    return framed;
}

}  // namespace

SkillCastedUi::SkillCastedUi() {
    set_name("SkillCastedUi");
    auto scale = std::make_unique<eng::Node2D>();
    scale->set_name("ScaleNode");
    scale_node_ = static_cast<eng::Node2D*>(add_child(std::move(scale)));
    auto holder = std::make_unique<eng::Node2D>();
    holder->set_name("FramedSkillHolder");
    framed_skill_holder_ = static_cast<eng::Node2D*>(scale_node_->add_child(std::move(holder)));
    auto text = std::make_unique<eng::RichTextLabel>();
    text->set_name("Text");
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

void SkillCastedUi::_ready() { start(); }

void SkillCastedUi::restart() { start(); }

void SkillCastedUi::start() {
    hide();
    scale_node_->set_position({0.0, -height - HeadClearance - TextHeight});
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
    create_tween()
        ->tween_property(scale_node_, &eng::Node2D::get_scale, &eng::Node2D::set_scale,
                         eng::Vector2(1.0, 1.0), TweenTime)
        .set_trans(eng::TransitionType::QUAD)
        .set_ease(eng::EaseType::IN);
    run(this);
}

eng::Task<void> SkillCastedUi::run(eng::WeakRef<SkillCastedUi> self) {
    co_await eng::next_frame();
    co_await eng::next_frame();
    SkillCastedUi* label = self.get();
    if (!label) co_return;
    label->show();
    co_await Glob::new_timer_timeout(*label, WaitTime);
    if (SkillCastedUi* shown = self.get()) shown->close();
}

void SkillCastedUi::close() {
    std::function<void()> then;
    if (recycle) then = [this] { recycle(*this); };
    shrink_and_free(*this, *scale_node_, TweenTime, std::move(then));
}

}  // namespace quib
