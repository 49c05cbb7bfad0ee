// Naps, task props and their claims, and sparring at a fight station.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "ai/tasks/a_unit/check_nap_readiness.h"
#include "ai/tasks/a_unit/claim_task_prop.h"
#include "ai/tasks/a_unit/find_task_prop.h"
#include "ai/tasks/a_unit/perform_nap.h"
#include "ai/tasks/a_unit/perform_task.h"
#include "ai/tasks/tasks_glob.h"
#include "engine/ai/bt_loader.h"
#include "engine/ai/bt_task_registry.h"
#include "main/battle/battle_glob.h"
#include "main/props/fight_station.h"
#include "main/props/task_prop.h"
#include "main/unit/skeleton/emote_bubble/emote_bubble.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/zone/unit_behavior/unit_map_hsm.h"
#include "tests/zone/field_world.h"

namespace quib::test {
namespace {

using eng::BtStatus;
using eng::Vector2;

// Seconds on the scene tree's own clock. The blackboard deadlines in these tests, such as
// startup_unlock_at, are built from or compared with this value, so they must stay on the same
// clock rather than wall time.
double now_s(const FieldWorld& yard) {
    return static_cast<double>(yard.world.tree.get_ticks_msec()) / 1000.0;
}

// Collects the open bubbles among the tracker's children. Other child nodes fail the cast and drop
// out, and a bubble that is already closing is skipped, so an old bubble fading out beside its
// replacement does not count as a second one.
std::vector<EmoteBubble*> bubbles(const UnitRoot* unit) {
    std::vector<EmoteBubble*> out;
    for (eng::Node* n : unit->get_map_space_tracker()->get_children())
        if (auto* b = dynamic_cast<EmoteBubble*>(n); b && !b->_closing) out.push_back(b);
    return out;
}

// Runs in three stages: the readiness check alone, then one whole nap ticked to its end, then the
// readiness check again with the cooldown that nap wrote.
TEST(Naps, OnlyALazyUnitThreeLegsIntoAStrollNapsAndThenNotForAMinute) {
    struct Case {
        const char* name;
        double laziness;
        int legs;
        bool ready;
    };
    // Laziness must lie strictly above 0.55, while the leg count only has to reach 3: 0.55 is
    // refused and 0.56 accepted, 2 legs are too few and 4 still count.
    const Case cases[] = {{"at the threshold", 0.55, 3, false},
                          {"just lazy enough", 0.56, 3, true},
                          {"two legs only", 0.9, 2, false},
                          {"past the chain", 0.9, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Solo<CheckNapReadiness> check;
        check.vars().set("wander_laziness", c.laziness);
        check.vars().set("wander_legs_since_rest", c.legs);
        EXPECT_EQ(check.tick() == BtStatus::SUCCESS, c.ready);
    }
    // Only the leg count is set here. A missing wander_laziness must fail the check and not pass
    // by some default.
    Solo<CheckNapReadiness> unrolled;
    unrolled.vars().set("wander_legs_since_rest", 3);
    EXPECT_EQ(unrolled.tick(), BtStatus::FAILURE) << "traits never rolled: no nap";

    FieldWorld yard;
    UnitRoot* napper = yard.npc({0, 0});
    Solo<PerformNap> nap(napper);
    nap.vars().set("wander_legs_since_rest", 3);
    ASSERT_EQ(nap.tick(), BtStatus::RUNNING);
    // The first tick has already used up one frame of the nap, so that frame is added back to get
    // the full length. For the same reason slept below starts at one frame and not at zero.
    const double length = nap.task().nap_left() + FieldFrame;
    EXPECT_GE(length, PerformNap::_MIN_DURATION);
    EXPECT_LE(length, PerformNap::_MAX_DURATION + FieldFrame);
    EmoteBubble* first = nap.task().bubble();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, EmoteBubble::Kind::ZZZ);
    EXPECT_EQ(first->duration, 0.0) << "stays until closed";
    double slept = FieldFrame;
    int renewals = 0;
    // Renewals are counted by comparing bubble pointers: when the task holds a different bubble
    // than on the tick before, the old one was replaced. Starting from the first bubble keeps that
    // one out of the count.
    EmoteBubble* shown = first;
    const Vector2 at = napper->get_global_position();
    // Each pass ticks the nap and then the world, so bubbles and clock advance together. The tick
    // that ends the nap leaves the loop before the step, so the cooldown checked below is measured
    // from the very moment of waking.
    while (nap.tick() == BtStatus::RUNNING) {
        yard.step();
        slept += FieldFrame;
        if (nap.task().bubble() != shown) {
            ++renewals;
            shown = nap.task().bubble();
        }
        ASSERT_LE(bubbles(napper).size(), 1u) << "one sleeping bubble at a time";
    }
    // Two frames of slack cover the rounding of a random length to whole frames.
    EXPECT_NEAR(slept, length, 2 * FieldFrame);
    // A renewal falls due after each full respawn interval, but not at the instant the nap ends.
    // The 1e-9 handles that edge: a length of exactly two intervals gives one renewal, where plain
    // division would give two.
    EXPECT_EQ(renewals, static_cast<int>((length - 1e-9) / PerformNap::_ZZZ_RESPAWN));
    EXPECT_EQ(napper->get_global_position(), at) << "a nap stays on the spot";
    EXPECT_TRUE(bubbles(napper).empty()) << "no bubble after the nap";
    // The leg count goes back to 0, so the unit must stroll three more legs before it qualifies
    // again, even once the cooldown is over.
    EXPECT_EQ(nap.vars().get("wander_legs_since_rest"), eng::Variant(0));
    EXPECT_NEAR(nap.vars().get("nap_cooldown_until").as_float(), now_s(yard) + 60.0, 0.05);

    Solo<CheckNapReadiness> again;
    again.vars().set("wander_laziness", 0.9);
    again.vars().set("wander_legs_since_rest", 3);
    // Each Solo has its own blackboard, so the deadline is carried over by hand. Laziness and legs
    // both qualify here, which leaves the cooldown as the only reason for the refusal.
    again.vars().set("nap_cooldown_until", nap.vars().get("nap_cooldown_until"));
    EXPECT_EQ(again.tick(), BtStatus::FAILURE) << "a minute's rest between naps";
    yard.run_for(60.1);
    EXPECT_EQ(again.tick(), BtStatus::SUCCESS);
}

// Each refusal is set up so that just one rule can cause it: tags, a repeated claim, capacity,
// cooldown or distance.
TEST(TaskProps, ClaimsRespectTagsCapacityCooldownAndRange) {
    FieldWorld yard;
    UnitRoot* a = yard.npc({0, 0});
    UnitRoot* b = yard.npc({10, 0});
    UnitRoot* c = yard.npc({20, 0});
    auto* untagged = yard.map->create_child<TaskProp>();
    EXPECT_FALSE(untagged->matches_tags({eng::StringName("work")})) << "no tags match nothing";

    auto* bench = yard.map->create_child<TaskProp>();
    bench->task_tags = {eng::StringName("work")};
    // Two slots make it possible to tell a full prop from one that is cooling down, since one
    // claimant can leave while the other stays.
    bench->capacity = 2;
    bench->post_cooldown = 1.0;
    EXPECT_TRUE(bench->try_claim(a));
    EXPECT_FALSE(bench->try_claim(a)) << "a claimant is refused a second claim";
    EXPECT_TRUE(bench->try_claim(b));
    EXPECT_FALSE(bench->try_claim(c)) << "full";
    // With a gone and b still there, one of the two slots is free. The next refusal of c therefore
    // comes from the 1 s cooldown and not from capacity, and it applies although the prop is still
    // in use.
    bench->release(a);
    EXPECT_FALSE(bench->try_claim(c)) << "cooling down after the release";
    yard.run_for(1.05);
    EXPECT_TRUE(bench->try_claim(c));

    // The range limit is inclusive: 301 px away is too far for a range of 300, exactly 300 px is
    // still offered.
    auto* far = yard.map->create_child<TaskProp>();
    far->task_tags = {eng::StringName("work")};
    far->max_assignment_range = 300.0;
    // The crowd nudges the prisoners apart: measured from where a stands.
    far->set_position(a->get_global_position() + Vector2(301, 0));
    EXPECT_FALSE(far->is_available_for(a));
    far->set_position(a->get_global_position() + Vector2(300, 0));
    EXPECT_TRUE(far->is_available_for(a));
}

TEST(TaskProps, TheMapOffersTheBestPropAndFindingWaitsOutTheStartUpLock) {
    FieldWorld yard;
    UnitRoot* worker = yard.npc({0, 0}, "general", {"work"});
    // Puts a prop under the map and also enters it in the map's task_props list. These are two
    // separate steps, and the prop is fully set up before it is listed.
    auto prop_at = [&](Vector2 at, int priority, const char* tag) {
        auto* p = yard.map->create_child<TaskProp>();
        p->task_tags = {eng::StringName(tag)};
        p->priority = priority;
        p->set_position(at);
        yard.map->task_props.emplace_back(p);
        return p;
    };
    // Four props settle the ranking. Priority beats nearness, so the one at 200 px wins over the
    // one at 50 px; nearness breaks the tie with the one at 300 px; and a wrong tag rules out the
    // prop at 10 px despite its priority of 5.
    prop_at({50, 0}, 0, "work");
    TaskProp* near_high = prop_at({200, 0}, 1, "work");
    prop_at({300, 0}, 1, "work");
    prop_at({10, 0}, 5, "eat");
    EXPECT_EQ(yard.map->find_available_task_prop(worker, {eng::StringName("work")}), near_high);

    Solo<FindTaskProp> find(worker);
    find.vars().set("task_tags", eng::Array{eng::StringName("work")});
    // The lock is a point in time on the tree's clock, 3 s ahead. Setting it to 0.0 afterwards
    // puts it in the past, which opens the search without running the world.
    find.vars().set("startup_unlock_at", now_s(yard) + 3.0);
    EXPECT_EQ(find.tick(), BtStatus::FAILURE) << "locked at start-up";
    find.vars().set("startup_unlock_at", 0.0);
    EXPECT_EQ(find.tick(), BtStatus::SUCCESS);
    EXPECT_EQ(find.vars().get_object("task_prop"), near_high);
    EXPECT_EQ(find.vars().get("task_interact_pos"), eng::Variant(Vector2(200, 0)));
    // The blackboard still holds the prop found a moment ago. The search has to fail all the same,
    // so an earlier find does not stand in for a new one.
    find.vars().set("task_tags", eng::Array{});
    EXPECT_EQ(find.tick(), BtStatus::FAILURE) << "no tags, no work";
}

// The selector runs the working sequence first: claim, walk, turn, work. If a step fails, it falls
// through to release_task_prop, so a claim made before the failure is given back. When
// perform_task succeeds the second branch is not reached, and the claim has to be gone by then
// through the prop's completion.
constexpr const char* WorkTree = R"({"format": "quib_behavior_tree", "version": 1, "root": {
    "task": "selector", "children": [
      {"task": "sequence", "children": [{"task": "claim_task_prop"},
        {"task": "move_to_point", "params": {"move_to_var": "task_interact_pos"}},
        {"task": "face_task_prop"}, {"task": "perform_task"}]},
      {"task": "release_task_prop"}]}})";

