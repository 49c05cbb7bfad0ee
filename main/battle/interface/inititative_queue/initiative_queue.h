#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/control.h"

namespace quib {

class NinePatchProgressBar;
class UnitPortrait;
class UnitInfo;
class UnitRoot;

// One unit's place in the queue: its portrait counting down to its turn over a speed bar in its
// team's colour.
class InitiativeQueueSlot : public eng::VBoxContainer {
public:
    static constexpr eng::Color PartyColor{0.0, 0.438884, 0.201992, 1.0};
    static constexpr eng::Color FoeColor{0.8, 0.28, 0.18, 1.0};

    InitiativeQueueSlot();
    std::string get_class_name() const override { return "InitiativeQueueSlot"; }

    void setup(UnitRoot* unit);
    // Seconds until the speed bar is full at the unit's present speed.
    double get_ticks_until_turn() const;
    void jiggle(double intensity = 1.0);

    UnitRoot* unit() const { return unit_.get(); }
    NinePatchProgressBar* speed_bar() const { return speed_bar_; }
    bool is_dead = false;

    UnitPortrait* portrait() const { return portrait_; }

private:
    void on_staggered();
    void on_unstaggered();
    void scale_to(double scale, double time, eng::TransitionType trans);

    eng::WeakRef<UnitRoot> unit_;
    eng::WeakRef<UnitInfo> info_;
    UnitPortrait* portrait_ = nullptr;
    NinePatchProgressBar* speed_bar_ = nullptr;
    std::shared_ptr<eng::Tween> jiggle_tween_;
    std::shared_ptr<eng::Tween> glow_tween_;
    std::shared_ptr<eng::Tween> scale_tween_;
};

// The strip of every battle unit ordered by how soon its next turn comes, the living first; slots
// slide to their new places when the order changes.
class InitiativeQueue : public eng::Control {
public:
    static constexpr const char* Scene = "main/battle/interface/inititative_queue/initiative_queue";
    static constexpr const char* SlotScene = "main/battle/interface/inititative_queue/initiative_queue_slot";
    static constexpr double SlideDuration = 1.3;
    static constexpr double SlotWidth = 96.0;
    static constexpr double SlotSpacing = 8.0;
    // The queue keeps between the plates docked at the screen's sides: a long one overlaps its slots.
    static constexpr double MaxWidth = 740.0;
    // The distance between the slots' left edges for a queue of `count` slots.
    static double slot_step(int count);
    static constexpr double SortCooldown = 0.1;

    InitiativeQueue();
    std::string get_class_name() const override { return "InitiativeQueue"; }

    // Once, after entering the tree: a slot per unit in the given order.
    void setup(const std::vector<UnitRoot*>& units);

    const std::vector<InitiativeQueueSlot*>& slots() const { return slots_; }
    eng::Control* slots_holder() const { return holder_; }
    // Asks for a sort; dropped while the last sort's cooldown runs.
    void request_sort();

protected:
    void _process(double delta) override;

private:
    eng::Control* holder_ = nullptr;
    std::vector<InitiativeQueueSlot*> slots_;
    std::vector<std::shared_ptr<eng::Tween>> slides_;
    double cooldown_ = 0.0;
};

}  // namespace quib
