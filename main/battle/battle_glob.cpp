#include "main/battle/battle_glob.h"

#include "engine/core/log.h"
#include "main/battle/battle_system.h"

namespace quib {

BattleGlob& BattleGlob::get() {
    static BattleGlob glob;
    return glob;
}

BattleSystem* BattleGlob::system() const { return Glob::get().system<BattleSystem>("BattleSystem"); }

bool BattleGlob::is_active() const {
    BattleSystem* s = system();
    return s && s->is_active;
}

eng::Task<void> BattleGlob::encounter_request(int encounter_id) {
    eng::log_warning(eng::strf("[Battle] encounter_request(%d): battles are not built yet", encounter_id));
    co_return;
}

void BattleGlob::end_battle(bool is_victory) {
    if (is_battle_paused) {
        pending_end_victory_ = is_victory;
        return;
    }
    pending_end_victory_.reset();
    if (is_victory) {
        battle_victorious.emit();
    } else {
        battle_defeated.emit();
    }
    if (BattleSystem* s = system()) s->end_battle();
    active_encounter_id = -1;
    battle_ended.emit();
    if (is_victory) {
        after_battle_victorious.emit();
    } else {
        after_battle_defeated.emit();
    }
    after_battle_ended.emit();
}

void BattleGlob::pause_battle() {
    ENG_DEV_CHECK(is_active() && !is_battle_paused, "pause_battle: needs a running, unpaused battle");
    is_battle_paused = true;
    battle_paused.emit();
}

void BattleGlob::resume_battle() {
    ENG_DEV_CHECK(is_active() && is_battle_paused, "resume_battle: needs a running, paused battle");
    is_battle_paused = false;
    battle_resumed.emit();
    if (pending_end_victory_) end_battle(*pending_end_victory_);
}

void BattleGlob::log_battle_event(std::shared_ptr<BattleLogInfo> info) {
    if (!info) return;
    battle_log.push_back(std::move(info));
    while (static_cast<int>(battle_log.size()) > battle_log_max) battle_log.pop_front();
    battle_log_updated.emit();
}

eng::Task<void> BattleGlob::wait_after_battle(eng::Node& parent) {
    co_await Glob::new_timer_timeout(parent, AfterBattleWaitPeriod);
}

}  // namespace quib
