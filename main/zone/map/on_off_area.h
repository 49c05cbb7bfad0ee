#pragma once

#include <vector>

#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace quib {

class UnitArrow;
class UnitBody;

// A map area that knows which unit bodies stand in it; the led hero can interact with it.
class OnOffArea : public eng::Node2D {
public:
    OnOffArea();

    bool is_interactable = true;

    eng::Signal<> hero_entered;
    eng::Signal<> hero_exited;
    eng::Signal<> interact_triggered;
    eng::Signal<> shown_on_minimap;
    eng::Signal<> hidden_from_minimap;

    bool show_on_minimap() const { return show_on_minimap_; }
    void set_show_on_minimap(bool show);

    // The physics of the map reports bodies crossing the area's edge here.
    void body_entered(UnitBody* body);
    void body_exited(UnitBody* body);
    bool is_occupied() const;

    // Nested blocks: while one stands the area stops watching and offers no interaction.
    void add_to_monitoring_block_stack();
    void remove_from_monitoring_block_stack();
    bool is_blocked() const { return block_count_ > 0; }

    void _unhandled_input(eng::InputEvent& event) override;

private:
    void refresh();
    void mark_arrow();
    std::vector<eng::WeakRef<UnitBody>> bodies_;
    int block_count_ = 0;
    bool show_on_minimap_ = false;
    bool announced_in_ = false;
    // The arrow that shows this area's interaction, cleared when the area empties or is blocked.
    eng::WeakRef<UnitArrow> marked_arrow_;
};

}  // namespace quib
