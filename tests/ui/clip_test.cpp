#include <gtest/gtest.h>

#include <vector>

#include "engine/render/canvas.h"
#include "tests/ui/ui_fixture.h"

namespace eng::test {
namespace {

// A control that fills one box of its own, leaving a shifted pen behind as a careless drawing might.
class BoxControl : public Control {
public:
    Rect2 box;

protected:
    void _draw_control(Canvas& canvas) override {
        canvas.draw_rect(box, Color(1, 1, 1, 1));
        canvas.draw_set_transform({40, 0});
    }
};

// Boxes under a clipping holder at (100, 100) sized 200 x 100: what lies inside is drawn as it is,
// what crosses the edge is cut to it, what lies outside is not drawn; a box that moves is drawn
// again as its new place asks, whatever the holder's other children drew before it.
TEST_F(UiTest, BoxesUnderAClippingHolderAreDrawnWholeCutOrNotAtAll) {
    auto* holder = add<Control>();
    holder->set_rect({100, 100, 200, 100});
    holder->set_clip_contents(true);
    struct Case {
        const char* what;
        Rect2 box;
        Rect2 drawn;  // on screen; empty: nothing drawn
    };
    const Case cases[] = {
        {"well inside", {10, 10, 50, 20}, {110, 110, 50, 20}},
        {"filling the holder to its edges", {0, 0, 200, 100}, {100, 100, 200, 100}},
        {"crossing the right edge", {150, 10, 100, 20}, {250, 110, 50, 20}},
        {"crossing the top-left corner", {-30, -10, 50, 30}, {100, 100, 20, 20}},
        {"outside", {300, 10, 50, 20}, {}},
    };
    std::vector<BoxControl*> boxes;
    for (const Case& c : cases) {
        auto* box = holder->create_child<BoxControl>();
        box->set_rect({0, 0, 200, 100});
        box->box = c.box;
        boxes.push_back(box);
    }
    auto check = [&](const BoxControl* box, const char* what, Rect2 drawn) {
        const auto records = of(box);
        if (drawn.size.x <= 0) {
            EXPECT_TRUE(records.empty()) << what;
            return;
        }
        ASSERT_EQ(records.size(), 1u) << what;
        EXPECT_NEAR(records[0].bounds.position.x, drawn.position.x, 1e-4) << what;
        EXPECT_NEAR(records[0].bounds.position.y, drawn.position.y, 1e-4) << what;
        EXPECT_NEAR(records[0].bounds.size.x, drawn.size.x, 1e-4) << what;
        EXPECT_NEAR(records[0].bounds.size.y, drawn.size.y, 1e-4) << what;
    };
    frame();
    for (size_t i = 0; i < boxes.size(); ++i) check(boxes[i], cases[i].what, cases[i].drawn);

    // The crossing box moves inside and the one inside moves across the bottom edge.
    boxes[2]->box = {150, 10, 40, 20};
    boxes[2]->queue_redraw();
    boxes[0]->box = {10, 90, 50, 20};
    boxes[0]->queue_redraw();
    frame();
    check(boxes[2], "moved inside", {250, 110, 40, 20});
    check(boxes[0], "moved across the bottom edge", {110, 190, 50, 10});
}

}  // namespace
}  // namespace eng::test
