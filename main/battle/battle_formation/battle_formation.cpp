/*
 * Lays out one side of a battle in slots and frames the camera round both sides. frame_camera
 * finds the zoom and returns the scale the formations should stand at, using the same layout
 * without jitter that compute_foe_world_positions gives. On entering the tree a formation fits its
 * lanes to the gap between the sides, then makes one holder per unit and notes it in
 * unit_position_dict, which the later slot lookups read. Units and points are paired back to front
 * throughout: the last unit in the list takes point 0.
 */
#include "main/battle/battle_formation/battle_formation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "main/battle/battle_formation/battle_formation_unit_holder.h"
#include "main/battle/battle_party.h"
#include "main/battle/interface/unit_plate/unit_plate_manager.h"
#include "main/unit/figure_ground.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/quib_camera_2d.h"

namespace quib {

BattleFormation::BattleFormation() = default;

BattleFormation::~BattleFormation() = default;

// Works only for a position whose parent is an EncounterMapNode. Anything else, null included,
// gives nullptr, and callers then keep the spacing they have.
const BattlePosition* BattleFormation::opposite_of(const BattlePosition* position) {
    const auto* encounter =
        position ? dynamic_cast<const EncounterMapNode*>(position->get_parent()) : nullptr;
    if (!encounter) return nullptr;
    const BattlePosition* party = encounter->get_party_pos();
    const BattlePosition* foe = encounter->get_foe_pos();
    if (position == party) return foe;
    if (position == foe) return party;
    return nullptr;
}

// Takes the gap in world pixels and gives lane distances in the formation's own units, hence the
// division by the scale: a gap of 500 at scale 2 has a budget of 500 * 0.4 / 2 = 100, the same as
// a gap of 250 at scale 1. A budget of half the ideal spacing gives a depth factor of 0.5 and a
// spread factor of 0.8, so tight rooms squeeze the depth harder than the spread. A scale near zero
// counts as 1 to keep the division sound.
eng::Vector2 BattleFormation::fit_spacing(double gap, double scale_x) {
    const double s = std::abs(scale_x) > 0.001 ? std::abs(scale_x) : 1.0;
    const double budget = gap * 0.4 / s;
    const double depth_fit = std::clamp(budget / IdealLaneSpacing, 0.3, 1.5);
    const double spread_fit = std::clamp(depth_fit + 0.3, 0.6, 1.5);
    return {IdealLaneSpacing * depth_fit, IdealLaneSpread * spread_fit};
}

// Points are local, centred on the formation, with x as depth and y along the lane. Without jitter
// the random generator is not touched and equal arguments give equal points, which the camera
// framing relies on. A count of zero or less gives no points.
std::vector<eng::Vector2> BattleFormation::layout_points(int count, double spacing, double spread,
                                                         bool jitter) {
    eng::RandomNumberGenerator& rng = eng::global_rng();
    const auto j = [&] { return jitter ? rng.randf_range(-PositionJitter, PositionJitter) : 0.0; };
    const auto flip = [&] { return jitter && rng.randi_range(0, 1) == 0 ? -1.0 : 1.0; };
    const double D = spacing;
    const double S = spread;
    std::vector<eng::Vector2> points;
    if (count <= 0) return points;
    if (count == 1) {
        points.emplace_back(0.0, 0.0);
    } else if (count == 2) {
        // Two units stand almost in line, a little apart in depth; the flip decides which of them
        // is the upper one.
        const double d = 0.15 * D;
        const double w = 0.4 * S;
        const double f = flip();
        const double x0 = -d + j(), y0 = -w * f + j();
        const double x1 = d + j(), y1 = w * f + j();
        points = {{x0, y0}, {x1, y1}};
    } else if (count == 3) {
        // A triangle: with D = 100, S = 80 and no jitter the points are (50, 0), (-50, -40) and
        // (-50, 40). The flip mirrors it in depth.
        const double f = flip();
        const double ax = 0.5 * D * f + j(), ay = j();
        const double bx = -0.5 * D * f + j(), by = -0.5 * S + j();
        const double cx = -0.5 * D * f + j(), cy = 0.5 * S + j();
        points = {{ax, ay}, {bx, by}, {cx, cy}};
    } else {
        int lane_size[3] = {0, 0, 0};
        // Units are dealt to three lanes in turn, so five of them make lanes of 2, 2 and 1. The
        // sizes are needed before placing, as each lane is centred on its own count.
        for (int i = 0; i < count; ++i) ++lane_size[i % 3];
        int lane_next[3] = {0, 0, 0};
        for (int i = 0; i < count; ++i) {
            const int lane = i % 3;
            const int k = lane_next[lane]++;
            // Steps from the lane's middle: a lane of two gives -0.5 and 0.5, a lane of three
            // gives -1, 0 and 1.
            const double centred = k - (lane_size[lane] - 1) / 2.0;
            const double x = (lane - 1) * D + j();
            const double y = centred * S + LaneYOffset[lane] + j();
            points.emplace_back(x, y);
        }
    }
    return points;
}

// Turns the points round so that index i belongs to unit i of the list. assign_units reaches the
// same pairing by reversing the units instead, so the two must change together.
std::vector<eng::Vector2> BattleFormation::slot_points_in_list_order(
    const std::vector<eng::Vector2>& points) {
    return {points.rbegin(), points.rend()};
}

// Serves either side in spite of its name, as frame_camera also passes the party's position. No
// position or a count of zero gives an empty list.
std::vector<eng::Vector2> BattleFormation::compute_foe_world_positions(const BattlePosition* foe_pos,
                                                                       eng::Vector2 formation_scale,
                                                                       int count) {
    if (!foe_pos) return {};
    eng::Vector2 fit{IdealLaneSpacing, IdealLaneSpread};
    if (const BattlePosition* opposite = opposite_of(foe_pos)) {
        fit = fit_spacing(foe_pos->get_global_position().distance_to(opposite->get_global_position()),
                          formation_scale.x);
    }
    // The formation will stand under the position with this scale: its points go through the
    // position's turn and the scale, and the list's last foe takes point 0.
    const std::vector<eng::Vector2> points = layout_points(count, fit.x, fit.y, false);
    std::vector<eng::Vector2> world;
    for (const eng::Vector2& p : slot_points_in_list_order(points)) {
        world.push_back(foe_pos->to_global(eng::Vector2(p.x * formation_scale.x, p.y * formation_scale.y)));
    }
    return world;
}

// Sets the camera's natural view and returns the scale for the formations. If either position is
// missing the camera is left alone and the scale just undoes its zoom.
eng::Vector2 BattleFormation::frame_camera(QuibCamera2D& camera, const BattlePosition* party_pos,
                                           const BattlePosition* foe_pos, int heroes, int foes) {
    const double own_zoom = camera.natural_zoom().x > 0.0 ? camera.natural_zoom().x : 1.0;
    if (!party_pos || !foe_pos) return {1.0 / own_zoom, 1.0 / own_zoom};
    // Screen pixels the interface keeps: the plates at each side (narrower when a big side's plates
    // shrink to fit), the titles and queue above.
    constexpr double TopRoom = 240.0, BottomRoom = 24.0;
    // World pixels a figure takes round its feet.
    constexpr double FigureHalfWidth = 60.0, FigureHeight = 150.0, FigureFoot = 20.0;
    const eng::Vector2 view = QuibCamera2D::viewport_size();
    const double side_room = UnitPlateManager::side_room(std::max(heroes, 1), view.y) +
                             UnitPlateManager::side_room(std::max(foes, 1), view.y);
    const eng::Vector2 free(view.x - side_room, view.y - TopRoom - BottomRoom);
    eng::Vector2 lo, hi;
    // The box round both sides' slots and figures (on the ground: with the slots where a small room
    // moves them), and the zoom that fits it into the free part of the screen.
    auto frame_slots = [&](eng::Vector2 scale, bool on_ground) {
        // Counting an empty side as one unit keeps the list from being empty, which front() below
        // needs.
        std::vector<eng::Vector2> party = compute_foe_world_positions(party_pos, scale, std::max(heroes, 1));
        std::vector<eng::Vector2> points = compute_foe_world_positions(foe_pos, scale, std::max(foes, 1));
        if (on_ground) {
            party = FigureGround::settle(camera.get_tree(), std::move(party));
            points = FigureGround::settle(camera.get_tree(), std::move(points));
        }
        points.insert(points.end(), party.begin(), party.end());
        lo = hi = points.front();
        for (const eng::Vector2& p : points) {
            lo = eng::Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
            hi = eng::Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
        }
        // The real slots may be jittered while these are not, so the box grows by the largest
        // jitter, scaled to world pixels.
        const double jitter = PositionJitter * scale.x;
        lo -= eng::Vector2(FigureHalfWidth + jitter, FigureHeight + jitter);
        hi += eng::Vector2(FigureHalfWidth + jitter, FigureFoot + jitter);
        // The tighter axis decides: 1200 by 600 free pixels round a box of 1000 by 800 give
        // min(1.2, 0.75) = 0.75.
        return std::min({free.x / std::max(hi.x - lo.x, 1.0), free.y / std::max(hi.y - lo.y, 1.0)});
    };
    // The slots spread with the formation's scale, `spread` over the zoom: rounds settle both, to the
    // same view whichever zoom they start from.
    auto settle = [&](double spread) {
        double zoom = own_zoom;
        for (int round = 0; round < 60; ++round) {
            const double before = zoom;
            // Capped at the camera's own zoom, so a small battle is not zoomed in on.
            zoom = std::min(own_zoom, frame_slots({spread / zoom, spread / zoom}, false));
            if (std::abs(zoom - before) < 1e-9) break;
        }
        return zoom;
    };
    double spread = 1.0;
    double zoom = settle(spread);
    // Past a point zooming out only shrinks the figures, as the slots grow with it: a big battle's
    // sides close ranks instead, as little as keeps the figures at a readable size.
    // A fixed floor, not a share of the zoom, so framing again from the framed zoom gives the same view.
    const double readable = std::min(own_zoom, MinReadableZoom);
    if (zoom < readable) {
        double tight = MinFormationSpread, loose = 1.0;
        // Halves the range between tight and loose, keeping tight as a spread known to be
        // readable, so the result is close to the widest one that is. If even the smallest spread
        // falls short, it is used as it is.
        if (settle(tight) >= readable) {
            for (int step = 0; step < 16; ++step) {
                const double mid = (tight + loose) / 2.0;
                (settle(mid) >= readable ? tight : loose) = mid;
            }
        }
        spread = tight;
        zoom = settle(spread);
    }
    // The sides stand where the room lets them: the view frames them there, at the scale already found.
    const eng::Vector2 scale(spread / zoom, spread / zoom);
    // Must stay the last call of frame_slots, because it leaves in lo and hi the box on the ground
    // that the centre is worked out from. The zoom can only drop here.
    zoom = std::min(zoom, frame_slots(scale, true));
    // The free part of the screen sits below its centre: the view's centre lies above the sides' centre.
    const double free_centre_y = TopRoom + free.y / 2.0;
    // The plates on the left belong to the side standing further left, whichever that is.
    const double left_room = UnitPlateManager::side_room(
        std::max(party_pos->get_global_position().x <= foe_pos->get_global_position().x ? heroes : foes, 1),
        view.y);
    const double free_centre_x = left_room + free.x / 2.0;
    // Screen offsets become world offsets when divided by the zoom. With a view 1080 high the free
    // part is 816 high and centred at 240 + 408 = 648, which is 108 below the middle; at zoom 0.5
    // the view's centre moves up by 216.
    const eng::Vector2 centre = (lo + hi) * 0.5 - eng::Vector2((free_centre_x - view.x / 2.0) / zoom,
                                                               (free_centre_y - view.y / 2.0) / zoom);
    camera.set_natural_view(centre, {zoom, zoom});
    return scale;
}

// The fit comes first because assign_units may lay the side out with the lane distances it sets.
void BattleFormation::_enter_tree() {
    fit_to_battle_position();
    assign_units();
}

// Reads the formation's scale, so that has to be set before the formation enters the tree. With no
// opposite position the lane distances stay as they were.
void BattleFormation::fit_to_battle_position() {
    const BattlePosition* position = battle_position.get();
    const BattlePosition* opposite = opposite_of(position);
    if (!position || !opposite) return;
    const eng::Vector2 fit = fit_spacing(
        position->get_global_position().distance_to(opposite->get_global_position()), get_scale().x);
    lane_spacing = fit.x;
    lane_spread = fit.y;
}

std::vector<UnitRoot*> BattleFormation::get_unit_list() const {
    std::vector<UnitRoot*> units;
    if (team == UnitTeam::PARTY) return party_heroes_for_battle();
    // Foes are held weakly, so those already freed drop out here.
    for (const auto& ref : foes) {
        if (UnitRoot* unit = ref.get()) units.push_back(unit);
    }
    return units;
}

// The formation owns the holder as its child, and the dictionary keeps weak references only. It
// adds an entry without looking for an earlier one, so callers check or clear first.
BattleFormationUnitHolder* BattleFormation::place_holder(UnitRoot* unit, eng::Vector2 at) {
    auto holder = std::make_unique<BattleFormationUnitHolder>();
    holder->unit_root = eng::WeakRef<UnitRoot>(unit);
    holder->set_position(at);
    auto* placed = static_cast<BattleFormationUnitHolder*>(add_child(std::move(holder)));
    unit_position_dict.emplace_back(eng::WeakRef<UnitRoot>(unit),
                                    eng::WeakRef<BattleFormationUnitHolder>(placed));
    return placed;
}

void BattleFormation::assign_units() {
    for (auto& [unit, holder] : unit_position_dict) {
        if (BattleFormationUnitHolder* h = holder.get()) h->queue_free();
    }
    // The old holders live on until their queued free, so forgetting them now keeps lookups on the
    // new ones.
    unit_position_dict.clear();
    std::vector<UnitRoot*> units = get_unit_list();
    std::reverse(units.begin(), units.end());
    std::vector<eng::Vector2> points = precomputed_local_positions;
    // More foes than worked-out points (a foe added since): lay the whole side out afresh.
    if (points.size() < units.size())
        points = layout_points(static_cast<int>(units.size()), lane_spacing, lane_spread, true);
    // Cuts off spare points when fewer units are left than were planned for, such as 3 units with
    // 5 points.
    points.resize(units.size());
    points = onto_ground(std::move(points), units);
    for (size_t i = 0; i < units.size(); ++i) place_holder(units[i], points[i]);
}

// Lays the whole side out again for its new size, so units already placed get moved too; only
// those without a holder get a new one.
void BattleFormation::add_unit() {
    std::vector<UnitRoot*> units = get_unit_list();
    std::reverse(units.begin(), units.end());
    const std::vector<eng::Vector2> points =
        onto_ground(layout_points(static_cast<int>(units.size()), lane_spacing, lane_spread, true), units);
    for (size_t i = 0; i < units.size(); ++i) {
        if (BattleFormationUnitHolder* holder = get_holder_for(units[i])) {
            holder->set_position(points[i]);
        } else {
            place_holder(units[i], points[i]);
        }
    }
}

// Skips entries whose holder has been freed, so a unit can be listed and still have no slot.
BattleFormationUnitHolder* BattleFormation::get_holder_for(const UnitRoot* unit_root) const {
    for (const auto& [unit, holder] : unit_position_dict) {
        if (unit.get() == unit_root && holder) return holder.get();
    }
    return nullptr;
}

bool BattleFormation::has_slot_for(const UnitRoot* unit_root) const {
    return get_holder_for(unit_root) != nullptr;
}

eng::Vector2 BattleFormation::get_position_for(const UnitRoot* unit_root) const {
    const BattleFormationUnitHolder* holder = get_holder_for(unit_root);
    ENG_DEV_CHECK(holder != nullptr, "get_position_for: the unit has no slot in the formation");
    // Falls back to the formation's own place when the unit has no slot.
    return holder ? holder->get_unit_position() : get_global_position();
}

void BattleFormation::add_companion_slot(UnitRoot* companion, UnitRoot* master) {
    const BattleFormationUnitHolder* master_holder = get_holder_for(master);
    ENG_DEV_CHECK(master_holder != nullptr, "master must be placed in formation first");
    if (!master_holder) return;
    // Further along the lane than the master by 0.6 of the spread, 60 for a spread of 100. No
    // other unit is moved to make room.
    const eng::Vector2 beside = master_holder->get_position() + eng::Vector2(0.0, 0.6 * lane_spread);
    place_holder(companion, onto_ground({beside}, {companion}).front());
}

// The first unit with a body speaks for the whole side; with none, every layer counts as ground.
uint32_t BattleFormation::ground_layers(const std::vector<UnitRoot*>& units) {
    for (const UnitRoot* unit : units) {
        if (const UnitBody* body = unit ? unit->get_unit_body() : nullptr) return body->get_nav_layers();
    }
    return FigureGround::AllLayers;
}

// Settling works in world coordinates, so the points go out to global and back to local. Outside
// the tree they come back unchanged.
std::vector<eng::Vector2> BattleFormation::onto_ground(std::vector<eng::Vector2> points,
                                                       const std::vector<UnitRoot*>& units) const {
    if (!is_inside_tree()) return points;
    for (eng::Vector2& p : points) p = to_global(p);
    points = FigureGround::settle(get_tree(), std::move(points), ground_layers(units));
    for (eng::Vector2& p : points) p = to_local(p);
    return points;
}

}  // namespace quib
