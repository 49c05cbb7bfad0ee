/*
 * Builds a framed skill icon out of stacked child controls and keeps it in step with one skill.
 * The constructor makes every part up front, while `_ready` applies the options that callers set
 * in between, such as the name, the scale and pressability. Skill and tint may arrive before or
 * after that point: they are remembered at once and drawn when `ready_` is set. The skill itself
 * is held by a weak reference, and only a skill handed over as a `unique_ptr` becomes a child of
 * the icon.
 */
#include "main/skill/ui/framed_skill.h"

#include <cmath>

#include "engine/render/texture.h"
#include "engine/ui/base_button.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "main/job/job_glob.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/unique_part.h"

namespace quib {

namespace {

// Leaves 112 - 2 * 14 = 84 units a side for the picture inside the frame.
constexpr double IconInset = 14.0;
constexpr double CooldownHeight = 16.0;
// The bar is 112 - 2 * 12 = 88 wide and starts at y = 112 - 12 - 16 = 84, so it lies over the
// lower part of the picture.
constexpr double CooldownInset = 12.0;
constexpr eng::Color CooldownTint{0.45, 0.75, 1.0, 1.0};
// The frame brightens while the pointer or the focus rests on a pressable icon.
constexpr eng::Color HighlightModulate{1.25, 1.25, 1.1, 1.0};

}  // namespace

FramedSkill::FramedSkill() {
    set_name("FramedSkill");
    set_mouse_filter(eng::MouseFilter::IGNORE);
    set_custom_minimum_size(IconSize);
    set_size(IconSize);
    set_pivot_offset(IconSize * 0.5);

    // With no separation the name sits directly under the icon, which is what the height sum in
    // `_ready` counts on.
    auto full = std::make_unique<eng::VBoxContainer>();
    full->set_mouse_filter(eng::MouseFilter::IGNORE);
    full->add_theme_constant_override("separation", 0);
    full_ = add_unique_part(*this, *this, "FullContainer", std::move(full));

    auto icon_area = std::make_unique<eng::Control>();
    icon_area->set_name("IconArea");
    icon_area->set_mouse_filter(eng::MouseFilter::IGNORE);
    icon_area->set_custom_minimum_size(IconSize);
    auto* area = static_cast<eng::Control*>(full_->add_child(std::move(icon_area)));

    auto frame = std::make_unique<NinePatchPanel>();
    frame->set_by_id = UiColor::BUTTON;
    frame->set_mouse_filter(eng::MouseFilter::IGNORE);
    frame_ = add_unique_part(*this, *area, "Frame", std::move(frame));
    frame_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    // Only the press area takes the pointer, so a display-only icon never hides what lies beneath.
    frame_->color_rect()->set_mouse_filter(eng::MouseFilter::IGNORE);
    frame_->frame()->set_mouse_filter(eng::MouseFilter::IGNORE);

    auto icon = std::make_unique<eng::TextureRect>();
    icon->set_ignore_texture_size(true);
    icon->set_stretch_mode(eng::TextureRect::StretchMode::KEEP_ASPECT_CENTERED);
    icon_ = add_unique_part(*this, *area, "Icon", std::move(icon));
    icon_->set_position({IconInset, IconInset});
    icon_->set_size(IconSize - eng::Vector2(2 * IconInset, 2 * IconInset));

    auto bar = std::make_unique<NinePatchProgressBar>();
    bar->tint_progress = CooldownTint;
    bar->set_mouse_filter(eng::MouseFilter::IGNORE);
    cooldown_ = add_unique_part(*this, *area, "CooldownProgress", std::move(bar));
    cooldown_->set_position({CooldownInset, IconSize.y - CooldownInset - CooldownHeight});
    cooldown_->set_size({IconSize.x - 2 * CooldownInset, CooldownHeight});
    cooldown_->set_step(0.1);

    // Added last in the icon area, so the button lies over the frame, picture and bar and gets the
    // pointer first.
    auto button = std::make_unique<eng::BaseButton>();
    button->set_focus_mode(eng::FocusMode::ALL);
    button_ = add_unique_part(*this, *area, "Button", std::move(button));
    button_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    button_->pressed.connect(this, [this] { pressed.emit(); });
    button_->mouse_entered.connect(this, [this] { set_highlight(true); });
    // Pointer and focus can both hold the highlight, so losing one clears it only if the other is
    // gone too.
    button_->mouse_exited.connect(this, [this] { set_highlight(button_->has_focus()); });
    button_->focus_entered.connect(this, [this] { set_highlight(true); });
    button_->focus_exited.connect(this, [this] { set_highlight(button_->is_hovered()); });

    auto name = std::make_unique<QuibTextLabel>();
    name->set_font_size_id(FontGlob::XX_SMALL);
    name->set_horizontal_alignment(eng::HAlign::CENTER);
    name->set_custom_minimum_size({IconSize.x, NameHeight});
    name->set_mouse_filter(eng::MouseFilter::IGNORE);
    // Long names ("Curse Of Scurvy") step down a size rather than lose their last word below the label.
    name->shrink_to_fit = true;
    name->fit_width = true;
    name->hide();
    name_label_ = add_unique_part(*this, *full_, "NameLabel", std::move(name));
}

FramedSkill::~FramedSkill() = default;

// Options such as `show_name`, `is_pressable` and `scale_override` are read for the layout here,
// so a later change to them does not lay the icon out again. `ready_` is set first because
// `update_skill` draws only when it is true.
void FramedSkill::_ready() {
    ready_ = true;
    if (!skill_) {
        update_skill(SkillGlob::get().get_skill(static_cast<int>(JobGlob::Job::BANDIT), FallbackSkill));
    } else {
        show_skill();
    }
    // With a name the size is 112 by 112 + 36 = 148 and the pivot is (56, 56 + 18 = 74), the
    // middle of icon and name together.
    eng::Vector2 minimum = IconSize;
    eng::Vector2 pivot = IconSize * 0.5;
    if (show_name) {
        minimum.y += NameHeight;
        pivot.y += NameHeight * 0.5;
    }
    if (!is_pressable) button_->hide();
    cooldown_->hide();
    full_->set_scale({scale_override, scale_override});
    // The scale is put on the inner container, not on this control, so the reported size has to be
    // multiplied separately for a parent to reserve the right room. At 0.5 a named icon asks for
    // 56 by 74.
    if (scale_override != 1.0) minimum = minimum * scale_override;
    set_custom_minimum_size(minimum);
    set_size(minimum);
    set_pivot_offset(pivot);
    if (pending_tint_) icon_->set_self_modulate(*pending_tint_);
    if (auto_mark_seen && skill_) SkillGlob::get().mark_seen(skill_->library_id, skill_->skill_name);
}

// Takes ownership; a null skill leaves the present one in place. The parent test tells an owned
// skill from one merely shown, which belongs to someone else and must not be freed.
void FramedSkill::update_skill(std::unique_ptr<Skill> skill) {
    if (!skill) return;
    // A reused icon lets the skill it owned go with the new one's arrival.
    if (Skill* old = skill_.get(); old && old->get_parent() == icon_) old->queue_free();
    Skill* adopted = static_cast<Skill*>(icon_->add_child(std::move(skill)));
    update_skill(*adopted);
}

Skill* FramedSkill::get_skill() const { return skill_.get(); }

// Keeps only a weak reference, so the caller's skill must stay alive elsewhere to remain shown.
void FramedSkill::update_skill(Skill& skill) {
    skill_ = &skill;
    if (ready_) show_skill();
}

// If the skill has been freed meanwhile, the last picture and name stay as they are. The label is
// refitted after the text is set, since the fit depends on the new name.
void FramedSkill::show_skill() {
    Skill* skill = skill_.get();
    if (!skill) return;
    icon_->set_texture(SkillGlob::get().get_skill_image(*skill));
    name_label_->set_text(skill->display_name);
    name_label_->set_visible(show_name);
    name_label_->refit();
}

// The maximum is set before the value so that the value is measured against this cooldown: 3
// remaining of 12 fills a quarter. At zero or below the bar is hidden.
void FramedSkill::update_cooldown(double remaining, double full) {
    if (!should_show_cooldown) return;
    if (remaining > 0.0) {
        cooldown_->set_max(full);
        cooldown_->set_value(remaining);
        cooldown_->show();
    } else {
        cooldown_->hide();
    }
}

void FramedSkill::alter_color(eng::Color colour) {
    pending_tint_ = colour;
    if (ready_) icon_->set_self_modulate(colour);
}

void FramedSkill::grab_button_focus() { button_->grab_focus(); }

// An icon that is not pressable always gets plain white, which leaves the frame's colours
// unchanged.
void FramedSkill::set_highlight(bool on) {
    frame_->set_modulate(on && is_pressable ? HighlightModulate : eng::Color(1, 1, 1, 1));
}

}  // namespace quib
