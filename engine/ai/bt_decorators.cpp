/*
 * Passes ticks to a single child and changes its answer, when it may run or how often. child()
 * reads the first entry of children_, so a child must be added before the first tick. Values reset
 * in enter last one run, while ready_at_ and BtRunOnce's done_ carry over between runs.
 */
#include "engine/ai/bt_decorators.h"

#include "engine/ai/behavior_tree.h"

namespace eng {

namespace {
bool check_duration(double duration, std::string& problem) {
    // Written as >= so that NaN, which compares false, is refused too; 0 passes.
    if (duration >= 0.0) return true;
    problem = "the duration is negative";
    return false;
}
}  // namespace

BtStatus BtInvert::tick(double dt) {
    switch (child()->execute(dt)) {
        case BtStatus::SUCCESS: return BtStatus::FAILURE;
        case BtStatus::FAILURE: return BtStatus::SUCCESS;
        case BtStatus::RUNNING: break;
    }
    return BtStatus::RUNNING;
}

BtStatus BtAlwaysSucceed::tick(double dt) {
    return child()->execute(dt) == BtStatus::RUNNING ? BtStatus::RUNNING : BtStatus::SUCCESS;
}

BtStatus BtAlwaysFail::tick(double dt) {
    return child()->execute(dt) == BtStatus::RUNNING ? BtStatus::RUNNING : BtStatus::FAILURE;
}

void BtRepeat::enter() { done_ = 0; }

BtStatus BtRepeat::tick(double dt) {
    BtStatus status = child()->execute(dt);
    if (status != BtStatus::SUCCESS) return status;
    ++done_;
    // With count 3, the first two successes answer RUNNING, so the child starts anew next tick,
    // and the third answers SUCCESS.
    return count > 0 && done_ >= count ? BtStatus::SUCCESS : BtStatus::RUNNING;
}

ENG_DEFINE_CLASS(BtRepeat, "BtRepeat") { c.field("count", &BtRepeat::count, int64_t{1}); }

bool BtCooldown::check_params(std::string& problem) const { return check_duration(duration, problem); }

// With duration 5, a run ending at time 12 sets ready_at_ to 17: a run begun at 16 is refused, one
// at 17 goes ahead.
void BtCooldown::enter() { cooling_ = get_tree()->get_time() < ready_at_; }

BtStatus BtCooldown::tick(double dt) {
    if (cooling_) return BtStatus::FAILURE;
    return child()->execute(dt);
}

void BtCooldown::exit() {
    // A refused run must not restart the wait, or frequent tries would keep pushing ready_at_
    // back.
    if (!cooling_) ready_at_ = get_tree()->get_time() + duration;
}

ENG_DEFINE_CLASS(BtCooldown, "BtCooldown") { c.field("duration", &BtCooldown::duration, 0.0); }

bool BtTimeLimit::check_params(std::string& problem) const { return check_duration(duration, problem); }

void BtTimeLimit::enter() { elapsed_ = 0.0; }

BtStatus BtTimeLimit::tick(double dt) {
    elapsed_ += dt;
    BtStatus status = child()->execute(dt);
    // Tested after the child has run, so an answer given on the last tick stands. With duration
    // 1.0 and steps of 0.4, the third tick fails and execute then aborts the child.
    if (status == BtStatus::RUNNING && elapsed_ >= duration) return BtStatus::FAILURE;
    return status;
}

ENG_DEFINE_CLASS(BtTimeLimit, "BtTimeLimit") { c.field("duration", &BtTimeLimit::duration, 1.0); }

BtStatus BtRunOnce::tick(double dt) {
    if (done_) return later;
    BtStatus status = child()->execute(dt);
    // An abort does not set done_, so a child cut short runs again later.
    if (status != BtStatus::RUNNING) done_ = true;
    return status;
}

std::string BtRunOnce::get_later() const { return later == BtStatus::SUCCESS ? "success" : "failure"; }

void BtRunOnce::set_later(const std::string& text) {
    if (text != "success" && text != "failure") bad_later_ = text;
    later = text == "success" ? BtStatus::SUCCESS : BtStatus::FAILURE;
}

bool BtRunOnce::check_params(std::string& problem) const {
    if (bad_later_.empty()) return true;
    problem = "later is \"success\" or \"failure\", not \"" + bad_later_ + "\"";
    return false;
}

ENG_DEFINE_CLASS(BtRunOnce, "BtRunOnce") {
    c.property("later", &BtRunOnce::get_later, &BtRunOnce::set_later, std::string("failure"));
}

}  // namespace eng
