#pragma once

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/box_container.h"
#include "main/unit/unit_root.h"

namespace quib {

class NinePatchButton;
class OnOffUiIndicator;
class UnitRoot;

// The hero's shown name: its body's display name, else its hero kind's.
std::string deck_hero_display_name(const UnitRoot& hero);

// One hero of the deck menu's list: the hero's name on a button, and a lamp lit while it is chosen.
class DeckMenuHeroButton : public eng::HBoxContainer {
public:
    DeckMenuHeroButton();
    std::string get_class_name() const override { return "DeckMenuHeroButton"; }

    // Set before the row enters the tree.
    eng::WeakRef<UnitRoot> unit;
    bool is_active = false;

    // Flips the lamp.
    void toggle_active();

    eng::Signal<UnitRoot*> pressed;

    NinePatchButton* button() const { return button_; }
    OnOffUiIndicator* indicator() const { return indicator_; }

protected:
    void _ready() override;

private:
    NinePatchButton* button_ = nullptr;
    OnOffUiIndicator* indicator_ = nullptr;
};

}  // namespace quib
