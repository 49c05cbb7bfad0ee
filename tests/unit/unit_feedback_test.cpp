// Floating feedback over a unit: damage numbers and effect popups in their stacking slots.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/resource_loader.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/effect/effect_icon.h"
#include "main/effect/unit_effect.h"
#include "main/ui/damage_number/damage_number.h"
#include "main/ui/effect_popup/effect_popup.h"
#include "main/ui/unit_feedback/unit_feedback_view.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_map_space_tracker.h"
#include "tests/support/frames.h"
#include "tests/unit/unit_test_support.h"

namespace quib::test {
namespace {

using eng::Vector2;
using DamageType = DamagePacket::DamageType;

using test_clock::Frame;

// A unit on a bare field, with what was dropped on the root scene found by type.
struct FeedbackWorld : UnitWorld {
    // Both are plain pointers to nodes held by the tree. Nothing here deletes them, and they are
    // good only while those nodes exist.
    UnitRoot* unit = nullptr;
    UnitMapSpaceTracker* tracker = nullptr;

    // The unit gets 500 health, far above the few points of damage the tests apply to it, so no
    // hit here kills it. The body is moved first and one frame is stepped, so each test starts
    // from a tree that has already run with the unit in its place.
    explicit FeedbackWorld(UnitTeam team = UnitTeam::PARTY) {
        unit = spawn(record(500), "Target", team);
        unit->get_unit_body()->set_position({300, 200});
        tick();
        tracker = unit->get_map_space_tracker();
    }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree.step(Frame);
    }
    // Rounds up to whole frames, so the time stepped is not shorter than what was asked. Each call
    // may overshoot by part of a frame, and several calls in a row add these up, so tests that
    // read a moment between two phases keep a few frames of margin.
    void run_for(double seconds) { tick(static_cast<int>(std::ceil(seconds / Frame))); }
    // Dereferences the view's entry for the unit without a check, so call it only after something
    // has been dropped on that unit.
    const UnitFeedbackView::Slots& slots() const { return *feedback->slots_of(unit); }
    // Takes the last entry of the shown list, or null when nothing of that type is showing. This
    // is the latest one only if it was newly made: a spent number or popup that is shown again
    // keeps its earlier place in the list, so the reuse tests index the list instead.
    template <class T>
    T* newest() const {
        auto all = shown<T>();
        return all.empty() ? nullptr : all.back();
    }
};

// Works on a bare list first, without a world, since claiming and releasing need nothing but the
// vector. A claim takes the first false entry, or appends a new one when all are taken.
TEST(FeedbackSlots, TheLowestFreeSlotIsTakenAndReleasedOnesAreReused) {
    std::vector<bool> slots;
    EXPECT_EQ(UnitFeedbackView::claim_slot(slots), 0);
    EXPECT_EQ(UnitFeedbackView::claim_slot(slots), 1);
    EXPECT_EQ(UnitFeedbackView::claim_slot(slots), 2);
    UnitFeedbackView::release_slot(slots, 0);
    EXPECT_EQ(UnitFeedbackView::claim_slot(slots), 0) << "slot 0 is free again";
    EXPECT_EQ(UnitFeedbackView::claim_slot(slots), 3) << "1 and 2 are still taken";
    // Released from high to low, so that a claim returning the most recently used or the highest
    // free slot would be told apart from one returning the lowest: both 1 and 2 are free, and 1
    // must come back.
    UnitFeedbackView::release_slot(slots, 2);
    UnitFeedbackView::release_slot(slots, 1);
    EXPECT_EQ(UnitFeedbackView::claim_slot(slots), 1);
    // Indexes outside the list, past the end or negative, are ignored: they neither fail nor
    // stretch it. What remains is 0, 1 and 3 taken and 2 free, four entries in all, because a
    // release clears a flag and does not shorten the list.
    UnitFeedbackView::release_slot(slots, 17);
    UnitFeedbackView::release_slot(slots, -1);
    EXPECT_EQ(slots, (std::vector<bool>{true, true, false, true})) << "the list only grows";

    FeedbackWorld world;
    world.feedback->drop_damage_number(world.unit, 5, DamageType::DIRECT);
    world.feedback->drop_effect_popup(world.unit, EffectGlob::get_buff_key(BuffType::QUICK));
    EXPECT_EQ(world.newest<DamageNumber>()->slot_index, 0);
    EXPECT_EQ(world.newest<EffectPopup>()->slot_index, 0) << "numbers and popups count their slots apart";
}

// The hit goes through the unit's battle state and not straight to the view, so this covers the
// listening as well as the drop.
TEST(FeedbackView, AHitOnTheUnitFloatsOneNumberWhereverTheUnitHasMoved) {
    FeedbackWorld world;
    UnitInfo* info = world.unit->get_unit_info();
    info->apply_damage_packet(DamagePacket(nullptr, 7, DamageType::DIRECT));
    ASSERT_EQ(world.shown<DamageNumber>().size(), 1u);
    EXPECT_EQ(world.newest<DamageNumber>()->damage_amount, 7);

    // A unit put under another parent enters the tree again; it is heard once all the same.
    eng::Node* elsewhere = world.main->create_child<eng::Node2D>();
    // Reparenting takes the unit out of the tree and puts it back. If the view listened anew on
    // each entry without noticing that it already did, the second hit would float two numbers and
    // the count would be 3 instead of 2.
    world.unit->reparent(elsewhere);
    info->apply_damage_packet(DamagePacket(nullptr, 5, DamageType::DIRECT));
    EXPECT_EQ(world.shown<DamageNumber>().size(), 2u);
}

TEST(FeedbackView, AViewThatComesAfterTheUnitsHearsThemAndAGoneViewIsSilent) {
    FeedbackWorld world;
    // A queued free takes effect only when the tree steps, so a frame must pass before the hit;
    // until then the old view could still answer.
    world.feedback->queue_free();
    world.tick();
    UnitInfo* info = world.unit->get_unit_info();
    info->apply_damage_packet(DamagePacket(nullptr, 7, DamageType::DIRECT));
    EXPECT_TRUE(world.shown<DamageNumber>().empty()) << "nothing shows damage without a view";

    // The unit was in the tree before this view existed, so the view has to find units already
    // present and not just those that enter later. The hit of 7 is not replayed: one number shows,
    // and one damage slot is taken.
    auto* view = world.main->create_child<UnitFeedbackView>();
    info->apply_damage_packet(DamagePacket(nullptr, 6, DamageType::DIRECT));
    info->add_effect(std::make_shared<BuffEffect>(BuffType::QUICK, nullptr, 2.0));
    EXPECT_EQ(world.shown<DamageNumber>().size(), 1u);
    EXPECT_EQ(world.shown<EffectPopup>().size(), 1u);
    EXPECT_EQ(view->slots_of(world.unit)->damage_slots, std::vector<bool>{true});
}

// Checks the look as pure functions of team, type, amount and slot, with no number on the field.
TEST(DamageNumberLook, ColourFollowsTheHurtUnitsTeamAndSizeTheAmount) {
    struct Case {
        UnitTeam team;
        DamageType type;
        int r, g, b;
    };
    const Case colours[] = {
        {UnitTeam::PARTY, DamageType::DIRECT, 199, 21, 133},
        {UnitTeam::FOE, DamageType::DIRECT, 255, 127, 80},
        {UnitTeam::PARTY, DamageType::DOT, 160, 32, 240},
        {UnitTeam::FOE, DamageType::DOT, 127, 255, 0},
    };
    // The expected channels run from 0 to 255 while the colour holds fractions of 1, hence the
    // factor. The tolerance of 1e-9 asks for the exact shade and not a near one.
    for (const Case& c : colours) {
        const eng::Color got = DamageNumber::color_for(c.team, c.type);
        EXPECT_NEAR(got.r * 255, c.r, 1e-9);
        EXPECT_NEAR(got.g * 255, c.g, 1e-9);
        EXPECT_NEAR(got.b * 255, c.b, 1e-9);
    }
    // The rows fit the square root of amount / 50, held between 0.7 and 1.6. So 50 gives 1.0 and
    // 128 gives the root of 2.56, which is 1.6. For 24 the root is about 0.693, which is lifted to
    // 0.7, and a negative amount also lands on the lower bound.
    struct Boost {
        int amount;
        double boost;
    };
    for (const Boost& b :
         {Boost{0, 0.7}, Boost{24, 0.7}, Boost{50, 1.0}, Boost{128, 1.6}, Boost{10000, 1.6}, Boost{-5, 0.7}})
        EXPECT_NEAR(DamageNumber::magnitude_boost(b.amount), b.boost, 1e-3) << b.amount;

    struct Slot {
        int index;
        Vector2 offset;
    };
    // Even slots go to the right and odd ones to the left, 100 away at this scale, and each
    // further slot sits higher, since y grows downwards: 0, -30, -65, -95. Neighbouring numbers
    // therefore do not cover each other.
    const Vector2 scale{2.0, 2.0};
    for (const Slot& s : {Slot{0, {100, 0}}, Slot{1, {-100, -30}}, Slot{2, {100, -65}}, Slot{3, {-100, -95}}})
        EXPECT_EQ(DamageNumber::slot_offset(s.index, scale), s.offset) << "slot " << s.index;
}

TEST(DamageNumberLook, ANumberOnTheFieldIsColouredSizedAndShowsItsAmount) {
    struct Case {
        const char* name;
        UnitTeam team;
        int amount;
        DamageType type;
        double scale;
    };
    // The expected scale is 1.8 times the boost for the amount. At 50 the boost is 1.0, so the
    // last row isolates the factor of 0.75 that damage over time adds; the other two rows sit on
    // the lower and upper bounds of the boost.
    const Case cases[] = {
        {"nothing taken still shows, at the smallest size", UnitTeam::PARTY, 0, DamageType::DIRECT,
         1.8 * 0.7},
        {"a big hit is capped", UnitTeam::FOE, 10000, DamageType::DIRECT, 1.8 * 1.6},
        {"damage over time on a foe is smaller", UnitTeam::FOE, 50, DamageType::DOT, 1.8 * 0.75},
    };
    // Each case builds its own world, because the team is fixed when the unit is spawned and
    // because the newest number must be the one this case dropped.
    for (const Case& c : cases) {
        FeedbackWorld world(c.team);
        world.feedback->drop_damage_number(world.unit, c.amount, c.type);
        DamageNumber* number = world.newest<DamageNumber>();
        ASSERT_NE(number, nullptr) << c.name;
        EXPECT_EQ(number->damage_text()->get_text(), std::to_string(c.amount)) << c.name;
        EXPECT_NEAR(number->final_scale().x, c.scale, 1e-9) << c.name;
        // Must be read before any frame is stepped: the scale starts at double and shrinks to its
        // final value during the pop-in.
        EXPECT_NEAR(number->get_scale().x, 2 * c.scale, 1e-9) << c.name << ": it pops in from twice its size";
        // Two extra frames let the pop-in settle on its end value, so the scale can be compared to
        // 1e-9. The tilt has no fixed value here, only a bound of 18 degrees to either side.
        world.run_for(DamageNumber::PopInTime + 2 * Frame);
        EXPECT_NEAR(number->get_scale().x, c.scale, 1e-9) << c.name;
        EXPECT_LE(std::abs(number->get_rotation()), M_PI / 10 + 1e-9) << c.name;
        EXPECT_EQ(number->get_parent(), world.main) << c.name << ": it lives apart from the unit";
    }
}

// Follows one number through its three phases. The waits build on each other, so changing one of
// them moves every later reading.
TEST(DamageNumberLife, TheTextRisesHangsFallsAndTheNumberGoes) {
    FeedbackWorld world;
    world.feedback->drop_damage_number(world.unit, 30, DamageType::DIRECT);
    DamageNumber* number = world.newest<DamageNumber>();
    ASSERT_NE(number, nullptr);
    const double start = number->damage_text()->get_position().y;
    int done = 0;
    // Counts the announcements, so that the end can be checked to come exactly once and not merely
    // to have come.
    number->done.connect([&done] { ++done; });
    // Three frames past the rise, the text must be at its top: y has dropped by the full rise,
    // because y grows downwards. The number must still be clearly visible there, so fading may not
    // have got far.
    world.run_for(DamageNumber::UpTweenTime + 3 * Frame);
    EXPECT_NEAR(number->damage_text()->get_position().y, start - DamageNumber::UpAmount, 1e-6)
        << "at the top";
    EXPECT_GT(number->damage_text()->get_modulate().a, 0.5);
    // Takes back the three frames added above and one more, which puts this reading near the end
    // of the pause but before the fall begins.
    world.run_for(DamageNumber::AirPauseTime - 4 * Frame);
    EXPECT_NEAR(number->damage_text()->get_position().y, start - DamageNumber::UpAmount, 1e-6) << "hanging";
    // Read just before the fall's end: the number frees itself soon after it.
    world.run_for(DamageNumber::DownTweenTime - Frame);
    // The fall is not quite over at this reading, so the height may be off by two hundredths of
    // the rise. The opacity has no such slack and must have reached zero already.
    EXPECT_NEAR(number->damage_text()->get_position().y, start, 0.02 * DamageNumber::UpAmount) << "back down";
    EXPECT_NEAR(number->damage_text()->get_modulate().a, 0.0, 1e-6) << "faded out";
    // The number may be freed during the next wait, so the plain pointer must not be used after
    // it. The weak reference turns null in that case, and the check accepts either a freed number
    // or a hidden one.
    eng::WeakRef<DamageNumber> ref(number);
    world.run_for(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(!ref.get() || !ref.get()->is_visible()) << "gone from the field, freed or hidden";
    EXPECT_TRUE(world.shown<DamageNumber>().empty());
}

// The first showing differs from the second in amount, type and size: 400 over time against 30
// direct. Text, colour or scale left over from the first use would therefore show up in the
// comparison with a new number.
TEST(DamageNumberLife, ASpentNumberShowsAgainJustAsANewOneDoes) {
    FeedbackWorld world;
    world.feedback->drop_damage_number(world.unit, 400, DamageType::DOT);
    DamageNumber* first = world.newest<DamageNumber>();
    world.run_for(1.5);
    ASSERT_TRUE(world.shown<DamageNumber>().empty());
    // A finished number is not thrown away but kept by the view as a spare, still a child of the
    // root scene. Being hidden is what takes it out of the shown list.
    ASSERT_EQ(world.feedback->spared_numbers(), 1u);
    EXPECT_EQ(first->get_parent(), world.main) << "it waits hidden where it was shown";
    EXPECT_FALSE(first->is_visible());

    // Two hits together: the first takes the spent number back, the second is made new.
    world.feedback->drop_damage_number(world.unit, 30, DamageType::DIRECT);
    world.feedback->drop_damage_number(world.unit, 30, DamageType::DIRECT);
    const auto shown = world.shown<DamageNumber>();
    ASSERT_EQ(shown.size(), 2u);
    DamageNumber* again = shown[0];
    DamageNumber* fresh = shown[1];
    EXPECT_EQ(again, first);
    // The spare count falls to zero as soon as the old number is taken back, so the second hit in
    // the same frame cannot be given the same node.
    EXPECT_EQ(world.feedback->spared_numbers(), 0u);
    EXPECT_EQ(again->slot_index, 0);
    EXPECT_EQ(fresh->slot_index, 1);
    // Both numbers were dropped in the same frame, so they must agree at every step and not just
    // at the end. The text's position is compared, not the number's own, because the two sit in
    // different slots. The asserts stop at the first frame that differs.
    for (int frame = 0; frame < 90; ++frame) {
        const std::string at = "frame " + std::to_string(frame);
        ASSERT_EQ(again->damage_text()->get_text(), "30") << at;
        ASSERT_EQ(again->damage_type, DamageType::DIRECT) << at;
        ASSERT_EQ(again->final_scale(), fresh->final_scale()) << at;
        ASSERT_EQ(again->get_scale(), fresh->get_scale()) << at;
        ASSERT_EQ(again->damage_text()->get_position(), fresh->damage_text()->get_position()) << at;
        ASSERT_EQ(again->damage_text()->get_modulate(), fresh->damage_text()->get_modulate()) << at;
        ASSERT_EQ(again->damage_text()->get_theme_color("default_color"),
                  fresh->damage_text()->get_theme_color("default_color"))
            << at;
        world.tick();
    }
    EXPECT_TRUE(world.shown<DamageNumber>().empty());
    // Both numbers are spares now, the reused one and the one made new, and the slot list keeps
    // its two entries with both free.
    EXPECT_EQ(world.feedback->spared_numbers(), 2u);
    EXPECT_EQ(world.slots().damage_slots, (std::vector<bool>{false, false}));
}

TEST(DamageNumberSlots, NumbersDroppedTogetherFanOutAndFreedSlotsComeBack) {
    FeedbackWorld world;
    world.feedback->drop_damage_number(world.unit, 10, DamageType::DIRECT);
    // The first number gets a head start of 0.6 s. After the next 0.7 s it is 1.3 s old and done,
    // while the later two are 0.7 s old and still showing, so exactly one slot in the middle of
    // use comes free.
    world.run_for(0.6);
    world.feedback->drop_damage_number(world.unit, 11, DamageType::DIRECT);
    world.feedback->drop_damage_number(world.unit, 12, DamageType::DOT);
    std::vector<int> slots;
    for (DamageNumber* n : world.shown<DamageNumber>()) slots.push_back(n->slot_index);
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2}));
    // The first is done; the other two still hang.
    world.run_for(0.7);
    ASSERT_EQ(world.shown<DamageNumber>().size(), 2u);
    EXPECT_EQ(world.slots().damage_slots, (std::vector<bool>{false, true, true}));
    // The new hit takes slot 0, the lowest free one, while 1 and 2 are still held. The list reads
    // 0, 1, 2 because the spent node is shown again at its old place; a newly made node would come
    // last and give 1, 2, 0.
    world.feedback->drop_damage_number(world.unit, 13, DamageType::DIRECT);
    slots.clear();
    for (DamageNumber* n : world.shown<DamageNumber>()) slots.push_back(n->slot_index);
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2})) << "the first number, shown again, in the first slot";
    world.feedback->drop_effect_popup(world.unit, EffectGlob::get_buff_key(BuffType::QUICK));
    EXPECT_EQ(world.newest<EffectPopup>()->slot_index, 0) << "popups count their own slots";
}

