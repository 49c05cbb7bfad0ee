#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "main/unit/unit_enums.h"

namespace quib {

class BattleFormationUnitHolder;
class BattlePosition;
class QuibCamera2D;
class UnitRoot;

// One side's layout in a battle: a slot per unit that the unit walks back to between its turns. Its
// x axis runs towards the other side and its y axis across; the battle system scales it by the
// camera's zoom.
class BattleFormation : public eng::Node2D {
public:
    static constexpr double IdealLaneSpacing = 400.0;
    static constexpr double IdealLaneSpread = 350.0;
    static constexpr double LaneYOffset[3] = {-25.0, 20.0, -15.0};
    static constexpr double PositionJitter = 20.0;
    // The zoom below which figures read too small, and how close the slots may draw together to stay
    // above it.
    static constexpr double MinReadableZoom = 0.4;
    static constexpr double MinFormationSpread = 0.45;

    BattleFormation();
    ~BattleFormation() override;

    double lane_spacing = IdealLaneSpacing;
    double lane_spread = IdealLaneSpread;
    UnitTeam team = UnitTeam::PARTY;
    // The foe side's list, shared with the battle interface.
    std::vector<eng::WeakRef<UnitRoot>> foes;
    UnitFacing facing = UnitFacing::RIGHT;
    eng::WeakRef<BattlePosition> battle_position;
    // One slot holder per unit, in the order they were placed.
    std::vector<std::pair<eng::WeakRef<UnitRoot>, eng::WeakRef<BattleFormationUnitHolder>>>
        unit_position_dict;
    // Layout points worked out ahead of the battle (foe formations only), in formation coordinates.
    std::vector<eng::Vector2> precomputed_local_positions;

    void _enter_tree() override;

    std::vector<UnitRoot*> get_unit_list() const;
    void assign_units();
    // Lays the grown foe list out afresh, moving the slots that exist and adding the new ones.
    void add_unit();
    // The world position of the unit's slot, drift included.
    eng::Vector2 get_position_for(const UnitRoot* unit_root) const;
    bool has_slot_for(const UnitRoot* unit_root) const;
    BattleFormationUnitHolder* get_holder_for(const UnitRoot* unit_root) const;
    void add_companion_slot(UnitRoot* companion, UnitRoot* master);

    // The fitted depth and spread steps for a gap between the two sides, in formation coordinates.
    static eng::Vector2 fit_spacing(double gap, double scale_x);
    // The layout points for `count` units; `jitter` adds the random offsets and flips.
    static std::vector<eng::Vector2> layout_points(int count, double spacing, double spread, bool jitter);
    // Where `count` foes will stand, without jitter, in the order of the foe list: the layout points
    // taken through the position's turn and the formation's scale.
    static std::vector<eng::Vector2> compute_foe_world_positions(const BattlePosition* foe_pos,
                                                                 eng::Vector2 formation_scale, int count);
    // The layout points in slot order of a list of `count` units (the last unit gets point 0).
    static std::vector<eng::Vector2> slot_points_in_list_order(const std::vector<eng::Vector2>& points);
    // Rests the battle camera where both sides' slots and figures stand inside the part of the screen
    // the battle interface leaves free (between the plates docked at the sides, under the team titles
    // and the initiative queue), zoomed out as far as that needs and never in past its own zoom. A side
    // too big for that at a readable zoom stands closer. Gives the scale both formations take.
    static eng::Vector2 frame_camera(QuibCamera2D& camera, const BattlePosition* party_pos,
                                     const BattlePosition* foe_pos, int heroes, int foes);
    // The battle position paired with this one, through the encounter node that holds both.
    static const BattlePosition* opposite_of(const BattlePosition* position);

private:
    void fit_to_battle_position();
    // Layout points moved where the room leaves the units' figures clear of its walls.
    std::vector<eng::Vector2> onto_ground(std::vector<eng::Vector2> points,
                                          const std::vector<UnitRoot*>& units) const;
    static uint32_t ground_layers(const std::vector<UnitRoot*>& units);
    BattleFormationUnitHolder* place_holder(UnitRoot* unit, eng::Vector2 at);
};

}  // namespace quib
