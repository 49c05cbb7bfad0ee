/*
 * Declares a view of one gadget row that reads its contents from the ChiefSystem whenever it
 * draws. The owner picks the context, calls initialize once the node is ready, and listens to
 * use_requested to carry out the use. After cleanup the system's changes no longer reach it.
 */
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace eng {
class Node2D;
class Tween;
}  // namespace eng

namespace quib {

class ChiefSystem;
class NinePatchButton;
class QuibTextLabel;

// The four gadget slots of one context as a diamond of buttons (up, right, down, left), the active
// one enlarged and its gadget named below.
class GadgetDiamond : public eng::Control {
public:
    // Length of one half of the flash; going to the flash colour and back takes twice this.
    static constexpr double SelectionFlashTime = 0.12;
    static constexpr eng::Color SelectionFlashColor{1.0, 1.0, 1.0, 1.0};
    static constexpr eng::Vector2 DiamondSize{200.0, 200.0};
    static constexpr eng::Vector2 SlotSize{64.0, 64.0};
    static constexpr const char* EmptyLabel = "GADGET";

    GadgetDiamond();
    ~GadgetDiamond() override;
    std::string get_class_name() const override { return "GadgetDiamond"; }

    // Emitted when the slot that is already active is pressed. The diamond does not use the gadget
    // itself.
    eng::Signal<> use_requested;
    // 0 the battle row, 1 the field row (`ChiefGadget::Context`).
    int context = 0;
    // Filled in the constructor. A type missing here is labelled with ChiefGadget::type_key
    // instead.
    std::map<int, std::string> label_dict;

    void initialize(ChiefSystem* p_chief_system);
    void cycle_slot();
    void select_slot(int slot_index);
    int get_active_gadget_type() const;
    eng::Node2D* get_active_ui_holder() const;
    void cleanup();
    void _refresh_all();

    const std::array<NinePatchButton*, 4>& slot_buttons() const { return slot_buttons_; }
    const std::array<eng::Node2D*, 4>& slot_ui_holders() const { return slot_ui_holders_; }
    QuibTextLabel* active_label() const { return active_label_; }
    // Tells the state being animated towards: it turns false when the fade-out starts, while the
    // node stays visible until the fade ends.
    bool is_shown() const { return vis_shown_; }
    int active_slot() const;

protected:
    void _ready() override;

private:
    bool is_battle() const { return context == 0; }
    const std::vector<int>* row() const;
    void redraw_slot(int slot);
    void redraw_highlight();
    void update_visibility();
    void flash(int slot);
    void on_slot_updated(bool battle, int slot);
    void on_active_slot_changed(bool battle, int slot);
    void on_slot_pressed(int slot);

    eng::WeakRef<ChiefSystem> chief_system_;
    std::array<NinePatchButton*, 4> slot_buttons_{};
    std::array<eng::Node2D*, 4> slot_ui_holders_{};
    QuibTextLabel* active_label_ = nullptr;
    bool vis_shown_ = false;
    // Trails the system's active slot by one change, so that both the slot left and the slot
    // entered can be flashed.
    int last_active_slot_ = -1;
    // One tween per slot, because a change of slot flashes two buttons at the same time.
    std::array<std::shared_ptr<eng::Tween>, 4> flashes_;
    std::shared_ptr<eng::Tween> vis_tween_;
    bool connected_ = false;
};

}  // namespace quib