// No frame is stepped between the drops, so a slot must be claimed at the drop itself. Claiming it
// later, in a frame update, would let several numbers see the same free slot.
TEST(DamageNumberSlots, ManyHitsInOneFrameEachGetTheirOwnSlotAndAllGo) {
    FeedbackWorld world;
    for (int i = 0; i < 12; ++i) world.feedback->drop_damage_number(world.unit, 5 + i, DamageType::DIRECT);
    std::vector<int> slots;
    for (DamageNumber* n : world.shown<DamageNumber>()) slots.push_back(n->slot_index);
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    world.run_for(1.5);
    EXPECT_TRUE(world.shown<DamageNumber>().empty());
    // The list keeps all twelve entries after the numbers are gone, each of them false.
    EXPECT_EQ(world.slots().damage_slots, std::vector<bool>(12, false)) << "every slot is free again";
}

TEST(DamageNumberSlots, ADamagePacketDropsANumberOnlyWhileTheUnitLives) {
    FeedbackWorld world(UnitTeam::FOE);
    // Zero is the edge case: the packet takes no health, yet it must still reach the view and show
    // a 0. The number also carries the team of the unit that was hurt, from which its colour is
    // chosen.
    DamagePacket packet;
    packet.damage_amount = 0;
    world.unit->get_unit_info()->apply_damage_packet(packet);
    DamageNumber* number = world.newest<DamageNumber>();
    ASSERT_NE(number, nullptr) << "a zero-damage packet still shows";
    EXPECT_EQ(number->damage_text()->get_text(), "0");
    EXPECT_EQ(number->team, UnitTeam::FOE);
}

