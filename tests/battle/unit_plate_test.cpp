/*
 * Drives a unit's plate through the signals of its UnitInfo and SkillDeck and checks the bars,
 * effect holders, skill icons, fade and turn lurch that follow. plate_for registers a unit with
 * the manager and hands back its plate, and step then runs the world until a tween is under way or
 * over. Some tests emit a signal without changing the field behind it, so the plate must act on
 * the value the signal carries. Where a signal carries no such value, as with died or
 * skills_drawn, the test sets the fields first and emits afterwards.
 */
#include "main/battle/interface/unit_plate/unit_plate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "main/battle/interface/unit_plate/effect_holder.h"
#include "main/battle/interface/unit_plate/unit_plate_manager.h"
#include "main/effect/buffs.h"
#include "main/effect/debuffs.h"
#include "main/effect/unit_effect.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/skill/ui/framed_skill.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_body.h"
#include "tests/skill/cast_world.h"

namespace quib {
namespace {

constexpr eng::Vector2 PlateView{1280, 720};

class UnitPlateTest : public ::testing::Test {
protected:
    UnitPlateTest() {
        eng::Gui::of(world.tree).set_viewport_size(PlateView);
        eng::Input::get().set_canvas_transform(eng::Transform2D());
        manager = world.main->create_child<UnitPlateManager>();
    }
    // The plate is made by this call, so signals sent earlier never reach it. Whatever the unit
    // already carries, such as an effect, has to be picked up when the plate is made.
    UnitPlate* plate_for(UnitRoot* unit) {
        manager->add_unit(unit);
        step();
        return manager->plate_of(unit);
    }
    void step(double seconds = 1.0 / 60) {
        // Runs whole frames: 0.1 s gives 6 and the default gives 1. The 1e-9 slack keeps rounding
        // in the summed t from adding one more.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) world.step();
    }

    test::CastWorld world;
    UnitPlateManager* manager = nullptr;
};

TEST(UnitPlateBars, ABarMovesFasterForSmallChangesWithinItsBounds) {
    struct Case {
        double delta;
        double max;
        double seconds;
    };
    // The rows fit 0.12 + 0.23 * share, where share is |delta| / max and stops at 1: -50 of 100
    // gives 0.235, and 150 of 100 stays at 0.35. The last row also gives 0.235, which fits a max
    // below 1 counting as 1, so that 0.5 of 0.2 has a share of 0.5 and not 2.5.
    const Case cases[] = {
        {1, 100, 0.1223}, {-50, 100, 0.235}, {100, 100, 0.35}, {150, 100, 0.35}, {0.5, 0.2, 0.235}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delta) + " of " + std::to_string(c.max));
        EXPECT_NEAR(UnitPlate::bar_tween_time(c.delta, c.max), c.seconds, 1e-9);
    }
}

