#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/control.h"
#include "main/theme/theme_glob.h"
#include "main/ui/font_glob.h"

namespace eng {
class HBoxContainer;
}

namespace quib {

class NinePatchButton;
class OnOffUiIndicator;
class QuibTextLabel;

// One page's widget on the rewards screen: given its data before it enters the tree, it announces the
// player's choice; the screen counts only the first announcement.
class RewardPage : public eng::Control {
public:
    eng::Signal<> choice_complete;

protected:
    void complete() { choice_complete.emit(); }
};

// The rewards screen's small parts, built alike on every page.
namespace reward_parts {

std::unique_ptr<QuibTextLabel> text(FontGlob::FontSize size, const std::string& shown = {});
std::unique_ptr<NinePatchButton> button(const std::string& caption, UiColor slot,
                                        FontGlob::FontSize size = FontGlob::SMALL);
std::unique_ptr<OnOffUiIndicator> lamp();

// The page's centred row of options, the page sized to hold it; neither takes the mouse.
eng::HBoxContainer* option_row(eng::Control& page, eng::Vector2 size);

// A PICK button and its lamp under `parent`: a press lights the lamp and emits `picked`.
struct PickParts {
    NinePatchButton* pick;
    OnOffUiIndicator* lamp;
};
PickParts add_pick_and_lamp(eng::Node& owner, eng::Node& parent, eng::Rect2 button, eng::Vector2 lamp_at,
                            eng::Signal<>& picked);

// The options under `holder` that are not on their way out.
template <class T>
std::vector<T*> live_children(const eng::Node* holder) {
    std::vector<T*> found;
    if (!holder) return found;
    for (eng::Node* child : holder->get_children())
        if (auto* widget = dynamic_cast<T*>(child); widget && !widget->is_queued_for_deletion())
            found.push_back(widget);
    return found;
}

}  // namespace reward_parts

}  // namespace quib