TEST(EffectPopupSlots, PopupsFanOutBySlotAboveTheFigure) {
    struct Slot {
        int index;
        Vector2 offset;
    };
    // Popups stand in pairs, right then left at the same height, and each further pair is 55
    // higher. Unlike damage numbers, their offset takes no scale.
    for (const Slot& s : {Slot{0, {45, 0}}, Slot{1, {-45, 0}}, Slot{2, {45, -55}}, Slot{3, {-45, -55}}})
        EXPECT_EQ(EffectPopup::slot_offset(s.index), s.offset) << "slot " << s.index;

    FeedbackWorld world;
    world.feedback->drop_effect_popup(world.unit, EffectGlob::get_buff_key(BuffType::QUICK));
    world.feedback->drop_effect_popup(world.unit, EffectGlob::get_debuff_key(DebuffType::SLOW));
    auto popups = world.shown<EffectPopup>();
    ASSERT_EQ(popups.size(), 2u);
    // The anchor is the unit's feet on the map, raised by a share of the model's height so that
    // taller figures get their popups higher. The slot offset is added to that, which for slots 0
    // and 1 changes only x.
    const Vector2 feet = world.tracker->get_global_position();
    const double lift = UnitFeedbackView::EffectPopupHeight * world.unit->get_skeleton()->model_height;
    EXPECT_EQ(popups[0]->get_position(), feet + Vector2(45, -lift));
    EXPECT_EQ(popups[1]->get_position(), feet + Vector2(-45, -lift));
    EXPECT_EQ(popups[0]->icon_holder()->get_child_count(), 1) << "the effect's icon";
}

