#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/variant.h"

namespace quib {

// Collects the buttons that announce a quest acquired or completed on this map.
class NewQuestPopupHolder : public eng::Node {
public:
    static constexpr const char* ScenePath = "main/quest/new_quest_popup/new_quest_popup_holder";
    static constexpr const char* ButtonScene = "main/quest/new_quest_popup/new_quest_button";
    static constexpr eng::Color NewQuestColor = eng::Color::hex(0x69140EFF);
    static constexpr eng::Color CompletedQuestColor = eng::Color::hex(0x2E7D32FF);
    static constexpr double InputBlockDuration = 0.5;

    std::string get_class_name() const override { return "NewQuestPopupHolder"; }

protected:
    void _enter_tree() override;

private:
    void spawn_button(const eng::StringName& quest_id, const char* lead, eng::Color color);
    // The buttons stand back while a battle runs or a talk holds the screen.
    void show_buttons_unless_busy();
    bool battle_on_ = false;
    bool talk_on_ = false;
};

}  // namespace quib
