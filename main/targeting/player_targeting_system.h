#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "main/skill/skill_enums.h"

namespace quib {

class UnitRoot;
class UnitClickable;
struct HeatTargetMaterial;

// The player's two standing battle targets, an enemy and an ally, and the co-op guest's two.
class PlayerTargetingSystem : public eng::Node {
public:
    enum class Slot { ENEMY, ALLY };

    static constexpr eng::Color EnemyColorHot{1.0, 0.55, 0.55, 1.0};
    static constexpr eng::Color EnemyColorWarm{1.0, 0.15, 0.15, 1.0};
    static constexpr eng::Color EnemyColorCool{0.45, 0.0, 0.0, 1.0};
    static constexpr eng::Color AllyColorHot{0.55, 1.0, 0.7, 1.0};
    static constexpr eng::Color AllyColorWarm{0.15, 0.85, 0.45, 1.0};
    static constexpr eng::Color AllyColorCool{0.0, 0.45, 0.25, 1.0};

    PlayerTargetingSystem();
    ~PlayerTargetingSystem() override;

    eng::Signal<UnitRoot*, UnitRoot*> enemy_target_changed;
    eng::Signal<UnitRoot*, UnitRoot*> ally_target_changed;

    eng::WeakRef<UnitRoot> guest_enemy_target;
    eng::WeakRef<UnitRoot> guest_ally_target;
    Slot active_slot = Slot::ENEMY;

    UnitRoot* enemy_target() const { return enemy_target_.get(); }
    UnitRoot* ally_target() const { return ally_target_.get(); }
    // A new value announces the slot's change with (new, old); the same value does nothing.
    void set_enemy_target(UnitRoot* unit);
    void set_ally_target(UnitRoot* unit);

    void initialize_for_battle(const std::vector<UnitRoot*>& party_heroes, const std::vector<UnitRoot*>& foes);
    void register_late_unit(UnitRoot* unit);
    bool is_registered(const UnitRoot* unit) const;
    UnitRoot* get_target_for_hitmask(Hitmask hitmask, UnitRoot* caster) const;
    void cycle_active_slot(int direction);
    void toggle_active_slot();
    void shutdown();

    // The guest's choice, by the host's object identity of the unit.
    void on_guest_battle_target_received(int64_t net_id);

    void _unhandled_input(eng::InputEvent& event) override;

private:
    struct Registered {
        eng::WeakRef<UnitRoot> unit;
        eng::WeakRef<UnitClickable> clickable;
    };

    // The burning outline in the slot's colours over the unit's present tint.
    static std::shared_ptr<HeatTargetMaterial> make_outline(UnitRoot* unit, Slot slot);
    void set_outline(UnitRoot* unit, Slot slot, bool on);
    void register_unit(UnitRoot* unit);
    void on_unit_clicked(UnitRoot* unit);
    void on_unit_died(UnitRoot* unit);
    // The living registered units of that side, top of the screen first.
    std::vector<UnitRoot*> living_sorted(bool foes) const;

    eng::WeakRef<UnitRoot> enemy_target_;
    eng::WeakRef<UnitRoot> ally_target_;
    std::vector<Registered> registered_;
    std::shared_ptr<HeatTargetMaterial> enemy_outline_;
    std::shared_ptr<HeatTargetMaterial> ally_outline_;
};

}  // namespace quib