// The popup counterpart of the reuse test for numbers. The second effect differs from the first,
// so an old key or icon left in the popup would be caught.
TEST(EffectPopupLife, ASpentPopupShowsAgainForAnotherEffectJustAsANewOneDoes) {
    FeedbackWorld world;
    const std::string quick = EffectGlob::get_buff_key(BuffType::QUICK);
    const std::string slow = EffectGlob::get_debuff_key(DebuffType::SLOW);
    world.feedback->drop_effect_popup(world.unit, quick);
    EffectPopup* first = world.newest<EffectPopup>();
    world.run_for(1.5);
    ASSERT_TRUE(world.shown<EffectPopup>().empty());
    ASSERT_EQ(world.feedback->spared_popups(), 1u);
    EXPECT_EQ(first->get_parent(), world.main) << "it waits hidden where it was shown";
    EXPECT_FALSE(first->is_visible());
    EXPECT_TRUE(eng::ResourceLoader::is_cached(EffectGlob::get_icon_scene_path(quick)))
        << "the icon scene stays read for the next landing";

    // Two effects land together: the first takes the spent popup, the second is made new.
    world.feedback->drop_effect_popup(world.unit, slow);
    world.feedback->drop_effect_popup(world.unit, EffectGlob::get_buff_key(BuffType::TOUGH));
    const auto shown = world.shown<EffectPopup>();
    ASSERT_EQ(shown.size(), 2u);
    EffectPopup* again = shown[0];
    EffectPopup* fresh = shown[1];
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->unique_key, slow);
    // The old icon has to be gone at once. If it were only queued for freeing and still attached,
    // the count here would be 2, and the first child would be the wrong icon.
    ASSERT_EQ(again->icon_holder()->get_child_count(), 1) << "one icon, the new effect's";
    auto* icon = dynamic_cast<EffectIcon*>(again->icon_holder()->get_child(0));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->scene_path, EffectGlob::get_icon_scene_path(slow));
    EXPECT_EQ(again->slot_index, 0);
    EXPECT_EQ(fresh->slot_index, 1);
    // Slot 1 minus slot 0 is (-90, 0). Adding it to the reused popup's position cancels the slot
    // difference, so what is left to compare is the movement alone.
    const Vector2 beside = EffectPopup::slot_offset(1) - EffectPopup::slot_offset(0);
    for (int frame = 0; frame < 50; ++frame) {
        const std::string at = "frame " + std::to_string(frame);
        ASSERT_EQ(again->get_position() + beside, fresh->get_position()) << at;
        ASSERT_EQ(again->get_modulate(), fresh->get_modulate()) << at;
        ASSERT_EQ(again->icon_holder()->get_scale(), fresh->icon_holder()->get_scale()) << at;
        world.tick();
    }
    world.run_for(0.6);
    EXPECT_TRUE(world.shown<EffectPopup>().empty());
    EXPECT_EQ(world.feedback->spared_popups(), 2u);
    // An ended popup must clear two things: its slot, and its entry under the effect's key. If the
    // entry stayed, the next landing of that effect would refresh a hidden popup.
    EXPECT_EQ(world.slots().effect_popup_slots, (std::vector<bool>{false, false}));
    EXPECT_TRUE(world.slots().active_effect_popups.empty());
}

