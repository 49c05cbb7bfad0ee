/*
 * Holds a unit's resting point and shifts it a little when the unit's casting_exited signal fires.
 * Entering the tree connects that signal, drift picks the new point and _process glides the marker
 * there. The point moves at once while the marker lags, so get_unit_position already gives the end
 * of the glide.
 */
#include "main/battle/battle_formation/battle_formation_unit_holder.h"

#include <cmath>

#include "engine/core/random.h"
#include "main/battle/battle_formation/slot_marker.h"
#include "main/unit/figure_ground.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

BattleFormationUnitHolder::BattleFormationUnitHolder() {
    set_name("BattleFormationUnitHolder");
    control = create_child<SlotMarker>();
    set_process(false);
}

void BattleFormationUnitHolder::_enter_tree() {
    UnitRoot* unit = unit_root.get();
    UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    if (info) control->team = info->team;
    // The id test prevents a second connection; _exit_tree clears the id so that a later entry
    // connects again.
    if (info && casting_exited_.id == 0)
        casting_exited_ = info->casting_exited.connect(this, [this] { drift(); });
}

void BattleFormationUnitHolder::_exit_tree() {
    UnitRoot* unit = unit_root.get();
    if (UnitInfo* info = unit ? unit->get_unit_info() : nullptr)
        info->casting_exited.disconnect(casting_exited_);
    casting_exited_ = {};
}

eng::Vector2 BattleFormationUnitHolder::get_unit_position() const { return to_global(_target_local); }

void BattleFormationUnitHolder::drift() {
    const double angle = eng::global_rng().randf_range(0.0, 2.0 * M_PI);
    // From (55, 0) a step straight outwards reaches 75 and is cut back to 60.
    const eng::Vector2 next =
        (_target_local + eng::Vector2::from_angle(angle) * DRIFT_STEP).limit_length(LEASH_RADIUS);
    // A step that would take the figure into a wall is not taken.
    const UnitRoot* unit = unit_root.get();
    const UnitBody* body = unit ? unit->get_unit_body() : nullptr;
    const eng::Vector2 at = to_global(next);
    const eng::Vector2 clear =
        FigureGround::clear_point(get_tree(), at, body ? body->get_nav_layers() : FigureGround::AllLayers);
    if (clear.distance_to(at) > 0.5) return;
    _target_local = next;
    // Starting from the marker's present place keeps a drift during a glide from making it jump.
    glide_from_ = control->get_position();
    glide_left_ = DRIFT_DURATION;
    set_process(true);
}

void BattleFormationUnitHolder::_process(double delta) {
    glide_left_ = std::max(0.0, glide_left_ - delta);
    const double t = 1.0 - glide_left_ / DRIFT_DURATION;
    // Eases out: at half time 1 - 0.5^3 = 0.875 of the way is done.
    const double eased = 1.0 - std::pow(1.0 - t, 3.0);
    control->set_position(glide_from_.lerp(_target_local, eased));
    if (glide_left_ <= 0.0) set_process(false);
}

}  // namespace quib
