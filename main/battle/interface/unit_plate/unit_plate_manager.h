#pragma once

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/control.h"

namespace quib {

class UnitPlate;
class UnitRoot;

// The plates of one battle: each team's living units stack, vertically centred, at that team's
// screen edge in the order of their heights on screen (with some slack so crossing units do not make
// plates flicker); a dead unit's plate sinks beneath the rest and stays level with its unit.
class UnitPlateManager : public eng::Control {
public:
    static constexpr const char* UnitPlateScene = "main/battle/interface/unit_plate/unit_plate";
    static constexpr double EdgeMargin = 50.0;
    static constexpr double StackPadding = 10.0;
    static constexpr double SwapThreshold = 60.0;

    // How far above a plate's top its popped skill icons may reach, and how tall that band is.
    static double footprint_rise();
    static double footprint_band();

    // The room a plate takes: its size as built, and the band under the team titles the stacks keep to.
    static constexpr eng::Vector2 PlateSize{255.0, 80.0};
    static constexpr double TitleRoom = 90.0;
    static constexpr double BottomRoom = 8.0;
    // A side's plates shrink together when its stack would run past the view.
    static double stack_scale(int count, double plate_height, double view_height);
    // Screen pixels from the edge that a side of `count` units keeps for its plates.
    static double side_room(int count, double view_height);

    UnitPlateManager();
    ~UnitPlateManager() override;
    std::string get_class_name() const override { return "UnitPlateManager"; }

    // Set before setup: the party docks on the right edge, the foes on the left.
    bool party_on_right = false;

    void setup(const std::vector<UnitRoot*>& units);
    // A plate for the unit unless it has one.
    void add_unit(UnitRoot* unit);
    void remove_unit(UnitRoot* unit);

    bool has_plate(const UnitRoot* unit) const { return plate_of(unit) != nullptr; }
    size_t plate_count() const { return plates_.size(); }
    UnitPlate* plate_of(const UnitRoot* unit) const;
    // The team's stacking order as kept between frames.
    std::vector<UnitRoot*> team_order(int team) const;

    // Places every plate; run every frame.
    void layout();

protected:
    void _process(double delta) override;

private:
    struct Entry {
        eng::WeakRef<UnitRoot> unit;
        UnitPlate* plate = nullptr;
        eng::Connection died;
        eng::Connection revived;
    };
    void on_died(const UnitRoot* unit);
    void on_revived(const UnitRoot* unit);
    eng::Vector2 view_size() const;

    std::vector<Entry> plates_;
    std::set<const UnitRoot*> dead_;
    std::map<int, std::vector<const UnitRoot*>> team_orders_;
    // The layout's lists, kept from frame to frame so that a frame's layout allocates nothing.
    struct TeamSize {
        int team = 0;
        int count = 0;
        double height = 0.0;
        double scale = 1.0;
    };
    struct PlateRow {
        const UnitRoot* unit = nullptr;
        UnitPlate* plate = nullptr;
        int team = 0;
        double screen_y = 0.0;
        bool dead = false;
    };
    std::vector<PlateRow> rows_;
    std::vector<int> living_teams_;
    std::vector<const UnitRoot*> living_units_;
    std::vector<TeamSize> team_sizes_;
    std::vector<std::pair<const UnitRoot*, eng::Vector2>> places_;
};

}  // namespace quib
