#pragma once

#include <string>

#include "engine/core/class_info.h"
#include "engine/core/variant.h"
#include "main/menu/scaled_menu_popup.h"

namespace eng {
class Label;
class ScrollContainer;
class VBoxContainer;
}  // namespace eng

namespace quib {

class NinePatchButton;
class Quest;
class QuibTextLabel;

// The quest log: the pinned daily quest, the big and small active quests, those set aside and those
// finished, and one chosen quest's objectives, which the player tracks, sets aside or takes up again.
class QuestsMenu : public ScaledMenuPopup {
    ENG_CLASS(QuestsMenu)
public:
    static constexpr double ScaleTime = 0.22;
    static constexpr const char* NoDailyText = "(no daily quest)";
    static constexpr const char* MissingDefinitionText = "(missing definition)";
    static constexpr const char* NoObjectivesText = "[color=AAAAAA](no objectives defined)[/color]";

    QuestsMenu();
    std::string get_class_name() const override { return "QuestsMenu"; }

    // The quest chosen when the menu opens; set before opening.
    eng::StringName initial_quest_id;
    eng::StringName selected_quest_id;

    void open() override;
    void refresh();
    void refresh_detail();
    void select_quest(const eng::StringName& quest_id);
    void on_track_pressed();
    void on_activate_pressed();

    // A row's caption: its state or standing mark, then the quest's title.
    static std::string row_text(const Quest& quest);
    // The objectives, one marked line each.
    static std::string objectives_text(const Quest& quest);

    eng::Control* section(const char* name) const;
    eng::VBoxContainer* holder(const char* name) const;
    QuibTextLabel* text(const char* name) const;
    NinePatchButton* track_button() const { return track_button_; }
    NinePatchButton* activate_button() const { return activate_button_; }

protected:
    void _ready() override;

private:
    void fill_section(const char* section_name, const char* holder_name, const eng::StringName& section_id);
    void add_row(eng::VBoxContainer& holder, const Quest& quest);

    NinePatchButton* track_button_ = nullptr;
    NinePatchButton* activate_button_ = nullptr;
    eng::Label* reward_label_ = nullptr;
    eng::Control* detail_scroll_ = nullptr;
    bool ready_ = false;
};

}  // namespace quib
