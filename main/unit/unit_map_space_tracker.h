#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace quib {

class MapSpaceBase;
class UnitBody;
class UnitRoot;

// Holds everything drawn for the unit in the world and keeps it on the body. It moves itself under
// the map space the body walks into, so the unit sorts among that space's props.
class UnitMapSpaceTracker : public eng::Node2D {
public:
    // The stagger icon floats this far up the figure.
    static constexpr double StaggerIconHeight = 0.75;

    std::string get_class_name() const override { return "UnitMapSpaceTracker"; }

    eng::WeakRef<UnitRoot> unit_root;
    eng::WeakRef<UnitBody> unit_body;
    // In the order entered; a space entered twice without leaving is listed twice.
    std::vector<eng::WeakRef<MapSpaceBase>> visited_map_spaces;
    eng::WeakRef<MapSpaceBase> last_visited_map_space;
    eng::WeakRef<eng::Node2D> staggered;
    eng::WeakRef<eng::Node> chat_bubble;

    eng::Signal<MapSpaceBase*, MapSpaceBase*> last_visited_map_space_changed;

    void map_space_entered(MapSpaceBase* map_space);
    void map_space_exited(MapSpaceBase* map_space);
    void stagger();
    void unstagger();

    MapSpaceBase* get_last_visited_map_space() const;
    // The figure's height, from the skeleton.
    double model_height() const;

    void _ready() override;
    void _process(double delta) override;
    // Again after the body's own step (it comes first among the hub's children), so nothing lags it.
    void _physics_process(double delta) override;

private:
    void follow_body();
    void set_last_visited(MapSpaceBase* space, MapSpaceBase* old_space);
};

}  // namespace quib
