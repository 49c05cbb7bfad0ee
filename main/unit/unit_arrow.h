#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node2d.h"

namespace eng {
class Tween;
}

namespace quib {

class UnitRoot;

// One of the arrow's two drawn layers: a downward chevron, filled or as a rim.
class UnitArrowSprite : public eng::Node2D {
public:
    enum class Layer { BACKGROUND, FRAME };
    explicit UnitArrowSprite(Layer layer = Layer::BACKGROUND) : layer_(layer) {}
    std::string get_class_name() const override { return "UnitArrowSprite"; }
    void _draw(eng::Canvas& canvas) override;

private:
    Layer layer_;
};

// The bobbing marker over a unit's head. Several reasons to mark the unit can hold at once; the
// arrow keeps them all and shows the one of highest priority.
class UnitArrow : public eng::Node2D {
public:
    // Rising priority; a higher one always wins.
    enum class Type { DEFAULT, FOE, ACTIVE_HERO, EVENT, DEATH };
    using ArrowType = Type;

    struct TypeInfo {
        eng::Color color;
        double scale;
        // Absolute target angle in degrees, so changing reasons spins by the difference.
        double rotation_degrees;
    };
    static const TypeInfo& type_info(Type type);

    static constexpr double ColorTweenTime = 0.35;
    static constexpr double YStart = -20.0;
    static constexpr double YTop = -40.0;
    static constexpr double TweenTime = 1.2;

    UnitArrow();
    std::string get_class_name() const override { return "UnitArrow"; }

    eng::WeakRef<UnitRoot> unit_root;
    // Sorted; one entry per holder of a reason. DEFAULT is never removed.
    std::vector<Type> current_types{Type::DEFAULT};

    void add_type(Type type);
    void remove_type(Type type);
    bool has_type(Type type) const;
    Type get_highest_type() const { return current_types.back(); }

    void enter_event_area() { add_type(Type::EVENT); }
    void exit_event_area() { remove_type(Type::EVENT); }
    void unit_set_as_active() { add_type(Type::ACTIVE_HERO); }
    void unit_set_as_inactive() { remove_type(Type::ACTIVE_HERO); }

    void tween_to(Type type);
    void set_idle();

    eng::Node2D* get_background() const { return background_.get(); }
    eng::Node2D* get_frame() const { return frame_.get(); }

    void _ready() override;

private:
    eng::WeakRef<UnitArrowSprite> background_;
    eng::WeakRef<UnitArrowSprite> frame_;
    std::shared_ptr<eng::Tween> look_tween_;
    std::shared_ptr<eng::Tween> idle_bob_;
};

}  // namespace quib