// Builds the tree for one unit and one prop. The tasks are registered before parsing because the
// tree names them by string. The two blackboard entries replace a search for a prop, and the
// interaction point is read once here, so the prop must already stand in its place.
std::unique_ptr<eng::BehaviorTree> work_tree(UnitRoot* unit, TaskProp* prop) {
    TasksGlob::register_field_tasks(eng::BtTaskRegistry::global());
    auto tree = eng::parse_behavior_tree(WorkTree, "work");
    tree->set_agent(unit);
    tree->blackboard().set_object("task_prop", prop);
    tree->blackboard().set("task_interact_pos", prop->get_interact_position());
    return tree;
}

// Two workers share one bench, so that finishing one can be told apart from interrupting the
// other.
TEST(TaskProps, WorkingEndsOnCompletionOrInterruptAndAlwaysGivesTheClaimBack) {
    FieldWorld yard;
    UnitRoot* a = yard.npc({0, 0});
    UnitRoot* b = yard.npc({0, 40});
    auto* bench = yard.map->create_child<TaskProp>();
    bench->task_tags = {eng::StringName("work")};
    bench->capacity = 2;
    bench->facing = UnitFacing::UP;
    bench->set_position({100, 0});
    auto ta = work_tree(a, bench);
    auto tb = work_tree(b, bench);
    int started = 0;
    bench->task_started.connect([&started](TaskProp*, UnitRoot*) { ++started; });
    // Both trees are ticked before each world step until both have started. The bound of 600
    // frames turns a unit that never arrives into a failed assertion instead of an endless loop.
    for (int i = 0; i < 600 && started < 2; ++i) {
        ta->tick(FieldFrame);
        tb->tick(FieldFrame);
        yard.step();
    }
    ASSERT_EQ(started, 2) << "both walked up and arrived";
    EXPECT_EQ(a->get_skeleton()->current_facing, UnitFacing::UP) << "turned the way the prop asks";
    // Completion comes from the prop's side, and a's tree learns of it on its next tick. It is
    // tied to one unit: b holds the same prop and keeps running.
    bench->complete(a);
    EXPECT_EQ(ta->tick(FieldFrame), BtStatus::SUCCESS);
    EXPECT_EQ(tb->tick(FieldFrame), BtStatus::RUNNING) << "another's completion leaves b working";
    EXPECT_FALSE(bench->is_claimed_by(a));

    int interrupts = 0;
    bench->interrupt_requested.connect([&interrupts] { ++interrupts; });
    // Disabling twice must ask for one interrupt only, as the second call changes nothing. The
    // tree of b then fails on its next tick, which sends it through the releasing branch.
    bench->set_is_enabled(false);
    bench->set_is_enabled(false);
    EXPECT_EQ(interrupts, 1);
    EXPECT_EQ(tb->tick(FieldFrame), BtStatus::FAILURE);
    EXPECT_FALSE(bench->is_claimed_by(b)) << "released on the way out";
}

