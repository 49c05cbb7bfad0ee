#pragma once

#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "main/skill/description/skill_description_box.h"
#include "main/ui/modal_popup.h"

namespace eng {
class VBoxContainer;
}

namespace quib {

class NinePatchButton;
class Skill;
class SkillDescriptionBox;

// A skill's full description over the skill menu.
class SkillDescriptionPopup : public ModalPopup {
    ENG_CLASS(SkillDescriptionPopup)
public:
    SkillDescriptionPopup();
    std::string get_class_name() const override { return "SkillDescriptionPopup"; }

    // The box describes the skill at the level override when one is given.
    void open_for_skill(std::unique_ptr<Skill> skill, int level_override = -1);
    void close() override;

    SkillDescriptionBox* description_box() const { return box_.get(); }
    NinePatchButton* close_button() const { return close_button_; }

protected:
    void _ready() override;

private:
    eng::VBoxContainer* description_holder_ = nullptr;
    NinePatchButton* close_button_ = nullptr;
    eng::WeakRef<SkillDescriptionBox> box_;
};

}  // namespace quib
