#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/control.h"
#include "main/unit/unit_enums.h"

namespace eng {
class CanvasItem;
class InputEvent;
class MarginContainer;
class Tween;
}  // namespace eng

namespace quib {

class BattleTeamPanel;
class InitiativeQueue;
class UnitPlateManager;
class UnitRoot;

// The battle's own screen: the two team panels sliding in, the initiative queue, and the unit plates
// on the map overlay. The player shows or hides the queue and the plates; the choice outlives battles.
class BattleInterface : public eng::Control {
public:
    static constexpr const char* Scene = "main/battle/interface/battle_interface";
    static constexpr double EntranceTime = 1.0;
    static constexpr double SlideTime = 0.6;
    static constexpr double SlideDistance = 320.0;
    static constexpr double ToggleTime = 0.25;
    static constexpr double SideMargin = 48.0;
    // The width the party's side leaves to the hub's Menu button (24 px in, 120 px wide) and a gap.
    static constexpr double MenuButtonClearance = 112.0;
    // Where the initiative queue runs, below the team panels.
    static constexpr double QueueTop = 112.0;

    BattleInterface();
    ~BattleInterface() override;
    std::string get_class_name() const override { return "BattleInterface"; }

    // Set by the battle system before the interface enters the tree.
    std::vector<eng::WeakRef<UnitRoot>> battle_foes;
    UnitFacing party_facing = UnitFacing::RIGHT;
    UnitFacing foe_facing = UnitFacing::LEFT;
    bool party_on_right = false;

    eng::WeakRef<InitiativeQueue> initiative_queue;
    eng::WeakRef<UnitPlateManager> unit_plate_manager;

    // Foes that joined a running battle get their plates and a place in the foe panel.
    void refresh();
    void toggle_initiative_queue();
    void toggle_unit_plates();

    BattleTeamPanel* party_panel() const { return party_panel_; }
    BattleTeamPanel* foe_panel() const { return foe_panel_; }
    eng::MarginContainer* big_margin() const { return big_margin_; }

protected:
    void _ready() override;
    void _exit_tree() override;
    void _unhandled_input(eng::InputEvent& event) override;

private:
    // The loadout heroes then the foes, without companions.
    std::vector<UnitRoot*> queue_units() const;
    std::vector<UnitRoot*> live_foes() const;
    void play_entrance();
    void build_initiative_queue(const std::vector<UnitRoot*>& units, bool shown);
    void build_unit_plates(const std::vector<UnitRoot*>& units, bool shown);
    // Fades the element to the other state; answers the new state.
    bool toggle(eng::CanvasItem* element, std::shared_ptr<eng::Tween>& tween);
    static bool is_shown(const eng::CanvasItem* element);

    eng::MarginContainer* big_margin_ = nullptr;
    BattleTeamPanel* party_panel_ = nullptr;
    BattleTeamPanel* foe_panel_ = nullptr;
    std::shared_ptr<eng::Tween> queue_tween_;
    std::shared_ptr<eng::Tween> plates_tween_;
};

}  // namespace quib