TEST(TaskProps, AClaimIsGivenBackOnAbortBattleStartAndDeath) {
    FieldWorld yard;
    auto* far_bench = yard.map->create_child<TaskProp>();
    far_bench->task_tags = {eng::StringName("work")};
    // 1500 px is too far to walk in a few frames, so the unit is sure to hold its claim while
    // still on the way.
    far_bench->set_position({1500, 0});
    yard.map->task_props.emplace_back(far_bench);
    int released = 0;
    far_bench->task_released.connect([&released](TaskProp*, UnitRoot*) { ++released; });

    // Abort: the walk to the prop fails (no body to walk with) after the claim.
    UnitRoot* walker = yard.npc({0, 0});
    auto tree = work_tree(walker, far_bench);
    tree->blackboard().set("task_interact_pos", Vector2(1500, 0));
    // One tick is enough to claim and to start walking, because the sequence goes straight on to
    // the next step when the claim succeeds.
    tree->tick(FieldFrame);
    ASSERT_TRUE(far_bench->is_claimed_by(walker));
    walker->get_unit_body()->queue_free();
    // queue_free takes effect later, so a few frames pass for the walk to notice the missing body.
    // The abort after the loop covers the other outcome, a tree still running; either way the
    // claim must be gone.
    for (int i = 0; i < 5 && tree->is_running(); ++i) {
        yard.step();
        tree->tick(FieldFrame);
    }
    tree->abort();
    EXPECT_FALSE(far_bench->is_claimed_by(walker)) << "abandoned on its way: claim back";

    // Battle start and death, for units run by their field machines.
    struct Case {
        const char* name;
        bool battle;
    };
    for (const Case c : {Case{"battle start", true}, Case{"death", false}}) {
        SCOPED_TRACE(c.name);
        UnitRoot* unit = yard.npc({0, 0});
        auto* machine = static_cast<UnitMapHSM*>(unit->add_child(ZoneGlob::create_map_behavior(*unit)));
        ASSERT_NE(machine, nullptr);
        yard.step();
        yard.run_for(5.0);
        // The claim is made directly on the prop, not through the unit's tree. It must succeed,
        // which means that the unit has not taken this prop by itself in the meantime, since a
        // second claim is refused.
        ASSERT_TRUE(far_bench->try_claim(unit));
        // The counter keeps running over the abort above and both cases, so each case compares
        // against its own starting value.
        const int before = released;
        if (c.battle) {
            BattleGlob::get().battle_started.emit();
        } else {
            unit->destroy_unit();
        }
        yard.step();
        EXPECT_EQ(released, before + 1);
        EXPECT_TRUE(far_bench->claimants().empty());
        // After a battle start the unit is still alive. It is removed here so that the death case
        // begins without it; in that case the unit is already gone.
        if (c.battle) unit->destroy_unit();
        yard.step();
    }
}

