/*
 * Follows effects on a spawned unit from application to removal: stacking, queueing, running out
 * by time, ending at a cast exit, being spent, cleared or lost to death. A test adds effects
 * through the unit's UnitInfo, which keeps one UnitEffect holder per key, then moves time by
 * emitting the unit's own clock signal or by stepping the scene tree. Outcomes are read from the
 * holders, the signals, the world's log and the probe subclasses, which count the hooks that ran.
 * The two kinds of time are separate: durations follow the unit's clock, while the end of a spent
 * pile waits for the tree's frame.
 */
#include "main/effect/effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/core/log.h"
#include "main/effect/effect_glob.h"
#include "main/effect/unit_effect.h"
#include "main/party/party_glob.h"
#include "main/party/party_system.h"
#include "main/ui/effect_popup/effect_popup.h"
#include "main/unit/unit_map_space_tracker.h"
#include "tests/unit/unit_test_support.h"

namespace quib {
namespace {

using test::UnitWorld;

// What a kind's hooks saw, so a test can tell which instance ran them and how often.
struct Probe {
    int activated = 0;
    int ended = 0;
    int stacks_added = 0;
    // Adds up stacks and not calls: one clearing of a pile of two makes this 2.
    int stacks_cleared = 0;
    int ticks = 0;
    // Optional and not owned. Tests that check order point it at a list which signal handlers also
    // write to, so hooks and signals land in one sequence.
    std::vector<std::string>* trail = nullptr;
    void note(const std::string& what) {
        if (trail) trail->push_back(what);
    }
};

class ProbeBuff : public BuffEffect {
public:
    // The probe is held by reference and has to outlive every hook call. Several effects may share
    // one, and then their counts add up.
    ProbeBuff(Probe& p, BuffType buff, double duration, eng::Object* source = nullptr)
        : BuffEffect(buff, source, duration), probe(p) {}
    // Counts the call and then runs the base hook, so the buff still behaves as its kind does.
    void on_instance_activated(UnitRoot* unit) override {
        ++probe.activated;
        BuffEffect::on_instance_activated(unit);
    }
    void on_type_ended(UnitRoot* unit) override {
        ++probe.ended;
        BuffEffect::on_type_ended(unit);
    }
    // The two stack hooks, unlike the activation and end hooks, do not call the base class: here
    // they only record.
    void _on_stack_added(UnitRoot*) override { ++probe.stacks_added; }
    void _on_stacks_cleared(UnitRoot*) override {
        // Reads the pile's size inside the hook, which works because the count has not been reset
        // when the hook runs.
        probe.stacks_cleared += stack_count;
        probe.note("stacks cleared");
    }
    Probe& probe;
};

// A debuff that fires every `period` seconds of the unit's clock and then counts down as usual.
class PeriodicDebuff : public DebuffEffect {
public:
    PeriodicDebuff(Probe& p, double duration, double period_, eng::Object* source = nullptr)
        : DebuffEffect(DebuffType::TOXIN, source, duration), probe(p), period(period_) {}
    // Subtracting the period instead of zeroing the counter keeps the remainder, so uneven slices
    // do not drift. It fires at most once per call. The base countdown comes last, so a tick that
    // falls due in the very slice that ends the effect is still emitted.
    void tick(double delta) override {
        counter += delta;
        if (counter >= period) {
            counter -= period;
            tick_triggered.emit();
        }
        DebuffEffect::tick(delta);
    }
    void on_tick(UnitRoot*) override {
        ++probe.ticks;
        // Looks the source up afresh on each tick, so the flag always tells about the latest one
        // and turns false after the source is freed.
        seen_source = _safe_source() != nullptr;
    }
    Probe& probe;
    double period;
    double counter = 0.0;
    bool seen_source = false;
};

// A stacking debuff that spends its stacks by a rule of its own.
class SpendingDebuff : public DebuffEffect {
public:
    SpendingDebuff() : DebuffEffect(DebuffType::OPEN, nullptr, Effect::ENDLESS) {}
    // Makes the spending call reachable from a test; the count is handed on unchanged.
    void spend(int count) { _spend_stacks(count); }
};

class EffectFixture : public ::testing::Test {
protected:
    // The world owns the unit, so the returned pointer is borrowed. The name shows up in log
    // lines, which is why tests with several units in one world give each its own.
    UnitInfo* spawn(const std::string& name = "Bandito") {
        UnitRoot* root = world.spawn(UnitWorld::record(50), name);
        return root->get_unit_info();
    }
    // The unit's own clock, as its speed-bar wait would run it.
    static void clock(UnitInfo* info, double seconds) { info->time_ticked.emit(seconds); }
    // Keys come in the dictionary's own iteration order, and comparisons with a list of several
    // keys depend on it.
    std::vector<std::string> keys(UnitInfo* info) const {
        std::vector<std::string> out;
        for (const auto& [key, holder] : info->unit_effects_dict) out.push_back(key);
        return out;
    }
    // Looks for a whole line; a line that merely contains the text does not count.
    bool logged(const std::string& line) const {
        return std::find(world.log.begin(), world.log.end(), line) != world.log.end();
    }
    UnitWorld world;
};

TEST_F(EffectFixture, ApplyingAKeyAgainStacksOrQueues) {
    struct Case {
        const char* what;
        // Builds a new instance on each call, since applying a key again means adding another
        // object with the same key.
        std::shared_ptr<Effect> (*make)();
        int stacks;
        // Instances waiting behind the current one. Three timed buffs leave 2 here, because the
        // running one is not in the queue; stacking effects leave 0, as later instances are merged
        // into the first.
        size_t queued;
        // Signals expected for the three adds: one per buff added, whether it stacks or queues,
        // and none for a debuff or the heat target.
        int boons;
        int popups;
    };
    const Case cases[] = {
        {"a stacking debuff",
         [] {
             return std::shared_ptr<Effect>(
                 std::make_shared<DebuffEffect>(DebuffType::OPEN, nullptr, Effect::ENDLESS));
         },
         3, 0, 0, 3},
        {"a stacking buff",
         [] {
             return std::shared_ptr<Effect>(
                 std::make_shared<BuffEffect>(BuffType::AMPED, nullptr, Effect::ENDLESS));
         },
         3, 0, 3, 3},
        {"a timed buff",
         [] { return std::shared_ptr<Effect>(std::make_shared<BuffEffect>(BuffType::QUICK, nullptr, 2.0)); },
         0, 2, 3, 3},
        {"the heat target", [] { return std::shared_ptr<Effect>(std::make_shared<HeatTargetEffect>()); }, 0,
         2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitInfo* info = spawn(c.what);
        std::vector<std::string> added;
        std::vector<int> stack_counts;
        int boons = 0;
        info->effect_added.connect([&](const std::string& key) { added.push_back(key); });
        info->boon_added.connect([&] { ++boons; });
        // The cases share one world, so popups of earlier units are still there and only the
        // difference counts.
        const size_t popups_before = world.shown<EffectPopup>().size();

        auto first = c.make();
        const std::string key = first->get_unique_key();
        // Listening to the first instance alone is enough: the later ones raise its count instead
        // of keeping their own.
        first->stack_count_changed.connect([&](int n) { stack_counts.push_back(n); });
        info->add_effect(first);
        info->add_effect(c.make());
        info->add_effect(c.make());

        EXPECT_EQ(keys(info), std::vector<std::string>{key});
        EXPECT_EQ(added, std::vector<std::string>{key});
        UnitEffect* holder = info->get_unit_effect(key);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->current_effect, first);
        EXPECT_EQ(holder->activated_effect, first);
        EXPECT_EQ(holder->effects.size(), c.queued);
        EXPECT_EQ(first->stack_count, c.stacks);
        if (c.stacks > 0) {
            EXPECT_EQ(stack_counts, (std::vector<int>{1, 2, 3}));
            EXPECT_TRUE(logged(std::string(c.what) + " gained stack (3) of " + first->get_effect_name()));
        }
        EXPECT_EQ(boons, c.boons);
        // Every add of the key refreshes the one popup it made.
        EXPECT_EQ(world.shown<EffectPopup>().size() - popups_before, c.popups > 0 ? 1u : 0u);
        EXPECT_EQ(world.feedback->slots_of(info->get_unit_root())->active_effect_popups.count(key),
                  c.popups > 0 ? 1u : 0u);
        EXPECT_TRUE(logged(info->get_name() + " effect added [color='blue']" + first->get_effect_name() +
                           "[/color]"));
    }
}

TEST_F(EffectFixture, ARepeatedTimedBuffLengthensTheKeyAndActsOnce) {
    // A Quick of 3 s on a unit that has one with 2 s left.
    UnitInfo* info = spawn();
    Probe first_probe, second_probe;
    info->add_effect(std::make_shared<ProbeBuff>(first_probe, BuffType::QUICK, 3.0));
    clock(info, 1.0);
    info->add_effect(std::make_shared<ProbeBuff>(second_probe, BuffType::QUICK, 3.0));
    const std::string key = EffectGlob::get_buff_key(BuffType::QUICK);
    // One second has passed, so the first has 2 s left and the second's 3 s are added: 5 in total.
    EXPECT_DOUBLE_EQ(info->get_unit_effect(key)->get_total_duration(), 5.0);

    // The first uses up its 2 s and the remaining 0.5 s come off the second, leaving 2.5. The
    // slice of 2.4 then leaves 0.1, and the slice of 0.2 ends the key.
    clock(info, 2.5);
    ASSERT_TRUE(info->has_effect(key));
    EXPECT_DOUBLE_EQ(info->get_unit_effect(key)->get_total_duration(), 2.5);
    clock(info, 2.4);
    EXPECT_TRUE(info->has_effect(key));
    clock(info, 0.2);
    EXPECT_FALSE(info->has_effect(key));
    // Only the first instance's activation and end hook ran.
    EXPECT_EQ(first_probe.activated, 1);
    EXPECT_EQ(first_probe.ended, 1);
    EXPECT_EQ(second_probe.activated, 0);
    EXPECT_EQ(second_probe.ended, 0);
    EXPECT_TRUE(logged(info->get_name() + " effect ended Quick"));
}

TEST_F(EffectFixture, TheOvershootOfOneQueuedEffectIsSpentByTheNext) {
    struct Case {
        double first;
        double slice;
        double next_left;
    };
    // In the first case 0.5 s run over a 0.2 s effect, and the 0.3 left over shorten the next from
    // 2.0 to 1.7. In the second the slice matches exactly: the effect still ends, with an
    // overshoot of 0. In the third 1.75 run over and leave 0.25.
    for (const Case& c : {Case{0.2, 0.5, 2.0 - 0.3}, Case{1.0, 1.0, 2.0}, Case{0.5, 2.25, 0.25}}) {
        SCOPED_TRACE(c.slice);
        UnitInfo* info = spawn("Q" + std::to_string(c.slice));
        auto first = std::make_shared<BuffEffect>(BuffType::WIRED, nullptr, c.first);
        auto second = std::make_shared<BuffEffect>(BuffType::WIRED, nullptr, 2.0);
        std::vector<double> overshoot;
        first->duration_ended.connect([&](double extra) { overshoot.push_back(extra); });
        info->add_effect(first);
        info->add_effect(second);
        clock(info, c.slice);
        UnitEffect* holder = info->get_unit_effect(EffectGlob::get_buff_key(BuffType::WIRED));
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->current_effect, second);
        // The holder's two pointers part here: the current effect moves along the queue, while the
        // activated one stays the instance whose hooks act for the whole key.
        EXPECT_EQ(holder->activated_effect, first);
        EXPECT_NEAR(second->duration, c.next_left, 1e-12);
        ASSERT_EQ(overshoot.size(), 1u);
        EXPECT_NEAR(overshoot[0], c.slice - c.first, 1e-12);
        EXPECT_TRUE(first->is_ended);
    }
}

// One slice may run through several queued effects; each takes the overshoot of the one before.
TEST_F(EffectFixture, ALongSliceRunsThroughSeveralQueuedEffects) {
    struct Case {
        double slice;
        bool key_left;
        double left;  // on the last queued effect
    };
    // The four durations below add up to 2.6. A slice of 1.0 uses 0.6 on the first three and 0.4
    // of the last, leaving 1.6; slices of 2.7 and 9.0 outlast them all and remove the key.
    for (const Case& c : {Case{1.0, true, 1.6}, Case{2.7, false, 0.0}, Case{9.0, false, 0.0}}) {
        SCOPED_TRACE(c.slice);
        UnitInfo* info = spawn("S" + std::to_string(c.slice));
        Probe probe;
        std::vector<std::shared_ptr<Effect>> queued;
        for (double d : {0.1, 0.2, 0.3, 2.0}) {
            queued.push_back(std::make_shared<ProbeBuff>(probe, BuffType::WIRED, d));
            info->add_effect(queued.back());
        }
        int removed = 0;
        info->effect_removed.connect([&](const std::string&) { ++removed; });
        clock(info, c.slice);
        const std::string key = EffectGlob::get_buff_key(BuffType::WIRED);
        EXPECT_EQ(info->has_effect(key), c.key_left);
        EXPECT_EQ(removed, c.key_left ? 0 : 1);
        // All four instances share the probe, so a count of 1 means the key was activated once and
        // not once per instance.
        EXPECT_EQ(probe.activated, 1);
        EXPECT_EQ(probe.ended, c.key_left ? 0 : 1);
        if (c.key_left) {
            EXPECT_EQ(info->get_unit_effect(key)->current_effect, queued.back());
            EXPECT_NEAR(queued.back()->duration, c.left, 1e-12);
        }
        for (size_t i = 0; i + 1 < queued.size(); ++i) EXPECT_TRUE(queued[i]->is_ended) << i;
    }
}

TEST_F(EffectFixture, EndlessAndStackingEffectsIgnoreTime) {
    UnitInfo* info = spawn();
    // The duration of 1.0 is dropped, as TOUGH is an endless kind; otherwise the thousand seconds
    // below would end it.
    info->add_effect(EffectGlob::get().create_buff_effect(nullptr, BuffType::TOUGH, 1.0));
    info->add_effect(std::make_shared<HeatTargetEffect>());
    clock(info, 1000.0);
    EXPECT_EQ(keys(info), (std::vector<std::string>{"0|0|", "3|"}));
}

TEST_F(EffectFixture, PeriodicEffectsActOnTheUnitsClock) {
    UnitInfo* info = spawn();
    Probe probe;
    auto toxin = std::make_shared<PeriodicDebuff>(probe, 3.0, 1.0);
    info->add_effect(toxin);
    // Five slices make 2.5 s, so the period of 1 s has come round twice.
    for (int i = 0; i < 5; ++i) clock(info, 0.5);
    EXPECT_EQ(probe.ticks, 2);
    // This slice reaches 3.0 s, where the third tick and the end of the duration coincide; the
    // tick has to come through before the key goes.
    clock(info, 0.5);
    EXPECT_EQ(probe.ticks, 3);
    EXPECT_FALSE(info->has_effect(EffectGlob::get_debuff_key(DebuffType::TOXIN)));
    // Ended, it hears the clock no more.
    clock(info, 5.0);
    EXPECT_EQ(probe.ticks, 3);
}

TEST_F(EffectFixture, AFreedSourceReadsAsNoneAndIsLoggedOnce) {
    UnitInfo* info = spawn();
    Probe probe;
    auto chief = std::make_unique<eng::Node>("Chief");
    auto toxin = std::make_shared<PeriodicDebuff>(probe, 10.0, 1.0, chief.get());
    info->add_effect(toxin);
    clock(info, 1.0);
    EXPECT_TRUE(toxin->seen_source);
    // Frees the source while the effect still refers to it. Two more ticks follow, so that a
    // message logged on every lookup would show up twice.
    chief.reset();
    clock(info, 1.0);
    clock(info, 1.0);
    EXPECT_FALSE(toxin->seen_source);
    EXPECT_EQ(std::count(world.log.begin(), world.log.end(), "effect Toxin: source freed (was Node)"), 1);
}

TEST_F(EffectFixture, StackingEffectsEndAtTheNextCastExit) {
    UnitInfo* info = spawn();
    Probe probe;
    const std::string key = EffectGlob::get_buff_key(BuffType::HEART);
    info->add_effect(std::make_shared<ProbeBuff>(probe, BuffType::HEART, Effect::ENDLESS));
    info->add_effect(std::make_shared<ProbeBuff>(probe, BuffType::HEART, Effect::ENDLESS));
    EXPECT_EQ(probe.activated, 1);
    EXPECT_EQ(probe.stacks_added, 2);
    // Entering a cast leaves the pile alone, so its stacks last through that cast; the exit is
    // what clears them.
    info->emit_casting_entered();
    EXPECT_TRUE(info->has_effect(key));
    info->emit_casting_exited();
    EXPECT_FALSE(info->has_effect(key));
    EXPECT_EQ(probe.stacks_cleared, 2);
    EXPECT_TRUE(logged("Bandito lost 2 stack(s) of Heart"));
    // A later application makes a new holder and activates anew; the old one heard its last cast.
    info->add_effect(std::make_shared<ProbeBuff>(probe, BuffType::HEART, Effect::ENDLESS));
    EXPECT_EQ(probe.activated, 2);
    EXPECT_EQ(info->get_unit_effect(key)->activated_effect->stack_count, 1);
    info->emit_casting_exited();
    EXPECT_FALSE(info->has_effect(key));
    EXPECT_EQ(probe.ended, 2);
}

TEST_F(EffectFixture, ASpentPileEndsAtTheEndOfTheFrame) {
    UnitInfo* info = spawn();
    auto open = std::make_shared<SpendingDebuff>();
    const std::string key = open->get_unique_key();
    info->add_effect(open);
    for (int i = 0; i < 4; ++i) info->add_effect(std::make_shared<SpendingDebuff>());
    ASSERT_EQ(open->stack_count, 5);
    EXPECT_EQ(info->get_debuff_stack_count(DebuffType::OPEN), 5);
    EXPECT_TRUE(info->is_open());
    // Five stacks are tier 1, which consumes 4 and leaves 1. The frame stepped next shows that a
    // pile with something left is not ended.
    open->spend(EffectGlob::get_cascade_consume(open->stack_count));
    EXPECT_EQ(open->stack_count, 1);
    world.tree.step(1.0 / 60);
    EXPECT_TRUE(info->has_effect(key));

    std::vector<std::string> removed;
    info->effect_removed.connect([&](const std::string& k) { removed.push_back(k); });
    // Spending the last stack marks the effect as ended at once, but the holder leaves the
    // dictionary only when the frame is stepped.
    open->spend(1);
    EXPECT_TRUE(open->is_ended);
    EXPECT_TRUE(info->has_effect(key)) << "the key stays for the rest of the frame";
    world.tree.step(1.0 / 60);
    EXPECT_FALSE(info->has_effect(key));
    EXPECT_FALSE(info->is_open());
    EXPECT_EQ(removed, std::vector<std::string>{key});
}

// The pile is spent first; the cast that exits later in the frame neither ends it early nor twice.
TEST_F(EffectFixture, ASpentPileStillEndsOnceAtTheEndOfTheFrameWhenACastExitComesFirst) {
    UnitInfo* info = spawn();
    auto open = std::make_shared<SpendingDebuff>();
    const std::string key = open->get_unique_key();
    info->add_effect(open);
    info->add_effect(std::make_shared<SpendingDebuff>());
    ASSERT_EQ(open->stack_count, 2);
    std::vector<std::string> removed;
    info->effect_removed.connect([&](const std::string& k) { removed.push_back(k); });
    int ends = 0;
    open->duration_ended.connect([&](double) { ++ends; });

    // Empties the pile, which puts its end off to the frame's close. The cast exit that follows is
    // itself a reason to end stacks, so the two must not both take effect.
    open->spend(2);
    info->emit_casting_entered();
    info->emit_casting_exited();
    EXPECT_TRUE(info->has_effect(key)) << "the key stays for the rest of the frame";
    EXPECT_EQ(ends, 0);
    world.tree.step(1.0 / 60);
    EXPECT_FALSE(info->has_effect(key));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(removed, std::vector<std::string>{key});
    // A second frame would expose an end that had been scheduled twice.
    world.tree.step(1.0 / 60);
    EXPECT_EQ(ends, 1);
}

TEST_F(EffectFixture, ADeferredEndAfterClearingDoesNothing) {
    UnitInfo* info = spawn();
    auto open = std::make_shared<SpendingDebuff>();
    info->add_effect(open);
    // The end is now pending for this frame. Clearing removes the key straight away, and the same
    // key is then added anew, so the pending end arrives while a different holder sits under it.
    open->spend(1);
    info->clear_battle_effects();
    EXPECT_TRUE(info->unit_effects_dict.empty());
    info->add_effect(std::make_shared<SpendingDebuff>());
    world.tree.step(1.0 / 60);
    // The new holder of the key is not ended by the old effect's late signal.
    EXPECT_TRUE(info->is_open());
}

TEST_F(EffectFixture, ClearingEndsEveryKeyInTheOrderTheyCame) {
    UnitInfo* info = spawn();
    Probe quick, heart;
    info->add_effect(std::make_shared<ProbeBuff>(quick, BuffType::QUICK, 5.0));
    info->add_effect(std::make_shared<ProbeBuff>(quick, BuffType::QUICK, 5.0));
    info->add_effect(EffectGlob::get().create_debuff_effect(nullptr, DebuffType::OPEN, 0.0));
    info->add_effect(std::make_shared<ProbeBuff>(heart, BuffType::HEART, Effect::ENDLESS));
    std::vector<std::string> removed;
    info->effect_removed.connect([&](const std::string& k) { removed.push_back(k); });
    // Drops the lines from adding the effects, so that the log starts with the first removal.
    world.log.clear();
    info->clear_battle_effects();
    // Order of arrival and not key order, or 1|2| would come last. The two queued Quicks share a
    // key and are removed as one, with a single end hook.
    EXPECT_EQ(removed, (std::vector<std::string>{"0|1|", "1|2|", "0|3|"}));
    EXPECT_TRUE(info->unit_effects_dict.empty());
    EXPECT_EQ(quick.ended, 1);
    EXPECT_EQ(heart.stacks_cleared, 1);
    // The two adjacent literals join into "BanditoInfo effect ended Quick", which is the name of
    // the info node; the lines about stacks use the unit's name "Bandito" instead.
    const std::vector<std::string> expected_start{"removing effect 0|1|",
                                                  "Bandito"
                                                  "Info effect ended Quick",
                                                  "removing effect 1|2|"};
    ASSERT_GE(world.log.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(world.log.begin(), world.log.begin() + 3), expected_start);
}

TEST_F(EffectFixture, ADeathTakesBackEveryStackBeforeDied) {
    UnitInfo* info = spawn();
    std::vector<std::string> trail;
    Probe heart;
    heart.trail = &trail;
    info->add_effect(std::make_shared<ProbeBuff>(heart, BuffType::HEART, Effect::ENDLESS));
    info->add_effect(std::make_shared<ProbeBuff>(heart, BuffType::HEART, Effect::ENDLESS));
    // Brings in the staggered key after the Heart pile, so the death has two keys to take back, in
    // that order.
    info->deal_stagger(10.0);
    info->effect_removed.connect([&](const std::string& k) { trail.push_back("removed " + k); });
    info->unstaggered.connect([&] { trail.push_back("unstaggered"); });
    info->died.connect([&] { trail.push_back("died"); });
    info->apply_damage_packet(DamagePacket(nullptr, 500, DamagePacket::DamageType::DIRECT));
    // For each key its own clean-up comes before the removal signal, and died is last, so whoever
    // listens to it finds a unit with no effects left.
    EXPECT_EQ(trail, (std::vector<std::string>{"stacks cleared", "removed 0|3|", "unstaggered", "removed 2|",
                                               "died"}));
    EXPECT_EQ(heart.stacks_cleared, 2);
    EXPECT_FALSE(info->is_staggered);
    // The dead take no effects: no log line, no signal.
    world.log.clear();
    int added = 0;
    info->effect_added.connect([&](const std::string&) { ++added; });
    info->add_effect(EffectGlob::get().create_buff_effect(nullptr, BuffType::QUICK, 1.0));
    EXPECT_TRUE(info->unit_effects_dict.empty());
    EXPECT_TRUE(world.log.empty());
    EXPECT_EQ(added, 0);
}

TEST_F(EffectFixture, RemovingAKeyRunsItsEndOnce) {
    UnitInfo* info = spawn();
    Probe probe;
    info->add_effect(std::make_shared<ProbeBuff>(probe, BuffType::LUCID, 3.0));
    info->add_effect(std::make_shared<ProbeBuff>(probe, BuffType::LUCID, 3.0));
    info->remove_effect_by_key(EffectGlob::get_buff_key(BuffType::LUCID));
    // Removing a key that is already gone, or one that never existed as below, does nothing: no
    // second end hook runs.
    info->remove_effect_by_key(EffectGlob::get_buff_key(BuffType::LUCID));
    info->remove_effect_by_key("9|");
    EXPECT_TRUE(info->unit_effects_dict.empty());
    EXPECT_EQ(probe.ended, 1);
    clock(info, 10.0);
    EXPECT_EQ(probe.ended, 1);
}

TEST_F(EffectFixture, TheHeatTargetOutlinesTheSkeletonInItsColour) {
    UnitInfo* info = spawn();
    UnitSkeleton* skeleton = info->get_unit_root()->get_skeleton();
    // Set before the effect is added, because the outline's tint is expected to match the colour
    // the skeleton has at that moment.
    skeleton->current_color = eng::Color{0.55, 0.9, 1.0, 1.0};
    auto heat = std::make_shared<HeatTargetEffect>();
    info->add_effect(heat);
    EXPECT_EQ(skeleton->normal_material, heat->material);
    EXPECT_EQ(heat->material->get_tint(), skeleton->current_color);
    ASSERT_NE(heat->material->get_shader(), nullptr) << "a real shader material";
    EXPECT_EQ(heat->material->get_shader()->get_name(), "main/effect/heat_target/burning_outline");

    heat->set_outline_enabled(false, info->get_unit_root());
    EXPECT_EQ(skeleton->normal_material, nullptr);
    heat->set_outline_enabled(true, info->get_unit_root());
    EXPECT_EQ(skeleton->normal_material, heat->material);

    // Another material installed since is left in place when the key ends.
    auto other = std::make_shared<HeatTargetMaterial>();
    // Stands for some other code taking over the slot. When the key ends, the effect may clear
    // only a material that is its own.
    skeleton->normal_material = other;
    info->remove_effect_by_key("3|");
    EXPECT_EQ(skeleton->normal_material, other);

    // The new effect replaces the other material and clears its own when it ends. The slot is then
    // empty: what was there before is not put back.
    info->add_effect(std::make_shared<HeatTargetEffect>());
    info->remove_effect_by_key("3|");
    EXPECT_EQ(skeleton->normal_material, nullptr);
}

TEST_F(EffectFixture, TheStaggeredKeyShowsNoPopupAndGivesNoBoon) {
    UnitInfo* info = spawn();
    int boons = 0;
    info->boon_added.connect([&] { ++boons; });
    info->deal_stagger(100.0);
    EXPECT_EQ(keys(info), std::vector<std::string>{EffectGlob::StaggerKey});
    EXPECT_TRUE(world.shown<EffectPopup>().empty());
    // A unit for which no feedback was shown may have no slots at all, so null is as good a result
    // as an empty popup list.
    const UnitFeedbackView::Slots* slots = world.feedback->slots_of(info->get_unit_root());
    EXPECT_TRUE(!slots || slots->active_effect_popups.empty());
    EXPECT_EQ(boons, 0);
    EXPECT_DOUBLE_EQ(info->get_unit_effect("2|")->get_total_duration(), UnitInfo::BaseStaggerTime);
}

TEST_F(EffectFixture, TheSurgeAidAmpsTheFirstLoadoutHero) {
    {
        eng::LogCapture capture;
        EffectGlob::get().DEBUG_add_5_surge(
            PartyGlob::get().get_active_loadout_hero_roots());  // no party: nothing to amp
    }
    UnitInfo* first = spawn("First");
    UnitInfo* second = spawn("Second");
    auto* party = static_cast<PartySystem*>(world.main->add_child(std::make_unique<PartySystem>()));
    party->set_name(PartySystem::NodeName);
    // Maps loadout positions to unit roots. Only the hero at position 1 is to receive the buff;
    // the second is there to show it is not given to everyone.
    party->active_loadout_map = {{1, first->get_unit_root()}, {2, second->get_unit_root()}};
    EffectGlob::get().DEBUG_add_5_surge(PartyGlob::get().get_active_loadout_hero_roots());
    const std::string amped = EffectGlob::get_buff_key(BuffType::AMPED);
    UnitEffect* holder = first->get_unit_effect(amped);
    ASSERT_NE(holder, nullptr);
    // The call adds a single stack of Amped without a source, and as a stacking kind it is
    // endless.
    EXPECT_EQ(holder->activated_effect->stack_count, 1);
    EXPECT_EQ(holder->activated_effect->source.get(), nullptr);
    EXPECT_EQ(holder->activated_effect->duration, Effect::ENDLESS);
    EXPECT_FALSE(second->has_effect(amped));
}

}  // namespace
}  // namespace quib
