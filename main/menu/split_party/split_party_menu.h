#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"
#include "main/party/split_party_route.h"

namespace eng {
class BaseButton;
class Button;
class HBoxContainer;
class VBoxContainer;
}  // namespace eng

namespace quib {

class NinePatchButton;
class NinePatchPanel;
class QuibTextLabel;
class UnitRoot;

// Stands in place of a map after a split-party exit: the party's units as portraits, put one by one
// into route A or route B; confirming hands the two groups on.
class SplitPartyMenu : public eng::Control {
public:
    static constexpr eng::Vector2 PortraitButtonSize{110.0, 110.0};
    static constexpr double PickedOpacity = 1.0;
    static constexpr double RestingOpacity = 0.6;
    // Why the confirm button waits although every unit is placed.
    static constexpr const char* ShortRouteText = "%s needs at least %d hero%s.";

    SplitPartyMenu();
    ~SplitPartyMenu() override;
    std::string get_class_name() const override { return "SplitPartyMenu"; }

    // Route A first; set before the screen enters the tree.
    void setup(std::vector<SplitPartyRoute> routes);

    // The two groups of unit identifiers in the order placed, and route A.
    eng::Signal<const std::vector<std::vector<int>>&, const SplitPartyRoute&> split_confirmed;

    std::vector<SplitPartyRoute> routes;
    std::vector<eng::WeakRef<UnitRoot>> hero_units;
    std::vector<std::vector<int>> assignments{{}, {}};

    // The portrait buttons' and route buttons' handlers.
    void pick(UnitRoot* unit);
    void place_picked(int route);
    void take_back(UnitRoot* unit, int route);
    void confirm();
    UnitRoot* get_picked() const { return picked_.get(); }
    bool can_confirm() const;

    eng::BaseButton* confirm_button() const;
    eng::BaseButton* route_button(int route) const;
    eng::Control* route_panel(int route) const;
    // The portrait buttons of the unassigned row, or of a route's slot list, not on their way out.
    std::vector<eng::Button*> unassigned_buttons() const;
    std::vector<eng::Button*> slot_buttons(int route) const;
    QuibTextLabel* hint_label() const { return hint_; }

protected:
    void _ready() override;

private:
    eng::Button* add_portrait_button(eng::Control& row, UnitRoot* unit);
    void remove_portrait(eng::Control& row, UnitRoot* unit);
    std::vector<eng::Button*> buttons_in(const eng::Control& row) const;
    void refresh_confirm();
    void set_panels_opacity(double alpha);
    int unit_id(const UnitRoot* unit) const;

    std::array<NinePatchPanel*, 2> panels_{};
    std::array<QuibTextLabel*, 2> names_{};
    std::array<QuibTextLabel*, 2> descs_{};
    std::array<QuibTextLabel*, 2> foes_{};
    std::array<eng::VBoxContainer*, 2> slots_{};
    std::array<NinePatchButton*, 2> route_buttons_{};
    eng::HBoxContainer* unassigned_ = nullptr;
    NinePatchButton* confirm_ = nullptr;
    QuibTextLabel* hint_ = nullptr;
    eng::WeakRef<UnitRoot> picked_;
    bool confirmed_ = false;
};

}  // namespace quib