TEST(TaskProps, ABarkThatCannotPlayCompletesAtOnceWithAWarning) {
    FieldWorld yard;
    UnitRoot* a = yard.npc({0, 0});
    auto* bench = yard.map->create_child<TaskProp>();
    bench->task_tags = {eng::StringName("work")};
    bench->task_id = "sweep";
    bench->dialogue_id = "no_such_dialogue";
    int completed = 0;
    // Connected before the arrival, because the completion is emitted inside on_unit_arrived(). No
    // world step follows, so a delayed completion would leave the count at 0.
    bench->task_completed.connect([&completed](TaskProp*, UnitRoot*) { ++completed; });
    ASSERT_TRUE(bench->try_claim(a));
    bench->on_unit_arrived(a);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(bench->is_claimed_by(a));
}

// A station with a prisoner standing at each side.
struct Ring : FieldWorld {
    // Both named props are in place before the station enters the map. With the rotation limit at
    // 0 the props stay level, so the station at x 500 has them at 430 and 570, exactly where the
    // two prisoners are placed.
    Ring() {
        auto owned = std::make_unique<FightStation>();
        owned->max_rotation_deg = 0.0;
        auto* left = owned->create_child<TaskProp>();
        left->set_name("LeftProp");
        left->set_position({-70, 0});
        auto* right = owned->create_child<TaskProp>();
        right->set_name("RightProp");
        right->set_position({70, 0});
        station = static_cast<FightStation*>(map->add_child(std::move(owned)));
        station->set_position({500, 0});
        west = npc({430, 0});
        east = npc({570, 0});
    }
    // Claims and reports the arrival at once, leaving out the walk. A refused claim returns false
    // and the prop is never told of an arrival.
    bool arrive(UnitRoot* unit, TaskProp* prop) {
        if (!prop->try_claim(unit)) return false;
        prop->on_unit_arrived(unit);
        return true;
    }
    FightStation* station = nullptr;
    UnitRoot* west = nullptr;
    UnitRoot* east = nullptr;
};

