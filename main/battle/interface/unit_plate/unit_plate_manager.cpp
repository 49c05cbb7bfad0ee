/*
 * Gives units their plates and, every frame, works out where the plates stand and how large they
 * are drawn. add_unit and remove_unit maintain the list, while the died and revived signals change
 * only the dead set and the drawing order, which the next layout picks up. layout reads the units
 * into flat rows, updates each team's stacking order, fixes one scale per team, collects the
 * places and then applies them. Plates refer to units weakly, but the dead set and the orders hold
 * bare pointers, which serve as keys to be matched with a current row.
 */
#include "main/battle/interface/unit_plate/unit_plate_manager.h"

#include <algorithm>
#include <map>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/ui/gui.h"
#include "main/battle/interface/unit_plate/unit_plate.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

// stack_scale and layout both count this rise above each plate, so the room reserved agrees with
// the room used.
double UnitPlateManager::footprint_rise() {
    return UnitPlate::SkillMarginBottom + UnitPlate::SkillPivot.y * UnitPlate::JobSkillScale.y +
           UnitPlate::SkillPivot.y * UnitPlate::PriorityScale.y;
}

double UnitPlateManager::footprint_band() {
    return 2.0 * UnitPlate::SkillPivot.y * UnitPlate::PriorityScale.y;
}

// Finds the scale at which `count` plates fit between the title and bottom bands. Padding is not
// scaled, so it comes off the room first: five plates in a view 792 high have 792 - 90 - 8 - 40 =
// 654, which is divided by five times the plate height plus rise.
double UnitPlateManager::stack_scale(int count, double plate_height, double view_height) {
    if (count <= 0) return 1.0;
    const double room = view_height - TitleRoom - BottomRoom - StackPadding * (count - 1);
    const double need = count * (plate_height + footprint_rise());
    // Plates never grow past full size, and a view so small that the room turns negative still
    // gives 0.1. The floor under `need` keeps the divisor above zero.
    return std::clamp(room / std::max(need, 1.0), 0.1, 1.0);
}

double UnitPlateManager::side_room(int count, double view_height) {
    // A little slack past the plate, so a figure's edge never touches it.
    constexpr double Slack = 25.0;
    // With no units the scale is 1.0, so an empty side still keeps 50 + 255 + 25 = 330 pixels.
    return EdgeMargin + PlateSize.x * stack_scale(count, PlateSize.y, view_height) + Slack;
}

UnitPlateManager::UnitPlateManager() {
    set_name("UnitPlateManager");
    // Clicks go to the plates' own buttons and whatever lies beneath.
    set_mouse_filter(eng::MouseFilter::IGNORE);
    set_process(true);
}

UnitPlateManager::~UnitPlateManager() {
    // The connected lambdas hold `this`, so they are cut for each unit that still exists.
    for (Entry& entry : plates_) {
        UnitRoot* unit = entry.unit.get();
        UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
        if (!info) continue;
        info->died.disconnect(entry.died);
        info->revived.disconnect(entry.revived);
    }
}

void UnitPlateManager::setup(const std::vector<UnitRoot*>& units) {
    for (UnitRoot* unit : units) add_unit(unit);
}

UnitPlate* UnitPlateManager::plate_of(const UnitRoot* unit) const {
    for (const Entry& entry : plates_) {
        // A reference to a freed unit yields null; without the test on `unit`, a null argument
        // would match such an entry.
        if (unit && entry.unit.get() == unit) return entry.plate;
    }
    return nullptr;
}

// A unit that is null, has no UnitInfo or already owns a plate is skipped, so repeated calls add
// nothing.
void UnitPlateManager::add_unit(UnitRoot* unit) {
    UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    if (!info || has_plate(unit)) return;
    auto owned = std::make_unique<UnitPlate>();
    owned->unit_root = eng::WeakRef<UnitRoot>(unit);
    owned->unit_info = eng::WeakRef<UnitInfo>(info);
    Entry entry;
    entry.unit = eng::WeakRef<UnitRoot>(unit);
    entry.plate = static_cast<UnitPlate*>(add_child(std::move(owned)));
    entry.died = info->died.connect(this, [this, unit] { on_died(unit); });
    entry.revived = info->revived.connect(this, [this, unit] { on_revived(unit); });
    // A unit may join already dead, in which case its died signal came before anyone here
    // listened.
    if (info->is_dead) dead_.insert(unit);
    plates_.push_back(std::move(entry));
}

void UnitPlateManager::remove_unit(UnitRoot* unit) {
    auto it =
        std::find_if(plates_.begin(), plates_.end(), [unit](const Entry& e) { return e.unit.get() == unit; });
    // Null is ruled out here because the search could have matched it to an entry whose unit is
    // gone.
    if (!unit || it == plates_.end()) return;
    // Both containers hold bare pointers, so the unit leaves them before it can be freed
    // elsewhere.
    dead_.erase(unit);
    for (auto& [team, order] : team_orders_) std::erase(order, unit);
    if (UnitInfo* info = unit->get_unit_info()) {
        info->died.disconnect(it->died);
        info->revived.disconnect(it->revived);
    }
    it->plate->queue_free();
    // The plate itself is freed later; with its entry erased, layout no longer touches it in the
    // meantime.
    plates_.erase(it);
}

