/*
 * Checks that a figure drawn from triangles kept between draws looks the same as one shaped
 * afresh. A test changes the sprite or its pose, then Figure::draw draws the same skeleton twice,
 * through the sprite and through a new FigureMesh, and compares the two canvases. It returns how
 * many vertices the kept drawing had to write, so a test can check how much was reused as well as
 * that the result is right.
 */
#include "engine/anim/figure_mesh.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/figure_codec.h"
#include "engine/anim/figure_data.h"
#include "engine/anim/skeletal_sprite.h"
#include "engine/render/canvas.h"
#include "tests/anim/anim_fixture.h"

namespace eng::test {
namespace {

// The kept drawing must hand over, to the bit, what shaping the whole figure afresh gives.
void expect_same_drawing(const Canvas& kept, const Canvas& fresh, const std::string& when) {
    // ASSERT leaves this function before the loop can index past the shorter list, but the caller
    // goes on after it.
    ASSERT_EQ(kept.commands().size(), fresh.commands().size()) << when;
    for (size_t i = 0; i < kept.commands().size(); ++i) {
        const DrawCommand &a = kept.commands()[i], &b = fresh.commands()[i];
        EXPECT_EQ(a.kind, b.kind) << when << ", command " << i;
        EXPECT_EQ(a.texture, b.texture) << when << ", command " << i;
        EXPECT_EQ(a.material, b.material) << when << ", command " << i;
        EXPECT_EQ(a.first_vertex, b.first_vertex) << when << ", command " << i;
        EXPECT_EQ(a.vertex_count, b.vertex_count) << when << ", command " << i;
        EXPECT_EQ(a.index_count, b.index_count) << when << ", command " << i;
    }
    ASSERT_EQ(kept.vertices().size(), fresh.vertices().size()) << when;
    // memcmp is stricter than comparing numbers: 0.0 and -0.0 count as different here. The size
    // check above keeps it inside both buffers.
    EXPECT_EQ(
        std::memcmp(kept.vertices().data(), fresh.vertices().data(), kept.vertices().size() * sizeof(Vertex)),
        0)
        << when << ": the vertices differ";
    EXPECT_EQ(kept.indices(), fresh.indices()) << when;
}

struct Figure {
    SkeletalSprite sprite;
    Canvas kept, fresh;

