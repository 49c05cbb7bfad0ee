/*
 * Declares a wrapper around one GadgetDiamond that decides when it is visible and when it may be
 * used.
 */
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/margin_container.h"

namespace eng {
class InputEvent;
}

namespace quib {

class ChiefSystem;
class GadgetDiamond;

// The field gadget diamond, shown on the map outside battles.
class FieldGadgetHUD : public eng::MarginContainer {
public:
    static constexpr const char* Scene = "main/chief/controls/field_gadget_hud";

    FieldGadgetHUD();
    std::string get_class_name() const override { return "FieldGadgetHUD"; }

    // Assign this before _ready runs, because the diamond is given the system there once and is
    // not told of a later change.
    eng::WeakRef<ChiefSystem> chief_system;
    GadgetDiamond* field_diamond() const { return diamond_; }
    bool is_shown() const;

protected:
    void _ready() override;
    void _unhandled_input(eng::InputEvent& event) override;

private:
    void update_visibility();
    void on_battle_ended();
    bool accepts_use() const;
    void on_use_requested();

    // Created in the constructor as a child node, so there is nothing to delete here.
    GadgetDiamond* diamond_ = nullptr;
};

}  // namespace quib
