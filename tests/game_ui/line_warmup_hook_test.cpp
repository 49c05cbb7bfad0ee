/*
 * Tests a line that picks its stroke texture by width and length, a node that draws shaders ahead
 * of use, and the hook that gives widgets their click sound and hover cursor. The line is tried
 * with handmade variants, then with the shipped files, and last from a parsed scene, where it must
 * pick without being asked. The shader node is drawn on a null backend whose records tell which
 * shaders ran. The hook test sets up a small root scene with the audio and interface systems and
 * registers it with the game's facade before pressing anything.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/core/json.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_parser.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "main/audio/audio_system.h"
#include "main/effect/effect.h"
#include "main/game_types.h"
#include "main/main.h"
#include "main/render/shader_warmup.h"
#include "main/ui/cursor_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_line_2d.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_system.h"
#include "tests/game_ui/kit_fixture.h"

namespace quib::kit_test {
namespace {

// Each call makes a new texture, so variants can be told apart by pointer; the pixels play no
// part.
eng::TextureRef stroke() { return eng::Texture::from_image(eng::Image(4, 4, eng::Color(1, 1, 1))); }

QuibLineVariantRef variant(double width, double length, eng::TextureRef texture) {
    return std::make_shared<QuibLineVariant>(width, length, std::move(texture));
}

class StyledLineTest : public KitTest {
protected:
    // Points, width and variants are all in place before the line enters the tree, so its first
    // pick already sees the full data.
    QuibLine2D* add_line(std::vector<eng::Vector2> points, double width,
                         std::vector<QuibLineVariantRef> variants) {
        auto node = std::make_unique<QuibLine2D>();
        node->set_points(std::move(points));
        node->set_width(width);
        node->set_variants(std::move(variants));
        return add(std::move(node));
    }
};

TEST_F(StyledLineTest, TheVariantThatDistortsLeastIsChosenWidthFirst) {
    const auto a = stroke(), b = stroke(), c = stroke(), d = stroke();
    // The order matters, since a tie goes to the earlier entry and the cases refer to entries by
    // index. The null at the end must be passed over.
    const std::vector<QuibLineVariantRef> variants{variant(3, 30, a), variant(8, 30, b), variant(8, 120, c),
                                                   variant(3, 120, d), nullptr};
    struct Case {
        const char* what;
        double width, length;
        const QuibLineVariant* chosen;
    };
    // Distortion is the larger size over the smaller: for width 5 that is 8/5 = 1.6 against 5/3 =
    // 1.67. Length decides only among variants of the chosen width, so width 2 settles on 3, and
    // there length 100 takes 120 (1.2) over 30 (3.33). A zero width or length gives no variant.
    const Case cases[] = {
        {"width 5 takes the width-8 set (1.6 beats 1.67)", 5, 30, variants[1].get()},
        {"length 60 ties 30 and 120: the first listed", 8, 60, variants[1].get()},
        {"length 200 takes the longest", 8, 200, variants[2].get()},
        {"width 2 stays with width 3", 2, 100, variants[3].get()},
        {"no length", 5, 0, nullptr},
        {"no width", 0, 30, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(QuibLine2D::choose_variant(variants, k.width, k.length), k.chosen);
    }
    EXPECT_EQ(QuibLine2D::choose_variant({}, 5, 30), nullptr);
}

TEST_F(StyledLineTest, ALineStretchesUpToTheLongestVariantAndTilesBeyond) {
    const auto shortt = stroke(), longt = stroke();
    QuibLine2D* line = add_line({{0, 0}, {120, 0}}, 3, {variant(3, 30, shortt), variant(3, 120, longt)});
    EXPECT_EQ(line->get_texture(), longt);
    // 120 is exactly the longest design length, and the limit itself still counts as stretching.
    EXPECT_EQ(line->texture_mode, QuibLine2D::TextureMode::STRETCH);
    EXPECT_FALSE(line->texture_repeat);
    // Moving a point re-picks in the same frame; a still line only measures itself.
    line->set_point_position(1, {200, 0});
    frame();
    EXPECT_EQ(line->texture_mode, QuibLine2D::TextureMode::TILE);
    EXPECT_TRUE(line->texture_repeat);
    // Read after the frame that picked again. The next twelve frames change nothing, so the count
    // must stand still.
    const int picks = line->pick_count();
    frames(0.2);
    EXPECT_EQ(line->pick_count(), picks);
}

TEST_F(StyledLineTest, ALineWithOnePointOrNoWidthOrNoVariantsKeepsItsTexture) {
    const auto own = stroke();
    // Each case lacks one thing that a pick needs: a second point, a width, or variants. The
    // texture set by hand must then survive entering the tree.
    for (auto [points, width, with_variants] :
         {std::tuple{std::vector<eng::Vector2>{{0, 0}}, 3.0, true},
          std::tuple{std::vector<eng::Vector2>{{0, 0}, {50, 0}}, 0.0, true},
          std::tuple{std::vector<eng::Vector2>{{0, 0}, {50, 0}}, 3.0, false}}) {
        auto node = std::make_unique<QuibLine2D>();
        node->set_texture(own);
        node->set_points(points);
        node->set_width(width);
        if (with_variants) node->set_variants({variant(3, 30, stroke())});
        QuibLine2D* line = add(std::move(node));
        EXPECT_EQ(line->get_texture(), own);
    }
}

// The shipped strokes: each variant file carries its texture, drawn longer than it is wide.
TEST_F(StyledLineTest, TheShippedStrokeVariantsLoadWithTheirTextures) {
    register_game_types();
    for (auto [file, width, length] : {std::tuple{"assets/ui/line/stroke_w3_l30", 3.0, 30.0},
                                       std::tuple{"assets/ui/line/stroke_w3_l120", 3.0, 120.0},
                                       std::tuple{"assets/ui/line/stroke_w8_l30", 8.0, 30.0},
                                       std::tuple{"assets/ui/line/stroke_w8_l120", 8.0, 120.0}}) {
        SCOPED_TRACE(file);
        auto v = eng::ResourceLoader::load_as<QuibLineVariant>(file);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->design_width, width);
        EXPECT_EQ(v->design_length, length);
        ASSERT_TRUE(v->texture);
        EXPECT_GT(v->texture->get_size().x, v->texture->get_size().y * 3);
    }
}

// A scene places a line with the shipped variants; the line picks and re-picks by itself.
TEST_F(StyledLineTest, ASceneFilePlacesALineThatPicksFromItsStoredVariants) {
    register_game_types();
    // The variants are declared once as resources and referred to by id. The "unique" flag is what
    // allows the lookup by %Underline further down.
    const eng::JsonParseResult json = eng::parse_json(R"({"scene": 1,
      "resources": {
        "thin_short": {"type": "QuibLineVariant", "path": "assets/ui/line/stroke_w3_l30"},
        "thin_long": {"type": "QuibLineVariant", "path": "assets/ui/line/stroke_w3_l120"},
        "bold_short": {"type": "QuibLineVariant", "path": "assets/ui/line/stroke_w8_l30"},
        "bold_long": {"type": "QuibLineVariant", "path": "assets/ui/line/stroke_w8_l120"}
      },
      "root": {"name": "Sketch", "type": "Node2D", "children": [
        {"name": "Underline", "type": "QuibLine2D", "unique": true, "properties": {
          "position": [40, 60], "points": [[0, 0], [20, 1], [40, 0]], "width": 7,
          "default_color": "#ffd56b",
          "variants": [{"res": "thin_short"}, {"res": "thin_long"}, {"res": "bold_short"}, {"res": "bold_long"}]}}
      ]}})");
    ASSERT_TRUE(json.ok) << json.error;
    std::string error;
    // The path is only a label for the scene, whose text comes from the string above.
    auto scene = eng::scene_detail::parse_scene(json.value.as_dictionary(), "tests/sketch.scene.json", error);
    ASSERT_TRUE(scene) << error;
    std::unique_ptr<eng::Node> built = scene->instantiate();
    ASSERT_TRUE(built);
    eng::Node* root = add(std::move(built));
    auto* line = root->get_node_as<QuibLine2D>("%Underline");
    ASSERT_TRUE(line);
    ASSERT_EQ(line->get_variants().size(), 4u);
    // The scene gives the colour without alpha, which must load as fully opaque.
    EXPECT_EQ(line->default_color, eng::Color::hex(0xFFD56BFF));
    // Loads the file again and compares textures by identity, which relies on the loader handing
    // out one shared texture for each file.
    auto texture_of = [](const char* file) {
        return eng::ResourceLoader::load_as<QuibLineVariant>(file)->texture;
    };
    // Width 7 is nearest 8, and about 40 long nearest the short stroke, which stretches once.
    EXPECT_EQ(line->get_texture(), texture_of("assets/ui/line/stroke_w8_l30"));
    // The two segments measure about 40.05 together: 1.33 times the short stroke, while the long
    // one is 3 times the line. That is well under the longest design length of 120, so there is no
    // tiling.
    EXPECT_EQ(line->texture_mode, QuibLine2D::TextureMode::STRETCH);
    // Thinned and drawn out past the longest thin stroke, it tiles the long thin one.
    line->set_width(2.5);
    // Both changes are made before a single frame. Width 2.5 is nearer to 3 (1.2) than to 8 (3.2),
    // and 300 exceeds the longest stroke of 120, so the texture has to repeat.
    line->set_points({{0, 0}, {300, 0}});
    frame();
    EXPECT_EQ(line->get_texture(), texture_of("assets/ui/line/stroke_w3_l120"));
    EXPECT_EQ(line->texture_mode, QuibLine2D::TextureMode::TILE);
    EXPECT_TRUE(line->texture_repeat);
}

class WarmupTest : public KitTest {};

TEST_F(WarmupTest, SwitchedOnItDrawsEachShaderOnAnInvisiblePixel) {
    // Left at its defaults the node is disabled and makes no children.
    auto* off = add(std::make_unique<ShaderWarmup>());
    EXPECT_TRUE(off->get_children().empty());
    auto on = std::make_unique<ShaderWarmup>();
    // Must be set before the node enters the tree, where it creates its rectangles.
    on->disabled = false;
    auto* warm = add(std::move(on));
    ASSERT_EQ(warm->get_children().size(), 2u);
    for (eng::Node* child : warm->get_children()) {
        auto* rect = dynamic_cast<eng::ColorRect*>(child);
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->get_size(), eng::Vector2(1, 1));
        // Fully transparent, yet the rectangles must still reach the backend; the records below
        // show that they are not skipped.
        EXPECT_EQ(rect->get_modulate().a, 0.0);
    }

    // A frame draws through the very programs a heat target's outline and the grass use.
    eng::NullBackend backend;
    // Holds a reference to the backend, so it is declared after it and destroyed before it.
    eng::Renderer renderer(backend);
    renderer.draw_frame(tree);
    std::set<uint64_t> drawn;
    // Draws without a material or shader are left out, and the set folds repeated draws of one
    // shader into a single id.
    for (const eng::NullBackend::Record& r : backend.records())
        if (r.material && r.material->get_shader()) drawn.insert(r.material->get_shader()->get_id());
    // The ids come from a newly built effect, so they match only if the warm-up draws with the
    // shared shader itself.
    const std::set<uint64_t> wanted{HeatTargetEffect().material->get_shader()->get_id(),
                                    eng::Shader::wind()->get_id()};
    EXPECT_EQ(drawn, wanted);
}

TEST_F(KitTest, TheRootScenesHookGivesButtonsTheirClickAndHoverAndLabelsTheirLinkHover) {
    auto root = std::make_unique<eng::Node>("Main");
    auto* sound = root->create_child<AudioSystem>();
    root->create_child<UiSystem>();
    eng::Node* scene = tree.get_root()->add_child(std::move(root));
    // Registered before any button is pressed, so that the click can find its way to this audio
    // system.
    Glob::get().set_root_scene(scene);
    Main hook(Main::Bare{});
    auto* npb = add(std::make_unique<NinePatchButton>());
    auto* plain = add(std::make_unique<eng::Button>("Plain"));
    auto* label = add(std::make_unique<QuibTextLabel>("[url=a]a[/url]"));
    // Each node is hooked twice on purpose: a second pass must not connect the click again, which
    // would show as a second sound.
    for (eng::Node* node : std::vector<eng::Node*>{npb, plain, label}) {
        hook.hook_node(node);
        hook.hook_node(node);
    }
    npb->press();
    plain->press();
    ASSERT_EQ(sound->sfx_pool().size(), 1u) << "one click, from the nine-patch button only";
    ASSERT_NE(sound->sfx_pool()[0]->get_stream(), nullptr);
    EXPECT_EQ(sound->sfx_pool()[0]->get_stream()->get_path(), "assets/audio/sfx/click.wav");
    EXPECT_TRUE(CursorGlob::get().is_hover_attached(*npb));
    EXPECT_TRUE(CursorGlob::get().is_hover_attached(*plain));
    // A label takes the hover cursor on its links only, not over its whole area.
    EXPECT_FALSE(CursorGlob::get().is_hover_attached(*label));
    EXPECT_TRUE(CursorGlob::get().is_meta_hover_attached(*label));
    // The facade outlives the fixture's tree, so the pointer is cleared before the scene is
    // destroyed with it.
    Glob::get().set_root_scene(nullptr);
}

}  // namespace
}  // namespace quib::kit_test
