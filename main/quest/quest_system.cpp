/*
 * Holds the player's acquired quests and moves them between inactive, active, completed and
 * failed. Callers name a quest by id; get_quest finds its record, a state check turns away calls
 * that do not fit, and the change is made before signals go out through QuestGlob. The tracked and
 * the pinned quest are kept as ids into these records and released when their quest ends.
 * Finishing the last objective leads from complete_objective to complete_quest and its reward.
 * Saving turns the live records into acquired_save, and loading rebuilds them from it.
 */
#include "main/quest/quest_system.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "main/quest/quest_act_days.h"
#include "main/quest/quest_defs.h"
#include "main/quest/quest_glob.h"
#include "main/quest/quest_place.h"
#include "main/rng/rng_glob.h"
#include "main/save/save_glob.h"

namespace quib {

namespace {
constexpr int Inactive = int(QuestGlob::QuestState::INACTIVE);
constexpr int Active = int(QuestGlob::QuestState::ACTIVE);
constexpr int Completed = int(QuestGlob::QuestState::COMPLETED);
constexpr int Failed = int(QuestGlob::QuestState::FAILED);

bool is_finished(const Quest& quest) { return quest.state == Completed || quest.state == Failed; }
}  // namespace

// The quest file's fields in the order the file writes them, each starting as a new game does.
ENG_DEFINE_CLASS(QuestSystem, QuestSystem::NodeName) {
    using S = QuestSystem;
    // The defaults are read from a default-built QuestSavedFields instead of being repeated here.
    const QuestSavedFields start;
    c.field("acquired_save", &S::acquired_save, start.acquired_save)
        .field("tracked_quest_id", &S::tracked_quest_id, start.tracked_quest_id)
        .field("pinned_daily_id", &S::pinned_daily_id, start.pinned_daily_id)
        .field("last_daily_roll_total_day", &S::last_daily_roll_total_day, start.last_daily_roll_total_day);
}

// The live records are no saved field, so resetting the fields alone would leave the old quests in
// place.
void QuestSystem::initialize_from_party_select() {
    acquired.clear();
    reset_saved_fields();
}

// The file holds acquired_save and not the live records, so the copy must be rebuilt before
// writing or the file would get an outdated list. Records are written in acquisition order.
void QuestSystem::save_from_system() {
    acquired_save = eng::Array();
    for (const auto& [id, quest] : acquired) acquired_save.push_back(quest->to_dict());
    SaveGlob::get().save_from_file_id(SaveGlob::QUEST);
}

// The saved fields are filled first, then the live records are rebuilt from acquired_save, and
// only then can the tracked and pinned ids be checked against them. The ids are corrected by plain
// assignment, which emits no tracking signal.
void QuestSystem::load_from_save() {
    SaveGlob::get().load_to_object_from_file_id(SaveGlob::QUEST);
    acquired.clear();
    // A repeated quest is found by hash, so a file of many quests still reads in linear time; the later
    // record replaces the earlier one in its place.
    std::unordered_map<std::string, size_t> held;
    size_t unknown = 0, past_cap = 0;
    for (const eng::Variant& entry : acquired_save) {
        if (entry.get_type() != eng::Variant::DICTIONARY) continue;
        // Read the id first: an entry of an unknown quest is dropped before any of it is kept. The
        // first lookup reads the catalogue, so every known quest is known here.
        const eng::Variant id = entry.as_dictionary().get("def_id");
        // A missing id or one of another type counts as unknown, while an entry that is no
        // dictionary is passed over without being counted.
        if (id.get_type() != eng::Variant::STRING_NAME && id.get_type() != eng::Variant::STRING) {
            ++unknown;
            continue;
        }
        if (!QuestGlob::get().get_quest_def(eng::StringName(id.as_string()))) {
            ++unknown;
            continue;
        }
        std::shared_ptr<Quest> quest = Quest::from_dict(entry.as_dictionary());
        if (quest->def_id.empty()) continue;
        // Entries a, b, a end as a, b, with the third entry's record in the first slot.
        if (auto it = held.find(quest->def_id.str()); it != held.end()) {
            acquired[it->second].second = std::move(quest);
            continue;
        }
        // Tested after the repeat check, so a later copy of a quest already held still replaces it
        // when the list is full.
        if (acquired.size() >= MaxAcquiredQuests) {
            ++past_cap;
            continue;
        }
        held.emplace(quest->def_id.str(), acquired.size());
        acquired.emplace_back(quest->def_id, std::move(quest));
    }
    if (unknown > 0)
        QuestGlob::Log.warning(
            eng::strf("the quest file names %zu quest(s) the game does not know; they are dropped", unknown));
    if (past_cap > 0)
        QuestGlob::Log.warning(
            eng::strf("the quest file holds %zu quest(s) past the %zu a save may hold; they "
                      "are dropped",
                      past_cap, MaxAcquiredQuests));
    // A tracked or pinned quest that no record backs would leave the arrow and the daily roll on nothing.
    const Quest* tracked = get_quest(tracked_quest_id);
    if (!tracked_quest_id.empty() && (!tracked || tracked->state != Active)) {
        QuestGlob::Log.warning(
            eng::strf("the quest file tracks %s, which is no active quest; nothing is tracked",
                      tracked_quest_id.c_str()));
        tracked_quest_id = eng::StringName();
    }
    // Unlike the tracked quest, the pinned one need not be active: on_day_advanced releases a pin
    // whose quest has already ended.
    if (!pinned_daily_id.empty() && !get_quest(pinned_daily_id)) {
        QuestGlob::Log.warning(
            eng::strf("the quest file pins %s, which is no acquired quest; no daily quest is kept",
                      pinned_daily_id.c_str()));
        pinned_daily_id = eng::StringName();
    }
}

// Assigns the ids directly instead of going through set_tracked_quest, so these assignments tell
// no listener that tracking changed.
void QuestSystem::reset_active_system_vars() {
    acquired.clear();
    tracked_quest_id = eng::StringName();
    pinned_daily_id = eng::StringName();
    last_daily_roll_total_day = -1;
    current_map_exits.clear();
    free_map_interface();
}

// A linear walk, as the records are a list in acquisition order. An id appears once at most,
// because acquiring, rolling and loading each look for an existing record before adding one.
Quest* QuestSystem::get_quest(const eng::StringName& quest_id) const {
    for (const auto& [id, quest] : acquired) {
        if (id == quest_id) return quest.get();
    }
    return nullptr;
}

bool QuestSystem::any_active() const {
    for (const auto& [id, quest] : acquired) {
        if (quest->state == Active) return true;
    }
    return false;
}

bool QuestSystem::acquire_quest(const eng::StringName& quest_id) {
    if (get_quest(quest_id)) return false;
    if (!QuestGlob::get().get_quest_def(quest_id)) {
        QuestGlob::Log.warning(eng::strf("QuestSystem.acquire_quest: unknown quest_id %s", quest_id.c_str()));
        return false;
    }
    auto quest = std::make_shared<Quest>();
    quest->def_id = quest_id;
    quest->state = Inactive;
    const ActDays days = current_act_days();
    quest->acquired_day = days.day;
    quest->acquired_total_day = days.total_days;
    // The record goes in before the signal, so a listener can already find the quest by its id.
    acquired.emplace_back(quest_id, quest);
    QuestGlob::get().quest_acquired.emit(quest_id);
    // Asked after the signal: if a listener has activated a quest in the meantime, this one stays
    // inactive.
    if (!any_active()) activate_quest(quest_id);
    return true;
}

// Only an inactive quest can be activated, so a completed or failed one is not revived here. The
// state is set before tracking because set_tracked_quest refuses a quest that is not active.
void QuestSystem::activate_quest(const eng::StringName& quest_id) {
    Quest* quest = get_quest(quest_id);
    if (!quest || quest->state != Inactive) return;
    quest->state = Active;
    QuestGlob::get().quest_activated.emit(quest_id);
    if (tracked_quest_id.empty()) set_tracked_quest(quest_id);
}

void QuestSystem::deactivate_quest(const eng::StringName& quest_id) {
    Quest* quest = get_quest(quest_id);
    if (!quest || quest->state != Active || quest->is_pinned) return;
    quest->state = Inactive;
    untrack(quest_id);
    QuestGlob::get().quest_deactivated.emit(quest_id);
}

// An empty id skips the state check and clears the tracking. Tracking the same quest again emits
// nothing, and a refused quest leaves the old one tracked.
void QuestSystem::set_tracked_quest(const eng::StringName& quest_id) {
    if (quest_id == tracked_quest_id) return;
    if (!quest_id.empty()) {
        const Quest* quest = get_quest(quest_id);
        if (!quest || quest->state != Active) return;
    }
    const eng::StringName old = tracked_quest_id;
    tracked_quest_id = quest_id;
    QuestGlob::get().tracked_quest_changed.emit(tracked_quest_id, old);
    QuestGlob::get().arrow_target_changed.emit();
}

Quest* QuestSystem::get_tracked_quest() const { return get_quest(tracked_quest_id); }

Quest* QuestSystem::get_pinned_daily() const { return get_quest(pinned_daily_id); }

// Called wherever a quest stops being active, which keeps the tracked quest an active one.
// Tracking of a different quest is left alone.
void QuestSystem::untrack(const eng::StringName& quest_id) {
    if (!quest_id.empty() && quest_id == tracked_quest_id) clear_tracked_quest();
}

// A pin is held twice, as the record's flag and as pinned_daily_id, and both have to go together:
// the flag puts the quest in the pinned section and blocks deactivating it.
void QuestSystem::unpin(Quest& quest) {
    quest.is_pinned = false;
    if (quest.def_id == pinned_daily_id) pinned_daily_id = eng::StringName();
}

void QuestSystem::complete_objective(const eng::StringName& quest_id, const eng::StringName& objective_id) {
    Quest* quest = get_quest(quest_id);
    if (!quest || quest->state != Active) return;
    std::shared_ptr<QuestObjective> objective = quest->current_objective();
    if (!objective || objective->objective_id != objective_id) return;
    // Moved on before the signals, so listeners see the next objective as the current one. In a
    // quest of two, finishing the second takes the index from 1 to 2.
    ++quest->current_objective_index;
    QuestGlob::get().objective_completed.emit(quest_id, objective_id);
    QuestGlob::get().arrow_target_changed.emit();
    // The state is checked again because a listener may have completed or failed the quest during
    // the signals; without it the reward could be paid twice.
    if (quest->is_complete() && quest->state == Active) complete_quest(*quest);
}

void QuestSystem::increment_counter(const eng::StringName& quest_id, const eng::StringName& objective_id,
                                    int n) {
    Quest* quest = get_quest(quest_id);
    if (!quest || quest->state != Active) return;
    std::shared_ptr<QuestObjective> objective = quest->current_objective();
    if (!objective || objective->objective_id != objective_id ||
        objective->kind != QuestObjective::Kind::COUNTER)
        return;
    // With a target of 3 and a count of 2, n = 1 stores 3 and completes the objective. An
    // overshoot is stored as it is, not cut to the target.
    const int value = quest->get_counter(objective_id) + n;
    quest->set_counter(objective_id, value);
    QuestGlob::get().counter_incremented.emit(quest_id, objective_id, value);
    // complete_objective checks the state and the current objective again, so a listener that has
    // already moved the quest on is respected.
    if (value >= objective->counter_target) complete_objective(quest_id, objective_id);
}

// The caller has checked that the quest is active. State, tracking and pin are settled and the
// reward is paid before the signal, so listeners see the finished result.
void QuestSystem::complete_quest(Quest& quest) {
    const eng::StringName id = quest.def_id;
    quest.state = Completed;
    untrack(id);
    unpin(quest);
    if (std::shared_ptr<QuestDef> def = quest.get_def()) pay_reward(*def);
    QuestGlob::get().quest_completed.emit(id);
}

void QuestSystem::fail_quest(const eng::StringName& quest_id) {
    Quest* quest = get_quest(quest_id);
    // Inactive quests can fail too; only a completed or failed one is left as it is, so failing
    // twice emits once.
    if (!quest || is_finished(*quest)) return;
    quest->state = Failed;
    untrack(quest_id);
    unpin(*quest);
    QuestGlob::get().quest_failed.emit(quest_id);
}

void QuestSystem::run_expiry_check(ExpiryCondition::Event event, const eng::Variant& payload) {
    // Failing emits signals whose listeners may acquire quests, so walk a copy of the ids.
    std::vector<eng::StringName> ids;
    for (const auto& [id, quest] : acquired) ids.push_back(id);
    for (const eng::StringName& id : ids) {
        // Looked up anew for each id, since listeners to an earlier failure may have changed or
        // finished this quest.
        Quest* quest = get_quest(id);
        if (!quest || is_finished(*quest)) continue;
        std::shared_ptr<QuestDef> def = quest->get_def();
        if (!def || !def->expiry || def->expiry->listened_event != event) continue;
        if (def->expiry->should_expire(quest->to_dict(), payload)) fail_quest(id);
    }
}

// Draws the day's quest and makes it active and pinned. It does not release an earlier daily
// quest, so that has to happen before the call.
Quest* QuestSystem::roll_daily_quest() {
    const std::vector<eng::StringName> pool = QuestGlob::get().get_daily_pool_for_zone(current_place().zone);
    if (pool.empty()) return nullptr;
    const ActDays days = current_act_days();
    // Noted before the draw, so a day on which nothing could be picked still counts as rolled.
    last_daily_roll_total_day = days.total_days;
    // A finished quest is never the daily again: a completed one could no longer progress.
    std::vector<eng::StringName> open;
    for (const eng::StringName& id : pool) {
        const Quest* quest = get_quest(id);
        // Only completed quests are kept out, so a failed one can be drawn again.
        if (!quest || quest->state != Completed) open.push_back(id);
    }
    std::optional<eng::StringName> pick = RNGGlob::get().pick_random(open, RNGGlob::Category::QUEST);
    if (!pick || pick->empty()) return nullptr;
    Quest* quest = get_quest(*pick);
    // A quest already held keeps its record, with its progress and acquired day; a second record
    // would break the rule of one per id.
    if (!quest) {
        auto made = std::make_shared<Quest>();
        made->def_id = *pick;
        made->acquired_day = days.day;
        made->acquired_total_day = days.total_days;
        acquired.emplace_back(*pick, made);
        quest = made.get();
    }
    quest->state = Active;
    quest->is_pinned = true;
    pinned_daily_id = *pick;
    // This path emits daily_rolled but neither quest_acquired nor quest_activated, so a listener
    // that follows new quests needs this signal as well.
    QuestGlob::get().daily_rolled.emit(*pick);
    if (tracked_quest_id.empty()) set_tracked_quest(*pick);
    return get_quest(*pick);
}

void QuestSystem::clear_daily_quest() {
    if (pinned_daily_id.empty()) return;
    // Copied because the field is emptied before the id is used for untracking and for the signal.
    const eng::StringName id = pinned_daily_id;
    if (Quest* quest = get_quest(id)) {
        quest->is_pinned = false;
        // The state is set directly, so listeners hear daily_cleared and not quest_failed.
        if (quest->state == Active) quest->state = Failed;
    }
    pinned_daily_id = eng::StringName();
    untrack(id);
    QuestGlob::get().daily_cleared.emit(id);
}

void QuestSystem::on_day_advanced() {
    // Expiry runs first: a daily quest that its own rule fails is unpinned there, and the block
    // below then finds no pin left.
    run_expiry_check(ExpiryCondition::Event::DAY_ADVANCED, eng::Variant());
    if (!pinned_daily_id.empty()) {
        Quest* daily = get_quest(pinned_daily_id);
        if (daily && daily->state == Active) {
            fail_quest(pinned_daily_id);
        } else {
            // The daily quest has already ended or has no record, so only the pin is released and
            // its state stays.
            if (daily) daily->is_pinned = false;
            pinned_daily_id = eng::StringName();
        }
    }
    // Last, because the roll overwrites pinned_daily_id and would leave the old record flagged as
    // pinned.
    roll_daily_quest();
}

}  // namespace quib