TEST(FightStations, PrisonersSparUntilThreeDoubleHitsAfterTheStationsFirstEightSeconds) {
    Ring ring;
    TaskProp* left = ring.station->left_prop();
    TaskProp* right = ring.station->right_prop();
    ASSERT_TRUE(left && right);
    // Ring gives its props only a name and a position, so the tag must have been set by the
    // station.
    EXPECT_EQ(left->task_tags, std::vector<eng::StringName>{eng::StringName("fight")});
    EXPECT_EQ(left->post_cooldown, 8.0);
    EXPECT_FALSE(ring.arrive(ring.west, left)) << "no match in the first 8 s";
    ring.run_for(8.05);
    int completed = 0;
    for (TaskProp* p : {left, right})
        p->task_completed.connect([&completed](TaskProp*, UnitRoot*) { ++completed; });
    ASSERT_TRUE(ring.arrive(ring.west, left));
    EXPECT_FALSE(ring.station->is_match_running()) << "one fighter alone waits";
    ASSERT_TRUE(ring.arrive(ring.east, right));
    EXPECT_TRUE(ring.station->is_match_running());
    EXPECT_EQ(ring.station->west_fighter(), ring.west);
    double fought = 0.0;
    // The limit of 120 s keeps a match that never finishes from hanging the run; the check after
    // the loop then fails.
    while (ring.station->is_match_running() && fought < 120.0) {
        ring.step();
        fought += FieldFrame;
    }
    EXPECT_FALSE(ring.station->is_match_running());
    EXPECT_EQ(ring.station->west_hits(), 3);
    EXPECT_EQ(completed, 2) << "both tasks complete";
    EXPECT_TRUE(left->claimants().empty());
    // Completing a task starts the cooldown just as a release does, so the next match has to wait
    // as well.
    EXPECT_TRUE(left->is_on_cooldown());
}

