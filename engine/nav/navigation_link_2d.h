#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/class_info.h"
#include "engine/core/node2d.h"

namespace eng {

class NavMap;

// A passage between two points of the navigation (a ladder, a door) that paths may take. Each end
// joins the nearest ground within the map's link connection radius.
class NavigationLink2D : public Node2D, public Reflected {
    ENG_CLASS(NavigationLink2D)
public:
    std::string get_class_name() const override { return "NavigationLink2D"; }

    // In this node's space.
    void set_start_position(Vector2 p);
    Vector2 get_start_position() const { return start_; }
    void set_end_position(Vector2 p);
    Vector2 get_end_position() const { return end_; }
    Vector2 get_global_start_position() const { return to_global(start_); }
    Vector2 get_global_end_position() const { return to_global(end_); }
    void set_bidirectional(bool on);
    bool is_bidirectional() const { return bidirectional_; }
    void set_navigation_layers(uint32_t layers);
    uint32_t get_navigation_layers() const { return layers_; }
    void set_enabled(bool on);
    bool is_enabled() const { return enabled_; }

protected:
    void _enter_tree() override;
    void _exit_tree() override;

private:
    void changed();

    std::shared_ptr<NavMap> map_;
    Vector2 start_;
    Vector2 end_;
    uint32_t layers_ = 1;
    bool bidirectional_ = true;
    bool enabled_ = true;
};

}  // namespace eng
