/*
 * Shows one skill's description in a modal frame with a close button below it. The constructor
 * builds the frame once, and each call of open_for_skill puts a fresh description box into the
 * holder and opens the popup. Closing queues that box for deletion but keeps the popup itself.
 */
#include "main/menu/skill/skill_description_popup.h"

#include "engine/ui/box_container.h"
#include "main/menu/menu_frame.h"
#include "main/skill/description/skill_description_box.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"

namespace quib {

SkillDescriptionPopup::SkillDescriptionPopup() {
    set_name("SkillDescriptionPopup");
    eng::VBoxContainer* column = add_menu_frame(*this, *this, {560.0, 0.0});
    description_holder_ = add_unique<eng::VBoxContainer>(*this, *column, "DescriptionHolder");
    close_button_ = add_unique<NinePatchButton>(*this, *column, "CloseButton");
    close_button_->font_size_id = FontGlob::SMALL;
    close_button_->set_button_text("Close");
    close_button_->set_text("Close");
    close_button_->set_custom_minimum_size({200.0, 56.0});
    close_button_->set_h_size_flags(eng::SizeFlags::SHRINK_CENTER);
}

void SkillDescriptionPopup::_ready() {
    ModalPopup::_ready();
    close_button_->pressed.connect(this, [this] { close(); });
}

// Takes ownership of the skill and passes it on to the box. Without a skill or a box it returns
// before opening, and the popup stays as it was.
void SkillDescriptionPopup::open_for_skill(std::unique_ptr<Skill> skill, int level_override) {
    if (!skill) return;
    std::unique_ptr<SkillDescriptionBox> box = SkillGlob::get().get_description_box(std::move(skill));
    if (!box) return;
    box->level_override = level_override;
    box->set_custom_minimum_size(SkillDescriptionBox::BoxSize);
    auto* shown = static_cast<SkillDescriptionBox*>(description_holder_->add_child(std::move(box)));
    // An earlier box that close() has only queued for deletion may still be a child here, so the
    // new one is moved to the front.
    description_holder_->move_child(shown, 0);
    box_ = shown;
    set_default_focus(close_button_);
    open();
}

void SkillDescriptionPopup::close() {
    if (!is_open()) return;
    if (SkillDescriptionBox* box = box_.get()) box->queue_free();
    // Cleared at once, so description_box() gives null even while the queued box still exists.
    box_ = nullptr;
    ModalPopup::close();
}

}  // namespace quib
