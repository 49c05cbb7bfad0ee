#pragma once

#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/physics/area_2d.h"

namespace eng {
class PhysicsBody2D;
}

namespace quib {

class UnitArrow;
class UnitBody;

// The map's trigger area: knows which unit bodies stand in it, tells when someone is present and when
// the led hero may use it, and turns "interact" into a use. Stacked blocks switch its monitoring or
// its interaction off; each push is matched by a pop from its owner.
class OnOffArea : public eng::Area2D {
    ENG_CLASS(OnOffArea)
public:
    static constexpr const char* InteractAction = "interact";

    OnOffArea();

    // A use adds a monitoring block that nothing removes.
    bool should_turn_off_monitoring_on_use = false;
    bool is_interactable = true;

    eng::Signal<> hero_entered;
    eng::Signal<> hero_exited;
    eng::Signal<> interact_triggered;
    eng::Signal<> shown_on_minimap;
    eng::Signal<> hidden_from_minimap;
    eng::Signal<> presence_entered;
    eng::Signal<> presence_exited;

    bool show_on_minimap() const { return show_on_minimap_; }
    void set_show_on_minimap(bool show);

    // The unit bodies inside, each once, in order of entry.
    bool is_occupied() const;
    const std::vector<eng::WeakRef<UnitBody>>& bodies() const { return bodies_; }

    // Monitoring goes off at the end of the frame when the first block comes, and on again when the last
    // goes; the bodies inside then leave and enter again.
    void add_to_monitoring_block_stack();
    void remove_from_monitoring_block_stack();
    void add_to_interact_block_stack();
    void remove_from_interact_block_stack();
    int monitoring_blocks() const { return monitoring_blocks_; }
    int interact_blocks() const { return interact_blocks_; }
    // A monitoring block that lasts until the signal comes.
    eng::Task<void> turn_off_and_await_signal(eng::Signal<>& signal);

protected:
    void _ready() override;
    void _unhandled_input(eng::InputEvent& event) override;
    // What a use does beyond the base's signal; the base only announces it.
    virtual void on_used() {}
    // Whether the use goes ahead; exits refuse while their change would not run.
    virtual bool accepts_use() { return true; }

private:
    void on_body_entered(eng::PhysicsBody2D* body);
    void on_body_exited(eng::PhysicsBody2D* body);
    void update_hero_signals();
    void mark_arrow();

    std::vector<eng::WeakRef<UnitBody>> bodies_;
    int monitoring_blocks_ = 0;
    int interact_blocks_ = 0;
    bool show_on_minimap_ = false;
    bool hero_reported_ = false;
    eng::WeakRef<UnitArrow> marked_arrow_;
};

}  // namespace quib
