#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/control.h"
#include "main/theme/theme_glob.h"
#include "main/ui/font_glob.h"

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

}  // namespace reward_parts

}  // namespace quib