TEST_F(UnitPlateTest, TheBarsFollowHealthOvercastAndSpeed) {
    UnitRoot* unit = world.spawn("Ranger", UnitTeam::PARTY);
    UnitInfo* info = unit->get_unit_info();
    UnitPlate* plate = plate_for(unit);
    // 0.4 s outlasts the longest bar time, 0.35 s, so the bar has come to rest.
    step(0.4);
    EXPECT_EQ(plate->hp_bar()->get_value(), 100.0);
    EXPECT_EQ(plate->hp_label()->get_text(), "100 / 100");
    EXPECT_FALSE(plate->overcast_bar()->is_visible()) << "no overcast, no bar";

    info->current_health = 60;
    info->current_health_updated.emit(60);
    EXPECT_EQ(plate->hp_label()->get_text(), "60 / 100") << "the label changes at once";
    // A fall of 40 in 100 takes 0.12 + 0.23 * 0.4 = 0.212 s, so 0.1 s lands in the middle of the
    // glide and the next 0.3 s finishes it.
    step(0.1);
    EXPECT_GT(plate->hp_bar()->get_value(), 60.0) << "the bar is still on its way";
    step(0.3);
    EXPECT_EQ(plate->hp_bar()->get_value(), 60.0);

    // A change while the bar glides turns it round from where it stands.
    info->current_health_updated.emit(20);
    step(0.1);
    const double midway = plate->hp_bar()->get_value();
    EXPECT_LT(midway, 60.0);
    EXPECT_GT(midway, 20.0);
    info->current_health_updated.emit(90);
    // After a single frame the bar must lie above midway but below 90. That rules out both a jump
    // to the new value and the old glide towards 20 carrying on.
    step();
    EXPECT_GT(plate->hp_bar()->get_value(), midway);
    EXPECT_LT(plate->hp_bar()->get_value(), 90.0);
    step(0.4);
    EXPECT_EQ(plate->hp_bar()->get_value(), 90.0);

    info->max_overcast_updated.emit(4.0);
    info->current_overcast_updated.emit(3.0);
    EXPECT_TRUE(plate->overcast_bar()->is_visible());
    EXPECT_EQ(plate->overcast_bar()->get_max(), 4.0);
    info->current_overcast_updated.emit(0.0);
    EXPECT_FALSE(plate->overcast_bar()->is_visible());

    info->current_speed_updated.emit(info->get_max_speed() / 2);
    step(0.4);
    EXPECT_NEAR(plate->spd_bar()->get_value(), info->get_max_speed() / 2, 1e-9);
}

TEST_F(UnitPlateTest, TheStaggerBarPulsesWhileStaggeredAndEasesBack) {
    UnitRoot* unit = world.spawn("Beaker", UnitTeam::FOE);
    UnitInfo* info = unit->get_unit_info();
    UnitPlate* plate = plate_for(unit);
    const eng::Color rest = plate->stag_rest_color();
    // The signal carries an amount and not the state, so is_staggered is set before it goes out.
    info->is_staggered = true;
    info->current_stagger_updated.emit(10.0);
    // The tint swings to and fro, so a single reading could fall near the rest colour. All 150
    // frames, 2.5 s, are sampled, and one with green more than 0.25 below rest is enough.
    bool pulsed = false;
    for (int frame = 0; frame < 150; ++frame) {
        step();
        pulsed = pulsed || plate->stag_bar()->tint_progress.g < rest.g - 0.25;
    }
    EXPECT_TRUE(pulsed) << "the tint reaches the pulse colour";
    step(0.3);
    EXPECT_NE(plate->stag_bar()->tint_progress, rest) << "still pulsing after two loops";
    info->is_staggered = false;
    info->current_stagger_updated.emit(0.0);
    step(UnitPlate::StagPulseTime + 0.05);
    EXPECT_EQ(plate->stag_bar()->tint_progress, rest);
    // The extra second would reveal a pulse that still loops after the tint has eased back.
    step(1.0);
    EXPECT_EQ(plate->stag_bar()->tint_progress, rest) << "and stays there";
}

