#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/control.h"
#include "main/unit/unit_enums.h"

namespace eng {
class Control;
class Tween;
class VBoxContainer;
}  // namespace eng

namespace quib {

class NinePatchPanel;
class NinePatchProgressBar;
class QuibTextLabel;
class UnitRoot;

// One side's framed panel at the top of the battle screen: a title, a heat clock beside it and a
// content column.
class BattleTeamPanel : public eng::Control {
public:
    static constexpr eng::Vector2 PanelPadding{0.0, 16.0};

    explicit BattleTeamPanel(const std::string& title = {});
    std::string get_class_name() const override { return "BattleTeamPanel"; }

    std::vector<eng::WeakRef<UnitRoot>> units;
    UnitFacing facing = UnitFacing::DOWN;

    void setup(const std::vector<UnitRoot*>& p_units, UnitFacing p_facing);
    void refresh_units(const std::vector<UnitRoot*>& new_units);
    // The clock sits just outside the panel's left edge.
    void flip_heat_clock_left();
    // Left to right as the units stand on screen.
    std::vector<UnitRoot*> get_ordered_units() const;
    void tween_heat_clock_pop();
    void sync_panel();
    void sync_panel_deferred();
    void clear_content();

    NinePatchPanel* panel() const { return panel_; }
    eng::Control* title_holder() const { return title_holder_; }
    QuibTextLabel* title_label() const { return title_label_; }
    NinePatchProgressBar* heat_clock() const { return heat_clock_; }
    eng::VBoxContainer* scale_wrapper() const { return scale_wrapper_; }
    eng::VBoxContainer* content_holder() const { return content_holder_; }

private:
    NinePatchPanel* panel_ = nullptr;
    eng::Control* title_holder_ = nullptr;
    QuibTextLabel* title_label_ = nullptr;
    NinePatchProgressBar* heat_clock_ = nullptr;
    eng::VBoxContainer* scale_wrapper_ = nullptr;
    eng::VBoxContainer* content_holder_ = nullptr;
    std::shared_ptr<eng::Tween> pop_tween_;
};

}  // namespace quib
