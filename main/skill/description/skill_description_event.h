#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/control.h"

namespace eng {
class Node2D;
}

namespace quib {

class NinePatchButton;
class QuibTextLabel;
class SkillSubEvent;

// One sub-event on a skill's card: its icon, its name, what it will do and a way to its wiki page.
class SkillDescriptionEvent : public eng::Control {
public:
    static constexpr eng::Vector2 EntrySize{104.0, 128.0};
    static constexpr double IconScale = 1.5;
    // What the value reads when a sub-event projects nothing (the camera kinds).
    static constexpr const char* NoValue = "—";

    SkillDescriptionEvent();
    std::string get_class_name() const override { return "SkillDescriptionEvent"; }

    eng::WeakRef<SkillSubEvent> sub_event;
    std::string projected_value;

    // The sub-event kind's name in lower case ("warp_mind"): the page the wiki button opens.
    const std::string& get_wiki_key() const { return wiki_key_; }

    eng::Node2D* sub_event_icon_holder() const { return icon_holder_; }
    QuibTextLabel* sub_event_name() const { return name_; }
    QuibTextLabel* sp_label() const { return sp_label_; }
    NinePatchButton* wiki_button() const { return wiki_button_; }

protected:
    void _ready() override;

private:
    void open_wiki();

    std::string wiki_key_;
    eng::Node2D* icon_holder_ = nullptr;
    QuibTextLabel* name_ = nullptr;
    QuibTextLabel* sp_label_ = nullptr;
    NinePatchButton* wiki_button_ = nullptr;
};

}  // namespace quib