TEST_F(UnitPlateTest, EffectsPastFourFoldIntoACountChip) {
    UnitRoot* unit = world.spawn("Ripper", UnitTeam::FOE);
    UnitInfo* info = unit->get_unit_info();
    info->add_effect(std::make_shared<DebuffEffect>(DebuffType::OPEN, nullptr, Effect::ENDLESS));
    UnitPlate* plate = plate_for(unit);
    ASSERT_EQ(plate->effect_holders().size(), 1u) << "effects carried before the plate are shown";

    // A second OPEN shares the key of the first, so the unit still has one holder for both and its
    // label shows the stack count. The expected count is read from the unit, which leaves the
    // stacking rule itself out of this test.
    auto open = std::make_shared<DebuffEffect>(DebuffType::OPEN, nullptr, Effect::ENDLESS);
    info->add_effect(open);
    step();
    const EffectHolder* stacking = plate->effect_holders()[0].second;
    EXPECT_TRUE(stacking->stack_label()->is_visible());
    EXPECT_EQ(
        stacking->stack_label()->get_text(),
        std::to_string(info->get_unit_effect(plate->effect_holders()[0].first)->current_effect->stack_count));

    info->add_effect(std::make_shared<BuffEffect>(BuffType::QUICK, nullptr, 5.0));
    info->add_effect(std::make_shared<BuffEffect>(BuffType::AMPED, nullptr, Effect::ENDLESS));
    info->add_effect(std::make_shared<BuffEffect>(BuffType::WIRED, nullptr, 5.0));
    info->add_effect(std::make_shared<BuffEffect>(BuffType::AWARE, nullptr, Effect::ENDLESS));
    step();
    ASSERT_EQ(plate->effect_holders().size(), 5u);
    EXPECT_FALSE(plate->effect_holders()[1].second->stack_label()->is_visible())
        << "a timed buff shows no count";
    auto shown = [&] {
        int n = 0;
        for (const auto& entry : plate->effect_holders()) n += entry.second->is_visible() ? 1 : 0;
        return n;
    };
    // The row has four places. With five effects the chip takes one of them, which leaves 3
    // holders and a count of 5 - 3 = 2.
    EXPECT_EQ(shown(), 3);
    ASSERT_NE(plate->overflow_chip(), nullptr);
    EXPECT_TRUE(plate->overflow_chip()->is_visible());
    EXPECT_EQ(plate->overflow_chip()->count_label()->get_text(), "+2");
    EXPECT_EQ(plate->effects_holder()->get_child(plate->effects_holder()->get_child_count() - 1),
              plate->overflow_chip())
        << "the chip stays last";

    // The key is copied because the removal drops the entry it was read from. The signal alone is
    // sent, and the plate must go by it. The four effects left fit without the chip.
    const std::string gone = plate->effect_holders()[2].first;
    info->effect_removed.emit(gone);
    EXPECT_EQ(plate->effect_holders().size(), 4u);
    EXPECT_EQ(shown(), 4);
    EXPECT_FALSE(plate->overflow_chip()->is_visible());
}

// An effect that leaves and comes back shows again in its old holder, counting the new instance's
// stacks and no longer the old one's.
TEST_F(UnitPlateTest, AReturningEffectComesBackInItsOldHolder) {
    UnitRoot* unit = world.spawn("Ripper", UnitTeam::FOE);
    UnitInfo* info = unit->get_unit_info();
    UnitPlate* plate = plate_for(unit);
    // The test keeps its own reference to this instance, so its signal can still be emitted after
    // the unit has dropped the effect.
    auto first = std::make_shared<DebuffEffect>(DebuffType::OPEN, nullptr, Effect::ENDLESS);
    info->add_effect(first);
    info->add_effect(std::make_shared<BuffEffect>(BuffType::QUICK, nullptr, 5.0));
    step();
    ASSERT_EQ(plate->effect_holders().size(), 2u);
    const std::string key = plate->effect_holders()[0].first;
    EffectHolder* holder = plate->effect_holders()[0].second;

    info->remove_effect_by_key(key);
    step();
    ASSERT_EQ(plate->effect_holders().size(), 1u);
    EXPECT_FALSE(holder->is_visible());
    EXPECT_EQ(plate->spare_effect_holders(), 1u);

    auto second = std::make_shared<DebuffEffect>(DebuffType::OPEN, nullptr, Effect::ENDLESS);
    info->add_effect(second);
    step();
    ASSERT_EQ(plate->effect_holders().size(), 2u);
    EXPECT_EQ(plate->effect_holders()[1].second, holder) << "its old holder, now after the buff";
    EXPECT_EQ(plate->effect_holders()[1].first, key);
    EXPECT_TRUE(holder->is_visible());
    EXPECT_EQ(plate->effects_holder()->get_child(plate->effects_holder()->get_child_count() - 1), holder);
    EXPECT_EQ(plate->spare_effect_holders(), 0u);
    ASSERT_TRUE(holder->stack_label()->is_visible());
    const std::string shown = std::to_string(second->stack_count);
    EXPECT_EQ(holder->stack_label()->get_text(), shown);
    // The number sent is five above the old count, so a holder still listening to the first
    // instance would change its label. The 7 sent next is not written to second->stack_count, so
    // the label must print what the signal carries.
    first->stack_count_changed.emit(first->stack_count + 5);
    EXPECT_EQ(holder->stack_label()->get_text(), shown) << "the old instance is no longer followed";
    second->stack_count_changed.emit(7);
    EXPECT_EQ(holder->stack_label()->get_text(), "7");
}

