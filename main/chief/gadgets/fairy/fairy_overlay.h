#pragma once

#include <map>
#include <string>

#include "engine/core/canvas_layer.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "main/ui/nine_patch/nine_patch_button.h"

namespace eng {
class ColorRect;
class Control;
class InputEvent;
class Node2D;
}  // namespace eng

namespace quib {

class SoulPopup;
class UnitRoot;

// A pressable soul over one combatant.
class SoulButton : public NinePatchButton {
public:
    static constexpr const char* Scene = "main/chief/gadgets/fairy/soul_button";
    static constexpr eng::Vector2 Size{64.0, 40.0};
    SoulButton();
    std::string get_class_name() const override { return "SoulButton"; }

    eng::WeakRef<UnitRoot> unit_root;
    eng::Signal<UnitRoot*> soul_pressed;

    // Centres the button on the screen point of a world position.
    void place_at_world(eng::Vector2 world_pos);
};

// The fairy's look into the battle: pauses it and puts a soul button on every living combatant.
class FairyOverlay : public eng::CanvasLayer {
public:
    static constexpr const char* Scene = "main/chief/gadgets/fairy/fairy_overlay";
    static constexpr const char* AnchorName = "FairyAnchor";

    FairyOverlay();
    ~FairyOverlay() override;
    std::string get_class_name() const override { return "FairyOverlay"; }

    eng::Signal<> closed;

    void open();
    void dismiss();

    eng::WeakRef<eng::Node2D> anchor;
    bool was_paused_by_us() const { return was_paused_by_us_; }
    SoulButton* button_for(const UnitRoot* unit) const;
    size_t button_count() const { return buttons_.size(); }
    SoulPopup* active_popup() const;
    eng::Control* root() const { return root_; }
    eng::ColorRect* backdrop() const { return backdrop_; }

protected:
    void _ready() override;
    void _process(double delta) override;
    void _input(eng::InputEvent& event) override;
    void _unhandled_input(eng::InputEvent& event) override;

private:
    void place_buttons();
    UnitRoot* preferred_unit() const;
    void on_soul_pressed(UnitRoot* unit);
    void on_popup_closed(UnitRoot* unit);
    void on_backdrop_input(eng::InputEvent& event);

    bool was_paused_by_us_ = false;
    bool dismissed_ = false;
    std::map<const UnitRoot*, eng::WeakRef<SoulButton>> buttons_;
    // The units with a button in the formations' order, and whether each stands with the foes.
    std::vector<std::pair<eng::WeakRef<UnitRoot>, bool>> order_;
    eng::WeakRef<SoulPopup> active_popup_;
    eng::Control* root_ = nullptr;
    eng::ColorRect* backdrop_ = nullptr;
    eng::Control* buttons_container_ = nullptr;
};

}  // namespace quib