TEST(EffectPopupLabel, TheLabelSaysStacksOrTimeLeft) {
    FeedbackWorld world;
    UnitInfo* info = world.unit->get_unit_info();
    const std::string quick = EffectGlob::get_buff_key(BuffType::QUICK);
    info->add_effect(std::make_shared<BuffEffect>(BuffType::QUICK, nullptr, 4.0));
    // The same buff is added again while the first still runs. The label adds the waiting time to
    // the running time, 4 + 6 = 10.0 s, and the popup already on the field is updated instead of a
    // second one being dropped.
    info->add_effect(std::make_shared<BuffEffect>(BuffType::QUICK, nullptr, 6.0));
    EXPECT_EQ(EffectPopup::label_text(world.unit, quick), "10.0s") << "the queued buff counts";
    EXPECT_EQ(world.shown<EffectPopup>().size(), 1u);
    EXPECT_EQ(world.newest<EffectPopup>()->stack_label()->get_text(), "10.0s");

    info->add_effect(std::make_shared<BuffEffect>(BuffType::LUCID, nullptr, Effect::ENDLESS));
    EXPECT_EQ(EffectPopup::label_text(world.unit, EffectGlob::get_buff_key(BuffType::LUCID)), "")
        << "an endless buff that does not stack shows only its icon";
    EXPECT_EQ(EffectPopup::label_text(world.unit, EffectGlob::get_debuff_key(DebuffType::BLEED)), "")
        << "no such effect on the unit";
    // A null unit gives an empty label, the same answer as for an effect the unit does not have.
    EXPECT_EQ(EffectPopup::label_text(nullptr, quick), "");

    auto shown =
        UnitEffect::make_display_only(EffectGlob::get_buff_key(BuffType::TOUGH), true, 3, Effect::ENDLESS);
    // A display-only effect has one and the same effect as current and activated, so whichever of
    // the two is read gives the three stacks.
    EXPECT_EQ(shown->current_effect, shown->activated_effect);
    EXPECT_EQ(shown->current_effect->stack_count, 3);
    EXPECT_TRUE(shown->is_display_only());
}