TEST_F(UnitPlateTest, TheHandShowsTheBaseSkillThenTheJobSkillsWithTheNextCastEnlarged) {
    UnitRoot* unit = world.spawn("Bandito", UnitTeam::PARTY, 0, {0, 0, 0},
                                 {"base|pierce", "bandit|backstab", "bandit|pounce", "bandit|fox_fang"});
    UnitPlate* plate = plate_for(unit);
    SkillDeck* deck = unit->get_skill_deck();
    deck->on_battle_started();
    deck->draw_skills_and_set_priority();
    ASSERT_EQ(deck->hand.size(), 3u);
    step(UnitPlate::SkillPopTime + 0.2);

    const eng::Vector2 holder = plate->skill_holder()->get_position();
    // Position plus SkillPivot gives the centre with no scale factor, which holds because an icon
    // scales about that point. Adding the holder's position allows a comparison with the bars
    // column. A missing icon gives (-1, -1).
    auto centre = [&](const Skill* skill) {
        const FramedSkill* icon = plate->skill_icon(skill);
        return icon ? icon->get_position() + UnitPlate::SkillPivot + holder : eng::Vector2(-1, -1);
    };
    const Skill* base = deck->hand[0];
    const Skill* first_job = deck->hand[1];
    const Skill* second_job = deck->hand[2];
    ASSERT_EQ(deck->priority_skill, first_job);
    const double bars_x = plate->bars_column()->get_position().x;
    const double bars_w = plate->bars_column()->get_size().x;
    // 148 is the distance between the outer centres, 82 + 66, and not the width of the icons. The
    // point halfway between those two centres thus lies over the middle of the bars.
    EXPECT_NEAR(centre(base).x, bars_x + (bars_w - 148) / 2, 1e-6)
        << "the three centred over the bars (span 148)";
    EXPECT_NEAR(centre(first_job).x - centre(base).x, 82, 1e-6);
    EXPECT_NEAR(centre(second_job).x - centre(first_job).x, 66, 1e-6);
    EXPECT_NEAR(centre(base).y, plate->bars_column()->get_position().y - 37.12, 1e-6);
    EXPECT_NEAR(plate->skill_icon(base)->get_scale().x, 0.43, 1e-6);
    EXPECT_NEAR(plate->skill_icon(first_job)->get_scale().x, 0.58, 1e-6);
    EXPECT_NEAR(plate->skill_icon(second_job)->get_scale().x, 0.52, 1e-6);
    EXPECT_EQ(plate->skill_icon(first_job)->get_z_index(), 1) << "the next cast is drawn above";

    // A job skill still cooling down when the hand goes stays, greyed, until its cooldown ends.
    const_cast<Skill*>(second_job)->cooldown_current = 2.0;
    // The cooldown has to be set by now, because the icons are sorted into those that fall and
    // those that wait when the hand goes.
    deck->before_hand_discarded.emit();
    step(UnitPlate::SkillFallTime + 0.2);
    EXPECT_NEAR(plate->skill_icon(base)->get_scale().x, 0.0, 1e-6) << "the base skill falls away";
    EXPECT_NEAR(plate->skill_icon(second_job)->get_scale().x, 0.52, 1e-6);
    EXPECT_TRUE(plate->is_waiting(second_job));
    const_cast<Skill*>(second_job)->cooldown_current = 0.0;
    // One frame is enough for the lookup to stop returning a job skill's icon, though its fall
    // lasts SkillFallTime. The base skill's icon differs: it stays registered at scale 0.
    step();
    EXPECT_EQ(plate->skill_icon(second_job), nullptr) << "its cooldown over, it falls away";
}

