#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "main/menu/scaled_menu_popup.h"
#include "main/menu/skill/skill_description_popup.h"

namespace eng {
class ColorRect;
class GridContainer;
class Tween;
class VBoxContainer;
}  // namespace eng

namespace quib {

class NinePatchButton;
class QuibTextLabel;
class SkillDescriptionPopup;

// The skill compendium: one button per skill library, and the chosen library's skills as framed
// icons, the unseen ones dark and nameless. A seen skill opens its description.
class SkillMenu : public ScaledMenuPopup {
    ENG_CLASS(SkillMenu)
public:
    static constexpr double ScaleTime = 0.24;
    static constexpr double FadeTime = 0.15;
    static constexpr double FadeWaitTime = 0.1;
    static constexpr const char* UnseenName = "???";
    static constexpr eng::Color UnseenTint{0.05, 0.05, 0.05, 1.0};
    static constexpr const char* DescriptionPopupScene = "main/menu/skill/skill_description_popup";

    SkillMenu();
    ~SkillMenu() override;
    std::string get_class_name() const override { return "SkillMenu"; }

    // Given before opening.
    int default_library_index = -1;
    std::string default_skill_name;
    bool close_on_description_close = false;
    int level_override = -1;

    void open() override;

    // A library's button pressed: shown after a short fade, ignored while a fade runs.
    void show_library(int library_index);
    void open_description(int library_index, const std::string& skill_name);

    int active_library_index = -1;
    bool is_tweening() const { return is_tweening_; }
    SkillDescriptionPopup* description_popup() const { return description_.get(); }
    eng::Control* first_library_button() const;
    // One per library, in library order.
    const std::vector<NinePatchButton*>& library_buttons() const { return library_buttons_; }
    QuibTextLabel* library_name_label() const { return library_name_label_; }
    QuibTextLabel* seen_count_label() const { return seen_count_label_; }
    eng::GridContainer* skill_grid() const { return skill_grid_; }

protected:
    void _ready() override;

private:
    eng::Task<void> fade_to(int library_index);
    void rebuild_page();
    void on_description_closed();

    eng::VBoxContainer* library_buttons_holder_ = nullptr;
    std::vector<NinePatchButton*> library_buttons_;
    QuibTextLabel* library_name_label_ = nullptr;
    QuibTextLabel* seen_count_label_ = nullptr;
    eng::GridContainer* skill_grid_ = nullptr;
    eng::Control* page_rect_ = nullptr;
    eng::ColorRect* page_fade_rect_ = nullptr;
    eng::WeakRef<SkillDescriptionPopup> description_;
    std::shared_ptr<eng::Tween> fade_;
    bool is_first_load_ = true;
    bool is_tweening_ = false;
};

}  // namespace quib