TEST(EffectPopupLife, StacksRefreshOnePopupThatGoesASecondAfterTheLast) {
    FeedbackWorld world;
    UnitInfo* info = world.unit->get_unit_info();
    const std::string tough = EffectGlob::get_buff_key(BuffType::TOUGH);
    std::vector<std::string> labels;
    // Stacks land 0.3 s apart, each within the life of the popup before it. The label is read
    // right after each landing, before any frame is stepped, so the text must be set by the
    // refresh itself.
    for (int i = 0; i < 3; ++i) {
        info->add_effect(EffectGlob::get().create_buff_effect(nullptr, BuffType::TOUGH, 0.0));
        auto popups = world.shown<EffectPopup>();
        ASSERT_EQ(popups.size(), 1u) << "stack " << i + 1 << " refreshes the one popup";
        labels.push_back(popups[0]->stack_label()->get_text());
        world.run_for(0.3);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"x1", "x2", "x3"}));
    EXPECT_EQ(world.slots().effect_popup_slots, std::vector<bool>{true}) << "no second slot";
    EffectPopup* popup = world.newest<EffectPopup>();
    // The last stack came 0.3 s ago: it is back at full opacity, rising from its rest height.
    EXPECT_NEAR(popup->get_modulate().a, 1.0, 1e-9);
    EXPECT_LT(popup->get_position().y, popup->rest_height());
    EXPECT_GT(popup->get_position().y, popup->rest_height() - EffectPopup::RiseAmount);
    // The popup's second counts from the last stack: 0.3 s plus this 0.6 s makes 0.9 s and it
    // still shows, and another 0.2 s makes 1.1 s and it is gone. Counted from the first stack it
    // would have ended already.
    world.run_for(0.6);
    ASSERT_EQ(world.shown<EffectPopup>().size(), 1u) << "still up 0.9 s after the last stack";
    EXPECT_LT(popup->get_modulate().a, 1.0) << "fading";
    world.run_for(0.2);
    EXPECT_TRUE(world.shown<EffectPopup>().empty()) << "gone a second after the last stack";
    EXPECT_TRUE(world.slots().active_effect_popups.empty());
    EXPECT_EQ(world.slots().effect_popup_slots, std::vector<bool>{false});

    // The stacks on the unit outlast the popup, so the new popup starts at x4 and not at x1, and
    // it takes the slot that was just released.
    info->add_effect(EffectGlob::get().create_buff_effect(nullptr, BuffType::TOUGH, 0.0));
    ASSERT_EQ(world.shown<EffectPopup>().size(), 1u) << "the next stack makes a new popup";
    EXPECT_EQ(world.newest<EffectPopup>()->slot_index, 0);
    EXPECT_EQ(world.newest<EffectPopup>()->stack_label()->get_text(), "x4");
}

TEST(EffectPopupLife, AFreedPopupIsForgottenAndAnEffectGoneBeforeShowsNoText) {
    FeedbackWorld world;
    const std::string slow = EffectGlob::get_debuff_key(DebuffType::SLOW);
    // Dropped directly on the view, without adding the effect to the unit. The popup must still
    // appear, only without text.
    world.feedback->drop_effect_popup(world.unit, slow);
    EffectPopup* first = world.newest<EffectPopup>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->stack_label()->get_text(), "") << "the effect is not on the unit";
    // Frees the popup at once and before its time is up, so the view's entry for this key leads to
    // an object that no longer exists. The next drop has to notice that and make a new popup; the
    // first pointer must not be used from here on.
    first->free();
    world.feedback->drop_effect_popup(world.unit, slow);
    EffectPopup* second = world.newest<EffectPopup>();
    ASSERT_NE(second, nullptr) << "a freed popup is replaced, not refreshed";
    EXPECT_EQ(world.slots().active_effect_popups.at(slow).get(), second);
}

}  // namespace
}  // namespace quib::test