// Every draw costs the driver: between turns a plate draws nothing that leaves the screen as it was,
// neither its see-through click zones nor the icons of a hand that fell away to nothing.
TEST_F(UnitPlateTest, APlateBetweenTurnsDrawsOnlyWhatIsSeen) {
    // Clearing the active backend in the destructor means that a failed ASSERT, which returns
    // early, leaves no pointer to a dead backend. It is declared before the renderer because
    // locals are destroyed in reverse order, so the backend outlives the renderer that refers to
    // it.
    struct Drawing {
        Drawing() { eng::set_active_backend(&backend); }
        ~Drawing() { eng::set_active_backend(nullptr); }
        eng::NullBackend backend;
    } drawing;
    eng::NullBackend& backend = drawing.backend;
    auto renderer = std::make_unique<eng::Renderer>(backend);
    UnitRoot* unit = world.spawn("Bandito", UnitTeam::PARTY, 0, {0, 0, 0},
                                 {"base|pierce", "bandit|backstab", "bandit|pounce", "bandit|fox_fang"});
    unit->get_unit_info()->add_effect(
        std::make_shared<DebuffEffect>(DebuffType::OPEN, nullptr, Effect::ENDLESS));
    UnitPlate* plate = plate_for(unit);
    ASSERT_EQ(plate->effect_holders().size(), 1u);
    SkillDeck* deck = unit->get_skill_deck();
    deck->on_battle_started();
    deck->draw_skills_and_set_priority();
    step(UnitPlate::SkillPopTime + 0.2);
    const Skill* base = deck->hand[0];
    FramedSkill* base_icon = plate->skill_icon(base);
    ASSERT_NE(base_icon, nullptr);

    struct Drawn {
        int plate = 0, unseen = 0, base_icon = 0;
    };
    auto draw = [&] {
        renderer->draw_frame(world.tree);
        Drawn out;
        // Records whose id gives no node, or a node outside the plate, are skipped. A draw counts
        // as unseen when its alpha is zero or its bounds have no width or height, since it cannot
        // change the screen. The unseen and base_icon counts are both parts of the plate count.
        for (const eng::NullBackend::Record& r : backend.records()) {
            auto* node = dynamic_cast<eng::Node*>(eng::object_from_id(r.item_id));
            if (!node || !plate->is_ancestor_of(node)) continue;
            ++out.plate;
            const bool flat = r.bounds.size.x <= 0 || r.bounds.size.y <= 0;
            if (r.modulate.a <= 0 || flat) ++out.unseen;
            if (base_icon->is_ancestor_of(node)) ++out.base_icon;
        }
        return out;
    };
    Drawn shown = draw();
    // The counts above zero give the zero checks their meaning: without them, a plate that drew
    // nothing at all would pass.
    EXPECT_GT(shown.plate, 0);
    EXPECT_EQ(shown.unseen, 0) << "the click zones over the effects are not drawn";
    EXPECT_GT(shown.base_icon, 0);

    deck->before_hand_discarded.emit();
    step(UnitPlate::SkillFallTime + 0.2);
    // The base skill's icon is kept at scale 0 and not let go, so the same object can pop back
    // with the next hand.
    ASSERT_EQ(plate->skill_icon(base), base_icon);
    EXPECT_EQ(base_icon->get_scale(), eng::Vector2(0, 0));
    Drawn between = draw();
    EXPECT_EQ(between.unseen, 0);
    EXPECT_EQ(between.base_icon, 0) << "fallen to nothing, the icon is not drawn";

    deck->skills_drawn.emit();
    step(UnitPlate::SkillPopTime + 0.2);
    ASSERT_EQ(plate->skill_icon(base), base_icon) << "the base skill stays in the hand";
    EXPECT_GT(draw().base_icon, 0) << "and shows again as it pops back";
}

