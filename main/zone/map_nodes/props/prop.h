#pragma once

#include <array>
#include <string_view>

#include "engine/core/class_info.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"

namespace eng {
class SkeletalSprite;
}

namespace quib {

// A piece of a map's scenery, usually drawn by a skeleton sprite.
class Prop : public eng::Node2D {
public:
    static const eng::ClassInfo& static_class_info();
    std::string get_class_name() const override { return "Prop"; }

    bool is_marrow = true;
    eng::WeakRef<eng::SkeletalSprite> marrow;
};

// A tree of the grove that dresses itself in a random set of branches and sways.
class GroveTree : public Prop {
public:
    static constexpr std::array<std::string_view, 4> Branches{"back", "left", "mid", "right"};

    static const eng::ClassInfo& static_class_info();
    std::string get_class_name() const override { return "GroveTree"; }

protected:
    void _ready() override;
};

// Holds hand-placed skeleton props and hands them to its map space, which sorts them among the units.
class PropHolder : public eng::Node2D {
public:
    std::string get_class_name() const override { return "PropHolder"; }

protected:
    void _ready() override;

private:
    void hand_over();
};

}  // namespace quib
