/*
 * Runs several children under one parent, either in turn or side by side within a tick. The enter
 * overrides call BtComposite::enter first, because it rebuilds the index list that child_in_order
 * reads, and then reset their own progress. Children still running when the parent answers are
 * aborted by BtTask::execute, not here.
 */
#include "engine/ai/bt_composites.h"

#include <numeric>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace eng {

void BtComposite::enter() {
    order_.resize(children_.size());
    std::iota(order_.begin(), order_.end(), size_t{0});
    // With no children, size() - 1 would wrap round in the loop below.
    if (!random_ || order_.size() < 2) return;
    RandomNumberGenerator& gen = rng();
    // Shuffles from the back: with three children, slot 2 swaps with one of 0 to 2, then slot 1
    // with 0 or 1.
    for (size_t i = order_.size() - 1; i > 0; --i) {
        size_t j = static_cast<size_t>(gen.randi_range(0, static_cast<int64_t>(i)));
        std::swap(order_[i], order_[j]);
    }
}

void BtOrdered::enter() {
    BtComposite::enter();
    current_ = 0;
}

BtStatus BtOrdered::tick(double dt) {
    // current_ outlives the tick: if child 0 of a sequence succeeds and child 1 is running, the
    // next tick resumes at child 1. Without children a sequence succeeds and a selector fails.
    while (current_ < children_.size()) {
        BtStatus status = child_in_order(current_)->execute(dt);
        if (status == BtStatus::RUNNING || status == stop_) return status;
        ++current_;
    }
    return stop_ == BtStatus::SUCCESS ? BtStatus::FAILURE : BtStatus::SUCCESS;
}

void BtParallel::enter() {
    BtComposite::enter();
    results_.assign(children_.size(), BtStatus::RUNNING);
}

BtStatus BtParallel::tick(double dt) {
    size_t successes = 0;
    size_t failures = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
        BtStatus& result = results_[i];
        if (result == BtStatus::RUNNING) result = child_in_order(i)->execute(dt);
        if (result == BtStatus::SUCCESS) ++successes;
        if (result == BtStatus::FAILURE) ++failures;
    }
    const size_t n = children_.size();
    // The tests against 0 keep an empty list from meeting a policy. With both policies ALL, one
    // success and one failure meet neither, so the run fails below.
    if (failures > 0 && (failure_policy == Policy::ONE || failures == n)) return BtStatus::FAILURE;
    if (successes > 0 && (success_policy == Policy::ONE || successes == n)) return BtStatus::SUCCESS;
    if (successes + failures == n) return BtStatus::FAILURE;
    return BtStatus::RUNNING;
}

namespace {
const char* policy_text(BtParallel::Policy p) { return p == BtParallel::Policy::ONE ? "one" : "all"; }
}  // namespace

std::string BtParallel::get_success_policy() const { return policy_text(success_policy); }
std::string BtParallel::get_failure_policy() const { return policy_text(failure_policy); }

// Unknown text is kept for check_params, and the policy falls back to its default: ALL here, ONE
// for failure.
void BtParallel::set_success_policy(const std::string& text) {
    if (text != "one" && text != "all") bad_policy_ = text;
    success_policy = text == "one" ? Policy::ONE : Policy::ALL;
}
void BtParallel::set_failure_policy(const std::string& text) {
    if (text != "one" && text != "all") bad_policy_ = text;
    failure_policy = text == "all" ? Policy::ALL : Policy::ONE;
}

bool BtParallel::check_params(std::string& problem) const {
    if (bad_policy_.empty()) return true;
    problem = "a policy is \"one\" or \"all\", not \"" + bad_policy_ + "\"";
    return false;
}

ENG_DEFINE_CLASS(BtParallel, "BtParallel") {
    c.property("success_policy", &BtParallel::get_success_policy, &BtParallel::set_success_policy,
               std::string("all"))
        .property("failure_policy", &BtParallel::get_failure_policy, &BtParallel::set_failure_policy,
                  std::string("one"));
}

}  // namespace eng