// Icons of skills gone from the hand wait hidden for the next hands: a later hand shows each of its
// skills as a new icon would, whether the spare was the same skill's or another's, and the spares
// stay few however many hands are drawn.
TEST_F(UnitPlateTest, IconsKeptFromEarlierHandsShowTheNewHandsSkills) {
    UnitRoot* unit = world.spawn("Bandito", UnitTeam::PARTY, 0, {0, 0, 0},
                                 {"base|pierce", "bandit|backstab", "bandit|pounce", "bandit|fox_fang"});
    UnitPlate* plate = plate_for(unit);
    SkillDeck* deck = unit->get_skill_deck();
    deck->on_battle_started();
    ASSERT_EQ(deck->skill_list.size(), 4u);
    Skill* base = deck->skill_list[0];
    Skill* backstab = deck->skill_list[1];
    Skill* pounce = deck->skill_list[2];
    Skill* fox_fang = deck->skill_list[3];
    // Deals a chosen hand in the order the plate relies on. The discard signal goes out while the
    // old hand is still in place, and the icons get time to fall. The new hand and priority are
    // then set before skills_drawn, so the plate finds them when it responds.
    auto deal = [&](std::vector<Skill*> hand, Skill* priority) {
        deck->before_hand_discarded.emit();
        step(UnitPlate::SkillFallTime + 0.1);
        deck->hand = std::move(hand);
        deck->priority_skill = priority;
        deck->skills_drawn.emit();
        step(UnitPlate::SkillPopTime + 0.3);
    };
    deal({base, backstab, pounce}, backstab);
    FramedSkill* backstab_icon = plate->skill_icon(backstab);
    FramedSkill* pounce_icon = plate->skill_icon(pounce);
    ASSERT_NE(backstab_icon, nullptr);
    ASSERT_NE(pounce_icon, nullptr);

    // Two job skills leave and one arrives, so one of the two freed icons is reused and the other
    // stays hidden.
    deal({base, fox_fang}, fox_fang);
    EXPECT_EQ(plate->skill_icon(backstab), nullptr);
    EXPECT_FALSE(backstab_icon->is_visible()) << "waits hidden";
    FramedSkill* fox_fang_icon = plate->skill_icon(fox_fang);
    EXPECT_TRUE(fox_fang_icon == pounce_icon || fox_fang_icon == backstab_icon) << "another skill's spare";

    deal({base, backstab, pounce}, pounce);
    EXPECT_EQ(plate->skill_icon(backstab), backstab_icon) << "its own spare came back";
    for (Skill* skill : deck->hand) {
        SCOPED_TRACE(skill->skill_name);
        FramedSkill* icon = plate->skill_icon(skill);
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->get_skill(), nullptr);
        // Names are compared and not pointers, because the icon has a Skill node among its own
        // children, counted below.
        EXPECT_EQ(icon->get_skill()->skill_name, skill->skill_name);
        EXPECT_EQ(icon->icon()->get_texture(), SkillGlob::get().get_skill_image(*skill));
        EXPECT_TRUE(icon->is_visible());
        EXPECT_FALSE(icon->cooldown_progress()->is_visible());
        // The hand test finds resting scales of 0.43, 0.52 and 0.58, so 0.4 lets through a popped
        // icon in any of those places and catches one still shrunk from its last use.
        EXPECT_GT(icon->get_scale().x, 0.4);
        const bool priority = skill == pounce;
        EXPECT_EQ(icon->icon()->get_self_modulate(),
                  priority ? UnitPlate::PriorityTint : eng::Color(1, 1, 1, 1));
        EXPECT_EQ(icon->get_z_index(), priority ? 1 : 0);
        // Queued deletion is deferred, so the old skill may still be listed as a child and is left
        // out of the count. Exactly one must remain: two would mean the old skill was kept, and
        // none would leave the icon without its skill.
        int own_skills = 0;
        for (eng::Node* child : icon->icon()->get_children())
            own_skills += dynamic_cast<Skill*>(child) && !child->is_queued_for_deletion() ? 1 : 0;
        EXPECT_EQ(own_skills, 1) << "a reused icon let its old skill go";
    }

    // A skill still cooling down when the hand goes waits, then falls away into the spares.
    pounce->cooldown_current = 2.0;
    deal({base, pounce, fox_fang}, fox_fang);
    // Counted while the icon of pounce still waits, so the rise by one is that icon alone. The
    // step below covers the whole fall before the spares are counted again.
    const size_t spares = plate->spare_icons();
    pounce->cooldown_current = 0.0;
    step(UnitPlate::SkillFallTime + 0.1);
    EXPECT_EQ(plate->skill_icon(pounce), nullptr);
    EXPECT_EQ(plate->spare_icons(), spares + 1);

    const std::vector<std::vector<Skill*>> pairs = {
        {backstab, pounce}, {pounce, fox_fang}, {fox_fang, backstab}};
    // Neighbouring pairs share one job skill, so each deal after the first in this loop gives up
    // one job skill and brings in another. The child count bounds the icons in the tree as well:
    // three for the hand plus the spares, so icons beyond the limit must really be removed and not
    // just forgotten.
    for (int i = 0; i < 20; ++i) deal({base, pairs[i % 3][0], pairs[i % 3][1]}, nullptr);
    EXPECT_LE(plate->spare_icons(), UnitPlate::SpareIconsMax);
    EXPECT_LE(plate->skill_holder()->get_child_count(), 3 + static_cast<int>(UnitPlate::SpareIconsMax));
}

