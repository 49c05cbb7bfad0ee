/*
 * Runs quests through their life: acquiring, activating, tracking, working through objectives,
 * completing, failing, expiring, rolling dailies, saving and loading, and checks the packaged
 * manifest. Game events arrive as signals on BattleGlob, ActGlob and props; the results are read
 * from QuestGlob and from QuestSignalLog, whose lines also fix the order in which signals go out.
 * Tests that change quests create a QuestWorld first, which holds the systems they look into, such
 * as the acquired list and the current reward.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "main/act/act_glob.h"
#include "main/chief/chief_system.h"
#include "main/party/reward.h"
#include "main/props/task_prop.h"
#include "main/quest/quest_manifest.h"
#include "main/unit/unit_body.h"
#include "tests/quest/quest_world.h"

namespace quib::test {
namespace {

using Kind = QuestObjective::Kind;
using State = QuestGlob::QuestState;
const eng::StringName PrisonBreak{"prison_break"};
const eng::StringName DebugQuest{"debug_quest"};

// The tracker's own day advance, as its end of day makes it.
void next_day(ActTracker& tracker) {
    // Both counters move before the signal, so listeners of day_advanced already see the new day;
    // expiry and the daily roll depend on that.
    ++tracker.day;
    ++tracker.total_days;
    ActGlob::get().day_advanced.emit();
}

// For acquired quests only, since the pointer from get_quest is followed directly.
int state_of(const char* id) { return QuestGlob::get().get_quest(eng::StringName(id))->state; }

TEST(QuestAcquisition, TheFirstQuestBecomesActiveAndTrackedInTheSignalsOrder) {
    QuestWorld world;
    QuestSignalLog log;
    QuestGlob& quests = QuestGlob::get();
    EXPECT_TRUE(quests.acquire_quest(PrisonBreak));
    // The tracked line holds the new id and then the old, with a dash for none. The quest is
    // acquired, then active, then tracked, and the arrow is told last.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"acquired prison_break", "activated prison_break",
                                                   "tracked prison_break -", "arrow"}));
    EXPECT_EQ(quests.get_tracked_quest_id(), PrisonBreak);

    log.clear();
    EXPECT_TRUE(quests.acquire_quest(DebugQuest));
    EXPECT_EQ(log.lines, std::vector<std::string>{"acquired debug_quest"}) << "one quest is active already";
    EXPECT_EQ(state_of("debug_quest"), int(State::INACTIVE));

    log.clear();
    // A second acquisition and an unknown id are both refused. The log was cleared before them, so
    // its emptiness covers both; just the unknown id is checked for a warning.
    EXPECT_FALSE(quests.acquire_quest(PrisonBreak));
    eng::LogCapture lines;
    EXPECT_FALSE(quests.acquire_quest(eng::StringName("no_such_quest")));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(
        lines.contains("QuestSystem.acquire_quest: unknown quest_id no_such_quest", eng::LogLevel::WARNING));
    EXPECT_EQ(world.quests->acquired.size(), 2u);
}

TEST(QuestAcquisition, TheDaysOfTheActAreNotedAndSettingAsideSparesTheDaily) {
    QuestWorld world;
    ActTracker* tracker = world.start_act();
    tracker->day = 3;
    tracker->total_days = 7;
    QuestGlob& quests = QuestGlob::get();
    quests.acquire_quest(PrisonBreak);
    const Quest* quest = quests.get_quest(PrisonBreak);
    EXPECT_EQ(quest->acquired_day, 3);
    EXPECT_EQ(quest->acquired_total_day, 7);

    QuestSignalLog log;
    // Tracking is dropped and the arrow told before the quest is reported as deactivated. The
    // quest stays acquired and moves to the inactive section, from where it can be activated
    // again.
    quests.deactivate_quest(PrisonBreak);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"tracked - prison_break", "arrow", "deactivated prison_break"}));
    EXPECT_EQ(quests.get_quests_in_section(QuestGlob::SectionInactive).size(), 1u);
    quests.activate_quest(PrisonBreak);
    EXPECT_EQ(quests.get_tracked_quest_id(), PrisonBreak) << "activation tracks when nothing is tracked";

    Quest* daily = quests.roll_daily_quest();
    ASSERT_NE(daily, nullptr);
    quests.deactivate_quest(daily->def_id);
    EXPECT_TRUE(quests.is_quest_active(daily->def_id)) << "the daily quest cannot be set aside";
    EXPECT_EQ(QuestGlob::section_of(*daily), QuestGlob::SectionPinned);
}

// One quest whose steps are a victory, a cleared encounter, a task prop and a place, in that order.
class QuestObjectivesInOrder : public ::testing::Test {
protected:
    void SetUp() override {
        auto mess = prison_target("imperium_cell");
        // The first two objectives share this target and its encounter 256, so a victory there and
        // the clearing of the encounter must be told apart by kind.
        mess->encounter_id = 256;
        auto bunk = std::make_shared<ObjectiveTarget>();
        bunk->task_prop_id = eng::StringName("sweep");
        auto door = prison_target("imperium_cell");
        door->raw_position = {400, 100};
        register_quest("jailbreak_drill",
                       {objective("beat_guards", Kind::DEFEAT_FOE, mess),
                        objective("clear_mess", Kind::COMPLETE_ENCOUNTER, mess),
                        objective("sweep_bunk", Kind::INTERACT_TASK_PROP, bunk),
                        objective("reach_door", Kind::REACH_ANCHOR, door)},
                       QuestDef::XpReward::SMALL);
        prop = world.map->create_child<TaskProp>();
        prop->task_id = eng::StringName("sweep");
        world.map->task_props.emplace_back(prop);
        world.place_units();
        QuestGlob::get().acquire_quest(Drill);
    }
    void TearDown() override { world.zone->map = nullptr; }

    const eng::StringName Drill{"jailbreak_drill"};
    QuestWorld world;
    TaskProp* prop = nullptr;
    // Looks the quest up on each call, so it follows the moves; 0 to 3 are the four objectives in
    // the order registered.
    int index() const { return QuestGlob::get().get_quest(Drill)->current_objective_index; }
};

TEST_F(QuestObjectivesInOrder, EachEventMovesOnlyTheCurrentObjective) {
    QuestGlob& quests = QuestGlob::get();
    // Both events belong to later objectives while beat_guards is current. They are not remembered
    // either: the victory below moves the index to 1 and no further.
    quests.complete_objective(Drill, eng::StringName("clear_mess"));
    prop->task_completed.emit(prop, nullptr);
    EXPECT_EQ(index(), 0) << "later objectives completed early are ignored";

    BattleGlob::get().set_active_encounter_id(257);
    BattleGlob::get().battle_victorious.emit();
    EXPECT_EQ(index(), 0) << "a victory elsewhere";
    BattleGlob::get().set_active_encounter_id(256);
    BattleGlob::get().battle_victorious.emit();
    EXPECT_EQ(index(), 1) << "a victory completes only the foe objective, not the encounter one after it";

    ActGlob::get().encounter_cleared.emit(Zone::IMPERIUM_PRISON, "jailyard", 256);
    EXPECT_EQ(index(), 1) << "the same encounter number on another map";
    ActGlob::get().encounter_cleared.emit(Zone::IMPERIUM_PRISON, "imperium_cell", 256);
    EXPECT_EQ(index(), 2);

    // The id is read when the signal comes: the prop stays the same, and just its task_id changes
    // between the two emits.
    prop->task_id = eng::StringName();
    prop->task_completed.emit(prop, nullptr);
    EXPECT_EQ(index(), 2) << "a prop without a task";
    prop->task_id = eng::StringName("sweep");
    prop->task_completed.emit(prop, nullptr);
    EXPECT_EQ(index(), 3);

    UnitRoot* hero = world.lead_hero_at({400, 200});
    world.step(1.0 / 60, 20);
    EXPECT_EQ(index(), 3) << "100 px from the door, outside its reach";
    world.battle->is_active = true;
    // 20 px from the door at (400, 100), which is within reach, so the battle is what holds the
    // objective back.
    hero->get_unit_body()->set_global_position({400, 120});
    world.step(1.0 / 60, 20);
    EXPECT_EQ(index(), 3) << "no place is reached during a battle";

    QuestSignalLog log;
    // A value of -1 would mean the handler never ran, and 0 that there was no reward yet, so the
    // two failures can be told apart.
    int xp_when_completed = -1;
    eng::Object watcher;
    quests.quest_completed.connect(&watcher, [&](const eng::StringName&) {
        Reward* reward = world.chief->current_reward.get();
        xp_when_completed = reward ? reward->xp : 0;
    });
    // The hero has not been moved since the battle; its end alone lets the next steps find the
    // hero at the door.
    world.battle->is_active = false;
    world.step(1.0 / 60, 20);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"objective jailbreak_drill reach_door", "arrow",
                                        "tracked - jailbreak_drill", "arrow", "completed jailbreak_drill"}));
    EXPECT_EQ(xp_when_completed, 75) << "the experience is registered before the quest announces its end";
    EXPECT_TRUE(quests.is_quest_completed(Drill));
}

TEST(QuestObjectives, CountersAddUpAndOnlyCountersCount) {
    QuestWorld world;
    auto goal = objective("tally", Kind::COUNTER);
    goal->counter_target = 3;
    register_quest("tally_marks", {goal, objective("report", Kind::MANUAL)});
    QuestGlob& quests = QuestGlob::get();
    const eng::StringName id("tally_marks");
    quests.acquire_quest(id);
    quests.increment_counter(id, eng::StringName("report"));
    EXPECT_EQ(quests.get_quest(id)->get_counter(eng::StringName("report")), 0) << "not a counter";
    QuestSignalLog log;
    // 5 against a target of 3 completes the objective in one go. The counter line comes before the
    // objective line, and the count is kept at 5, not cut to the target.
    quests.increment_counter(id, eng::StringName("tally"), 5);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"counter tally_marks tally 5",
                                                   "objective tally_marks tally", "arrow"}));
    EXPECT_EQ(quests.get_quest(id)->get_counter(eng::StringName("tally")), 5);
    quests.complete_objective(id, eng::StringName("report"));
    EXPECT_TRUE(quests.is_quest_completed(id));
    EXPECT_EQ(world.chief->current_reward.get(), nullptr) << "a quest of no grade pays nothing";
}

TEST(QuestFailure, ExpiryFailsUnfinishedQuestsAtTheirDayAndFinishedQuestsStayPut) {
    QuestWorld world;
    ActTracker* tracker = world.start_act();
    tracker->total_days = 4;
    const auto day_quest = [](const char* id, int days) {
        auto def = register_quest(id, {objective("wait", Kind::MANUAL)});
        auto expiry = std::make_shared<ExpireOnDayAdvance>();
        // The expiry is added after the definition is registered but before the quest is acquired;
        // the returned pointer shares the registered definition, so the change counts.
        expiry->days_allowed = days;
        def->expiry = expiry;
    };
    day_quest("one_day", 1);
    day_quest("two_days", 2);
    register_quest("open_ended", {objective("wait", Kind::MANUAL)});
    QuestGlob& quests = QuestGlob::get();
    // Acquired on total day 4 in this order: one_day is first and becomes active, and the others
    // stay inactive.
    for (const char* id : {"one_day", "two_days", "open_ended"}) quests.acquire_quest(eng::StringName(id));
    ASSERT_EQ(state_of("two_days"), int(State::INACTIVE));

    QuestSignalLog log;
    // Total day 5 is one day after acquisition on day 4: enough for the limit of 1 in one_day, not
    // for the 2 of two_days.
    next_day(*tracker);
    EXPECT_EQ(tracker->total_days, 5);
    EXPECT_EQ(state_of("one_day"), int(State::FAILED));
    EXPECT_EQ(state_of("two_days"), int(State::INACTIVE));
    ASSERT_GE(log.lines.size(), 3u);
    // Just the first three lines are compared, which leaves open what follows. The failing quest
    // loses its tracking before it is reported as failed.
    EXPECT_EQ(std::vector<std::string>(log.lines.begin(), log.lines.begin() + 3),
              (std::vector<std::string>{"tracked - one_day", "arrow", "failed one_day"}));
    next_day(*tracker);
    EXPECT_EQ(state_of("two_days"), int(State::FAILED)) << "inactive quests expire too";
    // It has no expiry, so the passing days do not fail it, and the failure of the active quest
    // does not activate it in turn.
    EXPECT_EQ(state_of("open_ended"), int(State::INACTIVE));

    quests.activate_quest(eng::StringName("one_day"));
    quests.complete_objective(eng::StringName("one_day"), eng::StringName("wait"));
    EXPECT_EQ(state_of("one_day"), int(State::FAILED)) << "a failed quest is over";
    quests.fail_quest(eng::StringName("open_ended"));
    EXPECT_EQ(state_of("open_ended"), int(State::FAILED));
    for (const char* id : {"one_day", "two_days", "open_ended"})
        EXPECT_EQ(QuestGlob::section_of(*quests.get_quest(eng::StringName(id))), QuestGlob::SectionCompleted)
            << id;
}

TEST(DailyQuest, TheRollNeverPicksACompletedQuest) {
    QuestWorld world;
    world.start_act();
    QuestGlob& quests = QuestGlob::get();
    const std::vector<eng::StringName> pool = quests.get_daily_pool_for_zone(Zone::IMPERIUM_PRISON);
    // At least two are needed, or the loop below would complete none and the rolls would prove
    // nothing.
    ASSERT_GE(pool.size(), 2u);
    for (const eng::StringName& id : pool) EXPECT_TRUE(quests.get_quest_def(id)->is_daily_eligible);
    // Every daily quest but the last is done for good.
    for (size_t i = 0; i + 1 < pool.size(); ++i) {
        // Put straight into the acquired list as completed, without going through acquire_quest,
        // so no objectives have to be played through.
        auto quest = std::make_shared<Quest>();
        quest->def_id = pool[i];
        quest->state = int(State::COMPLETED);
        world.quests->acquired.emplace_back(pool[i], quest);
    }
    // One roll could hit the last quest by luck. With two quests and an even choice, twelve hits
    // in a row would have a chance of 1 in 4096.
    for (int roll = 0; roll < 12; ++roll) {
        SCOPED_TRACE(roll);
        Quest* daily = quests.roll_daily_quest();
        ASSERT_NE(daily, nullptr);
        EXPECT_EQ(daily->def_id, pool.back());
        // Unpinned, so the next pass rolls anew; a daily that was cleared unfinished stays in the
        // running.
        quests.clear_daily_quest();
    }
    for (size_t i = 0; i + 1 < pool.size(); ++i) EXPECT_TRUE(quests.is_quest_completed(pool[i]));
}

TEST(DailyQuest, ADayEndFailsTheUnfinishedDailyAndRollsTheNext) {
    QuestWorld world;
    ActTracker* tracker = world.start_act();
    QuestGlob& quests = QuestGlob::get();
    QuestSignalLog log;
    Quest* first = quests.roll_daily_quest();
    ASSERT_NE(first, nullptr);
    // Copied, since the quest is looked up by id again after the day has ended.
    const eng::StringName first_id = first->def_id;
    EXPECT_EQ(log.lines, (std::vector<std::string>{"daily_rolled " + first_id.str(),
                                                   "tracked " + first_id.str() + " -", "arrow"}))
        << "a roll acquires and activates without saying so";
    EXPECT_TRUE(first->is_pinned);
    EXPECT_EQ(world.quests->last_daily_roll_total_day, 0);

    log.clear();
    next_day(*tracker);
    EXPECT_EQ(quests.get_quest(first_id)->state, int(State::FAILED));
    EXPECT_FALSE(quests.get_quest(first_id)->is_pinned);
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "failed " + first_id.str()), log.lines.end());
    Quest* next = quests.get_pinned_daily();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->state, int(State::ACTIVE));
    EXPECT_EQ(world.quests->last_daily_roll_total_day, 1);

    log.clear();
    const eng::StringName next_id = next->def_id;
    // Clearing is not failing: the daily leaves the pinned slot with its own signal and without a
    // failed line.
    quests.clear_daily_quest();
    EXPECT_EQ(log.lines.back(), "daily_cleared " + next_id.str());
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "failed " + next_id.str()), 0);
    EXPECT_EQ(quests.get_pinned_daily(), nullptr);
}

TEST(QuestFiles, SavedQuestsComeBackAndUnbackedTrackingIsDroppedWithALine) {
    QuestWorld world;
    QuestGlob& quests = QuestGlob::get();
    quests.acquire_quest(PrisonBreak);
    quests.acquire_quest(DebugQuest);
    // One of the quest's two objectives is done, so the save also has to carry progress within a
    // quest.
    quests.complete_objective(PrisonBreak, eng::StringName("find"));
    Quest* daily = quests.roll_daily_quest();
    ASSERT_NE(daily, nullptr);
    const eng::StringName daily_id = daily->def_id;
    // Taken as dictionaries before the save, so the comparison does not depend on the Quest
    // objects outliving the load.
    std::vector<eng::Dictionary> before;
    for (const auto& [id, quest] : world.quests->acquired) before.push_back(quest->to_dict());

    world.quests->save_from_system();
    world.quests->initialize_from_party_select();
    world.quests->load_from_save();
    ASSERT_EQ(world.quests->acquired.size(), before.size());
    // Compared by index, so the order of acquisition has to survive too.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(world.quests->acquired[i].second->to_dict(), before[i]);
    EXPECT_EQ(world.quests->tracked_quest_id, PrisonBreak);
    EXPECT_EQ(world.quests->pinned_daily_id, daily_id);

    struct Case {
        const char* what;
        const char* tracked;
        const char* pinned;
        const char* line;
    };
    const Case cases[] = {
        {"a tracked quest never acquired", "stolen_map", "", "tracks stolen_map, which is no active quest"},
        {"a tracked quest set aside", "debug_quest", "", "tracks debug_quest, which is no active quest"},
        {"a pinned quest never acquired", "", "stolen_map", "pins stolen_map, which is no acquired quest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written straight to the fields to get an unbacked id into the save; the other id is
        // empty in each case, so one warning is tested at a time.
        world.quests->tracked_quest_id = eng::StringName(c.tracked);
        world.quests->pinned_daily_id = eng::StringName(c.pinned);
        world.quests->save_from_system();
        // Begins after the save, so the warning must come from the load.
        eng::LogCapture lines;
        world.quests->load_from_save();
        EXPECT_TRUE(world.quests->tracked_quest_id.empty());
        EXPECT_TRUE(world.quests->pinned_daily_id.empty());
        EXPECT_TRUE(lines.contains(c.line, eng::LogLevel::WARNING));
        EXPECT_EQ(world.quests->acquired.size(), before.size());
    }
}

TEST(QuestCatalogue, ThePackagedManifestHoldsThePrisonQuests) {
    register_game_types();
    QuestGlob& quests = QuestGlob::get();
    std::shared_ptr<QuestDef> prison = quests.get_quest_def(PrisonBreak);
    ASSERT_NE(prison, nullptr);
    ASSERT_EQ(prison->objectives.size(), 2u);
    EXPECT_EQ(prison->objectives[0]->objective_id.str(), "find");
    EXPECT_TRUE(prison->objectives[0]->is_spatial());
    EXPECT_EQ(prison->objectives[1]->objective_id.str(), "talk_to_gambler");
    EXPECT_EQ(prison->objectives[1]->kind, Kind::MANUAL);
    EXPECT_NE(quests.get_quest_def(DebugQuest), nullptr);
    for (const eng::StringName& id : quests.get_daily_pool_for_zone(Zone::DEBUG_ZONE)) {
        std::shared_ptr<QuestDef> def = quests.get_quest_def(id);
        ASSERT_NE(def->expiry, nullptr) << id.str();
        EXPECT_EQ(def->expiry->listened_event, ExpiryCondition::Event::DAY_ADVANCED) << id.str();
    }
}

TEST(QuestCatalogue, TheCommittedManifestIsWhatItsBuilderWritesFromTheDefinitions) {
    register_game_types();
    eng::LogCapture lines;
    EXPECT_TRUE(check_quest_manifest());
    EXPECT_FALSE(lines.contains("lacks the quest", eng::LogLevel::WARNING));
    const std::vector<QuestDefFile> defs = scan_quest_def_files();
    ASSERT_FALSE(defs.empty());
    // Strictly ascending ids: sorted and without duplicates, which gives the definitions one fixed
    // order.
    for (size_t i = 1; i < defs.size(); ++i) EXPECT_LT(defs[i - 1].quest_id.str(), defs[i].quest_id.str());
    const std::optional<std::string> committed =
        eng::read_file_text(eng::resource_root() / (std::string(QuestGlob::ManifestPath) + ".res.json"));
    ASSERT_TRUE(committed);
    // Compared as text, so a difference in order or spacing counts too; after a definition
    // changes, the manifest has to be built again.
    EXPECT_EQ(*committed, quest_manifest_text(defs))
        << "run build/tools/quest_manifest/build_quest_manifest .";
}

}  // namespace
}  // namespace quib::test
