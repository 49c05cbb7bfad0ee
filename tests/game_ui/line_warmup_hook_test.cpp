#include <gtest/gtest.h>

#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"

#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "main/audio/audio_system.h"
#include "main/main.h"
#include "main/render/shader_warmup.h"
#include "main/ui/cursor_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_line_2d.h"
#include "main/ui/quib_text_label.h"
#include "tests/game_ui/kit_fixture.h"

namespace quib::kit_test {
namespace {

eng::TextureRef stroke() { return eng::Texture::from_image(eng::Image(4, 4, eng::Color(1, 1, 1))); }

class StyledLineTest : public KitTest {
protected:
    QuibLine2D* add_line(std::vector<eng::Vector2> points, double width,
                         std::vector<QuibLineVariant> variants) {
        auto node = std::make_unique<QuibLine2D>();
        node->set_points(std::move(points));
        node->set_width(width);
        node->set_variants(std::move(variants));
        return add(std::move(node));
    }
};

TEST_F(StyledLineTest, TheVariantThatDistortsLeastIsChosenWidthFirst) {
    const auto a = stroke(), b = stroke(), c = stroke(), d = stroke();
    const std::vector<QuibLineVariant> variants{{3, 30, a}, {8, 30, b}, {8, 120, c}, {3, 120, d}};
    struct Case {
        const char* what;
        double width, length;
        const QuibLineVariant* chosen;
    };
    const Case cases[] = {
        {"width 5 takes the width-8 set (1.6 beats 1.67)", 5, 30, &variants[1]},
        {"length 60 ties 30 and 120: the first listed", 8, 60, &variants[1]},
        {"length 200 takes the longest", 8, 200, &variants[2]},
        {"width 2 stays with width 3", 2, 100, &variants[3]},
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
    QuibLine2D* line = add_line({{0, 0}, {120, 0}}, 3, {{3, 30, shortt}, {3, 120, longt}});
    EXPECT_EQ(line->get_texture(), longt);
    EXPECT_EQ(line->texture_mode, QuibLine2D::TextureMode::STRETCH);
    EXPECT_FALSE(line->texture_repeat);
    // Moving a point re-picks in the same frame; a still line only measures itself.
    line->set_point_position(1, {200, 0});
    frame();
    EXPECT_EQ(line->texture_mode, QuibLine2D::TextureMode::TILE);
    EXPECT_TRUE(line->texture_repeat);
    const int picks = line->pick_count();
    frames(0.2);
    EXPECT_EQ(line->pick_count(), picks);
}

TEST_F(StyledLineTest, ALineWithOnePointOrNoWidthOrNoVariantsKeepsItsTexture) {
    const auto own = stroke();
    for (auto [points, width, with_variants] :
         {std::tuple{std::vector<eng::Vector2>{{0, 0}}, 3.0, true},
          std::tuple{std::vector<eng::Vector2>{{0, 0}, {50, 0}}, 0.0, true},
          std::tuple{std::vector<eng::Vector2>{{0, 0}, {50, 0}}, 3.0, false}}) {
        auto node = std::make_unique<QuibLine2D>();
        node->set_texture(own);
        node->set_points(points);
        node->set_width(width);
        if (with_variants) node->set_variants({{3, 30, stroke()}});
        QuibLine2D* line = add(std::move(node));
        EXPECT_EQ(line->get_texture(), own);
    }
}

class WarmupTest : public KitTest {};

TEST_F(WarmupTest, SwitchedOnItDrawsEachShaderOnAnInvisiblePixel) {
    auto* off = add(std::make_unique<ShaderWarmup>());
    EXPECT_TRUE(off->get_children().empty());
    auto on = std::make_unique<ShaderWarmup>();
    on->disabled = false;
    auto* warm = add(std::move(on));
    ASSERT_EQ(warm->get_children().size(), 2u);
    for (eng::Node* child : warm->get_children()) {
        auto* rect = dynamic_cast<eng::ColorRect*>(child);
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->get_size(), eng::Vector2(1, 1));
        EXPECT_EQ(rect->get_modulate().a, 0.0);
    }
}

TEST_F(KitTest, TheRootScenesHookGivesButtonsTheirClickAndHoverAndLabelsTheirLinkHover) {
    auto root = std::make_unique<eng::Node>("Main");
    auto* sound = root->create_child<AudioSystem>();
    eng::Node* scene = tree.get_root()->add_child(std::move(root));
    Glob::get().set_root_scene(scene);
    Main hook(Main::Bare{});
    auto* npb = add(std::make_unique<NinePatchButton>());
    auto* plain = add(std::make_unique<eng::Button>("Plain"));
    auto* label = add(std::make_unique<QuibTextLabel>("[url=a]a[/url]"));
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
    EXPECT_FALSE(CursorGlob::get().is_hover_attached(*label));
    EXPECT_TRUE(CursorGlob::get().is_meta_hover_attached(*label));
    Glob::get().set_root_scene(nullptr);
}

}  // namespace
}  // namespace quib::kit_test