TEST(FightStations, AFighterLeavingEndsTheMatchAndTheOtherCompletes) {
    Ring ring;
    ring.run_for(8.05);
    TaskProp* left = ring.station->left_prop();
    TaskProp* right = ring.station->right_prop();
    // Equal x: the left prop's fighter is the west one.
    ring.west->get_unit_body()->set_global_position({500, 0});
    ring.east->get_unit_body()->set_global_position({500, 0});
    // The fighters take the props opposite to their names. When west_fighter() then returns
    // ring.east, only the left prop can have decided it, not the order in which the prisoners were
    // made.
    ring.arrive(ring.east, left);
    ring.arrive(ring.west, right);
    EXPECT_EQ(ring.station->west_fighter(), ring.east);
    int completed = 0;
    right->task_completed.connect([&completed](TaskProp*, UnitRoot*) { ++completed; });
    // A release counts as leaving, not as completing. The counter listens to the right prop alone,
    // so the 1 expected below belongs to the fighter who stayed.
    left->release(ring.east);
    ring.run_for(2.0);
    EXPECT_FALSE(ring.station->is_match_running());
    EXPECT_EQ(completed, 1);
}

TEST(FieldTrees, TheNpcTreeLoadsFromItsFileWithEveryFieldLifeBranch) {
    auto tree = UnitMapHSM::load_field_tree(UnitMapHSM::NpcBehaviorTree);
    ASSERT_NE(tree, nullptr);
    std::set<std::string> names;
    // Walks the whole tree with a stack of plain pointers, which stay valid as long as tree lives.
    // The set merges repeated names, so the check is about presence and says nothing of order or
    // number.
    std::vector<const eng::BtTask*> open{tree->get_root()};
    while (!open.empty()) {
        const eng::BtTask* t = open.back();
        open.pop_back();
        names.insert(t->get_task_name());
        for (size_t i = 0; i < t->get_child_count(); ++i) open.push_back(t->get_child(i));
    }
    for (const char* name :
         {"find_chat_partner", "move_to_chat_partner", "face_chat_partner", "perform_chat", "bt_greet_nearby",
          "laugh_contagion", "idle_look_around", "check_nap_readiness", "perform_nap", "find_task_prop",
          "claim_task_prop", "face_task_prop", "perform_task", "release_task_prop", "wander_pause"})
        EXPECT_TRUE(names.contains(name)) << name;
}

}  // namespace
}  // namespace quib::test

namespace quib::test {
namespace {

TEST(FieldTrees, TheYardHoldsItsWorkSpotsAndItsSparringRing) {
    FieldWorld world;
    auto owned = ZoneGlob::create_map(Zone::IMPERIUM_PRISON, "jailyard");
    ASSERT_NE(owned, nullptr);
    // The plain pointer is taken before ownership moves to the canvas, as owned is empty
    // afterwards.
    Map* yard = owned.get();
    world.world.zone->map_canvas->add_child(std::move(owned));
    std::map<std::string, const TaskProp*> props;
    // Entries that are null or of another type fail the cast and are skipped. The rest are keyed
    // by task_id; if two shared an id, the later one would win.
    for (const auto& ref : yard->task_props)
        if (const auto* prop = dynamic_cast<const TaskProp*>(ref.get())) props[prop->task_id.str()] = prop;
    ASSERT_TRUE(props.contains("Woodpile"));
    EXPECT_EQ(props["Woodpile"]->get_interact_position(),
              props["Woodpile"]->get_global_position() + Vector2(-70, 10))
        << "the worker stands beside the pile";
    EXPECT_EQ(props["Woodpile"]->dialogue_id, eng::StringName("general"));
    ASSERT_TRUE(props.contains("SparringRingLeft"));
    ASSERT_TRUE(props.contains("SparringRingRight"));
    EXPECT_EQ(props["SparringRingLeft"]->task_tags, std::vector<eng::StringName>{eng::StringName("fight")});
    // The freeing is deferred, so one more step lets the yard go while the world around it still
    // exists.
    yard->queue_free();
    world.step();
}

}  // namespace
}  // namespace quib::test
