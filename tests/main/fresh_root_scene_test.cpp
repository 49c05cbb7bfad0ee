// The session's state lives in the systems under the root scene, not in the facades: a new root scene
// starts from nothing the last one held, and a facade whose system is missing does nothing but say so.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node2d.h"
#include "main/act/act_glob.h"
#include "main/balance/balance_glob.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_log_info.h"
#include "main/battle/battle_system.h"
#include "main/chief/chief_glob.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_handle.h"
#include "main/skill/skill_glob.h"
#include "main/targeting/targeting_glob.h"
#include "main/unit/unit_root.h"
#include "main/zone/camera_glob.h"
#include "main/zone/camera_system.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

// What the facades answer about the running session.
struct SessionView {
    size_t battle_log_entries = 0;
    int encounter = 0;
    bool paused = false;
    bool frozen_foes = false;
    int act = 0;
    bool fatigue_off = false;
    bool backstab_seen = false;
    // Holds whether a unit is remembered, not which one, since pointers from two scenes could not
    // be compared.
    bool inspected = false;
    double tween = 0.0;
    bool dialogue = false;

    // The values are matched to the fields by position, so a new field needs its value at the same
    // place here, and a part in PrintTo to show up in failures.
    static SessionView now() {
        return {BattleGlob::get().battle_log().size(),      BattleGlob::get().active_encounter_id(),
                BattleGlob::get().is_battle_paused(),       BattleGlob::get().debug_freeze_foes(),
                ActGlob::get().current_act_index(),         BalanceGlob::get().fatigue_disabled(),
                SkillGlob::get().is_seen(0, "backstab"),    ChiefGlob::get().last_inspected_unit() != nullptr,
                CameraGlob::get().pending_tween_override(), DiaGlob::get().has_active_blocking()};
    }
    // Compares every field, the tween by exact value, so one leftover from the old scene is enough
    // to fail the test.
    bool operator==(const SessionView&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in SessionView's namespace;
// a failed comparison then prints named values.
void PrintTo(const SessionView& v, std::ostream* os) {
    *os << "log " << v.battle_log_entries << ", encounter " << v.encounter << ", paused " << v.paused
        << ", frozen " << v.frozen_foes << ", act " << v.act << ", fatigue off " << v.fatigue_off << ", seen "
        << v.backstab_seen << ", inspected " << v.inspected << ", tween " << v.tween << ", dialogue "
        << v.dialogue;
}

// Takes three views: of a fresh scene, of the same scene after its state was changed, and of a
// second scene, which must equal the first view.
TEST_F(MainTest, ASecondRootSceneStartsFromNothingTheFirstHeld) {
    Main& first = start();
    step_frames(2);
    // Read two frames after the start, as the last view is, so both scenes are compared at the
    // same age.
    const SessionView fresh = SessionView::now();

    BattleGlob::get().log_battle_event(std::make_shared<BattleLogInfo>());
    BattleGlob::get().set_active_encounter_id(4);
    BattleGlob::get().set_debug_freeze_foes(true);
    first.battle_system->is_battle_paused = true;
    ActGlob::get().set_current_act_index(2);
    BalanceGlob::get().set_fatigue_disabled(true);
    SkillGlob::get().mark_seen(0, "backstab");
    // A child of the first root, so it is freed together with that scene.
    auto* inspected = first.create_child<UnitRoot>();
    ChiefGlob::get().set_last_inspected_unit(inspected);
    CameraGlob::get().system()->pending_tween_override = 0.8;
    // The handle and the task below stay alive past the change of scene, so the new scene must not
    // pick the dialogue up from them.
    DialogueHandle talk;
    auto talking = DiaGlob::get().acquire_foreground(&talk);
    const SessionView played = SessionView::now();
    // If nothing had changed, the final comparison with the fresh view would prove nothing.
    ASSERT_NE(played, fresh);
    EXPECT_EQ(played.act, 2);
    EXPECT_TRUE(played.inspected);

    // The first root scene goes with its tree; the game starts again in a new one.
    tree = std::make_unique<eng::SceneTree>();
    // Opened after the old tree is gone, so it counts only errors from the new start. The names
    // first and inspected refer into the old tree and must not be used from here on.
    eng::LogCapture log;
    start();
    step_frames(2);
    EXPECT_EQ(SessionView::now(), fresh);
    EXPECT_EQ(log.count(eng::LogLevel::ERROR), 0u);
}

// Each facade call names its system when that system is missing, once, and changes nothing.
TEST(FacadesWithoutTheirSystems, EachCallIsLoggedOnceAndDoesNothing) {
    eng::SceneTree tree;
    // A bare node with no systems below it, set as the root so that every lookup has a place to
    // search and finds nothing.
    eng::Node* root = tree.get_root()->create_child<eng::Node>();
    Glob::get().set_root_scene(root);
    // The hero and the unit are real nodes, so a call is dropped for want of its system and not
    // for a null argument.
    auto* hero = root->create_child<eng::Node2D>();
    auto* unit = root->create_child<UnitRoot>();
    DialogueHandle talk;
    struct Case {
        const char* line;
        std::function<void()> call;
    };
    // The system named in a line is the one holding the state, which need not match the facade's
    // tag: [Balance] looks for ActSystem, [Targeting] for BattleSystem and [Dialogue] for
    // NpcSystem.
    const std::vector<Case> cases{
        {"[Battle] pause_battle: no BattleSystem", [] { BattleGlob::get().pause_battle(); }},
        {"[Battle] end_battle: no BattleSystem", [] { BattleGlob::get().end_battle(true); }},
        {"[Act] advance_act: no ActSystem", [] { ActGlob::get().advance_act(); }},
        {"[Balance] set_fatigue_disabled: no ActSystem",
         [] { BalanceGlob::get().set_fatigue_disabled(true); }},
        {"[Chief] set_last_inspected_unit: no ChiefSystem",
         [unit] { ChiefGlob::get().set_last_inspected_unit(unit); }},
        {"[Skill] mark_seen: no SkillSystem", [] { SkillGlob::get().mark_seen(0, "backstab"); }},
        {"[Camera] request_focus: no CameraSystem",
         [hero] {
             EXPECT_EQ(CameraGlob::get().request_focus(hero, {2, 2}, 1.0), nullptr);
         }},
        {"[Targeting] request_target: no BattleSystem",
         [hero] {
             auto req = std::make_shared<TargetRequest>();
             req->origin_node = eng::WeakRef<eng::Node2D>(hero);
             auto pick = TargetingGlob::get().request_target(req);
             // The task must be finished on return, with an invalid pick as its result; a caller
             // awaiting it would otherwise hang, as no system is there to complete it.
             ASSERT_TRUE(pick.is_done());
             EXPECT_FALSE(pick.result()->valid);
         }},
        {"[Dialogue] acquire_foreground: no NpcSystem",
         [&talk] { EXPECT_TRUE(DiaGlob::get().acquire_foreground(&talk).is_done()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new capture for each case, so the count of 1 covers exactly the two calls made below.
        eng::LogCapture log;
        c.call();
        c.call();
        EXPECT_TRUE(log.contains(c.line, eng::LogLevel::WARNING));
        EXPECT_EQ(log.count(eng::LogLevel::WARNING), 1u) << "one line however often it is called";
        EXPECT_EQ(log.count(eng::LogLevel::ERROR), 0u);
    }
    // With their systems missing, the readers answer with defaults: false, 0 or null. They run
    // after the captures have closed, so anything they log stays out of the counts.
    EXPECT_FALSE(BattleGlob::get().is_battle_paused());
    EXPECT_EQ(ActGlob::get().current_act_index(), 0);
    EXPECT_FALSE(BalanceGlob::get().fatigue_disabled());
    EXPECT_EQ(ChiefGlob::get().last_inspected_unit(), nullptr);
    EXPECT_FALSE(SkillGlob::get().is_seen(0, "backstab"));
    EXPECT_FALSE(DiaGlob::get().has_active_blocking());
    // The tree is a local, while Glob lives on and would keep a pointer to a freed root.
    Glob::get().set_root_scene(nullptr);
}

}  // namespace
}  // namespace quib::main_test