    explicit Figure(FigureDataRef figure) {
        // In manual mode the test decides when the pose moves on, so the skeleton stays the same
        // for both drawings.
        sprite.set_update_mode(SkeletalSprite::UpdateMode::MANUAL);
        sprite.set_figure(std::move(figure));
    }
    void pose(const std::string& animation, double time) {
        sprite.get_animation_state()->set_animation(0, animation, false)->set_track_time(time);
        sprite.refresh_pose();
    }
    // Draws through the sprite's kept triangles and through a fresh shaping; the vertices the kept
    // drawing had to write.
    size_t draw(const std::string& when) {
        kept.clear();
        sprite._draw(kept);
        fresh.clear();
        // A new mesh has kept nothing and must shape the whole figure. It gets the sprite's own
        // tint and material, so a difference can only come from the kept triangles.
        FigureMesh afresh;
        afresh.draw(*sprite.get_skeleton(), fresh, sprite.get_tint(), sprite.get_material());
        expect_same_drawing(kept, fresh, when);
        // This counts what the sprite's drawing wrote. The new mesh works apart from it, which is
        // why a repeated draw can report 0.
        return sprite.get_skeleton()->get_vertices_written();
    }
};

// A mesh of the tester's arm, drawn between the body's shapes and the hat's: it splits the shapes
// into two runs.
SkinRef skin_with_a_mesh_arm() {
    auto mesh = std::make_shared<Attachment>();
    mesh->kind = Attachment::MESH;
    mesh->name = "arm";
    mesh->vertices = {{0, -3}, {20, -3}, {20, 3}, {0, 3}};
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Two triangles share the edge from corner 0 to corner 2 and make up the rectangle.
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    auto skin = std::make_shared<Skin>("mesh arm");
    skin->set_attachment(1, "arm", mesh);
    return skin;
}

TEST(FigureMesh, KeptTrianglesMatchAFreshShapingThroughEveryChange) {
    Figure f(std::make_shared<const FigureData>("tester", test_figure()));
    const size_t whole = f.draw("the setup pose");
    EXPECT_EQ(whole, f.kept.vertices().size());
    EXPECT_EQ(f.draw("nothing changed"), 0u) << "a figure standing still is copied, not shaped";

    // The steps run on one sprite, so each starts from what the one before left, and their order
    // matters. Turning the arm right after the setup pose has a known cost, the arm's four
    // corners; the others must just match the fresh shaping.
    struct Step {
        const char* what;
        std::function<void(Figure&)> change;
        // How many vertices the kept drawing may write: -1 for any number.
        int written;
    } steps[] = {
        {"the arm alone turns", [](Figure& f) { f.pose("wave", 0.1); }, 4},
        {"the hip moves everything", [](Figure& f) { f.pose("lean", 0.1); }, -1},
        {"the body's colour fades", [](Figure& f) { f.pose("flash", 0.25); }, -1},
        {"the arm shows a fist and goes behind the body", [](Figure& f) { f.pose("flash", 0.75); }, -1},
        {"the body fades out of sight", [](Figure& f) { f.pose("flash", 1.0); }, -1},
        {"back to the setup pose", [](Figure& f) { f.sprite.set_to_setup_pose(); }, -1},
        {"a tint", [](Figure& f) { f.sprite.set_tint(Color(1.5, 0.5, 0.5, 0.8)); }, -1},
        {"another skin", [](Figure& f) { f.sprite.set_skin_name("bandit"); }, -1},
        {"a skin that fills the hat slot", [](Figure& f) { f.sprite.set_skin_name("hat"); }, -1},
        {"the arm as a mesh between shapes", [](Figure& f) { f.sprite.set_skin(skin_with_a_mesh_arm()); },
         -1},
        {"the mesh arm turns", [](Figure& f) { f.pose("wave", 0.2); }, -1},
        {"the hip moves around the mesh", [](Figure& f) { f.pose("lean", 0.2); }, -1},
        {"the default skin again", [](Figure& f) { f.sprite.set_skin_name(""); }, -1},
        {"the tint gone", [](Figure& f) { f.sprite.set_tint(Color()); }, -1},
    };
    for (const Step& step : steps) {
        step.change(f);
        const size_t written = f.draw(step.what);
        // Checked before the cast, as -1 turned into size_t would be a huge count.
        if (step.written >= 0) {
            EXPECT_EQ(written, size_t(step.written)) << step.what;
        }
        // A second draw must write nothing, so a change has to be taken in fully the first time
        // and must not leave the figure marked as changed.
        EXPECT_EQ(f.draw(std::string(step.what) + ", drawn again"), 0u) << step.what;
    }
}

TEST(FigureMesh, AUnitFigureKeepsMatchingAFreshShapingFrameAfterFrame) {
    FigureDataRef figure = FigureData::load("data/figures/hero/brutes/brutus.figure.json");
    ASSERT_NE(figure, nullptr);
    Figure f(figure);
    AnimationState& state = *f.sprite.get_animation_state();
    const char* plays[] = {"down/idle", "down/move", "down/attack2", "left/idle", "right/get_hit", "die"};
    for (const char* animation : plays) {
        state.set_animation(0, animation, true);
        for (int frame = 0; frame < 40; ++frame) {
            f.sprite.advance(1.0 / 60);
            f.draw(std::string(animation) + " frame " + std::to_string(frame));
            // A failed ASSERT in the comparison returns only as far as draw, so the loop is
            // stopped here, before one wrong frame fills the output with repeats.
            if (HasFailure()) return;
        }
    }
}

TEST(FigureMesh, RingsTransparentInTheFigureGetNoTriangles) {
    // The last pair of an eight-digit colour is its alpha, so both fills are fully transparent,
    // while the six-digit outline is opaque. The first part keeps its outline, and the second
    // leaves nothing to draw.
    const char* text = R"({"figure": 1, "bones": [{"name": "root"}],
      "slots": [{"name": "ghost", "bone": "root", "attachment": "ghost"}],
      "skins": [{"name": "default", "attachments": {"ghost": {"ghost": {"parts": [
        {"points": [0, 0, 10, 0, 10, 10, 0, 10], "fill": "ffffff00", "outline": "000000", "outline_width": 2},
        {"points": [20, 0, 30, 0, 30, 10], "fill": "80808000"}]}}}}]})";
    FigureParseResult parsed = parse_figure(text, "ghost");
    ASSERT_NE(parsed.data, nullptr);
    Figure f(std::make_shared<const FigureData>("ghost", parsed.data));
    f.draw("a see-through figure");
    ASSERT_EQ(f.kept.commands().size(), 1u);
    // One quad is left: four corners, and two triangles of three indices each.
    EXPECT_EQ(f.kept.vertices().size(), 4u) << "only the first part's outline is drawn";
    EXPECT_EQ(f.kept.indices().size(), 6u);
    // A vertex from either fill would have an alpha of 0 and fail here.
    for (const Vertex& v : f.kept.vertices()) EXPECT_EQ(v.a, 1.0f);
}

}  // namespace
}  // namespace eng::test
