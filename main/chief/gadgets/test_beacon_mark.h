#pragma once

#include "engine/core/node2d.h"
#include "engine/core/task.h"

namespace quib {

// The test beacon's mark on the ground: a pink disc that swells and fades, then frees itself.
class TestBeaconMark : public eng::Node2D {
public:
    static constexpr int PointCount = 24;
    static constexpr double Radius = 24.0;
    static constexpr eng::Color MarkColor{1.0, 0.4, 0.9, 1.0};
    static constexpr int ZIndex = 50;
    static constexpr double GrowScale = 1.4;
    static constexpr double FadeTime = 2.0;

    TestBeaconMark();
    std::string get_class_name() const override { return "TestBeaconMark"; }
    void _draw(eng::Canvas& canvas) override;

protected:
    void _ready() override;

private:
    eng::Task<void> run();
};

}  // namespace quib
