#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/variant.h"
#include "main/ui/nine_patch/nine_patch_button.h"

namespace quib {

// One "New Quest" or "Quest Complete" button; pressing it opens the quests menu on its quest.
class NewQuestButton : public NinePatchButton {
    ENG_CLASS(NewQuestButton)
public:
    static constexpr double ScaleInTime = 0.18;
    static constexpr double FadeInTime = 0.12;
    // Screen point of the button's top-left corner.
    static constexpr eng::Vector2 ScreenAnchor{320, 180};

    eng::StringName quest_id;

    std::string get_class_name() const override { return "NewQuestButton"; }
    void setup(const eng::StringName& id, const std::string& label);
    void setup(const eng::StringName& id, const std::string& label, eng::Color color);
    void press();

    // Opens the quests menu on a quest; the menus fill it in, since they stand above the quests.
    static std::function<void(const std::string&)>& open_quests_menu_to();

protected:
    void _ready() override;
};

}  // namespace quib