TEST_F(UnitPlateTest, ADeadUnitsPlateFadesAndReturnsOnRevival) {
    UnitRoot* unit = world.spawn("Ranger", UnitTeam::PARTY);
    UnitPlate* plate = plate_for(unit);
    UnitInfo* info = unit->get_unit_info();
    info->is_dead = true;
    info->died.emit();
    // Half a second outlasts the fade. The plate stays in view at alpha 0.3, and revival brings it
    // back to 1.
    step(0.5);
    EXPECT_NEAR(plate->get_modulate().a, 0.3, 1e-6);
    info->is_dead = false;
    info->revived.emit();
    step(0.5);
    EXPECT_NEAR(plate->get_modulate().a, 1.0, 1e-6);
}

TEST_F(UnitPlateTest, TheTurnLurchesTowardsTheUnitUnlessItIsFarOffScreen) {
    UnitRoot* near_unit = world.spawn("Near", UnitTeam::FOE);
    UnitRoot* far_unit = world.spawn("Far", UnitTeam::FOE);
    near_unit->get_unit_body()->set_global_position({640, 360});
    // The view is 720 high, so y = -300 lies well above its top edge, while 360 is the middle of
    // the screen.
    far_unit->get_unit_body()->set_global_position({640, -300});
    UnitPlate* near_plate = plate_for(near_unit);
    UnitPlate* far_plate = plate_for(far_unit);
    near_unit->get_unit_info()->turn_entered.emit();
    far_unit->get_unit_info()->turn_entered.emit();
    // Both signals went out before this step, so the two plates are read at the same moment. 0.1 s
    // catches the lurch under way, and 0.7 s in all finds it over.
    step(0.1);
    EXPECT_LT(near_plate->pulse_offset.x, -1.0) << "a right-edge foe plate leans left, towards its unit";
    EXPECT_EQ(far_plate->pulse_offset, eng::Vector2());
    step(0.6);
    EXPECT_NEAR(near_plate->pulse_offset.length(), 0.0, 1e-6);
}

}  // namespace
}  // namespace quib
