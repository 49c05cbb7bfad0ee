/*
 * Drives the skill icon, the description box and the box's entries inside a scene tree and checks
 * what a player would see. A typical test takes a widget from SkillGlob, puts it in the tree with
 * add(), steps time with frames() where layout or animation needs it, then reads labels, sizes and
 * visibility. Options that shape the first display are set before add(), since the widgets fill
 * themselves in as they enter the tree. Input, the root scene and the wiki pages are reached
 * through process-wide singletons, so SetUp and TearDown reset what the tests touch there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node2d.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/ui/base_button.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "main/game_types.h"
#include "main/glob.h"
#include "main/job/job_glob.h"
#include "main/menu/menu_glob.h"
#include "main/skill/description/skill_description_box.h"
#include "main/skill/description/skill_description_event.h"
#include "main/skill/projection/skill_projection.h"
#include "main/skill/skill.h"
#include "main/skill/skill_defs.h"
#include "main/skill/skill_glob.h"
#include "main/skill/skill_library.h"
#include "main/skill/skill_sub_event.h"
#include "main/skill/skill_system.h"
#include "main/skill/ui/framed_skill.h"
#include "main/ui/font_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"

namespace quib {
namespace {

// SkillGlob takes a plain int for the library, and a job's enum value serves as that index.
constexpr int Bandit = static_cast<int>(JobGlob::Job::BANDIT);
constexpr int Brute = static_cast<int>(JobGlob::Job::BRUTE);

// Owns the tree that the widgets live in. The pointers its helpers return are borrowed from that
// tree and die with the node.
class SkillWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, ahead of any node or skill being made.
        register_game_types();
        eng::Input::get().reset();
        // Skills shown are marked seen in the skill system's record.
        Glob::get().set_root_scene(tree.get_root()->create_child<eng::Node>());
        Glob::get().root_scene()->create_child<SkillSystem>();
    }
    void TearDown() override {
        // Only the camera entry test adds this page, but the map outlives the fixture, so it is
        // erased here even if that test stops halfway. Erasing a key that is absent does nothing.
        MenuGlob::get().wiki_pages.erase("camera_shake");
        eng::Input::get().reset();
        // The tree is a member and is destroyed only after TearDown, so the global pointer is
        // cleared while the scene still exists.
        Glob::get().set_root_scene(nullptr);
    }
    // Hands the node to the tree and returns a typed pointer to it; the caller's unique_ptr is
    // empty afterwards. Tests read labels and skills straight after this call, so they count on
    // the node being ready when it returns.
    template <class T>
    T* add(std::unique_ptr<T> node) {
        return static_cast<T*>(tree.get_root()->add_child(std::move(node)));
    }
    void frames(double seconds) {
        // Steps in sixtieths of a second, rounding up to a whole frame. The 1e-9 absorbs the error
        // that builds up in t: 0.05 seconds must be three steps, and a sum landing just under 0.05
        // would otherwise add a fourth.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) tree.step(1.0 / 60);
    }
    void point_at(eng::Vector2 p) {
        auto motion = std::make_shared<eng::InputEventMouseMotion>(p);
        // The motion goes both to the Input singleton, which holds the polled pointer state, and
        // to the tree, which delivers it to controls. Sending it to one alone would leave the two
        // disagreeing.
        eng::Input::get().parse_input_event(*motion);
        tree.push_input(motion);
    }
    // Returns the live entries in child order, which is also their order on screen. The dividers
    // between them are children of the same holder, so the cast filters them out.
    std::vector<SkillDescriptionEvent*> entries(SkillDescriptionBox& box) {
        std::vector<SkillDescriptionEvent*> out;
        for (eng::Node* n : box.part("EventsHolder")->get_children())
            if (auto* e = dynamic_cast<SkillDescriptionEvent*>(n); e && !e->is_queued_for_deletion())
                out.push_back(e);
        return out;
    }
    int dividers(SkillDescriptionBox& box) {
        int count = 0;
        // Panels already queued for deletion are skipped, as in entries(), so that both counts
        // describe the same display.
        for (eng::Node* n : box.part("EventsHolder")->get_children())
            if (dynamic_cast<NinePatchPanel*>(n) && !n->is_queued_for_deletion()) ++count;
        return count;
    }
    // part must name a QuibTextLabel, because the static_cast does not check.
    std::string text_of(SkillDescriptionBox& box, const char* part) {
        return static_cast<QuibTextLabel*>(box.part(part))->get_text();
    }

    eng::SceneTree tree;
};

TEST_F(SkillWidgets, AFramedSkillWithoutASkillShowsBackstabAndMarksItSeen) {
    // Confirms the starting point; without it the later check could pass on a mark that was
    // already there.
    EXPECT_FALSE(SkillGlob::get().is_seen(Bandit, "backstab"));
    auto* framed = add(std::make_unique<FramedSkill>());
    ASSERT_NE(framed->get_skill(), nullptr);
    EXPECT_EQ(framed->get_skill()->skill_name, "backstab");
    EXPECT_NE(framed->icon()->get_texture(), nullptr);
    EXPECT_TRUE(SkillGlob::get().is_seen(Bandit, "backstab"));
    EXPECT_TRUE(framed->button()->is_visible());
    EXPECT_FALSE(framed->name_label()->is_visible());
    EXPECT_FALSE(framed->cooldown_progress()->is_visible());
}

TEST_F(SkillWidgets, NameScaleAndPressAreSetBeforeTheIconIsReady) {
    // The settings below are all made while the node is outside the tree and must survive until it
    // is ready.
    std::unique_ptr<FramedSkill> node = SkillGlob::get().get_framed_skill(Bandit, "pounce");
    node->enable_name();
    node->disable_pressable();
    node->auto_mark_seen = false;
    node->scale_override = 0.5;
    auto* framed = add(std::move(node));
    EXPECT_EQ(framed->name_label()->get_text(), "Pounce");
    EXPECT_TRUE(framed->name_label()->is_visible());
    EXPECT_FALSE(framed->button()->is_visible());
    const double tall = FramedSkill::IconSize.y + FramedSkill::NameHeight;
    // The reserved size is scaled, so neighbours in a container close up around a half-size icon.
    // The name's height counts as part of it once the name is enabled.
    EXPECT_DOUBLE_EQ(framed->get_custom_minimum_size().y, tall * 0.5);
    EXPECT_DOUBLE_EQ(framed->get_custom_minimum_size().x, FramedSkill::IconSize.x * 0.5);
    // Unlike the minimum size, the pivot is in unscaled units: the middle of icon and name
    // together.
    EXPECT_DOUBLE_EQ(framed->get_pivot_offset().y, FramedSkill::IconSize.y / 2 + FramedSkill::NameHeight / 2);
    EXPECT_DOUBLE_EQ(framed->full_container()->get_scale().x, 0.5);
    // Showing the skill would normally mark it seen; auto_mark_seen was switched off above.
    EXPECT_FALSE(SkillGlob::get().is_seen(Bandit, "pounce"));
    // The icon keeps its own instance of the skill.
    EXPECT_EQ(framed->get_skill()->get_parent(), framed->icon());
}

// Party select, the deck menu and the skill menu show the heroes' and the base skills by name under
// their icons; a long name ("Curse Of Scurvy") once lost its last word below the label.
TEST_F(SkillWidgets, EveryHeroAndBaseSkillNameShowsWholeUnderItsIcon) {
    auto* row = tree.get_root()->create_child<eng::HBoxContainer>();
    // The bound is inclusive because the base skills have a library of their own at
    // BaseSkillIndex, after the heroes' libraries.
    for (int library = 0; library <= SkillGlob::BaseSkillIndex; ++library) {
        const SkillLibrary* lib = SkillGlob::get().get_skill_library_for(library);
        ASSERT_NE(lib, nullptr);
        for (const std::string& name : lib->get_skill_name_list()) {
            std::unique_ptr<FramedSkill> node = SkillGlob::get().get_framed_skill(library, name);
            node->enable_name();
            auto* framed = static_cast<FramedSkill*>(row->add_child(std::move(node)));
            // One frame lets the row lay out the icon and the label fit its text; before that the
            // sizes mean nothing.
            frames(1.0 / 60);
            QuibTextLabel* label = framed->name_label();
            // Content taller or wider than the label would be cut off. Half a unit is allowed for
            // rounding in text measurement.
            EXPECT_LE(label->get_content_height(), label->get_size().y + 0.5) << name;
            EXPECT_LE(label->get_content_width(), label->get_size().x + 0.5) << name;
            // Freed at once, so the row holds one icon at a time and no earlier one affects the
            // next layout.
            framed->free();
        }
    }
}

// An icon given another skill after it is shown fits the new name afresh.
TEST_F(SkillWidgets, AReusedIconFitsTheNameOfItsNewSkill) {
    std::unique_ptr<FramedSkill> node = SkillGlob::get().get_framed_skill(Bandit, "backstab");
    node->enable_name();
    auto* framed = add(std::move(node));
    frames(1.0 / 60);
    QuibTextLabel* label = framed->name_label();
    // Kept as the reference for both directions: the long name must go below it and the short name
    // must come back to it.
    const FontGlob::FontSize short_size = label->get_applied_size();
    framed->update_skill(SkillGlob::get().get_skill(Bandit, "curse_of_scurvy"));
    frames(1.0 / 60);
    EXPECT_EQ(label->get_text(), "Curse Of Scurvy");
    EXPECT_LE(label->get_content_height(), label->get_size().y + 0.5);
    EXPECT_LT(label->get_applied_size(), short_size);
    framed->update_skill(SkillGlob::get().get_skill(Bandit, "backstab"));
    frames(1.0 / 60);
    // Fitting must start again from the full size for each name. If it only ever shrank,
    // "Backstab" would keep the smaller size of the long name.
    EXPECT_EQ(label->get_applied_size(), short_size);
}

TEST_F(SkillWidgets, APressableIconEmitsPressedAndTakesFocus) {
    auto* framed = add(SkillGlob::get().get_framed_skill(Bandit, "pounce"));
    int presses = 0;
    framed->pressed.connect([&presses] { ++presses; });
    // Layout has to run before the click, since a button without its size cannot be hit.
    tree.step(1.0 / 60);
    EXPECT_EQ(framed->frame_panel()->get_size(), FramedSkill::IconSize);
    // A click on the icon's middle lands on the press area.
    const eng::Vector2 middle = FramedSkill::IconSize * 0.5;
    auto down = std::make_shared<eng::InputEventMouseButton>(eng::MouseButton::LEFT, true, middle);
    down->button_mask = eng::mouse_button_bit(eng::MouseButton::LEFT);
    tree.push_input(down);
    tree.push_input(std::make_shared<eng::InputEventMouseButton>(eng::MouseButton::LEFT, false, middle));
    // Checked after both press and release, so exactly one signal must come from the whole click.
    EXPECT_EQ(presses, 1);
    framed->grab_button_focus();
    EXPECT_TRUE(framed->button()->has_focus());
}

TEST_F(SkillWidgets, TheCooldownBarShowsOnlyWhenAskedAndWhileTimeRemains) {
    auto* quiet = add(SkillGlob::get().get_framed_skill(Bandit, "pounce"));
    // Time does remain here, but should_show_cooldown was not set, so the bar stays hidden.
    quiet->update_cooldown(3.0, 7.5);
    EXPECT_FALSE(quiet->cooldown_progress()->is_visible());

    std::unique_ptr<FramedSkill> node = SkillGlob::get().get_framed_skill(Bandit, "pounce");
    node->should_show_cooldown = true;
    auto* framed = add(std::move(node));
    framed->update_cooldown(3.14, 7.5);
    EXPECT_TRUE(framed->cooldown_progress()->is_visible());
    EXPECT_DOUBLE_EQ(framed->cooldown_progress()->get_max(), 7.5);
    // The bar's value is held to tenths: 3.14 reads back as 3.1.
    EXPECT_NEAR(framed->cooldown_progress()->get_value(), 3.1, 1e-9);
    // Zero time left hides the bar again, even with should_show_cooldown set.
    framed->update_cooldown(0.0, 7.5);
    EXPECT_FALSE(framed->cooldown_progress()->is_visible());
}

TEST_F(SkillWidgets, ATintGivenBeforeReadyAppliesOnceReady) {
    const eng::Color grey{0.3, 0.3, 0.3, 0.8};
    std::unique_ptr<FramedSkill> node = SkillGlob::get().get_framed_skill(Bandit, "pounce");
    node->alter_color(grey);
    // The icon can already be reached before the node is ready, but the tint is only remembered at
    // this stage.
    EXPECT_NE(node->icon()->get_self_modulate(), grey);
    auto* framed = add(std::move(node));
    EXPECT_EQ(framed->icon()->get_self_modulate(), grey);
    const eng::Color green{0.4, 1.0, 0.4, 1.0};
    // Once the node is ready a new tint takes effect at once, with no frame in between.
    framed->alter_color(green);
    EXPECT_EQ(framed->icon()->get_self_modulate(), green);
}

// The decimal is cut, not rounded: 1.99 gives "1.9" where rounding would give 2. A whole value
// drops the decimal altogether, so 9.0 gives "9".
TEST_F(SkillWidgets, CooldownAndOvercastReadAsWholeNumbersOrOneTruncatedDecimal) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{9.0, "9"}, {7.5, "7.5"}, {7.25, "7.2"}, {0.0, "0"}, {10.5, "10.5"}, {1.99, "1.9"}};
    for (const auto& c : cases) EXPECT_EQ(SkillDescriptionBox::number_text(c.value), c.text) << c.value;
}

TEST_F(SkillWidgets, ABoxWithoutASkillDescribesBackstabAndMarksItSeen) {
    auto* box = add(std::make_unique<SkillDescriptionBox>());
    ASSERT_NE(box->get_skill(), nullptr);
    EXPECT_EQ(text_of(*box, "NameLabel"), "Backstab");
    EXPECT_EQ(text_of(*box, "CooldownLabel"), "9");
    EXPECT_EQ(text_of(*box, "OvercastLabel"), "0");
    EXPECT_EQ(text_of(*box, "TypeLabel"), "On Cast");
    EXPECT_TRUE(SkillGlob::get().is_seen(Bandit, "backstab"));
    // The box holds its own icon in this holder as the first child.
    auto* framed = dynamic_cast<FramedSkill*>(box->part("FramedSkillHolder")->get_child(0));
    ASSERT_NE(framed, nullptr);
    // The icon inside a box is for display only, so its press area is off.
    EXPECT_FALSE(framed->button()->is_visible());
    // A new display copy, not the described instance.
    EXPECT_NE(framed->get_skill(), box->get_skill());
    // A node removed by queue_free is still found until the tree steps, so the lookup waits one
    // frame.
    tree.step(1.0 / 60);
    EXPECT_EQ(box->get_node_or_null("%PassivesSection"), nullptr);
}

TEST_F(SkillWidgets, EntriesFollowCastOrderWithTheRemainderCarriedThrough) {
    std::unique_ptr<SkillDescriptionBox> node =
        SkillGlob::get().get_description_box(SkillGlob::get().get_skill(Bandit, "pounce"));
    // Set before add(), because the entries are projected when the box fills itself in.
    node->level_override = 2;
    auto* box = add(std::move(node));
    const std::vector<SkillDescriptionEvent*> shown = entries(*box);
    ASSERT_EQ(shown.size(), 3u);
    // Dividers stand only between entries, so there is always one fewer.
    EXPECT_EQ(dividers(*box), 2);
    // Entry, divider, entry, divider, entry.
    const std::vector<eng::Node*> row = box->part("EventsHolder")->get_children();
    ASSERT_EQ(row.size(), 5u);
    EXPECT_NE(dynamic_cast<SkillDescriptionEvent*>(row[0]), nullptr);
    EXPECT_NE(dynamic_cast<NinePatchPanel*>(row[1]), nullptr);
    EXPECT_DOUBLE_EQ(static_cast<NinePatchPanel*>(row[1])->get_patch_margin(eng::Side::LEFT), 5.0);

    Skill& skill = *box->get_skill();
    // Each level adds a fixed fraction of the base points. The level is 2 here, so the base is
    // multiplied by one plus twice that fraction.
    const double effective = skill.power_points * (1.0 + 2 * SkillDefs::PowerPointsPerLevel);
    // Declared outside both loops: points left by the last sub-event of one event carry into the
    // first of the next.
    double remainder = 0.0;
    std::vector<std::string> expected;
    for (SkillEvent* event : skill.events)
        for (SkillSubEvent* sub : event->sub_events) {
            // The expected text comes from SkillProjection itself, so this test covers the order,
            // the level and the carry, not the conversion rates.
            SkillProjection::Result r =
                SkillProjection::project_sub_event(*sub->sub_event_def, effective, remainder);
            remainder = r.remainder;
            expected.push_back(r.text);
        }
    ASSERT_EQ(expected.size(), 3u);
    // Compares addresses: the entries refer to the described skill's own sub-events, not copies.
    // The two checks also show that the first event has one sub-event and the second has two.
    EXPECT_EQ(shown[0]->sub_event.get(), skill.events[0]->sub_events[0]);
    EXPECT_EQ(shown[2]->sub_event.get(), skill.events[1]->sub_events[1]);
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i]->sp_label()->get_text(), expected[i]) << i;
    EXPECT_EQ(shown[0]->sub_event_name()->get_text(), "Damage");
    EXPECT_EQ(shown[1]->sub_event_name()->get_text(), "Open");
}

TEST_F(SkillWidgets, ACameraEntryShowsNoIconADashAndAWikiButtonOnlyWithItsPage) {
    // The pass without the page must come first, because the second pass adds it to a map that
    // keeps it until TearDown.
    for (bool with_page : {false, true}) {
        if (with_page) MenuGlob::get().wiki_pages["camera_shake"] = std::make_shared<WikiPageRes>();
        auto* box = add(SkillGlob::get().get_description_box(SkillGlob::get().get_skill(Brute, "bullforce")));
        const std::vector<SkillDescriptionEvent*> shown = entries(*box);
        ASSERT_EQ(shown.size(), 4u);
        SkillDescriptionEvent* camera = shown[2];
        EXPECT_EQ(camera->sub_event_name()->get_text(), "Camera Shake");
        // A camera projects to empty text, and the entry puts a dash in its place.
        EXPECT_EQ(camera->sp_label()->get_text(), "—");
        EXPECT_EQ(camera->sub_event_icon_holder()->get_child_count(), 0);
        EXPECT_EQ(camera->get_wiki_key(), "camera_shake");
        // The key is set in both passes; only the page's presence in the map decides whether the
        // button shows.
        EXPECT_EQ(camera->wiki_button()->is_visible(), with_page) << with_page;
        EXPECT_GT(shown[0]->sub_event_icon_holder()->get_child_count(), 0);
        EXPECT_DOUBLE_EQ(
            static_cast<eng::Node2D*>(shown[0]->sub_event_icon_holder()->get_child(0))->get_scale().x,
            SkillDescriptionEvent::IconScale);
        // The shown pointers die with the box. It is gone before the next pass builds another.
        box->queue_free();
        tree.step(1.0 / 60);
    }
}

// The box is never added to the tree here, so the node variable keeps ownership and box stays
// valid to the end.
TEST_F(SkillWidgets, ProjectionsUseTheOwnersLevelWhileTheOwnerLives) {
    auto* unit = add(std::make_unique<UnitRoot>());
    unit->unit_data = std::make_shared<UnitData>();
    unit->unit_data->level = 3;
    std::unique_ptr<Skill> owned = SkillGlob::get().get_skill(Bandit, "pounce", unit);
    std::unique_ptr<SkillDescriptionBox> node = SkillGlob::get().get_description_box(std::move(owned));
    SkillDescriptionBox* box = node.get();
    EXPECT_EQ(box->projection_level(), 3);
    unit->free();
    // The skill's owner has just been destroyed, so the box must notice that instead of reading
    // the old level; it falls back to 0.
    EXPECT_EQ(box->projection_level(), 0);
    box->level_override = 5;
    // An override needs no living owner.
    EXPECT_EQ(box->projection_level(), 5);
    box->level_override = 0;
    EXPECT_EQ(box->projection_level(), 0);
}

TEST_F(SkillWidgets, LeavingAHoverAreaEarlyCancelsTheDescriptionFadeIn) {
    // Both parts start tucked away. The title popup rests one full height above its open position,
    // and the description rests to the left, 20 short of a full popup width, with no opacity.
    auto* box = add(std::make_unique<SkillDescriptionBox>());
    eng::Control* popup = box->part("PopupRect");
    eng::Control* desc = box->part("PopupDescRect");
    EXPECT_DOUBLE_EQ(popup->get_position().y, box->popup_top_pos);
    EXPECT_DOUBLE_EQ(box->popup_top_pos, box->popup_bot_pos - popup->get_size().y);
    EXPECT_DOUBLE_EQ(desc->get_position().x, box->popup_desc_left_pos);
    EXPECT_DOUBLE_EQ(box->popup_desc_left_pos, box->popup_desc_right_pos - popup->get_size().x + 20.0);
    EXPECT_EQ(desc->get_modulate().a, 0.0);

    box->open_popup("Cooldown", "Gain Speed to tick cooldown");
    // Long enough for the title to finish sliding down, but too short for the description to have
    // appeared.
    frames(0.2);
    EXPECT_NEAR(popup->get_position().y, box->popup_bot_pos, 1e-6);
    EXPECT_EQ(text_of(*box, "PopupLabel"), "Cooldown");
    box->close_popup();
    // Together with the 0.2 seconds before, this makes 1.2, the time in which the second popup
    // below fades in completely. A fade that closing failed to cancel would therefore show up in
    // the next check.
    frames(1.0);
    EXPECT_EQ(desc->get_modulate().a, 0.0);
    EXPECT_NEAR(popup->get_position().y, box->popup_top_pos, 1e-6);

    // Held long enough, the description slides in and fades up.
    box->open_popup("Overcast", "Extra wait time after casting");
    frames(1.2);
    EXPECT_NEAR(desc->get_modulate().a, 1.0, 1e-6);
    EXPECT_NEAR(desc->get_position().x, box->popup_desc_right_pos, 1e-6);
    EXPECT_EQ(text_of(*box, "PopupDescLabel"), "Extra wait time after casting");
}

TEST_F(SkillWidgets, EachHoverAreaExplainsItselfUnlessPopupsAreOff) {
    const struct {
        const char* area;
        const char* title;
        const char* text;
    } areas[] = {{"SkillNameHover", "Skill Name", "The... name of the skill"},
                 {"CooldownHover", "Cooldown", "Gain Speed to tick cooldown"},
                 {"OvercastHover", "Overcast", "Extra wait time after casting"},
                 {"TypeHover", "Cast Type", "How the Skill is activated"}};
    auto* box = add(std::make_unique<SkillDescriptionBox>());
    // One box serves all the areas, so a title or text left from the previous area would fail the
    // next comparison.
    for (const auto& a : areas) {
        // The signal is emitted directly, which tests the reaction without depending on where each
        // area is laid out.
        box->part(a.area)->mouse_entered.emit();
        frames(0.1);
        EXPECT_EQ(text_of(*box, "PopupLabel"), a.title);
        EXPECT_EQ(text_of(*box, "PopupDescLabel"), a.text);
        box->part(a.area)->mouse_exited.emit();
        // Gives the popup time to slide back to rest before the next area opens it.
        frames(0.3);
        EXPECT_NEAR(box->part("PopupRect")->get_position().y, box->popup_top_pos, 1e-6) << a.area;
    }

    auto quiet_node = std::make_unique<SkillDescriptionBox>();
    // With popups off, hovering must neither fill in the title nor move the popup, even after half
    // a second.
    quiet_node->disable_popup = true;
    auto* quiet = add(std::move(quiet_node));
    quiet->part("CooldownHover")->mouse_entered.emit();
    frames(0.5);
    EXPECT_EQ(text_of(*quiet, "PopupLabel"), "");
    EXPECT_NEAR(quiet->part("PopupRect")->get_position().y, quiet->popup_top_pos, 1e-6);
}

TEST_F(SkillWidgets, TheBoxReportsThePointerComingAndGoing) {
    auto* box = add(std::make_unique<SkillDescriptionBox>());
    int hovered = 0, unhovered = 0;
    box->hovered.connect([&hovered] { ++hovered; });
    box->unhovered.connect([&unhovered] { ++unhovered; });
    // The box sits at the tree's origin, so this point is inside it, while 900, 700 further down
    // is outside.
    point_at({100, 100});
    frames(0.05);
    EXPECT_TRUE(box->is_hovered);
    point_at({900, 700});
    frames(0.05);
    EXPECT_FALSE(box->is_hovered);
    // The pointer rests for three frames at each place, so a count of one shows that the signals
    // mark a change and are not repeated every frame.
    EXPECT_EQ(hovered, 1);
    EXPECT_EQ(unhovered, 1);
}

}  // namespace
}  // namespace quib
