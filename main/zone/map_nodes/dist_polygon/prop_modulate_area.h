#pragma once

#include <memory>

#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/physics/area_2d.h"

namespace eng {
class CanvasItem;
class Tween;
}  // namespace eng

namespace quib {

// Fades a prop while units stand behind it, so they stay visible.
class PropModulateArea : public eng::Area2D {
public:
    static constexpr double FadeSeconds = 0.25;

    static const eng::ClassInfo& static_class_info();
    std::string get_class_name() const override { return "PropModulateArea"; }

    // A fade area with one circle of `radius`, added to the parent or handed back unattached.
    static PropModulateArea* create_and_add_as_child(eng::Node& parent_node, double radius);
    static std::unique_ptr<PropModulateArea> create_and_return(double radius);

    int body_count = 0;
    double final_val_alpha = 0.09;
    // The node to fade; the parent when not set.
    eng::WeakRef<eng::CanvasItem> target_node;

protected:
    void _ready() override;

private:
    void on_body_entered(eng::PhysicsBody2D* body);
    void on_body_exited(eng::PhysicsBody2D* body);
    void fade_to(double alpha);

    bool connected_ = false;
    std::shared_ptr<eng::Tween> tween_;
};

}  // namespace quib