// Only the drawing order changes at once. The plate leaves the stack at the next layout, which
// reads the dead set.
void UnitPlateManager::on_died(const UnitRoot* unit) {
    dead_.insert(unit);
    // Beneath every other plate.
    if (UnitPlate* plate = plate_of(unit)) move_child(plate, 0);
}

void UnitPlateManager::on_revived(const UnitRoot* unit) {
    dead_.erase(unit);
    // Above every other plate.
    if (UnitPlate* plate = plate_of(unit)) move_child(plate, get_child_count() - 1);
}

std::vector<UnitRoot*> UnitPlateManager::team_order(int team) const {
    std::vector<UnitRoot*> units;
    auto it = team_orders_.find(team);
    if (it == team_orders_.end()) return units;
    for (const UnitRoot* unit : it->second) units.push_back(const_cast<UnitRoot*>(unit));
    return units;
}

eng::Vector2 UnitPlateManager::view_size() const {
    const eng::Gui* gui = eng::Gui::find(get_tree());
    // The fixed size serves while no Gui is found, so layout can still run.
    return gui ? gui->get_viewport_size() : eng::Vector2(1408, 792);
}

void UnitPlateManager::_process(double) { layout(); }

void UnitPlateManager::layout() {
    const eng::Vector2 view = view_size();
    const eng::Transform2D to_screen = eng::Input::get().get_canvas_transform();
    const double rise = footprint_rise();
    // A handful of plates: flat lists serve, and this runs every frame. Each unit's plate, team,
    // height on screen and death are read once; the steps below ask for them many times.
    rows_.clear();
    // The living units grouped by team, teams ascending, each team's in plate order.
    living_teams_.clear();
    living_units_.clear();
    for (const Entry& entry : plates_) {
        const UnitRoot* unit = entry.unit.get();
        // A freed unit gets no row, and its plate is left as it stands.
        if (!unit) continue;
        const int team = static_cast<int>(unit->get_unit_info()->team);
        const bool dead = dead_.count(unit) > 0;
        rows_.push_back({unit, entry.plate, team, to_screen.xform(unit->get_global_position()).y, dead});
        if (dead) continue;
        // The two living lists run in parallel, so both insert at the same index. Going in after
        // the last equal team keeps plate order: with teams 0, 0, 1, another unit of team 0 enters
        // at index 2.
        const auto at = std::upper_bound(living_teams_.begin(), living_teams_.end(), team);
        const auto index = at - living_teams_.begin();
        living_teams_.insert(at, team);
        living_units_.insert(living_units_.begin() + index, unit);
    }
    auto row_of = [&](const UnitRoot* unit) -> const PlateRow* {
        for (const PlateRow& row : rows_) {
            if (row.unit == unit) return &row;
        }
        return nullptr;
    };
    auto y_of = [&](const UnitRoot* unit) {
        const PlateRow* row = row_of(unit);
        return row ? row->screen_y : 0.0;
    };
    // Has no null check: it may be called only for units in an updated stacking order, which are
    // living and so have a row.
    auto plate_for = [&](const UnitRoot* unit) { return row_of(unit)->plate; };
    auto is_living = [&](int team) {
        return std::binary_search(living_teams_.begin(), living_teams_.end(), team);
    };

    for (size_t first = 0; first < living_teams_.size();) {
        const int team = living_teams_[first];
        size_t last = first;
        while (last < living_teams_.size() && living_teams_[last] == team) ++last;
        const auto members_begin = living_units_.begin() + static_cast<std::ptrdiff_t>(first);
        const auto members_end = living_units_.begin() + static_cast<std::ptrdiff_t>(last);
        // Moved on before the orders are handled, so the `continue` below cannot repeat the same
        // team.
        first = last;
        std::vector<const UnitRoot*>& order = team_orders_[team];
        if (order.empty()) {
            order.assign(members_begin, members_end);
            // With no earlier order to hold steady, the slack is not applied and the units are
            // sorted outright; equal heights keep plate order.
            std::stable_sort(order.begin(), order.end(),
                             [&](const UnitRoot* a, const UnitRoot* b) { return y_of(a) < y_of(b); });
            continue;
        }
        // Drops units that have died, gone or changed team. This comes before heights are
        // compared, since y_of gives 0.0 for a unit without a row.
        std::erase_if(order, [&](const UnitRoot* unit) {
            return std::find(members_begin, members_end, unit) == members_end;
        });
        for (auto member = members_begin; member != members_end; ++member) {
            const UnitRoot* unit = *member;
            if (std::find(order.begin(), order.end(), unit) != order.end()) continue;
            // A newcomer goes in front of the first unit with a greater height value: 200 enters
            // between 100 and 300.
            auto before = std::find_if(order.begin(), order.end(),
                                       [&](const UnitRoot* other) { return y_of(other) > y_of(unit); });
            order.insert(before, unit);
        }
        // Passes repeat until nothing moves. With 300 listed first, a neighbour at 250 stays
        // second, because it is not under 300 - 60 = 240, while one at 230 moves ahead. Each swap
        // puts the smaller value first, so the passes come to an end.
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (size_t i = 0; i + 1 < order.size(); ++i) {
                if (y_of(order[i + 1]) < y_of(order[i]) - SwapThreshold) {
                    std::swap(order[i], order[i + 1]);
                    swapped = true;
                }
            }
        }
    }
    // Teams without living units keep no order.
    for (auto& [team, order] : team_orders_) {
        // An emptied order makes the team sort afresh once it has a living unit again.
        if (!is_living(team)) order.clear();
    }

    auto docks_right = [this](int team) {
        // Comparing the two flags covers both sides: with party_on_right false, the party gives
        // true == false and docks left, while any other team gives false == false and docks right.
        return (team == static_cast<int>(UnitTeam::PARTY)) == party_on_right;
    };
    auto dock_x = [&](int team, double width) {
        return docks_right(team) ? view.x - width - EdgeMargin : EdgeMargin;
    };
    // A side's plates all take one size, set by how many it has living and dead, so a death does not
    // resize the rest.
    team_sizes_.clear();
    for (const PlateRow& row : rows_) {
        const int team = row.team;
        auto size = std::find_if(team_sizes_.begin(), team_sizes_.end(),
                                 [team](const TeamSize& t) { return t.team == team; });
        if (size == team_sizes_.end()) size = team_sizes_.insert(team_sizes_.end(), TeamSize{team});
        ++size->count;
        // The tallest plate stands for all of the team's plates, so a stack of mixed heights still
        // fits.
        size->height = std::max(size->height, row.plate->get_size().y);
    }
    // Waits until all rows are counted, as the scale depends on the final count and height.
    for (TeamSize& size : team_sizes_) size.scale = stack_scale(size.count, size.height, view.y);
    auto scale_of = [&](int team) {
        for (const TeamSize& size : team_sizes_) {
            if (size.team == team) return size.scale;
        }
        return 1.0;
    };
    std::vector<std::pair<const UnitRoot*, eng::Vector2>>& places = places_;
    places.clear();
    for (const auto& [team, order] : team_orders_) {
        if (order.empty()) continue;
        const double k = scale_of(team);
        const double x = dock_x(team, plate_for(order.front())->get_size().x * k);
        double total = StackPadding * static_cast<double>(order.size() - 1);
        for (const UnitRoot* unit : order) total += (plate_for(unit)->get_size().y + rise) * k;
        // A shrunk stack keeps below the team titles.
        double cursor =
            k < 1.0 ? std::max(TitleRoom, view.y / 2.0 - total / 2.0) : view.y / 2.0 - total / 2.0;
        for (const UnitRoot* unit : order) {
            // The scaled rise stays free above each plate. Two plates 80 high at full scale in a
            // view 792 high total 170 plus two rises, so the first top lies at 311 and the second
            // at 401 plus one rise.
            places.emplace_back(unit, eng::Vector2(x, cursor + rise * k));
            cursor += (plate_for(unit)->get_size().y + rise) * k + StackPadding;
        }
    }
    for (const UnitRoot* unit : dead_) {
        const PlateRow* row = row_of(unit);
        // The dead set can still name a unit that has been freed; having no row, it is passed
        // over.
        if (!row) continue;
        const UnitPlate* plate = row->plate;
        const int team = row->team;
        const double k = scale_of(team);
        // Centres the plate on its unit's height. It takes no room in the stack, so it may overlap
        // living plates.
        places.emplace_back(unit, eng::Vector2(dock_x(team, plate->get_size().x * k),
                                               row->screen_y - plate->get_size().y * k / 2.0));
    }
    for (const auto& [unit, place] : places) {
        const PlateRow* row = row_of(unit);
        UnitPlate* plate = row->plate;
        const double k = scale_of(row->team);
        // Most frames the plates stand still: nothing is moved then.
        if (plate->get_scale() != eng::Vector2(k, k)) plate->set_scale({k, k});
        const eng::Vector2 size = plate->get_size() * k;
        // The inner max keeps the upper bound from falling under the lower one, which std::clamp
        // requires, when the view is smaller than the plate. The pulse offset is added after
        // clamping, so a pulse may carry a plate past these bounds.
        const double x = std::clamp(place.x, 0.0, std::max(view.x - size.x, 0.0));
        const double y = std::clamp(place.y, rise, std::max(view.y - size.y, rise));
        const eng::Vector2 at = eng::Vector2(x, y) + plate->pulse_offset;
        if (plate->get_position() != at) plate->set_position(at);
    }
}

}  // namespace quib
